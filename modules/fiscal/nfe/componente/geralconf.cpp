/*
 * Keeps the SSL summary value and its three separate choices in step through one table, and
 * supplies the emission code and the alert format.
 */
#include "geralconf.h"

#include <QStringList>

#include <array>

namespace {

const QString formatoAlertaPadrao =
    QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");

struct CombinacaoSSL
{
    TSSLLib lib;
    TSSLCryptLib crypt;
    TSSLHttpLib http;
    TSSLXmlSignLib xmlSign;
};

// Each row has its own library and its own triple, so a search in either direction matches one row
// at most. libCustom has no row, which is why setting it leaves the choices alone.
constexpr std::array<CombinacaoSSL, 3> combinacoes = {{
    {libNone, cryNone, httpNone, xsNone},
    {libOpenSSL, cryOpenSSL, httpOpenSSL, xsXmlSec},
    {libWinCrypt, cryWinCrypt, httpWinHttp, xsMsXml},
}};

} // namespace

void TGeralConf::SetSSLLib(TSSLLib value)
{
    m_sslLib = value;
    for (const CombinacaoSSL &c : combinacoes) {
        if (c.lib == value) {
            m_sslCryptLib = c.crypt;
            m_sslHttpLib = c.http;
            m_sslXmlSignLib = c.xmlSign;
        }
    }
}

void TGeralConf::SetSSLCryptLib(TSSLCryptLib value)
{
    m_sslCryptLib = value;
    combinarSSLLib();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib value)
{
    m_sslHttpLib = value;
    combinarSSLLib();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib value)
{
    m_sslXmlSignLib = value;
    combinarSSLLib();
}

void TGeralConf::combinarSSLLib()
{
    // Starts from libCustom and changes only on a full match. From libOpenSSL, choosing
    // httpWinHttp gives libCustom; adding cryWinCrypt and xsMsXml then gives libWinCrypt.
    m_sslLib = libCustom;
    for (const CombinacaoSSL &c : combinacoes) {
        if (c.crypt == m_sslCryptLib && c.http == m_sslHttpLib && c.xmlSign == m_sslXmlSignLib)
            m_sslLib = c.lib;
    }
}

int TGeralConf::FormaEmissaoCodigo() const
{
    return TpEmisToStr(m_formaEmissao).toInt();
}

QString TGeralConf::FormatoAlerta() const
{
    static const QStringList marcadores = {QStringLiteral("%TAGNIVEL%"), QStringLiteral("%TAG%"),
                                           QStringLiteral("%ID%"), QStringLiteral("%MSG%"),
                                           QStringLiteral("%DESCRICAO%")};
    for (const QString &marcador : marcadores) {
        // One marker is enough, matched with case; an empty format has none and yields the
        // default.
        if (m_formatoAlerta.contains(marcador))
            return m_formatoAlerta;
    }
    return formatoAlertaPadrao;
}
