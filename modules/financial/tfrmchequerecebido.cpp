/*
 * Collects the data of a received cheque in a dialog and turns it into a one-row data set held in
 * memory. The constructor fills the widgets from an optional earlier row, so the same cheque can
 * be opened again and corrected. OK checks the required inputs, builds a fresh row in the field
 * order of camposCheque and accepts. The caller then reads that row through DadosCheque(); its
 * amount is the value the caller passed in, not the text shown in the edit.
 */
#include "tfrmchequerecebido.h"
#include "ui_tfrmchequerecebido.h"

#include "dmbelvane.h"
#include "entradasegura.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listacombo.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"

#include <QPushButton>

namespace {

// The fields of a TCHEQUES row that the dialog fills, in order.
const QList<CampoConjuntoDados> camposCheque = {
    {QStringLiteral("TTITULAR"), tdpString, 100},         {QStringLiteral("TNUMEROCHEQUE"), tdpString, 20},
    {QStringLiteral("DTDEPOSITO"), tdpDate},              {QStringLiteral("NTIPO"), tdpInteger},
    {QStringLiteral("MOBSERVACOES"), tdpMemo},            {QStringLiteral("NVALORCHEQUE"), tdpExtended},
    {QStringLiteral("TCONTACORRENTECHEQUE"), tdpString, 20}, {QStringLiteral("TAGENCIACHEQUE"), tdpString, 10},
    {QStringLiteral("NBANCOCHEQUE"), tdpInteger},         {QStringLiteral("TCGCTITULAR"), tdpString, 20},
    {QStringLiteral("NSTATUS"), tdpInteger},              {QStringLiteral("NCHTIPOPAGAMENTO"), tdpInteger},
};

// Looks a field up by name in the first row. No data set, no rows or an unknown name all give an
// invalid QVariant, which the constructor's conversions turn into an empty text, an invalid date
// or 0.
QVariant valorDe(const std::optional<ConjuntoDados> &dados, const char *campo)
{
    if (!dados || dados->linhas.isEmpty())
        return {};
    for (int i = 0; i < dados->campos.size(); ++i) {
        if (dados->campos[i].nome == QLatin1String(campo))
            return dados->linhas.first().value(i);
    }
    return {};
}

// Gives 0 while there is no data module or no instance, which btnOKClick then stores as a null
// payment type.
int tipoChequesRecebidos()
{
    return dm && dm->Instancia()
               ? dm->Instancia()->Configuracoes().Financeiro().AsInteger(QStringLiteral("NTIPOPAGAMENTOCHEQUESRECEBIDOS"))
               : 0;
}

} // namespace

TfrmChequeRecebido::TfrmChequeRecebido(QWidget *Aowner, const std::optional<ConjuntoDados> &ADadosCheque,
                                       const Dinheiro &AValorCheque, int ATipoPagamento)
    : QDialog(Aowner), ui(std::make_unique<Ui::TfrmChequeRecebido>()), m_valor(AValorCheque),
      m_tipoPagamento(ATipoPagamento)
{
    ui->setupUi(this);
    // CPF or CNPJ, digits only: a cheque may be a company's.
    FiltroNumeros::instalar(ui->edtCGCTitular, FiltroNumeros::Tipo::Inteiro);
    // The banks must be in the combo before findData looks for the earlier cheque's bank below; in
    // an empty combo it would find nothing.
    ExecutarEntrada([this] {
        const auto bancos = MetodoConsulta(QStringLiteral("TBD_Bancos.SQLListaBancos"));
        PreencherComboLista(ui->cbxBancoCheque, *bancos->CDS(), QStringLiteral("CHAVE"), QStringLiteral("TDESCRICAO"));
    });
    ui->edtDescricao->setText(valorDe(ADadosCheque, "TTITULAR").toString());
    ui->edtNumeroCheque->setText(valorDe(ADadosCheque, "TNUMEROCHEQUE").toString());
    const QDate deposito = valorDe(ADadosCheque, "DTDEPOSITO").toDate();
    // A new cheque has no deposit date, so it starts at today.
    ui->dtpDataPrevistaDeposito->setDate(deposito.isValid() ? deposito : QDate::currentDate());
    ui->edtCGCTitular->setText(valorDe(ADadosCheque, "TCGCTITULAR").toString());
    ui->edtContaCorrenteCheque->setText(valorDe(ADadosCheque, "TCONTACORRENTECHEQUE").toString());
    ui->edtAgenciaCheque->setText(valorDe(ADadosCheque, "TAGENCIACHEQUE").toString());
    // A bank key that is not in the list gives index -1, hence no selection, and OK refuses the
    // cheque until a bank is picked.
    ui->cbxBancoCheque->setCurrentIndex(ui->cbxBancoCheque->findData(valorDe(ADadosCheque, "NBANCOCHEQUE").toInt()));
    ui->memObservacoes->setPlainText(valorDe(ADadosCheque, "MOBSERVACOES").toString());
    ui->edtValorCheque->setText(m_valor.formatadoSemSimbolo(CasasDecimaisMoeda()));

    connect(ui->btnOK, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnOKClick(); }); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where the Ui class is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
TfrmChequeRecebido::~TfrmChequeRecebido() = default;

void TfrmChequeRecebido::btnOKClick()
{
    // A cheque is known by its holder, number and bank.
    if (ui->edtDescricao->text().trimmed().isEmpty() || ui->edtNumeroCheque->text().trimmed().isEmpty()
        || ui->cbxBancoCheque->currentData().toInt() <= 0)
        TMensagens::Abortar(QStringLiteral("Favor preencher os campo obrigatórios."));
    // The caller's type wins. With m_tipoPagamento 0 and 7 in the configuration the row gets 7;
    // with 0 in both it gets a null.
    const int tipoPagamento = m_tipoPagamento != 0 ? m_tipoPagamento : tipoChequesRecebidos();
    const auto texto = [](const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); };
    ConjuntoDados d;
    d.campos = camposCheque;
    // The values must keep the order of camposCheque, as readers match them by position: the 4
    // lands in NTIPO, the fourth field, and the 1 in NSTATUS, the eleventh.
    d.linhas.append({ui->edtDescricao->text().trimmed(), ui->edtNumeroCheque->text().trimmed(),
                     ui->dtpDataPrevistaDeposito->date(), 4, texto(ui->memObservacoes->toPlainText()),
                     m_valor.paraDouble(), texto(ui->edtContaCorrenteCheque->text()),
                     texto(ui->edtAgenciaCheque->text()), ui->cbxBancoCheque->currentData().toInt(),
                     texto(ui->edtCGCTitular->text()), 1, tipoPagamento > 0 ? QVariant(tipoPagamento) : QVariant()});
    FDadosCheque = d;
    accept();
}
