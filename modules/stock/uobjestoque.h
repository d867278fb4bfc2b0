#pragma once

#include "unttiposestoque.h"
#include "uobjconexaobanco.h"

#include <QString>

// The stock's units of measure and stocks as records, and the searches of
// the stock's registries.

// The search of a registry by code and description over its query
// ("TBD_Marcas.SQLPesquisa"); positions aDataSet on the first chosen record.
TMatrizInteiro PesquisarPorDescricao(TOrvikClientDataSet *aDataSet, const QString &consulta);

// One unit of measure of the table TUNIDADES_MEDIDA.
class TUnidadesMedida final : public TTransacaoBanco
{
public:
    explicit TUnidadesMedida(int AChaveUnidade);

    QString ClassName() const override { return QStringLiteral("TUnidadesMedida"); }

    int Chave() const { return GetInt(0); }
    QString Descricao() const { return GetStr(1); }
    void setDescricao(const QString &valor) { SetStr(1, valor); }
    QString Unidade() const { return GetStr(2); }
    void setUnidade(const QString &valor) { SetStr(2, valor); }
    int CasasDecimais() const { return GetInt(3); }
    void setCasasDecimais(int valor) { SetInt(3, valor); }

    // The search of units; positions aDataSet on the first chosen one.
    static TMatrizInteiro PesquisarUnidadesMedida(TOrvikClientDataSet *aDataSet);
};

// One stock of the table TESTOQUES.
class TEstoques final : public TTransacaoBanco
{
public:
    explicit TEstoques(int AChaveEstoque);

    QString ClassName() const override { return QStringLiteral("TEstoques"); }

    int Chave() const { return GetInt(0); }
    QString Descricao() const { return GetStr(1); }
    void setDescricao(const QString &valor) { SetStr(1, valor); }
    int Empresa() const { return GetInt(2); }
    void setEmpresa(int valor) { SetFK(2, valor); }
    bool Ativo() const { return GetBln(3); }
    void setAtivo(bool valor) { SetBln(3, valor); }
    TTipoEstoque TipoEstoque() const { return TTipoEstoque(GetInt(4)); }
    void setTipoEstoque(TTipoEstoque valor) { SetInt(4, int(valor)); }

    // The search of stocks; positions aDataSet on the first chosen one.
    static TMatrizInteiro PesquisarEstoques(TOrvikClientDataSet *aDataSet);
};
