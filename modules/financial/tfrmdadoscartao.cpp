/*
 * Dialog that splits a payment made by card into installments and hands the resulting rows to its
 * caller. The constructor loads the active accounts and sets up one debit installment; a change of
 * quantity or account, or a switch to credit, makes reconstruirGrade compute the rows afresh. The
 * user may then correct values and dates in the grid, and the confirm button reads them back from
 * the cells, checks them and fills m_lancamentos. The grid is therefore the source of what is
 * returned, not the computed values. The caller tells the two endings apart by the dialog result
 * or by Cancelar.
 */
#include "tfrmdadoscartao.h"
#include "ui_tfrmdadoscartao.h"

#include "uobjbancos.h"
#include "uobjcartoes.h"
#include "uobjfinanceiro.h"

#include "dmbelvane.h"
#include "entradasegura.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// The order must match the header labels set in the constructor, as these values are used directly
// as grid column numbers.
enum Coluna { ColunaNumero = 0, ColunaValor, ColunaData };

// Used both to write the date cells and to parse them back, so the two directions cannot drift
// apart.
const QString formatoData = QStringLiteral("dd/MM/yyyy");

// Cells take digits and one comma; the date column types over the mask
// "00/00/0000".
class DelegadoParcelas final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The number column is made read-only when the grid is filled, so an editor opens only for the
    // value and date columns.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &indice) const override
    {
        auto *edicao = new QLineEdit(parent);
        if (indice.column() == ColunaData)
            edicao->setInputMask(QStringLiteral("00/00/0000"));
        else
            FiltroNumeros::instalar(edicao, FiltroNumeros::Tipo::Decimal);
        return edicao;
    }
};

// Money as plain decimal text, as the user types it back: "1234,50".
QString textoSimples(const Dinheiro &valor, int casas)
{
    // The dots removed are thousands separators, which the decimal filter of the cell editor would
    // not accept.
    return valor.formatadoSemSimbolo(casas).remove(u'.');
}

// Without a data module or session instance the result is 0, which the entry rows later turn into
// null.
int empresaDaSessao()
{
    return dm && dm->Instancia() ? dm->Instancia()->InformacoesEmpresa.Codigo : 0;
}

} // namespace

