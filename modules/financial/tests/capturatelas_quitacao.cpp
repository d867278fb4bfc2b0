// Writes the screenshots of the settlement form, of the card operators
// registry and of the card receipt into the folder given as the argument
// (docs/).
// Run under a real X server: xvfb-run -a ./capturatelas_quitacao docs

#include "capturatela.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "tfrmoperadorascartao.h"
#include "tfrmpagamento.h"
#include "tfrmrecebimentocartao.h"
#include "uobjfinanceiro.h"

#include "constanteswire.h"
#include "dmbelvane.h"
#include "uobjinstancia.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Each block builds its forms on the stack and destroys them before the next block starts. The
// order of the inserts matters too: a record that points to another needs the key returned by the
// earlier insert, as the sub-group 2.1 does with its parent.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const std::unique_ptr<SessaoTeste> sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    const int pai = InserirRegistro(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TCODIGO"), QStringLiteral("2")},
                                                                      {QStringLiteral("TDESCRICAO"), QStringLiteral("Despesas")},
                                                                      {QStringLiteral("NTIPO"), 2}});
    const int grupo = InserirRegistro(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TCODIGO"), QStringLiteral("2.1")},
                                                                        {QStringLiteral("TDESCRICAO"), QStringLiteral("Aluguel")},
                                                                        {QStringLiteral("NTIPO"), 2},
                                                                        {QStringLiteral("NCHGRUPOCONTAPAI"), pai}});
    const int banco = InserirRegistro(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Conta movimento")}});
    // These types carry NTIPO 2 because the form below settles a payable; the card type inserted
    // further down, for a receipt, carries 1.
    const auto tipo = [](const QString &descricao, int modalidade) {
        return InserirRegistro(QStringLiteral("TBD_TiposPagamento"), {{QStringLiteral("TDESCRICAO"), descricao},
                                                                       {QStringLiteral("NTIPO"), 2},
                                                                       {QStringLiteral("NMODALIDADE"), modalidade}});
    };
    const int boleto = tipo(QStringLiteral("Boleto bancário"), mpCobrancaBancaria);
    const int dinheiro = tipo(QStringLiteral("Dinheiro"), mpDinheiro);
    // The record is written straight to the table, so its amounts have to agree by themselves:
    // 2.400,00 plus 36,00 of interest gives the 2.436,00 stored in NVALORTOTAL. The two payments
    // typed below add up to the same total.
    const int conta = InserirRegistro(QStringLiteral("TBD_ContaPagar"),
                                      {{QStringLiteral("TDESCRICAO"), QStringLiteral("Aluguel da loja - março")},
                                       {QStringLiteral("NVALOR"), 2400.0},
                                       {QStringLiteral("NJUROS"), 36.0},
                                       {QStringLiteral("NVALORTOTAL"), 2436.0},
                                       {QStringLiteral("NSTATUS"), 1},
                                       {QStringLiteral("NGRUPOCONTA"), grupo},
                                       {QStringLiteral("NTIPOCOBRANCA"), boleto},
                                       {QStringLiteral("NCONTABANCARIA"), banco},
                                       {QStringLiteral("DTVENCIMENTO"), QDate(2031, 3, 10)},
                                       {QStringLiteral("DTCOMPETENCIA"), QDate(2031, 3, 1)},
                                       {QStringLiteral("NCHEMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo}});
    bool ok = true;
    {
        // 2.000,00 by bank slip and the rest in cash.
        TContaPagar registro(conta);
        // The form receives a pointer to registro, which is therefore declared first: locals are
        // destroyed in reverse order, so the record outlives the form.
        TfrmPagamento pagamento(nullptr, &registro, false);
        pagamento.resize(980, 600);
        pagamento.show();
        auto *primeiro = pagamento.findChild<QLineEdit *>(QStringLiteral("edtValorPagamento1"));
        primeiro->setText(QStringLiteral("2000"));
        // Changing the text by code does not emit editingFinished. It is emitted here, before the
        // second payment is added, so that the form has already handled the 2.000,00.
        Q_EMIT primeiro->editingFinished();
        pagamento.findChild<QPushButton *>(QStringLiteral("btnAdicionarTipoPagamento"))->click();
        // The fields of the second payment are looked up only after the click on
        // btnAdicionarTipoPagamento, which adds them. A search made earlier would find null, and
        // the next line would dereference it.
        auto *segundo = pagamento.findChild<QComboBox *>(QStringLiteral("cboTipoPagamento2"));
        segundo->setCurrentIndex(segundo->findData(dinheiro));
        auto *valor = pagamento.findChild<QLineEdit *>(QStringLiteral("edtValorPagamento2"));
        // 436,00 is what remains of 2.436,00 after the 2.000,00 of the first payment, so the form
        // is captured with the account paid in full.
        valor->setText(QStringLiteral("436"));
        Q_EMIT valor->editingFinished();
        ok = GravarTela(&pagamento, pasta, QStringLiteral("tfrmpagamento")) && ok;
    }
    {
        const int operadora = InserirRegistro(QStringLiteral("TBD_OperadorasCartao"),
                                              {{QStringLiteral("TDESCRICAO"), QStringLiteral("Credenciadora Sul")},
                                               {QStringLiteral("NDIAPAGAMENTO"), 30},
                                               {QStringLiteral("LDEBITO"), 0},
                                               {QStringLiteral("LATIVO"), 1}});
        // One installment option is inserted for each value, in this order, so the operator ends
        // up with four: the first two without interest, the third at 1.99 and the fourth at 2.49.
        const double juros[] = {0, 0, 1.99, 2.49};
        for (double j : juros)
            InserirRegistro(QStringLiteral("TBD_ParcelasOperadoraCartao"), {{QStringLiteral("NCHOPERADORA_CARTAO"), operadora},
                                                                            {QStringLiteral("NTAXA_OPERADORA"), 3.2},
                                                                            {QStringLiteral("NTAXA_JUROS"), j},
                                                                            {QStringLiteral("NVALOR_MINIMO_PARCELA"), 20.0}});
        TfrmOperadorasCartao operadoras(nullptr);
        operadoras.resize(820, 560);
        operadoras.show();
        // Makes the new operator the current record, so that the screenshot shows it and its four
        // options whatever other operators the registry holds.
        operadoras.findChild<TOrvikClientDataSet *>(QStringLiteral("cdsCadastro"))->Locate(Wire::CampoChave, operadora);
        ok = GravarTela(&operadoras, pasta, QStringLiteral("tfrmoperadorascartao")) && ok;

        // A sale of 480,00 received by card, in three installments.
        const int cartao = InserirRegistro(QStringLiteral("TBD_TiposPagamento"),
                                           {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cartão de crédito")},
                                            {QStringLiteral("NTIPO"), 1},
                                            {QStringLiteral("NMODALIDADE"), mpCartao},
                                            {QStringLiteral("NCHOPERADORA_CARTAO_PADRAO"), operadora}});
        // The receipt is opened for the card type just inserted, which names the operator in
        // NCHOPERADORA_CARTAO_PADRAO. Split in three, 480,00 is 160,00 each before interest, well
        // above the 20,00 stored in NVALOR_MINIMO_PARCELA.
        TfrmRecebimentoCartao recebimento(nullptr, 0, cartao, Dinheiro::deReais(480), QDateTime(QDate(2031, 3, 5), QTime(9, 0)));
        recebimento.show();
        // The option is looked up with a check for null; if the form offers no third installment,
        // the screenshot is still taken with whatever choice the form opened with.
        if (auto *terceira = recebimento.findChild<QRadioButton *>(QStringLiteral("rdbParcela3")))
            terceira->setChecked(true);
        // The write comes first and the earlier result second, so this screenshot is attempted
        // even when a previous one failed, while the failure still reaches the exit code.
        ok = GravarTela(&recebimento, pasta, QStringLiteral("tfrmrecebimentocartao")) && ok;
    }
    // One failed screenshot is enough for exit code 1, even if the others were written.
    return ok ? 0 : 1;
}
