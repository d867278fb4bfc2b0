// Writes the screenshots of the account form, the installments form, the
// payment conditions, an account's apportionment and the accounts report's
// filter into the folder given as the argument (docs/), over the demo data.
// Run under a real X server: xvfb-run -a ./capturatelas_contas docs

#include "capturatela.h"
#include "dmbelvane.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "tfrmcadastrofinanceiro.h"
#include "tfrmcondicoespagamento.h"
#include "tfrmfiltrorelatoriocontas.h"
#include "tfrmparcelas.h"
#include "tfrmrateiocentrocusto.h"
#include "uobjinstancia.h"
#include "uorvikclientdataset.h"

#include <QApplication>

// Inserts an account with everything it refers to, then captures five screens. The account, the
// installments and the apportionment are given matching figures, so the pictures agree with one
// another.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    // Needs the session started above, since dm is used without a check.
    const int empresa = dm->Instancia()->InformacoesEmpresa.Codigo;
    // The group, payment type and bank account are inserted first because the account below refers
    // to them by key.
    const int grupo = InserirRegistro(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TCODIGO"), QStringLiteral("1.9")},
                                                                        {QStringLiteral("TDESCRICAO"), QStringLiteral("Serviços prestados")},
                                                                        {QStringLiteral("NTIPO"), 1}});
    const int tipo = InserirRegistro(QStringLiteral("TBD_TiposPagamento"),
                                     {{QStringLiteral("TDESCRICAO"), QStringLiteral("Boleto bancário")}, {QStringLiteral("NTIPO"), 1}});
    const int banco = InserirRegistro(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Conta movimento")}});
    // The condition that both the installments form and the conditions registry show. Its lines
    // are separate records, added in the loop.
    const int condicao = InserirRegistro(QStringLiteral("TBD_CondicoesPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("30/60/90")},
                                                                                   {QStringLiteral("NTIPO_CONDICAO"), 1},
                                                                                   {QStringLiteral("LAVISTA"), 0}});
    // Three lines, the same number as the installments asked for below. Each holds 30, not 30, 60
    // and 90 as the condition's name might suggest.
    for (int i = 0; i < 3; ++i) {
        const int linha = InserirRegistro(QStringLiteral("TBD_ParcelasCondicoesPagamento"),
                                          {{QStringLiteral("NCHCONDICAO_PAGAMENTO"), condicao},
                                           {QStringLiteral("NTIPO_VENCIMENTO"), 1},
                                           {QStringLiteral("NVENCIMENTO"), 30}});
        // The payment type hangs on the line just created, not on the condition, so it has to be
        // inserted inside the loop with that line's key.
        InserirRegistro(QStringLiteral("TBD_TiposPagamentoCondicao"), {{QStringLiteral("NCHPARCELA_CONDICAO_PAGAMENTO"), linha},
                                                                        {QStringLiteral("NCHTIPO_PAGAMENTO"), tipo},
                                                                        {QStringLiteral("LPADRAO"), 1}});
    }
    // The total is written here rather than calculated: 1500 less the discount of 50 and the
    // retention of 22.5 is 1427.5, with interest and additions at zero. Change one figure and the
    // total must be changed by hand.
    const int conta = InserirRegistro(QStringLiteral("TBD_ContaReceber"),
                                      {{QStringLiteral("TDESCRICAO"), QStringLiteral("Manutenção de equipamentos")},
                                       {QStringLiteral("NVALOR"), 1500.0}, {QStringLiteral("NJUROS"), 0.0},
                                       {QStringLiteral("NDESCONTO"), 50.0}, {QStringLiteral("NACRESCIMOS"), 0.0},
                                       {QStringLiteral("NRETENCAO_IMPOSTOS"), 22.5}, {QStringLiteral("NVALORTOTAL"), 1427.5},
                                       {QStringLiteral("NSTATUS"), 1}, {QStringLiteral("NPARCELA"), 1},
                                       {QStringLiteral("NQTDPARCELA"), 1}, {QStringLiteral("NGRUPOCONTA"), grupo},
                                       {QStringLiteral("NTIPOCOBRANCA"), tipo}, {QStringLiteral("NCONTABANCARIA"), banco},
                                       {QStringLiteral("DTVENCIMENTO"), QDate(2030, 4, 10)},
                                       {QStringLiteral("DTCOMPETENCIA"), QDate(2030, 3, 10)},
                                       {QStringLiteral("NCHEMPRESA"), empresa}});
    // The names hold accented letters, so they are read as UTF-8; Latin-1 would garble
    // "Administração".
    for (const char *centro : {"Oficina", "Administração"})
        InserirRegistro(QStringLiteral("TBD_CentroCusto"), {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(centro)},
                                                           {QStringLiteral("NTIPO"), 1}});
    // Reads the centres back after the inserts to get their keys. The order is the one the
    // function answers, so which centre gets 60 and which 40 is decided there and not by the loop
    // above.
    const auto centros = TfrmRateioCentroCusto::CentrosDoTipo(tcContaReceber);
    int i = 0;
    // The two shares add up to 100, a complete apportionment. The index moves on once for each
    // row, giving every percentage a centre of its own.
    for (const char *percentual : {"60", "40"})
        InserirRegistro(QStringLiteral("TBD_RateioCentroCustoConta"),
                        {{QStringLiteral("NCHCENTROCUSTO"), centros.value(i++).first}, {QStringLiteral("NTIPOCONTA"), 1},
                         {QStringLiteral("NCHCONTA"), conta}, {QStringLiteral("NPERCENTUAL_RATEIO"), QString::fromLatin1(percentual).toDouble()}});

    // Each capture below is called left of && ok, so a failure is remembered but does not stop the
    // ones after it.
    bool ok = true;
    {
        // Every form lives in a block of its own and is destroyed before the next one opens.
        TfrmContasReceber form(nullptr);
        // The account is loaded before the form is shown, so the capture has its data.
        form.AbrirConta(conta);
        form.resize(1180, 620);
        form.show();
        ok = GravarTela(&form, pasta, QStringLiteral("tfrmcontasreceber")) && ok;
    }
    {
        // This form works on the structure alone and gets no account key, so the description and
        // dates of the inserted account are repeated here.
        ContaParcelada parcelada;
        parcelada.Descricao = QStringLiteral("Manutenção de equipamentos");
        parcelada.Vencimento = QDate(2030, 4, 10);
        parcelada.Competencia = QDate(2030, 3, 10);
        parcelada.Condicao = condicao;
        parcelada.Quantidade = 3;
        // Amounts per installment: 3 x 500 is the account's 1500 and 3 x 7.5 its retention of
        // 22.5. deTexto's result is dereferenced unchecked, so the text must be a number it can
        // read, with a point for decimals.
        parcelada.PorParcela.Valor = *Dinheiro::deTexto(u"500");
        parcelada.PorParcela.RetencaoImpostos = *Dinheiro::deTexto(u"7.5");
        TfrmParcelas parcelas(nullptr, parcelada);
        parcelas.show();
        ok = GravarTela(&parcelas, pasta, QStringLiteral("tfrmparcelas")) && ok;
    }
    ok = GravarRegistro<TfrmCondicoesPagamento>(pasta, QStringLiteral("tfrmcondicoespagamento"), QStringLiteral("CHAVE"),
                                                condicao, QSize(900, 600))
         && ok;
    {
        // The value handed over is the account's total, the base of the shares: 60% of 1427.5 is
        // 856.5 and 40% is 571.
        TfrmRateioCentroCusto rateio(nullptr, tcContaReceber, conta, *Dinheiro::deTexto(u"1427.5"));
        rateio.show();
        ok = GravarTela(&rateio, pasta, QStringLiteral("tfrmrateiocentrocusto")) && ok;
    }
    {
        // The filter is captured just as it opens, with no field set.
        TfrmFiltroRelatorioContas filtro(nullptr);
        filtro.show();
        ok = GravarTela(&filtro, pasta, QStringLiteral("tfrmfiltrorelatoriocontas")) && ok;
    }
    // A single failed capture is enough for exit code 1.
    return ok ? 0 : 1;
}
