#pragma once

#include "codigos/dfconversao.h"

#include <QString>

#include <cstdint>

// The libraries behind signing and transport. Signing and transmission are
// the server's work; the choices are kept so the settings stay complete.
enum TSSLLib : std::uint8_t { libNone, libOpenSSL, libWinCrypt, libCustom };
enum TSSLCryptLib : std::uint8_t { cryNone, cryOpenSSL, cryWinCrypt };
enum TSSLHttpLib : std::uint8_t { httpNone, httpOpenSSL, httpWinHttp };
enum TSSLXmlSignLib : std::uint8_t { xsNone, xsXmlSec, xsMsXml };

// General options of document generation.
class TGeralConf
{
public:
    TGeralConf() = default;
    virtual ~TGeralConf() = default;
    TGeralConf(const TGeralConf &) = delete;

    // Takes every value of `origem`.
    void Assign(const TGeralConf &origem) { *this = origem; }

    // Setting a predefined combination sets the three choices; libCustom
    // keeps them as they are.
    TSSLLib SSLLib() const { return m_sslLib; }
    void SetSSLLib(TSSLLib value);
    // Each choice recomputes SSLLib: libCustom when no combination matches.
    TSSLCryptLib SSLCryptLib() const { return m_sslCryptLib; }
    void SetSSLCryptLib(TSSLCryptLib value);
    TSSLHttpLib SSLHttpLib() const { return m_sslHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib value);
    TSSLXmlSignLib SSLXmlSignLib() const { return m_sslXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib value);

    TdfTipoEmissao FormaEmissao() const { return m_formaEmissao; }
    void SetFormaEmissao(TdfTipoEmissao value) { m_formaEmissao = value; }
    // The layout code of FormaEmissao as a number.
    int FormaEmissaoCodigo() const;

    bool Salvar() const { return m_salvar; }
    void SetSalvar(bool value) { m_salvar = value; }
    bool ExibirErroSchema() const { return m_exibirErroSchema; }
    void SetExibirErroSchema(bool value) { m_exibirErroSchema = value; }

    // The stored format only when it holds at least one of the markers
    // %TAGNIVEL%, %TAG%, %ID%, %MSG% and %DESCRICAO%; else the default.
    QString FormatoAlerta() const;
    void SetFormatoAlerta(const QString &value) { m_formatoAlerta = value; }

    bool RetirarAcentos() const { return m_retirarAcentos; }
    void SetRetirarAcentos(bool value) { m_retirarAcentos = value; }
    bool RetirarEspacos() const { return m_retirarEspacos; }
    void SetRetirarEspacos(bool value) { m_retirarEspacos = value; }
    bool IdentarXML() const { return m_identarXML; }
    void SetIdentarXML(bool value) { m_identarXML = value; }
    bool ValidarDigest() const { return m_validarDigest; }
    void SetValidarDigest(bool value) { m_validarDigest = value; }

protected:
    TGeralConf &operator=(const TGeralConf &) = default;

private:
    void combinarSSLLib();

    TSSLLib m_sslLib = libNone;
    TSSLCryptLib m_sslCryptLib = cryNone;
    TSSLHttpLib m_sslHttpLib = httpNone;
    TSSLXmlSignLib m_sslXmlSignLib = xsNone;
    TdfTipoEmissao m_formaEmissao = teNormal;
    bool m_salvar = true;
    bool m_exibirErroSchema = true;
    QString m_formatoAlerta;
    bool m_retirarAcentos = true;
    bool m_retirarEspacos = true;
    bool m_identarXML = false;
    bool m_validarDigest = true;
};
