/*
 * Builds the edit form for supplementary travel items on top of TfrmCadastroPadrao. The
 * constructor creates the controls and binds them by field name, then connects cdsCadastro to its
 * named query, so binding comes before loading. Saving and moving between records are left to the
 * base class; the one override here marks a new item as active. The free function at the end opens
 * the form.
 */
#include "tfrmcadastroitenspacotesviagens.h"

#include "apoioviagens.h"

#include "abrirformulario.h"
#include "constantes.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "uobjconexaobanco.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// Shared by the binding of edtValor and the grid column, so the two cannot name different fields.
const QString campoValor = QStringLiteral("NVALOR");
} // namespace

TfrmCadastroItensPacotesViagens::TfrmCadastroItensPacotesViagens(QWidget *AOwner, int aChaveRegistro,
                                                                 bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Cadastro de Itens de Pacotes de Viagens"));
    resize(760, 600);
    CaixaNoCabecalho(QStringLiteral("Ativo"), QStringLiteral("LATIVO"));
    auto *corpo = new QWidget(pnlCadastro);
    auto *formulario = new QFormLayout(corpo);
    auto *cboMoeda = new QComboBox(corpo);
    cboMoeda->setObjectName(QStringLiteral("cboMoeda"));
    auto *edtValor = new QLineEdit(corpo);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    auto *mmoDetalhes = new QPlainTextEdit(corpo);
    mmoDetalhes->setObjectName(QStringLiteral("mmoDetalhes"));
    formulario->addRow(QStringLiteral("Moeda"), cboMoeda);
    formulario->addRow(QStringLiteral("Valor"), edtValor);
    formulario->addRow(QStringLiteral("Detalhes"), mmoDetalhes);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(cboMoeda, QStringLiteral("NCHMOEDA"));
    Vincular(edtValor, campoValor);
    Vincular(mmoDetalhes, QStringLiteral("MDETALHES"));
    FiltroNumeros::instalar(edtValor, FiltroNumeros::Tipo::Decimal);
    ObterCamposSemValidarPreenchimento({mmoDetalhes});

    Cadastro().ConectarTabela(QStringLiteral("TBD_ItensPacotesViagens.SQLCadastro"), {}, false, false, cdsCadastro);
    // Runs once for the data already loaded and again at each dadosRecarregados, because the
    // connection alone would miss the first load. CamposDe names the field by its own literal,
    // which must stay equal to campoValor.
    const auto formatar = [this] { FormatarCampos(CamposDe(cdsCadastro, {"NVALOR"}), cfReal); };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    AplicarPermissoes(ApoioViagens::Permissao("LITENS_PACOTES_CADASTRAR"), ApoioViagens::Permissao("LITENS_PACOTES_ALTERAR"),
                      ApoioViagens::Permissao("LITENS_PACOTES_EXCLUIR"));
    ApoioViagens::AbrirMoedas(cboMoeda, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 320},
                  {campoValor, QStringLiteral("Valor"), 0}});
    DefinirPesquisa([this] { TPesquisa::PesquisarItensPacotesViagens(cdsCadastro); });
}

void TfrmCadastroItensPacotesViagens::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // Set after the base handler has run, so the Ativo box of a new item starts ticked and has to
    // be cleared by hand for an inactive one.
    cdsCadastro->FieldByName(QStringLiteral("LATIVO"))->SetAsInteger(1);
}

void CadastroItensPacotes(std::int32_t AChaveRegistro, bool ANovoRegistro)
{
    AbrirFormulario<TfrmCadastroItensPacotesViagens>(AChaveRegistro, ANovoRegistro);
}
