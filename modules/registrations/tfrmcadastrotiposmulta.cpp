/*
 * Registry form for kinds of traffic fine, adding points and value to the description kept by the
 * base form. Both edits are bound to dataset fields, so loading and saving need no code here; the
 * constructor adds number filters, a money format, the search, the grid columns and the
 * permissions. CadastroTiposMulta shows the form modally.
 */
#include "tfrmcadastrotiposmulta.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmcadastrotiposmulta.h"

#include "apoiocadastros.h"
#include "entradasegura.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "permissoescadastros.h"
#include "uobjconexaobanco.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QPushButton>

TfrmCadastroTiposMulta::TfrmCadastroTiposMulta(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroTiposMultaCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de Tipos  de Multa"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(ui->edtPontuacao, QStringLiteral("NPONTUACAO"));
    Vincular(ui->edtValor, QStringLiteral("NVALOR"));
    // The filters act on what is typed into the edits; the money format below belongs to the
    // dataset field instead.
    FiltroNumeros::instalar(ui->edtPontuacao, FiltroNumeros::Tipo::Decimal);
    FiltroNumeros::instalar(ui->edtValor, FiltroNumeros::Tipo::Decimal);
    DefinirPesquisa([this] { TPesquisa::PesquisarTiposMulta(cdsCadastro); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_TiposMulta.SQLCadastro"), {}, false, false, cdsCadastro);
    const auto formatar = [this] { FormatarCampos({cdsCadastro->FieldByName(QStringLiteral("NVALOR"))}, cfDinheiro); };
    formatar();
    // The format is set once for the fields as they are now and again after each reload, so that
    // the value column keeps it if the fields were made anew.
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 260},
                  {QStringLiteral("NPONTUACAO"), QStringLiteral("Pontuação"), 0},
                  {QStringLiteral("NVALOR"), QStringLiteral("Valor"), 0}});
    const bool permissao = PossuiPermissaoCadastros(QStringLiteral("LTIPOS_MULTA_CADASTRO"));
    AplicarPermissoes(permissao, permissao, permissao);
}

// Defined here because the unique_ptr needs the complete Ui type, which the header only declares.
TfrmCadastroTiposMulta::~TfrmCadastroTiposMulta() = default;

void CadastroTiposMulta()
{
    // The form is a local object: exec holds this call until the user closes it, and then it is
    // destroyed.
    ExecutarEntrada([] {
        TfrmCadastroTiposMulta formulario(QApplication::activeWindow(), 0, false);
        formulario.exec();
    });
}
