/*
 * Manages the list of grid lines of one received item. The list, m_linhas, is read by the item's
 * key; adding and changing go through TfrmGradeItem, which works on a dataset of its own, while
 * deleting acts on the list directly. After each of these, and whenever the list moves or reloads,
 * the buttons are set again to suit the current row.
 */
#include "tfrmgradeitemrecebimento.h"
#include "ui_tfrmgradeitemrecebimento.h"

#include "estoqueconstantes.h"
#include "sublistaregistro.h"
#include "tfrmgradeitem.h"

#include "abrirformulario.h"
#include "constantes.h"
#include "entradasegura.h"
#include "funcoesdados.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

#include <QPushButton>

namespace {
// Used for both the list and the line form, which append their own method names: here
// .SQLVisualizacaoGradeItemRecebimento, there .SQLCadastro.
const QString classeVinculo = QStringLiteral("TBD_GradeItensRecebimento");
const QString colunaItem = QStringLiteral("NCHITEM_RECEBIMENTO");
} // namespace

TfrmGradeItemRecebimento::TfrmGradeItemRecebimento(QWidget *AOwner, int AChaveItemRecebimento)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmGradeItemRecebimento>()), FChaveItemRecebimento(AChaveItemRecebimento)
{
    ui->setupUi(this);
    m_linhas = new SubListaRegistro(this, classeVinculo + QStringLiteral(".SQLVisualizacaoGradeItemRecebimento"),
                                    ui->grdGrades,
                                    {{Ids::CampoDescricao, QStringLiteral("Grade"), 220},
                                     {EstoqueIds::CampoQuantidade, QStringLiteral("Quantidade"), 0}});
    m_linhas->Botoes(ui->btnAdicionar, ui->btnAlterar, ui->btnExcluir);
    m_linhas->Abrir({AddParamInt(QStringLiteral("ITEM_RECEBIMENTO"), FChaveItemRecebimento)});
    // Two signals are needed: one for a move to another row, the other for a reload, which can
    // leave the list empty or fill it.
    connect(m_linhas->Dados(), &TClientDataSet::registroAtualMudou, this, [this] { habilitar(); });
    connect(m_linhas->Dados(), &TClientDataSet::dadosRecarregados, this, [this] { habilitar(); });
    connect(ui->btnAdicionar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { editar(true); }); });
    connect(ui->btnAlterar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { editar(false); }); });
    connect(ui->btnExcluir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { excluir(); }); });
    habilitar();
}

TfrmGradeItemRecebimento::~TfrmGradeItemRecebimento() = default;

void TfrmGradeItemRecebimento::habilitar()
{
    m_linhas->HabilitarBotoes(true, true);
}

void TfrmGradeItemRecebimento::editar(bool nova)
{
    // A change needs a current row; adding must also work on an empty list.
    if (!nova && !m_linhas->TemLinha())
        return;
    {
        TfrmGradeItem linha(this, classeVinculo, colunaItem, FChaveItemRecebimento, nova ? 0 : m_linhas->Chave(), nova);
        linha.exec();
    }
    // Read again whatever exec returned, because the line was saved through another dataset and
    // this list would not show it.
    m_linhas->Atualizar();
    habilitar();
}

void TfrmGradeItemRecebimento::excluir()
{
    // The row is tested first, so an empty list asks no question.
    if (!m_linhas->TemLinha()
        || !TMensagens::Questionar(QStringLiteral("Você deseja excluir esta grade do item do recebimento?")))
        return;
    // The row is removed from the list's own dataset, so no reload follows as it does in editar.
    m_linhas->Dados()->Delete();
    habilitar();
}

void GradeItemRecebimento(std::int32_t AChaveGradeItemRecebimento)
{
    // The key is used as the received item's: the form reads its list by it and gives it to the
    // lines it adds.
    AbrirFormulario<TfrmGradeItemRecebimento>(int(AChaveGradeItemRecebimento));
}
