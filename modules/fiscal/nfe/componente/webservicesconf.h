#pragma once

#include "datahorautc.h"
#include "codigos/dfconversao.h"

#include <QString>
#include <QStringList>

// Web-service options. Transmission is the server's work: the client reads
// only the environment of a new document and the time-zone settings; the
// rest are kept so the settings stay complete. The proxy password is a
// secret: it lives in memory only, and nothing here writes or logs it.
class TWebServicesConf final
{
public:
    // Takes every value of `origem`.
    void Assign(const TWebServicesConf &origem) { *this = origem; }

    // A state abbreviation; UFCodigo is its IBGE code, 0 for an unknown one.
    QString UF() const { return m_uf; }
    void SetUF(const QString &value) { m_uf = value.trimmed().toUpper(); }
    int UFCodigo() const;

    TdfTipoAmbiente Ambiente() const { return m_ambiente; }
    void SetAmbiente(TdfTipoAmbiente value) { m_ambiente = value; }
    // The layout code of Ambiente as a number.
    int AmbienteCodigo() const;

    TTimeZoneConf &TimeZoneConf() { return m_timeZoneConf; }
    const TTimeZoneConf &TimeZoneConf() const { return m_timeZoneConf; }

    QString ProxyHost() const { return m_proxyHost; }
    void SetProxyHost(const QString &value) { m_proxyHost = value; }
    QString ProxyPort() const { return m_proxyPort; }
    void SetProxyPort(const QString &value) { m_proxyPort = value; }
    QString ProxyUser() const { return m_proxyUser; }
    void SetProxyUser(const QString &value) { m_proxyUser = value; }
    QString ProxyPass() const { return m_proxyPass; }
    void SetProxyPass(const QString &value) { m_proxyPass = value; }

    // Milliseconds to wait before asking for an answer, and how often and
    // how far apart to ask again.
    int AguardarConsultaRet() const { return m_aguardarConsultaRet; }
    void SetAguardarConsultaRet(int value) { m_aguardarConsultaRet = value; }
    int Tentativas() const { return m_tentativas; }
    void SetTentativas(int value) { m_tentativas = value; }
    int IntervaloTentativas() const { return m_intervaloTentativas; }
    void SetIntervaloTentativas(int value) { m_intervaloTentativas = value; }
    bool AjustaAguardaConsultaRet() const { return m_ajustaAguardaConsultaRet; }
    void SetAjustaAguardaConsultaRet(bool value) { m_ajustaAguardaConsultaRet = value; }

    bool Salvar() const { return m_salvar; }
    void SetSalvar(bool value) { m_salvar = value; }
    bool Visualizar() const { return m_visualizar; }
    void SetVisualizar(bool value) { m_visualizar = value; }
    // Milliseconds a request may take.
    int TimeOut() const { return m_timeOut; }
    void SetTimeOut(int value) { m_timeOut = value; }
    QString QuebradeLinha() const { return m_quebradeLinha; }
    void SetQuebradeLinha(const QString &value) { m_quebradeLinha = value; }

    // The web-service parameters, a line each (TConfiguracoes::LerParams).
    QStringList Params() const { return m_params; }
    void SetParams(const QStringList &value) { m_params = value; }

    // The name of the resource that lists the states' web services; the
    // services file is named after it.
    QString ResourceName() const { return m_resourceName; }
    void SetResourceName(const QString &value) { m_resourceName = value; }

private:
    QString m_uf;
    // A document made on the client is never valid for the tax authority.
    TdfTipoAmbiente m_ambiente = taHomologacao;
    TTimeZoneConf m_timeZoneConf;
    QString m_proxyHost;
    QString m_proxyPort;
    QString m_proxyUser;
    QString m_proxyPass;
    int m_aguardarConsultaRet = 0;
    int m_tentativas = 5;
    int m_intervaloTentativas = 1000;
    bool m_ajustaAguardaConsultaRet = false;
    bool m_salvar = false;
    bool m_visualizar = false;
    int m_timeOut = 5000;
    QString m_quebradeLinha = QStringLiteral("|");
    QStringList m_params;
    QString m_resourceName;
};
