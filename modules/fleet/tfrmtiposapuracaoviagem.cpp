/*
 * Builds the registration window for the kinds of trip assessment on top of the shared base form.
 * Its own body goes into the base form's panel, the short-text box is bound to its field, and the
 * inherited dataset is then connected to the stored query and given its grid columns. The free
 * function at the end opens the window for callers elsewhere.
 */
#include "tfrmtiposapuracaoviagem.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmtiposapuracaoviagem.h"

#include "abrirformulario.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QPushButton>

namespace {
const QString campoSigla = QStringLiteral("TSIGLA");
}

TfrmTiposApuracaoViagem::TfrmTiposApuracaoViagem(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmTiposApuracaoViagemCorpo>())
{
    setWindowTitle(QStringLiteral("Tipos de apuração da viagem"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(ui->edtSigla, campoSigla);
    Cadastro().ConectarTabela(QStringLiteral("TBD_TiposApuracaoViagem.SQLCadastro"), {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 300},
                  {campoSigla, QStringLiteral("Sigla"), 0}});
}

TfrmTiposApuracaoViagem::~TfrmTiposApuracaoViagem() = default;

void CadastroTiposApuracaoViagem()
{
    AbrirFormulario<TfrmTiposApuracaoViagem>();
}
