/*
 * Shows the permission groups in a grid and the current group's permissions as check boxes, backed
 * by one dataset per area. The constructor creates the datasets, builds the panels and hooks
 * AfterScroll before it opens the group list. Each scroll to a group posts the pending ticks,
 * re-reads the areas for that group, creates the rows it lacks and puts the rows back in edit. The
 * boxes are tied to the area datasets through VinculoEditores, and gravarAreas is the common point
 * where their edits are posted: on a scroll, before a deletion and on closing.
 */
#include "tfrmpermissoes.h"
#include "ui_tfrmpermissoes.h"

#include "colunasgrade.h"
#include "configuracoesconstantes.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "matrizpermissoes.h"
#include "modeloconjuntodados.h"
#include "paineisrecolhiveis.h"
#include "untfuncoesprocedures.h"
#include "untdll.h"
#include "uobjmensagens.h"
#include "uobjpermissoes.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"
#include "vinculoeditores.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

using namespace IdsConfiguracoes;

namespace {

// The order in which the areas are saved and re-read.
const char *const ordemGravacao[] = {"cdsCadastros", "cdsFuncionarios", "cdsConfiguracoes", "cdsFinanceiro",
                                     "cdsFrota",     "cdsVendas",       "cdsCompras",       "cdsEstoque",
                                     "cdsEventos",   "cdsFiscal",       "cdsViagens"};

// Check boxes per column of a tab.
constexpr int linhasPorColuna = 12;

bool emEdicao(const TOrvikClientDataSet *dados)
{
    return dados->State() == dsEdit || dados->State() == dsInsert;
}

} // namespace

TfrmPermissoes::TfrmPermissoes(QWidget *AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfrmPermissoes>())
{
    ui->setupUi(this);
    cdsGruposPermissoes = new TOrvikClientDataSet(this);
    cdsGruposPermissoes->setObjectName(QStringLiteral("cdsGruposPermissoes"));
    cdsGruposPermissoes->SetClasseMetodoServidor(QLatin1String(ListaGruposPermissoes));
    // m_areas must follow the order of AreasPermissoes, because montarMatriz pairs the two by
    // index. The object name matters too: gravarAreas and the scroll handler find the datasets by
    // it.
    for (const AreaPermissoes &area : AreasPermissoes()) {
        auto *dados = new TOrvikClientDataSet(this);
        dados->setObjectName(QLatin1String(area.dataSet));
        dados->SetClasseMetodoServidor(QLatin1String(area.classe) + QStringLiteral(".SQLObterPermissoesGrupo"));
        m_areas.append(dados);
    }
    // Needs m_areas complete, since each panel's editors are tied to the dataset at the same
    // index.
    montarMatriz();
    CriarConexoesFormulario(this);

    m_modelo = new ModeloConjuntoDados(cdsGruposPermissoes, this);
    ui->grdGrupos->setModel(m_modelo);
    m_modelo->sincronizarSelecao(ui->grdGrupos->selectionModel());
    DefinirColunasGrade(ui->grdGrupos, m_modelo, {{QLatin1String(CampoDescricao), QStringLiteral("Grupo de permissões"), 0}});
    ui->grdGrupos->horizontalHeader()->setStretchLastSection(true);
    // A move that reached the server must not leave the grid's event loop
    // with an error: it is reported here.
    cdsGruposPermissoes->AfterScroll = [this](TClientDataSet &) {
        ExecutarEntrada([this] { cdsGruposPermissoesAfterScroll(); });
    };

    connect(ui->btnAdicionar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnAdicionarClick(); }); });
    connect(ui->btnEditar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnEditarClick(); }); });
    connect(ui->btnExcluir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnExcluirClick(); }); });

    // Opened after the model, the scroll handler and the buttons are connected, so whatever the
    // opening triggers finds them in place.
    cdsGruposPermissoes->Open();
    ui->cpgPermissoes->recolherTodos();
    atualizarBotoes();
}

TfrmPermissoes::~TfrmPermissoes() = default;

