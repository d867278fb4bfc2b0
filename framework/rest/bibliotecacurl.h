#pragma once

#include <curl/curl.h>

// libcurl, opened at the first request or e-mail rather than at the start
// (it pulls in some thirty libraries of its own), and initialised once then.
// Every use of libcurl goes through these functions:
//
//   CURL *c = Curl().easy_init();
//   Curl().easy_setopt(c, CURLOPT_URL, "http://...");
struct FuncoesCurl
{
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_reset) easy_reset;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

// Throws Exception when libcurl cannot be loaded.
const FuncoesCurl &Curl();
