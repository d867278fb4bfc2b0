#pragma once

#include "uobjconexaobanco.h"
#include "unttipos.h"

#include <QDate>
#include <QString>

class TOrvikClientDataSet;

// The records of the bank registries and the card invoice: each is made for
// a record key (0: a new record) and reached by field index.
class TBancos final : public TTransacaoBanco
{
public:
    enum Campo { Chave = 0, CodigoBanco, Descricao };
    explicit TBancos(int aChaveBanco);
    QString ClassName() const override { return QStringLiteral("TBancos"); }
    static TMatrizInteiro PesquisarBanco(TOrvikClientDataSet *aDataSet);
};

class TContasBancarias final : public TTransacaoBanco
{
public:
    enum Campo {
        Chave = 0, Descricao, Agencia, ContaCorrente, Telefone, Ativa, Banco, ChequeEspecial, DiaVencimentoFatura,
        QtdDiasFechamentoFatura,
    };
    explicit TContasBancarias(int aChaveContaBancaria);
    QString ClassName() const override { return QStringLiteral("TContasBancarias"); }
    static TMatrizInteiro PesquisarContasBancarias(TOrvikClientDataSet *aDataSet);

    // The due date of the card invoice a purchase made on ADataBase falls
    // into, for an invoice due on day ADiaVencimento that closes
    // AQtdDiasFechamento days before. A due day beyond a month's length runs
    // into the next month (day 31 of April is 1 May).
    static QDate ProximoVencimentoFatura(const QDate &ADataBase, int ADiaVencimento, int AQtdDiasFechamento);
};

class TOperacoesBancarias final : public TTransacaoBanco
{
public:
    enum Campo { Chave = 0, Descricao, Tipo, TipoTaxa, Taxa };
    explicit TOperacoesBancarias(int aChaveOperacaoBancaria);
    QString ClassName() const override { return QStringLiteral("TOperacoesBancarias"); }
    static TMatrizInteiro PesquisarOperacoesBancarias(TOrvikClientDataSet *aDataSet);
};

// A card entry gathered into the payable that is the card's invoice.
class TLancamentosFaturaCartao final : public TTransacaoBanco
{
public:
    enum Campo { Chave = 0, Conta, PagamentoCartao };
    explicit TLancamentosFaturaCartao(int AChaveLancamentoFaturaCartao);
    QString ClassName() const override { return QStringLiteral("TLancamentosFaturaCartao"); }
};