void TfrmPermissoes::montarMatriz()
{
    auto *layout = ui->cpgPermissoes->layout();
    for (int i = 0; i < AreasPermissoes().size(); ++i) {
        const AreaPermissoes &area = AreasPermissoes()[i];
        auto *painel = new PainelRecolhivel(ui->cpgPermissoes);
        // mid(3) drops the "cds" prefix: "cdsFrota" names the panel "pnlFrota" and, below, its
        // tabs "pgcFrota".
        painel->setObjectName(QStringLiteral("pnl") + QLatin1String(area.dataSet).mid(3));
        painel->setTitulo(QString::fromUtf16(area.legenda));
        QWidget *corpo = painel->corpo();
        auto *abas = new QTabWidget(corpo);
        abas->setObjectName(QStringLiteral("pgc") + QLatin1String(area.dataSet).mid(3));
        (new QVBoxLayout(corpo))->addWidget(abas);
        auto *vinculo = new VinculoEditores(m_areas[i], this);
        // Started afresh for each area, so two areas with a tab of the same title get a tab each.
        QHash<QString, QGridLayout *> grades;
        for (const PermissaoMatriz &p : MatrizPermissoes()) {
            // Permissions belong to an area by its caption, compared by characters: a caption
            // changed in only one of the two tables would leave the panel without its boxes.
            if (QStringView(p.area) != QStringView(area.legenda))
                continue;
            const QString aba = QString::fromUtf16(p.aba);
            // The reference points into the hash: an unknown title inserts a null entry, and the
            // assignment below fills that entry for the next permission of the same tab.
            QGridLayout *&grade = grades[aba];
            if (!grade) {
                auto *pagina = new QWidget(abas);
                grade = new QGridLayout(pagina);
                grade->setAlignment(Qt::AlignTop | Qt::AlignLeft);
                abas->addTab(pagina, aba);
            }
            auto *caixa = new QCheckBox(LegendaPermissao(p), grade->parentWidget());
            caixa->setObjectName(QStringLiteral("chk") + QLatin1String(p.coluna));
            // The count before adding is the new box's index, and boxes run down the column first:
            // index 11 goes to row 11 of column 0, index 12 to row 0 of column 1, index 25 to row
            // 1 of column 2.
            const int n = grade->count();
            grade->addWidget(caixa, n % linhasPorColuna, n / linhasPorColuna);
            vinculo->vincular(caixa, QLatin1String(p.coluna));
        }
        layout->addWidget(painel);
    }
    // The stretch takes the spare height, so collapsed panels stay together at the top. The cast
    // relies on the form giving this widget a vertical box layout.
    static_cast<QVBoxLayout *>(layout)->addStretch();
}

void TfrmPermissoes::atualizarBotoes()
{
    const bool aberta = cdsGruposPermissoes->Active();
    ui->btnAdicionar->setEnabled(aberta);
    ui->btnEditar->setEnabled(aberta && !cdsGruposPermissoes->IsEmpty());
    ui->btnExcluir->setEnabled(aberta && !cdsGruposPermissoes->IsEmpty());
}

void TfrmPermissoes::gravarAreas()
{
    // Every name in the list must belong to a dataset created in the constructor, as the result of
    // findChild is used directly. An exception from one Post leaves the areas after it unposted.
    for (const char *nome : ordemGravacao) {
        auto *dados = findChild<TOrvikClientDataSet *>(QLatin1String(nome));
        if (emEdicao(dados))
            dados->Post();
    }
}

