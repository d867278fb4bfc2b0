// Writes the screenshots of the account groups, payment types, bank
// accounts and exchange rates registries into the folder given as the
// argument (docs/), over the demo data. Run under a real X server:
// xvfb-run -a ./capturatelas_financeiro docs

#include "capturatela.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "tfrmcadastrotipopagamento.h"
#include "tfrmcontasbancarias.h"
#include "tfrmcotacoesmoedas.h"
#include "tfrmgrupocontas.h"

#include <QApplication>

// Adds two currencies and a rate, then has GravarRegistro capture four registries. Each call names
// the field and value that pick the record to show.
int main(int argc, char *argv[])
{
    // Qt needs the application object before any widget is created, so it comes ahead of the
    // session and the forms.
    QApplication aplicacao(argc, argv);
    QString pasta;
    // The session is held until main ends, so it outlives every insert and form below. Without one
    // the program ends with 1.
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    // Both keys are kept because the rate below refers to the currencies by key.
    const int real = InserirRegistro(QStringLiteral("TBD_Moedas"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Real")},
                                                                    {QStringLiteral("TSIMBOLO"), QStringLiteral("R$")}});
    const int dolar = InserirRegistro(QStringLiteral("TBD_Moedas"),
                                      {{QStringLiteral("TDESCRICAO"), QStringLiteral("Dólar americano")},
                                       {QStringLiteral("TSIMBOLO"), QStringLiteral("US$")}});
    // The dollar is the base and the real the quoted currency, so 4.97 reads as reais for one
    // dollar.
    InserirRegistro(QStringLiteral("TBD_CotacoesMoedas"),
                    {{QStringLiteral("DDATA_HORA_COTACAO"), QDateTime(QDate(2024, 3, 5), QTime(14, 37))},
                     {QStringLiteral("NCHMOEDA_BASE"), dolar},
                     {QStringLiteral("NCHMOEDA_COTACAO"), real},
                     {QStringLiteral("NVALOR"), 4.97}});

    const QSize tamanho(900, 600);
    // The group 2.2.1, the payment type and the bank account named here are not inserted above, so
    // the session's data must already have them.
    GravarRegistro<TfrmGrupoContas>(pasta, QStringLiteral("tfrmgrupocontas"), QStringLiteral("TCODIGO"),
                                    QStringLiteral("2.2.1"), tamanho);
    GravarRegistro<TfrmCadastroTipoPagamento>(pasta, QStringLiteral("tfrmcadastrotipopagamento"),
                                              QStringLiteral("TDESCRICAO"), QStringLiteral("Cartão de crédito"), tamanho);
    GravarRegistro<TfrmContasBancarias>(pasta, QStringLiteral("tfrmcontasbancarias"), QStringLiteral("TDESCRICAO"),
                                        QStringLiteral("Conta movimento BB"), tamanho);
    // The rate is picked by its base currency, so the dollar's key is passed rather than a text.
    GravarRegistro<TfrmCotacoesMoedas>(pasta, QStringLiteral("tfrmcotacoesmoedas"), QStringLiteral("NCHMOEDA_BASE"),
                                       dolar, tamanho);
    return 0;
}
