#pragma once

#include "tclientdataset.h"
#include "uobjconexaobanco.h"

#include <QString>

// The four place tables every address names: districts, cities, states and
// countries, each a record object on its table, with the lookups that find a
// place's key by its name (0 when there is none; names match whatever their
// letter case).

// A district (TBAIRROS) of a city.
class TBairros final : public TTransacaoBanco
{
public:
    explicit TBairros(int AChaveBairro);
    QString ClassName() const override { return QStringLiteral("TBairros"); }

    int Chave() const { return GetInt(0); }
    QString Descricao() const { return GetStr(1); }
    void setDescricao(const QString &v) { SetStr(1, v); }
    int Cidade() const { return GetInt(2); }
    void setCidade(int v) { SetFK(2, v); }

    static int LocalizarChaveBairro(int AChaveCidade, const QString &ABairro);
};

// A city (TCIDADES) of a state.
class TCidades final : public TTransacaoBanco
{
public:
    explicit TCidades(int AChaveCidade);
    QString ClassName() const override { return QStringLiteral("TCidades"); }

    int Chave() const { return GetInt(0); }
    QString Descricao() const { return GetStr(1); }
    void setDescricao(const QString &v) { SetStr(1, v); }
    int Estado() const { return GetInt(2); }
    void setEstado(int v) { SetFK(2, v); }
    QString CodigoIBGE() const { return GetStr(3); }
    void setCodigoIBGE(const QString &v) { SetStr(3, v); }
    double ValorPedagio() const { return GetExt(4); }
    void setValorPedagio(double v) { SetExt(4, v); }
    // Whether taxis accept the tariff flag I in the city.
    bool TaxiAceitaBandeiraI() const { return GetBln(5); }
    void setTaxiAceitaBandeiraI(bool v) { SetBln(5, v); }

    static int LocalizarChaveCidade(int AChaveEstado, const QString &ACidade);
    // The city search (code, name and state); answers the chosen keys.
    static TMatrizInteiro PesquisarCidades(TOrvikClientDataSet *AReceptor);
    // Every city, for a form's local lookup dataset.
    static TDataPacket CriarListaCidadeTemp();
};

// A state (TESTADOS) of a country.
class TEstados final : public TTransacaoBanco
{
public:
    explicit TEstados(int AChaveEstado);
    QString ClassName() const override { return QStringLiteral("TEstados"); }

    int Chave() const { return GetInt(0); }
    QString Descricao() const { return GetStr(1); }
    void setDescricao(const QString &v) { SetStr(1, v); }
    int Pais() const { return GetInt(2); }
    void setPais(int v) { SetFK(2, v); }
    QString Sigla() const { return GetStr(3); }
    void setSigla(const QString &v) { SetStr(3, v); }

    static int LocalizarChaveEstado(const QString &ASigla);
    // Every state, for a form's local lookup dataset.
    static TDataPacket CriarListaUFTemp();
};

// A country (TPAISES).
class TPaises final : public TTransacaoBanco
{
public:
    explicit TPaises(int AChavePais);
    QString ClassName() const override { return QStringLiteral("TPaises"); }

    int Chave() const { return GetInt(0); }
    QString Descricao() const { return GetStr(1); }
    void setDescricao(const QString &v) { SetStr(1, v); }
    // The central bank's country code.
    QString CodigoBACEN() const { return GetStr(2); }
    void setCodigoBACEN(const QString &v) { SetStr(2, v); }

    // The country named "Brasil".
    static int LocalizarChaveBrasil();
};
