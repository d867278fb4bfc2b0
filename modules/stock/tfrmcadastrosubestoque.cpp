/*
 * Edits sub-stock records on top of the base form, either across stocks or held to the one whose
 * key the form was opened with. The constructor puts the body into the base's panel, binds its
 * boxes to columns, opens the dataset and then attaches the look-up lists to it. The key in
 * FChaveEstoque is shared state: with a value other than 0 it filters the rows, presets the stock
 * of a new record and locks the stock box. Before a post, the chosen parent is checked so that the
 * tree stays free of cycles.
 */
#include "tfrmcadastrosubestoque.h"
#include "ui_tfrmcadastrosubestoque.h"

#include "arvoreregistros.h"
#include "estoqueconstantes.h"
#include "selecaoarvores.h"

#include "constantes.h"
#include "constanteswire.h"
#include "grupoopcoes.h"
#include "listaconsulta.h"
#include "unttiposestoque.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"

#include <QEvent>
#include <QPushButton>

namespace {
const QString campoPai = QStringLiteral("NCHSUBESTOQUE_PAI");
} // namespace

TfrmCadastroSubestoque::TfrmCadastroSubestoque(QWidget *AOwner, int AChaveEstoque, int AChaveSubEstoque)
    : TfrmCadastroPadrao(AOwner, AChaveSubEstoque, false)
    , ui(std::make_unique<Ui::TfrmCadastroSubestoqueCorpo>())
    , FChaveEstoque(AChaveEstoque)
{
    setWindowTitle(QStringLiteral("Subestoques"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // The labels and the stored values are two lists matched by position. The value is the number
    // of tmeFIFO as text, the same number a new record gets in cdsCadastroAfterInsert.
    ui->rgpMetodoMovimentacao->definirOpcoes({QString::fromUtf8(DescricaoTiposMovimentacaoEstoque[tmeFIFO])},
                                             {QString::number(int(tmeFIFO))});
    Vincular(ui->cboEstoque, EstoqueIds::CampoEstoque);
    Vincular(ui->cboSubestoquePai, campoPai);
    Vincular(ui->cboUnidadePadrao, QStringLiteral("NCHUNIDADE_MEDIDA_PADRAO"));
    Vincular(ui->chkAtivo, EstoqueIds::CampoAtivo);
    Vincular(ui->rgpMetodoMovimentacao, QStringLiteral("NMETODO_MOVIMENTACAO_PADRAO"));
    // A first-level sub-stock has no parent.
    ObterCamposSemValidarPreenchimento({ui->cboSubestoquePai});
    connect(ui->btnCadastrarUnidade, &QPushButton::clicked, this, [this] { executar([this] { cadastrarUnidade(); }); });
    // Focus entering the parent box is caught in eventFilter, which opens the picker.
    ui->cboSubestoquePai->installEventFilter(this);

    // No parameter goes with the query, so narrowing to one stock is left to the filter below.
    Cadastro().ConectarTabela(QStringLiteral("TBD_Subestoques.SQLCadastro"), {}, false, false, cdsCadastro);
    if (FChaveEstoque != 0) {
        // A row passes only if its stock equals the form's: opened for stock 3, a row of stock 5
        // is hidden. The function is set before filtering is switched on.
        cdsCadastro->OnFilterRecord = [this](TClientDataSet &d) {
            return d.FieldByName(EstoqueIds::CampoEstoque)->AsInteger() == FChaveEstoque;
        };
        cdsCadastro->SetFiltered(true);
    }
    (new ListaConsulta(ui->cboEstoque, cdsCadastro, EstoqueIds::CampoEstoque, EstoqueIds::ListaEstoques))->abrir();
    (new ListaConsulta(ui->cboSubestoquePai, cdsCadastro, campoPai, EstoqueIds::ListaSubestoques,
                       EstoqueIds::CampoDescricaoLista))
        ->abrir({AddParamInt(EstoqueIds::ParametroEstoque, FChaveEstoque)});
    // Kept in a member, unlike the two lists above, because cadastrarUnidade has to read it again.
    m_unidades = new ListaConsulta(ui->cboUnidadePadrao, cdsCadastro, QStringLiteral("NCHUNIDADE_MEDIDA_PADRAO"),
                                   EstoqueIds::ListaUnidades, EstoqueIds::CampoDescricaoLista);
    m_unidades->abrir();
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0}, {Ids::CampoDescricao, QStringLiteral("Descrição"), 320}});
    ControlarEdicao();
}

// Defined here because the unique_ptr must see the full Ui type to delete it, and the header only
// declares it.
TfrmCadastroSubestoque::~TfrmCadastroSubestoque() = default;

void TfrmCadastroSubestoque::ControlarEdicao()
{
    // Opened from a stock, the form keeps to it.
    ui->cboEstoque->setEnabled(FChaveEstoque == 0);
}

void TfrmCadastroSubestoque::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // The stock box is locked in this case, so the user could not fill the column, and a row
    // without the stock would not pass the filter.
    if (FChaveEstoque != 0)
        cdsCadastro->FieldByName(EstoqueIds::CampoEstoque)->SetAsInteger(FChaveEstoque);
    cdsCadastro->FieldByName(EstoqueIds::CampoAtivo)->SetAsInteger(1);
    cdsCadastro->FieldByName(QStringLiteral("NMETODO_MOVIMENTACAO_PADRAO"))->SetAsInteger(int(tmeFIFO));
}

void TfrmCadastroSubestoque::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    const int pai = cdsCadastro->FieldByName(campoPai)->AsInteger();
    // If A is the parent of B, giving A the parent B would make the loop A, B, A, and neither
    // would hang from a first-level sub-stock any more.
    if (PaiCriaCiclo(EstoqueIds::ListaSubestoques, {AddParamInt(EstoqueIds::ParametroEstoque, 0)}, ChaveCadastro(), pai)) {
        TMensagens::Abortar(QStringLiteral("Um subestoque não pode ficar abaixo de si mesmo."));
    }
}

bool TfrmCadastroSubestoque::eventFilter(QObject *objeto, QEvent *evento)
{
    // The picker opens as soon as the box gets the focus. The event still goes on to the base
    // form, whose answer is returned, so the normal focus handling is kept.
    if (objeto == ui->cboSubestoquePai && evento->type() == QEvent::FocusIn)
        executar([this] {
            SelecionarSubestoque(ui->cboSubestoquePai, cdsCadastro->FieldByName(campoPai), FChaveEstoque, false);
        });
    return TfrmCadastroPadrao::eventFilter(objeto, evento);
}

void TfrmCadastroSubestoque::cadastrarUnidade()
{
    DllEstoque()->CadastroUnidadesMedida();
    // Read again after the call, so that a unit added there can be chosen here.
    m_unidades->reler();
}
