/*
 * Maps the bank, bank account, bank operation and card invoice entry tables to records reached by
 * field index, and works out card invoice due dates. Each constructor names its table and lists
 * its fields; three of the classes also offer a search screen through one shared helper.
 */
#include "uobjbancos.h"

#include "uobjpesquisa.h"

namespace {

// Fields and captions are paired by position, so both lists need the same length and order.
// Captions are read as UTF-8 because they hold accented letters.
TMatrizInteiro pesquisar(const char *consulta, const char *campos, const char *legendas, TOrvikClientDataSet *aDataSet)
{
    return TPesquisa::TelaPesquisa(QString::fromLatin1(consulta), {}, aDataSet,
                                   TPesquisa::DividirLista(QString::fromLatin1(campos)),
                                   TPesquisa::DividirLista(QString::fromUtf8(legendas)));
}

// The invoice due date in the month of `mes` and the day its invoice closes.
QDate vencimento(const QDate &mes, int dia)
{
    return QDate(mes.year(), mes.month(), 1).addDays(dia - 1);
}

} // namespace

TBancos::TBancos(int aChaveBanco) : TTransacaoBanco(QStringLiteral("TBANCOS"), aChaveBanco)
{
    // The numbers must match enum Campo, here and in the classes below, or an index would reach
    // another field.
    ObterCampos(QStringLiteral("0=CHAVE, 1=TCODIGOBANCO, 2=TDESCRICAO"));
}

TMatrizInteiro TBancos::PesquisarBanco(TOrvikClientDataSet *aDataSet)
{
    return pesquisar("TBD_Bancos.SQLPesquisa", "CHAVE, TCODIGOBANCO, TDESCRICAO",
                     "Código, Código do banco, Nome do banco", aDataSet);
}

TContasBancarias::TContasBancarias(int aChaveContaBancaria)
    : TTransacaoBanco(QStringLiteral("TCONTABANCARIA"), aChaveContaBancaria)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=TAGENCIA, 3=TCC, 4=TTELEFONE, 5=LATIVA, 6=NBANCO, "
                               "7=NCHEQUEESPECIAL, 8=NDIA_VENCIMENTO_FATURA, 9=NQTD_DIAS_FECHAMENTO_FATURA"));
}

TMatrizInteiro TContasBancarias::PesquisarContasBancarias(TOrvikClientDataSet *aDataSet)
{
    return pesquisar("TBD_ContasBancarias.SQLPesquisa", "CHAVE, TDESCRICAO, NBANCO, TAGENCIA, TCC, TTELEFONE",
                     "Código, Conta, Banco, Agência, Conta corrente, Telefone", aDataSet);
}

// With due day 10 and closing 7 days before, 3 March gives 10 March, 5 March gives 10 April, and
// 10 March itself already counts towards April. With closing 28 days before, 20 March is past
// April's closing on 13 March and gives 10 May.
QDate TContasBancarias::ProximoVencimentoFatura(const QDate &ADataBase, int ADiaVencimento, int AQtdDiasFechamento)
{
    const auto due = [&](int meses) { return vencimento(ADataBase.addMonths(meses), ADiaVencimento); };
    const auto fechamento = [&](int meses) { return due(meses).addDays(-AQtdDiasFechamento); };
    if (ADataBase < due(0))
        return ADataBase <= fechamento(0) ? due(0) : due(1);
    return ADataBase <= fechamento(1) ? due(1) : due(2);
}

TOperacoesBancarias::TOperacoesBancarias(int aChaveOperacaoBancaria)
    : TTransacaoBanco(QStringLiteral("TOPERACAOBANCARIA"), aChaveOperacaoBancaria)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=NTIPO, 3=NTIPOTAXA, 4=NTAXA"));
}

TMatrizInteiro TOperacoesBancarias::PesquisarOperacoesBancarias(TOrvikClientDataSet *aDataSet)
{
    return pesquisar("TBD_OperacoesBancarias.SQLPesquisa", "CHAVE, TDESCRICAO, NTIPO", "Código, Operacao bancaria, Tipo",
                     aDataSet);
}

TLancamentosFaturaCartao::TLancamentosFaturaCartao(int AChaveLancamentoFaturaCartao)
    : TTransacaoBanco(QStringLiteral("TLANCAMENTOS_FATURACARTAO"), AChaveLancamentoFaturaCartao)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHCONTA, 2=NCHPAGAMENTO_CARTAO"));
}