void TfrmPermissoes::cdsGruposPermissoesAfterScroll()
{
    // The area datasets still hold the rows of the group shown before, so its ticks must be posted
    // before ler closes them.
    gravarAreas();
    // An empty list reads the areas with key 0, for which no rows are created below.
    const int grupo = cdsGruposPermissoes->IsEmpty() ? 0 : cdsGruposPermissoes->GetInt(QLatin1String(CampoChave));
    // The parameter is set before the dataset is reopened, so that the opening reads the chosen
    // group.
    const auto ler = [grupo](TOrvikClientDataSet *dados) {
        dados->Parametros().ParamByName(QLatin1String(ParametroGrupo)) = AddParamInt(QLatin1String(ParametroGrupo), grupo);
        dados->Close();
        dados->Open();
    };
    for (const char *nome : ordemGravacao)
        ler(findChild<TOrvikClientDataSet *>(QLatin1String(nome)));

    // The rows a group lacks (made before its area existed), with nothing
    // granted; the ones it has are left alone.
    if (grupo != 0) {
        const auto falta = [this](const char *nome) { return findChild<TOrvikClientDataSet *>(QLatin1String(nome))->IsEmpty(); };
        const bool alguma = std::any_of(m_areas.begin(), m_areas.end(), [](const TOrvikClientDataSet *d) { return d->IsEmpty(); });
        if (alguma) {
            // The flags go by position, in an order different from ordemGravacao: Frota is third
            // here and fifth there. Swapping two would create rows for the wrong area.
            TGruposPermissoes::CriarRegistrosPermissoes(
                grupo, falta("cdsCadastros"), falta("cdsFuncionarios"), falta("cdsFrota"), falta("cdsFinanceiro"),
                falta("cdsConfiguracoes"), falta("cdsVendas"), falta("cdsCompras"), falta("cdsEstoque"),
                falta("cdsEventos"), falta("cdsFiscal"), falta("cdsViagens"));
            // Only the areas that came back empty are read again; the others already hold the
            // group's row.
            for (TOrvikClientDataSet *dados : std::as_const(m_areas)) {
                if (dados->IsEmpty())
                    ler(dados);
            }
        }
    }
    editarAreas();
    atualizarBotoes();
}

void TfrmPermissoes::editarAreas()
{
    for (TOrvikClientDataSet *dados : std::as_const(m_areas)) {
        // An area without a row is passed over, since editing needs a current row.
        if (dados->Active() && !dados->IsEmpty())
            dados->Edit();
    }
}

void TfrmPermissoes::btnAdicionarClick()
{
    // The group form runs modally, so the list is refreshed only after it has closed.
    DllConfiguracoes()->CadastroGrupoPermissoes(0, true);
    RefreshDataSet(cdsGruposPermissoes, true);
    atualizarBotoes();
}

void TfrmPermissoes::btnEditarClick()
{
    if (cdsGruposPermissoes->IsEmpty())
        return;
    DllConfiguracoes()->CadastroGrupoPermissoes(cdsGruposPermissoes->GetInt(QLatin1String(CampoChave)), false);
    RefreshDataSet(cdsGruposPermissoes, true);
    atualizarBotoes();
}

void TfrmPermissoes::btnExcluirClick()
{
    if (cdsGruposPermissoes->IsEmpty()
        || !TMensagens::Questionar(QStringLiteral("Deseja realmente excluir o grupo de permissões?"),
                                   QStringLiteral("Excluir")))
        return;
    // Ticks already made are kept whatever the server decides.
    gravarAreas();
    bool excluido = false;
    try {
        excluido = dm->ControlarExclusao(QLatin1String(TabelaGruposPermissoes),
                                         cdsGruposPermissoes->GetInt(QLatin1String(CampoChave)), false, false, QString());
    } catch (...) {
        // gravarAreas has posted the rows, so they go back in edit before the error travels on;
        // otherwise the boxes of the group still shown would take no ticks.
        editarAreas();
        throw;
    }
    if (!excluido) {
        editarAreas();
        return;
    }
    // The row leaves the local list only after ControlarExclusao has answered true.
    cdsGruposPermissoes->Delete();
    RefreshDataSet(cdsGruposPermissoes, true);
    atualizarBotoes();
}

void TfrmPermissoes::done(int r)
{
    bool gravado = false;
    // QDialog brings accept, reject and the window's close button through done, so this one place
    // covers them. The flag is set after gravarAreas, so an exception leaves it false and the
    // dialog stays open.
    ExecutarEntrada([this, &gravado] {
        gravarAreas();
        gravado = true;
    });
    if (!gravado)
        return;
    for (TOrvikClientDataSet *dados : std::as_const(m_areas))
        dados->Close();
    QDialog::done(r);
}

void ConfigurarPermissoes()
{
    ExecutarEntrada([] {
        TfrmPermissoes formulario(QApplication::activeWindow());
        formulario.exec();
    });
}
