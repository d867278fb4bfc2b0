/*
 * Registry of cost centres whose small editor panel is built in code and added to the shared
 * registry form. Kind and code are bound straight to their columns, while the switch-off box shows
 * the opposite of the stored flag and is kept in step by hand. Its toggled handler writes the
 * flag, and ControlarEdicao reads it back into the box.
 */
#include "tfrmcentrocusto.h"

#include "uobjfinanceiro.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "grupoopcoes.h"
#include "uorvikclientdataset.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {
const QString campoAtivo = QStringLiteral("LATIVO");
}

TfrmCentroCusto::TfrmCentroCusto(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Centro de custo"));
    auto *corpo = new QWidget(pnlCadastro);
    auto *layout = new QFormLayout(corpo);
    rgpTipo = new GrupoOpcoes(corpo);
    rgpTipo->setObjectName(QStringLiteral("rgpTipo"));
    rgpTipo->setTitle(QStringLiteral("Tipo"));
    rgpTipo->definirOpcoes({QStringLiteral("Crédito"), QStringLiteral("Débito")}, {QStringLiteral("1"), QStringLiteral("2")});
    rgpTipo->definirColunas(2);
    edtCodigoCC = new QLineEdit(corpo);
    edtCodigoCC->setObjectName(QStringLiteral("edtCodigoCC"));
    edtCodigoCC->setMaxLength(30);
    chkDesativar = new QCheckBox(QStringLiteral("Desativar"), corpo);
    chkDesativar->setObjectName(QStringLiteral("chkDesativar"));
    layout->addRow(rgpTipo);
    layout->addRow(QStringLiteral("Código CC"), edtCodigoCC);
    layout->addRow(chkDesativar);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(rgpTipo, QStringLiteral("NTIPO"));
    Vincular(edtCodigoCC, QStringLiteral("TCODIGO"));
    // "Desativar" is the reverse of the stored "active".
    connect(chkDesativar, &QCheckBox::toggled, this, [this](bool marcado) {
        // toggled also fires when code changes the box, so the field is written only while a
        // record is being edited or inserted.
        if (cdsCadastro->State() == dsEdit || cdsCadastro->State() == dsInsert)
            cdsCadastro->FieldByName(campoAtivo)->SetAsInteger(marcado ? 0 : 1);
    });
    // The code may stay empty, and an unticked box is a valid answer.
    ObterCamposSemValidarPreenchimento({edtCodigoCC, chkDesativar});
    DefinirPesquisa([this] { TCentroCusto::PesquisarCentroCusto(cdsCadastro); });
    Cadastro().ConectarTabela(QStringLiteral("TBD_CentroCusto.SQLCadastro"), {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("TCODIGO"), QStringLiteral("Código CC"), 0},
                  {QStringLiteral("TDESCRICAO"), QStringLiteral("Centro de custo"), 260}});
}

void TfrmCentroCusto::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // A new centre starts active, which the box shows as unticked.
    cdsCadastro->FieldByName(campoAtivo)->SetAsInteger(1);
}

// Refreshes the box from the record. The pointer is null until the constructor creates the box, so
// an earlier call returns at once.
void TfrmCentroCusto::ControlarEdicao()
{
    if (!chkDesativar)
        return;
    // Without the blocker, setChecked would emit toggled and write the value just read back into
    // the record.
    const QSignalBlocker bloqueio(chkDesativar);
    const bool vazio = !cdsCadastro->Active() || cdsCadastro->IsEmpty();
    // A stored 0 ticks the box and 1 leaves it unticked; a closed or empty dataset also leaves it
    // unticked, and its field is not read.
    chkDesativar->setChecked(!vazio && cdsCadastro->GetInt(campoAtivo) == 0);
    chkDesativar->setEnabled(cdsCadastro->State() == dsEdit || cdsCadastro->State() == dsInsert);
}

void AbrirCentroCusto()
{
    AbrirFormulario<TfrmCentroCusto>();
}
