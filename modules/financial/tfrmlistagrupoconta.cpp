/*
 * Lets the user pick one account group from a tree and hands its key back to the caller. The
 * constructor loads the tree from the server and then preselects the caller's current group, OK or
 * a double click checks the choice and accepts, and ObterGrupoConta reads the key from the dialog
 * while it still exists. Keys live only in the nodes, as Qt::UserRole data of column 0, so
 * loading, searching and reading the choice must agree on that place.
 */
#include "tfrmlistagrupoconta.h"
#include "ui_tfrmlistagrupoconta.h"

#include "financeiroconstantes.h"
#include "uobjgrupoconta.h"

#include "entradasegura.h"
#include "ufrmfundo.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QHash>
#include <QTreeWidgetItemIterator>

TFrmListaGrupoConta::TFrmListaGrupoConta(QWidget *AOwner, bool ASelecionarApenasFilho, int AChaveSelecionada,
                                         TTipoOperacao ATipoGrupoConta)
    : QDialog(AOwner, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TFrmListaGrupoConta>()),
      SomenteFilhos(ASelecionarApenasFilho), TipoGrupoConta(ATipoGrupoConta)
{
    ui->setupUi(this);
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnOKClick(); }); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->TrvGrupoConta, &QTreeWidget::itemDoubleClicked, this,
            [this] { ExecutarEntrada([this] { btnOKClick(); }); });
    CarregarArvore();
    // The search needs the loaded tree; a key of 0 or one that is not listed preselects nothing.
    if (QTreeWidgetItem *no = LocalizarNo(AChaveSelecionada))
        ui->TrvGrupoConta->setCurrentItem(no);
}

// Defaulted here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
TFrmListaGrupoConta::~TFrmListaGrupoConta() = default;

void TFrmListaGrupoConta::CarregarArvore()
{
    ui->TrvGrupoConta->clear();
    const auto lista = MetodoConsulta(FinanceiroIds::ListaGrupoConta, {AddParamInt(QStringLiteral("TIPO"), TipoGrupoConta)});
    TOrvikClientDataSet *dados = lista->CDS();
    // Every node first, then each under its parent: the answer's order
    // places nothing, and a parent that is not listed leaves its children at
    // the top.
    QList<QPair<QTreeWidgetItem *, int>> nos;
    QHash<int, QTreeWidgetItem *> porChave;
    for (dados->First(); !dados->Eof(); dados->Next()) {
        auto *no = new QTreeWidgetItem(QStringList{dados->GetStr(QStringLiteral("GRUPOCONTA"))});
        const int chave = dados->GetInt(QStringLiteral("CHAVE"));
        no->setData(0, Qt::UserRole, chave);
        nos.append({no, dados->GetInt(QStringLiteral("PAI"))});
        porChave.insert(chave, no);
    }
    for (const auto &[no, pai] : std::as_const(nos)) {
        QTreeWidgetItem *acima = pai != 0 ? porChave.value(pai) : nullptr;
        // A parent that hangs under its own child would make a loop.
        for (QTreeWidgetItem *p = acima; p; p = p->parent()) {
            // If A names B as parent and B names A, A goes under B first; then B's walk from A
            // upwards meets B itself, so B goes to the top and both stay visible. A group that
            // names itself stops at the first step.
            if (p == no) {
                acima = nullptr;
                break;
            }
        }
        if (acima)
            acima->addChild(no);
        else
            ui->TrvGrupoConta->addTopLevelItem(no);
    }
    ui->TrvGrupoConta->expandAll();
}

QTreeWidgetItem *TFrmListaGrupoConta::LocalizarNo(int aChave) const
{
    if (aChave == 0)
        return nullptr;
    // The iterator also visits nested nodes, so a group is found at whatever depth it hangs.
    for (QTreeWidgetItemIterator it(ui->TrvGrupoConta); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() == aChave)
            return *it;
    }
    return nullptr;
}

int TFrmListaGrupoConta::ChaveGrupoConta() const
{
    const QTreeWidgetItem *no = ui->TrvGrupoConta->currentItem();
    // The current node can be unselected, so both conditions are needed before its key counts as a
    // choice.
    return no && no->isSelected() ? no->data(0, Qt::UserRole).toInt() : 0;
}

void TFrmListaGrupoConta::btnOKClick()
{
    const int chave = ChaveGrupoConta();
    // With nothing selected the key is 0, the check is skipped and the dialog is accepted, so the
    // caller gets 0 just as after a cancel. The refusal relies on Abortar leaving this method,
    // since accept() follows the block.
    if (chave != 0 && SomenteFilhos && !TGrupoConta::ContaValida(chave)) {
        ui->TrvGrupoConta->setFocus();
        TMensagens::Abortar(QStringLiteral("Você selecionou um grupo de conta, favor selecionar uma conta."));
    }
    accept();
}

std::int32_t ObterGrupoConta(std::int32_t ATipoGrupoConta, std::int32_t AChaveAtual, bool ASelecionarApenasFilho)
{
    return ExecutarEntrada([=]() -> std::int32_t {
        TFrmListaGrupoConta lista(nullptr, ASelecionarApenasFilho, AChaveAtual, static_cast<TTipoOperacao>(ATipoGrupoConta));
        return TfrmFundo::Fundo(&lista, false) == QDialog::Accepted ? lista.ChaveGrupoConta() : 0;
    });
}
