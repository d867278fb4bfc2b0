/*
 * Turns the flat rows of a server query into a tree and lets the user pick one node.
 * SelecionarSubEstoque and SelecionarGrupoProduto both go through escolherNaArvore, which builds
 * the dialog, shows it and reads ChaveSelecionada only after acceptance. The constructor runs the
 * query and fills the tree, and btnOKClick decides whether the selection may close the dialog.
 * Keys travel as user data on the tree items, and 0 stands for no key.
 */
#include "tfrmlistaarvore.h"
#include "ui_tfrmlistaarvore.h"

#include "estoqueconstantes.h"

#include "constanteswire.h"
#include "entradasegura.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "ufrmfundo.h"

#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTreeWidget>

namespace {

constexpr int papelChave = Qt::UserRole;
constexpr int papelPai = Qt::UserRole + 1;

struct Linha
{
    int chave;
    int pai;
    QString descricao;
};

// The tree picker over the backdrop; the current key unless OK.
int escolherNaArvore(const QString &consulta, const QList<TParam> &parametros, int atual, bool somenteFilhos,
                     bool permitirNivel1)
{
    // The constructor already runs the query, so an exception from it leaves here before there is
    // a dialog to delete.
    auto *arvore = new TFrmListaArvore(nullptr, consulta, parametros, atual, somenteFilhos, permitirNivel1);
    QPointer<TFrmListaArvore> guarda(arvore);
    // Deletes the dialog on every way out, exceptions included. The QPointer turns null if the
    // dialog was destroyed meanwhile, and deleting null does nothing.
    const auto liberar = qScopeGuard([guarda] { delete guarda; });
    if (TfrmFundo::Fundo(arvore, false) != QDialog::Accepted)
        return atual;
    return arvore->ChaveSelecionada();
}

} // namespace

TFrmListaArvore::TFrmListaArvore(QWidget *AOwner, const QString &AClasseMetodoConsulta, const QList<TParam> &AParametros,
                                 int AChaveSelecionada, bool ASelecionarApenasFilho, bool APermitirSelecionarNivel1)
    : QDialog(AOwner, Qt::Dialog | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::TFrmListaArvore>())
    , FClasseMetodoConsulta(AClasseMetodoConsulta)
    , FParametros(AParametros)
    , FSomenteFilhos(ASelecionarApenasFilho)
    , FPermitirSelecionarNivel1(APermitirSelecionarNivel1)
{
    ui->setupUi(this);
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnOKClick(); }); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A double click presses the OK button instead of accepting directly, so it passes the same
    // checks.
    connect(ui->tvLista, &QTreeWidget::itemDoubleClicked, this, [this] { ui->btnOK->click(); });
    carregar(AChaveSelecionada);
}

TFrmListaArvore::~TFrmListaArvore() = default;

// Each node goes under its parent, children in the order the server
// answered them; a row is reached only from a first-level row, so rows whose
// parent is missing (or that are their own ancestors) never show.
void TFrmListaArvore::carregar(int chaveSelecionada)
{
    ui->tvLista->clear();
    const auto consulta = MetodoConsulta(FClasseMetodoConsulta, FParametros);
    TOrvikClientDataSet *dados = consulta->CDS();
    QList<Linha> raizes;
    QHash<int, QList<Linha>> filhos;
    // Rows are grouped by parent before any node is made, so a child may come ahead of its parent.
    // With (5, parent 2) and then (2, parent 0), row 5 waits in filhos[2] until 2 is placed as a
    // root.
    for (dados->First(); !dados->Eof(); dados->Next()) {
        const Linha l{dados->GetInt(Wire::CampoChave), dados->GetInt(EstoqueIds::CampoPai),
                      dados->GetStr(EstoqueIds::CampoDescricaoLista)};
        if (l.pai == 0)
            raizes.append(l);
        else
            filhos[l.pai].append(l);
    }
    QTreeWidgetItem *selecionado = nullptr;
    QSet<int> postos;
    const std::function<void(QTreeWidgetItem *, const Linha &)> adicionar = [&](QTreeWidgetItem *pai, const Linha &l) {
        auto *no = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(ui->tvLista);
        no->setText(0, l.descricao);
        no->setData(0, papelChave, l.chave);
        no->setData(0, papelPai, l.pai);
        // The first node with the wanted key wins; 0 preselects nothing.
        if (!selecionado && chaveSelecionada != 0 && l.chave == chaveSelecionada)
            selecionado = no;
        // A repeated key still gets its node, but its children are not added again. This also ends
        // a loop made by duplicates: with rows (1, 0), (2, 1) and (1, 2), the second 1 appears
        // under 2 and stops there.
        if (l.chave == 0 || postos.contains(l.chave))
            return;
        postos.insert(l.chave);
        for (const Linha &f : filhos.value(l.chave))
            adicionar(no, f);
    };
    for (const Linha &r : std::as_const(raizes))
        adicionar(nullptr, r);
    ui->tvLista->expandAll();
    if (selecionado) {
        ui->tvLista->setCurrentItem(selecionado);
        ui->tvLista->scrollToItem(selecionado);
    }
}

int TFrmListaArvore::ChaveSelecionada() const
{
    // Qt keeps the current item apart from the selection, so an item can be current without being
    // selected; that counts as no choice.
    const QTreeWidgetItem *no = ui->tvLista->currentItem();
    if (!no || !no->isSelected())
        return 0;
    // When a leaf is required the level is not tested, so a first-level node without children
    // gives its own key.
    if (FSomenteFilhos || FPermitirSelecionarNivel1 || no->parent())
        return no->data(0, papelChave).toInt();
    return 0;
}

void TFrmListaArvore::btnOKClick()
{
    const QTreeWidgetItem *no = ui->tvLista->currentItem();
    // The code below dereferences the node, so this branch relies on Abortar not returning.
    if (!no || !no->isSelected()) {
        ui->tvLista->setFocus();
        TMensagens::Abortar(QStringLiteral("Nenhum item foi selecionado."));
    }
    if (FSomenteFilhos && no->childCount() > 0) {
        ui->tvLista->setFocus();
        TMensagens::Abortar(QStringLiteral("Você selecionou uma item pai. Favor selecionar um item filho."));
    }
    accept();
}

// A picker that fails (the tree could not be read) leaves the caller's key
// as it was.
std::int32_t SelecionarSubEstoque(std::int32_t AEstoque, std::int32_t ASubestoqueAtual, bool ASelecionarApenasFilho)
{
    int escolhido = ASubestoqueAtual;
    ExecutarEntrada([&] {
        // With the first level refused and no leaf required, accepting a first-level node gives 0,
        // not the current key.
        escolhido = escolherNaArvore(EstoqueIds::ListaSubestoques, {AddParamInt(EstoqueIds::ParametroEstoque, AEstoque)},
                                     ASubestoqueAtual, ASelecionarApenasFilho, false);
    });
    return escolhido;
}

std::int32_t SelecionarGrupoProduto(std::int32_t AGrupoAtual)
{
    int escolhido = AGrupoAtual;
    ExecutarEntrada([&] { escolhido = escolherNaArvore(EstoqueIds::ListaGruposProdutos, {}, AGrupoAtual, false, true); });
    return escolhido;
}
