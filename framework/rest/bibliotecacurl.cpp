/*
 * Looks up the libcurl functions by name on the first call and keeps the pointers in one table
 * that later calls share.
 */
#include "bibliotecacurl.h"

#include "bibliotecatardia.h"

const FuncoesCurl &Curl()
{
    static const FuncoesCurl funcoes = [] {
        // Static so that the library object outlives the lambda, since the returned pointers are
        // used long afterwards.
        static const BibliotecaTardia curl(ORVIK_LIBCURL);
        const auto iniciar = curl.funcao<decltype(curl_global_init)>("curl_global_init");
        FuncoesCurl f{curl.funcao<decltype(curl_easy_init)>("curl_easy_init"),
                      curl.funcao<decltype(curl_easy_cleanup)>("curl_easy_cleanup"),
                      curl.funcao<decltype(curl_easy_reset)>("curl_easy_reset"),
                      curl.funcao<decltype(curl_easy_setopt)>("curl_easy_setopt"),
                      curl.funcao<decltype(curl_easy_perform)>("curl_easy_perform"),
                      curl.funcao<decltype(curl_easy_getinfo)>("curl_easy_getinfo"),
                      curl.funcao<decltype(curl_easy_strerror)>("curl_easy_strerror"),
                      curl.funcao<decltype(curl_slist_append)>("curl_slist_append"),
                      curl.funcao<decltype(curl_slist_free_all)>("curl_slist_free_all")};
        // Must run before any easy_init; being inside the static's initialiser, it runs once even
        // if threads race for the first call.
        iniciar(CURL_GLOBAL_DEFAULT);
        return f;
    }();
    return funcoes;
}
