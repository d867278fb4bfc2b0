/*
 * Offers the rows of a server query in a combo box and returns the key of the chosen one. The
 * constructor runs the query, fills the combo and selects the default key; the add button can
 * later change the data and reload the list. Keys pass through normalizada both when stored and
 * when searched, so that they compare equal.
 */
#include "tfrmcombobox.h"
#include "ui_tfrmcombobox.h"

#include "untmetodosconsulta.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QEvent>

namespace {

// Keys read from the server may come as any integer type; the list keeps
// and compares them as one.
QVariant normalizada(const QVariant &chave)
{
    // Text keys stay text even when they look numeric: "007" would otherwise turn into 7.
    bool ok = false;
    const qlonglong n = chave.toLongLong(&ok);
    return ok && chave.typeId() != QMetaType::QString ? QVariant(n) : chave;
}

} // namespace

TfrmComboBox::TfrmComboBox(QWidget *AOwner, const QString &AClasseMetodoLista, const QList<TParam> &AParametros,
                           const QString &ACampoLista, const QString &ACampoChave, const QVariant &AValorPadrao,
                           TFunctionAnonimo3 AMetodoBotaoAdd, TProcedureAnonimo2 AMetodoListaTreeView)
    : QDialog(AOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::TfrmComboBox>())
    , dsLista(MetodoConsulta(AClasseMetodoLista, AParametros))
    , m_campoLista(ACampoLista)
    , m_campoChave(ACampoChave)
    , MetodoBotaoAdd(std::move(AMetodoBotaoAdd))
    , MetodoListaTreeView(std::move(AMetodoListaTreeView))
{
    ui->setupUi(this);
    preencherLista();
    selecionar(AValorPadrao);
    // With no add method the button is hidden, so btnAdicionarClick is not reached with an empty
    // function.
    ui->btnAdicionar->setVisible(static_cast<bool>(MetodoBotaoAdd));
    ui->cboLista->installEventFilter(this);
    connect(ui->btnAdicionar, &QToolButton::clicked, this, &TfrmComboBox::btnAdicionarClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmComboBox::btnOKClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmComboBox::btnCancelarClick);
}

TfrmComboBox::~TfrmComboBox()
{
    // Focus changes while the window is torn down must not call the tree method on a
    // half-destroyed form.
    ui->cboLista->removeEventFilter(this);
}

void TfrmComboBox::DefinirLegenda(const QString &aLegenda)
{
    ui->lblLegenda->setText(aLegenda);
}

void TfrmComboBox::preencherLista()
{
    ui->cboLista->clear();
    TOrvikClientDataSet *cds = dsLista->CDS();
    const TField *texto = cds->FieldByName(m_campoLista);
    const TField *chave = cds->FieldByName(m_campoChave);
    for (int i = 0; i < cds->RecordCount(); ++i)
        ui->cboLista->addItem(cds->TextoNoRegistro(i, texto), normalizada(cds->ValorNoRegistro(i, chave)));
}

bool TfrmComboBox::selecionar(const QVariant &chave)
{
    // A null or unknown key clears the selection, and the caller learns it from the false result.
    const int indice = chave.isNull() ? -1 : ui->cboLista->findData(normalizada(chave));
    ui->cboLista->setCurrentIndex(indice);
    return indice >= 0;
}

QVariant TfrmComboBox::chaveAtual() const
{
    return ui->cboLista->currentIndex() < 0 ? QVariant() : ui->cboLista->currentData();
}

void TfrmComboBox::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (MetodoListaTreeView)
        ui->btnAdicionar->setFocus();
    else
        ui->cboLista->setFocus();
}

bool TfrmComboBox::eventFilter(QObject *objeto, QEvent *evento)
{
    // With a tree method the combo does not keep the focus: the method runs as focus arrives, then
    // focus moves on, so the next entry triggers it again.
    if (objeto == ui->cboLista && evento->type() == QEvent::FocusIn && MetodoListaTreeView) {
        MetodoListaTreeView(ui->cboLista);
        ui->btnAdicionar->setFocus();
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmComboBox::btnAdicionarClick()
{
    // The local hides the method of the same name, hence the this-> below. The add method may
    // change it to the key to select.
    QVariant selecionar = chaveAtual();
    const QVariant anterior = selecionar;
    if (!MetodoBotaoAdd(selecionar))
        return;
    TOrvikClientDataSet *cds = dsLista->CDS();
    if (cds->Active())
        cds->Refresh();
    else
        cds->Open();
    // The list is refilled before selecting, since a new key is found only in the reloaded rows.
    // If it is not there, the earlier choice comes back.
    preencherLista();
    if (!this->selecionar(selecionar))
        this->selecionar(anterior);
}

void TfrmComboBox::btnOKClick()
{
    m_retorno = chaveAtual();
    if (m_retorno.isNull()) {
        TMensagens::Erro(QStringLiteral("Favor escolher uma opção."));
        ui->cboLista->setFocus();
        return;
    }
    accept();
}

void TfrmComboBox::btnCancelarClick()
{
    // Drops the key that an earlier OK may have left.
    m_retorno = QVariant();
    reject();
}
