#pragma once

#include "uobjconexaobanco.h"
#include "unttiposfuncionario.h"

#include <QDate>

class TOrvikClientDataSet;

// One commission closing (table TFECHAMENTO_COMISSAO): whose commission was
// closed, when and by whom, with its totals and kind. Built for one closing
// key and only read.
class TFechamentoComissao final : public TTransacaoBanco
{
public:
    explicit TFechamentoComissao(int AChaveFechamento);
    QString ClassName() const override { return QStringLiteral("TFechamentoComissao"); }

    int Chave() const { return GetInt(0); }
    int Entidade() const { return GetInt(1); }
    QDate DataFechamento() const { return GetDat(2); }
    int Usuario() const { return GetInt(3); }
    double ValorTotalBase() const { return GetExt(4); }
    double ValorTotalComissao() const { return GetExt(5); }
    double Percentual() const { return GetExt(6); }
    TTipoComissaoCargo TipoComissao() const { return TTipoComissaoCargo(GetInt(7)); }
};

// One commission type a position pays (table TCOMISSOES_CARGOS): the type,
// the fixed percentage of the types that take one and the account group
// the commission is paid from. Key 0 starts a new one.
class TComissoesCargos final : public TTransacaoBanco
{
public:
    explicit TComissoesCargos(int AChaveComissaoCargo);
    QString ClassName() const override { return QStringLiteral("TComissoesCargos"); }

    int Chave() const { return GetInt(0); }
    int ChaveCargoFuncionario() const { return GetInt(1); }
    void setChaveCargoFuncionario(int v) { SetFK(1, v); }
    TTipoComissaoCargo TipoComissao() const { return TTipoComissaoCargo(GetInt(2)); }
    void setTipoComissao(TTipoComissaoCargo v) { SetInt(2, v); }
    double PercentualComissao() const { return GetExt(3); }
    void setPercentualComissao(double v) { SetExt(3, v); }
    int GrupoConta() const { return GetInt(4); }
    void setGrupoConta(int v) { SetFK(4, v); }

    // The search of a position's commission types, the type shown by its
    // name; the dataset is moved to the chosen one. Answers the chosen keys.
    static TMatrizInteiro PesquisarTiposComissoesCargo(TOrvikClientDataSet *ADataSet, int AChaveCargo);
};

// A one-off commission (table TCOMISSOES_AVULSAS): an amount granted to an
// employee or self-employed person on a date, authorised by a user with the
// approval right and consumed by a commission closing. Key 0 starts a new
// one.
class TComissoesAvulsas final : public TTransacaoBanco
{
public:
    explicit TComissoesAvulsas(int AChaveComissaoCargo);
    QString ClassName() const override { return QStringLiteral("TComissoesAvulsas"); }

    int Chave() const { return GetInt(0); }
    int Funcionario() const { return GetInt(1); }
    int FechamentoComissao() const { return GetInt(2); }
    QDate DataComissao() const { return GetDat(3); }
    double ValorComissao() const { return GetExt(4); }
    bool Autorizado() const { return GetInt(5) != 0; }
    int UsuarioAutorizacao() const { return GetInt(6); }

    // The search of the session company's one-off commissions; the dataset
    // is moved to the chosen one. Answers the chosen keys.
    static TMatrizInteiro PesquisarComissoesAvulsas(TOrvikClientDataSet *aDataSet);
};