TfrmDadosCartao::TfrmDadosCartao(QWidget *aOwner, int aChavePagamento, int aChaveTipoPagamento,
                                 const Dinheiro &aValorConta, const QDateTime &ADataPagamento)
    : QDialog(aOwner), ui(std::make_unique<Ui::TfrmDadosCartao>()), chavePagamento(aChavePagamento),
      chaveTipoPagamento(aChaveTipoPagamento), valorConta(aValorConta), FDataPagamento(ADataPagamento)
{
    ui->setupUi(this);
    // No close button: the dialog ends by one of its two buttons.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    ui->grdParcelas->setColumnCount(3);
    ui->grdParcelas->setHorizontalHeaderLabels(
        {QStringLiteral("Nº"), QStringLiteral("Valor (R$)"), QStringLiteral("Data de débito (R$)")});
    ui->grdParcelas->verticalHeader()->hide();
    ui->grdParcelas->horizontalHeader()->setStretchLastSection(true);
    ui->grdParcelas->setItemDelegate(new DelegadoParcelas(ui->grdParcelas));
    FiltroNumeros::instalar(ui->edtQtdParcelas, FiltroNumeros::Tipo::Inteiro);

    ExecutarEntrada([this] {
        const auto contas = MetodoConsulta(QStringLiteral("TBD_ContasBancarias.SQLListaContasBancarias"),
                                           {AddParamStr(QStringLiteral("ATIVA"), QStringLiteral("T"))});
        for (TOrvikClientDataSet *d = contas->CDS(); !d->Eof(); d->Next()) {
            auto *item = new QListWidgetItem(d->FieldByName(QStringLiteral("DESC_COMPLETA"))->AsString(),
                                             ui->lbxContaBancaria);
            // Each list item carries the account key, the invoice due day and the closing days
            // under three consecutive roles, so the grid can be rebuilt without another query. The
            // readers in reconstruirGrade and btnLancarControleCartaoClick must use the same
            // offsets.
            item->setData(Qt::UserRole, d->FieldByName(QStringLiteral("CHAVE"))->AsInteger());
            item->setData(Qt::UserRole + 1, d->FieldByName(QStringLiteral("NDIA_VENCIMENTO_FATURA"))->AsInteger());
            item->setData(Qt::UserRole + 2, d->FieldByName(QStringLiteral("NQTD_DIAS_FECHAMENTO_FATURA"))->AsInteger());
        }
        TTiposPagamento tipo(chaveTipoPagamento);
        ui->lblNomeOperacaoBancaria->setText(tipo.GetStr(TTiposPagamento::Descricao));
    });
    ui->lblvalorTotal->setText(QStringLiteral("Valor total: R$") + textoSimples(valorConta, CasasDecimaisMoeda()));

    ui->edtQtdParcelas->setText(QStringLiteral("1"));
    ui->rdbDebito->setChecked(true);
    ui->edtQtdParcelas->setEnabled(false);
    // The signals are connected further down, so the initial settings above trigger nothing and
    // the first grid has to be built explicitly.
    reconstruirGrade();

    connect(ui->rdbCredito, &QRadioButton::toggled, this, [this](bool credito) {
        ui->edtQtdParcelas->setEnabled(credito);
        if (credito)
            reconstruirGrade();
        else
            ui->edtQtdParcelas->setText(QStringLiteral("1"));
    });
    connect(ui->edtQtdParcelas, &QLineEdit::textChanged, this, [this] { reconstruirGrade(); });
    // While the user types, an empty or zero quantity is tolerated and only disables the confirm
    // button. On leaving the field it becomes 1, and that text change rebuilds the grid.
    connect(ui->edtQtdParcelas, &QLineEdit::editingFinished, this, [this] {
        if (quantidade() == 0)
            ui->edtQtdParcelas->setText(QStringLiteral("1"));
    });
    // Clicking the account that is already selected rebuilds the grid too, which replaces any
    // values and dates corrected by hand.
    connect(ui->lbxContaBancaria, &QListWidget::itemClicked, this, [this] { reconstruirGrade(); });
    connect(ui->lbxContaBancaria, &QListWidget::currentRowChanged, this, [this] { reconstruirGrade(); });
    connect(ui->btnLancarControleCartao, &QPushButton::clicked, this,
            [this] { ExecutarEntrada([this] { btnLancarControleCartaoClick(); }); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmDadosCartao::reject);
}

TfrmDadosCartao::~TfrmDadosCartao() = default;

QList<Dinheiro> TfrmDadosCartao::ValoresParcelas(const Dinheiro &valor, int quantidade, int casas)
{
    QList<Dinheiro> valores;
    // Zero or a negative quantity gives an empty list, which also keeps the division below from
    // dividing by zero.
    if (quantidade <= 0)
        return valores;
    // Every installment gets the same rounded part. With two decimals, 100,00 in 3 gives 33,33
    // three times, a sum of 99,99, and 0,25 in 2 gives 0,12 twice because 0,125 goes to the even
    // digit.
    const Dinheiro parte = valor.dividido(quantidade, Arredondamento::MeioParaPar)
                               .arredondado(CasasDecimaisExibidas(casas), Arredondamento::MeioParaPar);
    for (int i = 0; i < quantidade; ++i)
        valores.append(parte);
    return valores;
}

int TfrmDadosCartao::quantidade() const
{
    // Text that is empty or does not fit an int converts to 0, which the callers treat as no
    // installments.
    return ui->edtQtdParcelas->text().toInt();
}

void TfrmDadosCartao::reconstruirGrade()
{
    const int n = quantidade();
    const bool credito = ui->rdbCredito->isChecked();
    const QListWidgetItem *conta = ui->lbxContaBancaria->currentItem();
    // With no account selected both day values are 0; the grid is still filled, and the missing
    // account is refused only on confirmation.
    const int diaFatura = conta ? conta->data(Qt::UserRole + 1).toInt() : 0;
    const int diasFechamento = conta ? conta->data(Qt::UserRole + 2).toInt() : 0;
    const int casas = CasasDecimaisMoeda();

    // One blank row remains when the quantity is 0, while the loop below fills nothing.
    ui->grdParcelas->setRowCount(qMax(n, 1));
    ui->grdParcelas->clearContents();
    const QList<Dinheiro> valores = ValoresParcelas(valorConta, n, casas);
    QDate vencimento;
    for (int i = 0; i < n; ++i) {
        // The first credit date comes from the account's invoice cycle and the first debit date is
        // the payment date itself. Each later date is derived from the one before, so vencimento
        // has to survive from one pass to the next.
        if (i == 0)
            vencimento = credito ? TContasBancarias::ProximoVencimentoFatura(FDataPagamento.date(), diaFatura, diasFechamento)
                           : FDataPagamento.date();
        else
            vencimento = TFinanceiro::ProximoVencimento(TMensal, diaFatura, vencimento);
        auto *numero = new QTableWidgetItem(QString::number(i + 1));
        numero->setFlags(numero->flags() & ~Qt::ItemIsEditable);
        ui->grdParcelas->setItem(i, ColunaNumero, numero);
        ui->grdParcelas->setItem(i, ColunaValor, new QTableWidgetItem(textoSimples(valores[i], casas)));
        ui->grdParcelas->setItem(i, ColunaData, new QTableWidgetItem(vencimento.toString(formatoData)));
    }
    ui->btnLancarControleCartao->setEnabled(n > 0);
}

// Validates everything before building any row. The checks have no return after Abortar, so they
// rely on it leaving the method.
void TfrmDadosCartao::btnLancarControleCartaoClick()
{
    const QListWidgetItem *conta = ui->lbxContaBancaria->currentItem();
    const int contaBancaria = conta ? conta->data(Qt::UserRole).toInt() : 0;
    if (contaBancaria <= 0)
        TMensagens::Abortar(QStringLiteral("Favor selecionar uma conta bancária."));
    if (!ui->rdbDebito->isChecked() && !ui->rdbCredito->isChecked())
        TMensagens::Abortar(QStringLiteral("Favor escolher o tipo da operação."));

    const int n = quantidade();
    const auto texto = [this](int linha, int coluna) {
        const QTableWidgetItem *item = ui->grdParcelas->item(linha, coluna);
        // A cell without an item reads as empty text, which fails the date check or counts as a
        // zero value below.
        return item ? item->text().trimmed() : QString();
    };
    QList<Dinheiro> valores;
    QList<QDate> datas;
    Dinheiro soma;
    for (int i = 0; i < n; ++i) {
        const QString linha = QString::number(i + 1);
        // The input mask limits the cell to digits but not to real dates, so 31/02/2024 can be
        // typed and is caught here as invalid.
        const QDate vencimento = QDate::fromString(texto(i, ColunaData), formatoData);
        if (!vencimento.isValid())
            TMensagens::Abortar(QStringLiteral("A data de vencimento da parcela ") + linha + QStringLiteral(" é inválida."));
        // An empty cell is read as 0, so it gets the same message as a value of zero or less.
        const Dinheiro valor = Dinheiro::deDigitado(texto(i, ColunaValor).isEmpty() ? QStringLiteral("0") : texto(i, ColunaValor));
        if (valor <= Dinheiro())
            TMensagens::Abortar(QStringLiteral("O valor da parcela ") + linha
                                + QStringLiteral(" não pode ser igual ou menor que zero."));
        valores.append(valor);
        datas.append(vencimento);
        soma += valor;
    }
    // The absolute difference is compared, so a sum above the total is refused just like one below
    // it.
    if ((soma - valorConta).abs() > Dinheiro::deUnidades(90))
        TMensagens::Abortar(QStringLiteral("A soma das parcelas não pode ser diferente do valor total do pagamento."));

    TTiposPagamento tipo(chaveTipoPagamento);
    // Read once before the loop, so all installments of one payment share the same entry time.
    const QDateTime lancamento = DataHoraServidor();
    const bool debito = ui->rdbDebito->isChecked();
    ConjuntoDados d;
    // The values appended below are matched to these fields by position; a change in the field
    // list needs the same change in the row.
    d.campos = CamposLancamentoCartao();
    // A key of 0 travels as null, as a foreign key must.
    const auto chave = [](int valor) { return valor > 0 ? QVariant(valor) : QVariant(); };
    for (int i = 0; i < n; ++i) {
        // A debit falls at the settlement's time of day.
        const QDateTime previsto(datas[i], FDataPagamento.time());
        d.linhas.append({chave(empresaDaSessao()), contaBancaria, n, i + 1, debito, valores[i].paraDouble(), lancamento,
                         previsto, false, chave(chavePagamento), 2, chave(tipo.GetInt(TTiposPagamento::OperacaoBancaria)),
                         chave(tipo.GetInt(TTiposPagamento::OperacaoBancariaEstorno))});
    }
    // Stored only after every check has passed and all rows are built, so a refused attempt leaves
    // the previous content untouched.
    m_lancamentos = d;
    Cancelar = false;
    accept();
}

void TfrmDadosCartao::reject()
{
    // Escape also ends in this override, as QDialog routes that key to reject, so the flag is set
    // there as well as by the cancel button.
    Cancelar = true;
    QDialog::reject();
}
