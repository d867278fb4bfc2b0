#pragma once

#include "datahorautc.h"
#include "codigos/dfconversao.h"

#include <QString>

// Web-service options. Transmission is the server's work: the client reads
// only the environment of a new document and the time-zone settings.
class TWebServicesConf final
{
public:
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

private:
    QString m_uf;
    // A document made on the client is never valid for the tax authority.
    TdfTipoAmbiente m_ambiente = taHomologacao;
    TTimeZoneConf m_timeZoneConf;
};
