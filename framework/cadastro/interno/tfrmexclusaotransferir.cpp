/*
 * Fills a list with the records a server method answers and hands back the key of the one the user
 * picks. The constructor reads the whole list before the dialog shows, keeping each row's key in
 * its item, and Escolher wraps construction, modal display and result in one call.
 */
#include "tfrmexclusaotransferir.h"
#include "constanteswire.h"
#include "ui_tfrmexclusaotransferir.h"

#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QApplication>

TfrmExclusaoTransferir::TfrmExclusaoTransferir(QWidget *AOwner, const QString &AClasseMetodo)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmExclusaoTransferir>()), ClasseMetodo(AClasseMetodo)
{
    ui->setupUi(this);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    cdsTransferirPara = new TOrvikClientDataSet(this);
    cdsTransferirPara->setObjectName(QStringLiteral("cdsTransferirPara"));
    TConexaoBanco::CriarConexaoDinamica(cdsTransferirPara);
    // The server method is set as the data set opens, so this handler must be in place before
    // Open.
    cdsTransferirPara->BeforeOpen = [this](TClientDataSet &) {
        cdsTransferirPara->SetClasseMetodoServidor(ClasseMetodo);
    };
    cdsTransferirPara->Open();

    const TField *chave = cdsTransferirPara->FindField(Wire::CampoChave);
    const TField *texto = cdsTransferirPara->FindField(QStringLiteral("GRUPOCONTA"));
    // Without GRUPOCONTA the second column gives the text: index 1 of CHAVE, TDESCRICAO is
    // TDESCRICAO. With a single column the items stay blank but still carry their keys.
    if (!texto && cdsTransferirPara->FieldCount() > 1)
        texto = cdsTransferirPara->Fields(1);
    // An answer without the key column leaves the list empty. Each item adds itself to the list
    // widget, which owns it.
    for (int i = 0; chave && i < cdsTransferirPara->RecordCount(); ++i) {
        auto *item = new QListWidgetItem(texto ? cdsTransferirPara->TextoNoRegistro(i, texto) : QString(),
                                         ui->cboTransferirPara);
        item->setData(Qt::UserRole, cdsTransferirPara->ValorNoRegistro(i, chave));
    }
}

TfrmExclusaoTransferir::~TfrmExclusaoTransferir() = default;

// A list widget can have a current item that is not selected, so both are checked before its key
// counts as a choice.
int TfrmExclusaoTransferir::ChaveEscolhida() const
{
    const QListWidgetItem *item = ui->cboTransferirPara->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
}

// On cancel AChaveDestino keeps the caller's value. Confirming with nothing selected answers true
// with key 0, so the caller must look at both.
bool TfrmExclusaoTransferir::Escolher(const QString &AClasseMetodoTransferir, int &AChaveDestino)
{
    TfrmExclusaoTransferir dialogo(QApplication::activeWindow(), AClasseMetodoTransferir);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    AChaveDestino = dialogo.ChaveEscolhida();
    return true;
}
