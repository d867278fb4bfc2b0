/*
 * Registers product groups, each able to point to a parent group through NCHGRUPO_PRODUTO_PAI. The
 * parent combo is fed by m_grupos and, on gaining focus, hands the choice to
 * SelecionarGrupoProduto together with the field to fill. Before a post the list is re-read and
 * the chosen parent tested, which keeps a group from ending up below itself.
 */
#include "tfrmcadastrogruposprodutos.h"
#include "ui_tfrmcadastrogruposprodutos.h"

#include "arvoreregistros.h"
#include "estoqueconstantes.h"
#include "selecaoarvores.h"
#include "uobjestoque.h"

#include "abrirformulario.h"
#include "constantes.h"
#include "constanteswire.h"
#include "listaconsulta.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"

#include <QEvent>
#include <QPushButton>

namespace {
const QString campoPai = QStringLiteral("NCHGRUPO_PRODUTO_PAI");
} // namespace

TfrmCadastroGruposProdutos::TfrmCadastroGruposProdutos(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroGruposProdutosCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de Grupos de Produtos"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(ui->cboGrupoPai, campoPai);
    Vincular(ui->chkAtivo, EstoqueIds::CampoAtivo);
    // A first-level group has no parent.
    ObterCamposSemValidarPreenchimento({ui->cboGrupoPai});
    // Sends the combo's events through eventFilter, where FocusIn starts the group selection.
    ui->cboGrupoPai->installEventFilter(this);
    DefinirPesquisa([this] { PesquisarPorDescricao(cdsCadastro, QStringLiteral("TBD_GruposProdutos.SQLPesquisa")); });
    Cadastro().ConectarTabela(QStringLiteral("TBD_GruposProdutos.SQLCadastro"), {}, false, false, cdsCadastro);
    m_grupos = new ListaConsulta(ui->cboGrupoPai, cdsCadastro, campoPai, EstoqueIds::ListaGruposProdutos,
                                 EstoqueIds::CampoDescricaoLista);
    m_grupos->abrir();
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0}, {Ids::CampoDescricao, QStringLiteral("Descrição"), 320}});
}

TfrmCadastroGruposProdutos::~TfrmCadastroGruposProdutos() = default;

void TfrmCadastroGruposProdutos::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(EstoqueIds::CampoAtivo)->SetAsInteger(1);
}

void TfrmCadastroGruposProdutos::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Groups made elsewhere since the form opened are offered too.
    m_grupos->reler();
    // Takes the group's own key and the parent now in the field, over the same list id that
    // m_grupos has just re-read. With group 8 already below group 5, giving 5 the parent 8 would
    // close the loop 5, 8, 5, and the post is aborted.
    if (PaiCriaCiclo(EstoqueIds::ListaGruposProdutos, {}, ChaveCadastro(), cdsCadastro->FieldByName(campoPai)->AsInteger())) {
        TMensagens::Abortar(QStringLiteral("Um grupo de produtos não pode ficar abaixo de si mesmo."));
    }
}

bool TfrmCadastroGruposProdutos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == ui->cboGrupoPai && evento->type() == QEvent::FocusIn)
        executar([this] { SelecionarGrupoProduto(ui->cboGrupoPai, *cdsCadastro->FieldByName(campoPai)); });
    // The base filter still sees the event after the selection has run, and its result decides
    // whether the combo receives it.
    return TfrmCadastroPadrao::eventFilter(objeto, evento);
}

void CadastroGruposProdutos()
{
    AbrirFormulario<TfrmCadastroGruposProdutos>(0, false);
}
