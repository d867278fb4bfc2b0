// Writes the screenshots of the one-off commissions registry, the
// commission closing and the cheques registry into the folder given as the
// argument (docs/), over the demo data. Run under a real X server:
// xvfb-run -a ./capturatelas_comissoescheques docs

#include "capturatela.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "tfrmcadastrocomissoesavulsas.h"
#include "tfrmcheques.h"
#include "tfrmfechamentocomissao.h"

#include "dmbelvane.h"
#include "uobjinstancia.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

// Builds one driver's data for May 2024, then captures three screens over it: the one-off
// commission, the cheque and the commission closing. The records go in from the referenced to the
// referring, since each insert needs the keys returned before it.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    QString pasta;
    const auto sessao = IniciarCapturaTelas(argc, argv, pasta);
    if (!sessao)
        return 1;
    // The session must exist before this line, as dm and its instance are used without a check.
    // Vehicle and commission are both tied to this company.
    const int empresa = dm->Instancia()->InformacoesEmpresa.Codigo;
    const int motorista = NovaPessoa(QStringLiteral("Carlos Henrique Prado"));
    const int veiculo = InserirRegistro(QStringLiteral("TBD_Frota"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Sprinter 415")},
                                                                      {QStringLiteral("NCHEMPRESA"), empresa}});
    // Day of May and value of each trip. The four add up to 5180.5 and all fall inside the period
    // the closing is asked for below.
    const QList<std::pair<int, double>> viagens{{3, 1250}, {9, 980.5}, {17, 2310}, {24, 640}};
    // Every trip names the same vehicle and driver, and it is this driver that the closing form is
    // opened for.
    for (const auto &[dia, valor] : viagens)
        InserirRegistro(QStringLiteral("TBD_LancamentosFrota"),
                        {{QStringLiteral("TDESCRICAO"), QStringLiteral("Viagem")},
                         {QStringLiteral("NCHVEICULO"), veiculo},
                         {QStringLiteral("NCHFUNCIONARIO"), motorista},
                         {QStringLiteral("NTIPO_LANCAMENTO"), 1},
                         {QStringLiteral("DDATA_INICIAL"), QDateTime(QDate(2024, 5, dia), QTime(7, 30))},
                         {QStringLiteral("NVALOR"), valor}});
    // Dated 20 May, also within the closing's period, and already authorised. Its key is what the
    // registry is opened on.
    const int avulsa = InserirRegistro(QStringLiteral("TBD_ComissoesAvulsas"),
                                       {{QStringLiteral("NCHFUNCIONARIO"), motorista},
                                        {QStringLiteral("DDATA_COMISSAO"), QDate(2024, 5, 20)},
                                        {QStringLiteral("NVALOR_COMISSAO"), 150},
                                        {QStringLiteral("LAUTORIZADO"), 1},
                                        {QStringLiteral("NCHEMPRESA"), empresa}});

    // The first result starts ok; the later captures are combined with it.
    bool ok = GravarRegistro<TfrmCadastroComissoesAvulsas>(pasta, QStringLiteral("tfrmcadastrocomissoesavulsas"),
                                                           QStringLiteral("CHAVE"), avulsa, QSize(800, 560));

    // The account comes before the cheque, which records it as the one it was deposited in.
    const int conta = InserirRegistro(QStringLiteral("TBD_ContasBancarias"),
                                      {{QStringLiteral("TDESCRICAO"), QStringLiteral("Conta movimento Itaú")}});
    const int cheque = InserirRegistro(QStringLiteral("TBD_Cheques"),
                                       {{QStringLiteral("TTITULAR"), QStringLiteral("Transportes Prado Ltda")},
                                        {QStringLiteral("TNUMEROCHEQUE"), QStringLiteral("000451")},
                                        {QStringLiteral("NTIPO"), 1},
                                        {QStringLiteral("NSTATUS"), 1},
                                        {QStringLiteral("NVALORCHEQUE"), 1875.4},
                                        {QStringLiteral("DTLANCAMENTO"), QDateTime(QDate(2024, 5, 6), QTime(10, 12))},
                                        {QStringLiteral("DTDEPOSITO"), QDate(2024, 5, 15)},
                                        {QStringLiteral("NCONTABANCARIADEPOSITADO"), conta}});
    {
        // The block destroys the cheques form before the closing form is created, so only one of
        // them exists at a time.
        TfrmCheques cheques(nullptr, 0, false, 1);
        cheques.resize(900, 680);
        cheques.show();
        // Moves the form's own dataset to the inserted cheque before the capture, so the screen
        // shows that record whatever row it opened on.
        cheques.DataSetCadastro()->Locate(QStringLiteral("CHAVE"), cheque);
        // The capture stands left of && so that it still runs after an earlier failure; the other
        // way round, one failure would skip the remaining screens.
        ok = GravarTela(&cheques, pasta, QStringLiteral("tfrmcheques")) && ok;
    }

    TfrmFechamentoComissao fechamento(nullptr, motorista, 0);
    // The fields are reached by object name. findChild gives null for a name that does not exist,
    // so renaming a widget in the form breaks this program when it runs, not when it is built.
    auto *tipos = fechamento.findChild<QComboBox *>(QStringLiteral("cboTiposComissoes"));
    // The type is found by the data stored with the item, not by its position, so reordering the
    // list does no harm. The cast makes the enumerator a plain int for the comparison.
    tipos->setCurrentIndex(tipos->findData(int(tccFaixaViagens)));
    fechamento.findChild<QDateEdit *>(QStringLiteral("dtpDe"))->setDate(QDate(2024, 5, 1));
    fechamento.findChild<QDateEdit *>(QStringLiteral("dtpAte"))->setDate(QDate(2024, 5, 31));
    fechamento.show();
    // The query has to come after the type and both dates are set, and before the capture, or the
    // screen would be saved without its results.
    fechamento.findChild<QPushButton *>(QStringLiteral("btnConsultar"))->click();
    ok = GravarTela(&fechamento, pasta, QStringLiteral("tfrmfechamentocomissao")) && ok;
    // Any failed capture turns the exit code into 1, though all the screens were attempted.
    return ok ? 0 : 1;
}
