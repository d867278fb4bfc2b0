/*
 * Builds the modal search dialog from a definition, runs its searches and collects the chosen
 * keys. The constructor connects the data set, closes it again and lays out the grid; the first
 * show restores the remembered search. A search gathers the main row and the extra rows into the
 * parallel lists of the cache and hands them to FPesquisa, which fills cdsPesquisa; the model's
 * reset then refits the columns. Once a result is there, changing the rows or boxes searches
 * again, except during the restore. OK turns the selected rows into the keys that Executar
 * returns.
 */
#include "tfrmpesquisa.h"
#include "ui_tfrmpesquisa.h"

#include "entradasegura.h"
#include "modeloconjuntodados.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <iterator>

namespace {

const char *const propriedadeTag = "tag";

// Starts at 1 because a control without the property reads as 0, which must not match a tag.
enum TagFiltro { tagTexto = 1, tagCampo = 2, tagOperador = 3 };

// Kinds without a case of their own become text fields.
TFieldType tipoCampoCalculado(TTipoDadosParametros tipo)
{
    switch (tipo) {
    case tdpInteger: return ftInteger;
    case tdpExtended: return ftFloat;
    case tdpDate: return ftDate;
    case tdpDateTime: return ftDateTime;
    case tdpMemo: return ftMemo;
    case tdpBlob: return ftBlob;
    case tdpBoolean: return ftBoolean;
    case tdpTime: return ftTime;
    default: return ftString;
    }
}

// Turns the script text of a remembered operator back into its position in the list. An empty or
// unknown text gives 0, the first operator, so the row can still be restored.
int indiceOperador(const QString &operador)
{
    const auto fim = std::end(ScriptOperadoresPesquisa);
    const auto it = std::find_if(std::begin(ScriptOperadoresPesquisa), fim,
                                 [&](const char *s) { return operador == QLatin1String(s); });
    return it == fim ? 0 : int(std::distance(std::begin(ScriptOperadoresPesquisa), it));
}

} // namespace

TfrmPesquisa::TfrmPesquisa(QWidget *AOwner, const TDefinicaoPesquisa &ADefinicao)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmPesquisa>()), FPesquisa(std::make_unique<TPesquisa>()),
      metodoCampoCalculado(ADefinicao.AMetodoCamposCalculados)
{
    ui->setupUi(this);
    FPesquisa->ParametroFiltro = ADefinicao.ANomeParametroFiltro;
    FPesquisa->ParametroFiltro2 = ADefinicao.ANomeParametroFiltro2;
    FPesquisa->AliasTabela = ADefinicao.AAliasTabela;

    // Without a parameter the box is absent; with an empty caption it is
    // hidden but ticked, so the parameter always goes as true.
    const auto prepararCaixa = [](QCheckBox *caixa, const QString &parametro, const QString &legenda) {
        caixa->setText(legenda);
        caixa->setChecked(!parametro.isEmpty());
        caixa->setVisible(!parametro.isEmpty() && !legenda.isEmpty());
    };
    prepararCaixa(ui->chkFiltro, ADefinicao.ANomeParametroFiltro, ADefinicao.ALegendaFiltro);
    prepararCaixa(ui->chkFiltro2, ADefinicao.ANomeParametroFiltro2, ADefinicao.ALegendaFiltro2);

    cdsPesquisa = new TOrvikClientDataSet(this);
    cdsPesquisa->setObjectName(QStringLiteral("cdsPesquisa"));
    FPesquisa->conexaoPesquisa->ConectarTabela(ADefinicao.AClasse_MetodoPesquisa, ADefinicao.AParametros, true, false,
                                               cdsPesquisa);
    // pesquisado() takes an active data set to mean that a search has been run, so it is closed
    // here. montarColunas still finds the fields afterwards.
    cdsPesquisa->Close();

    FPesquisa->dataSetRececptor = ADefinicao.AClientDataSet;
    FPesquisa->AliasCampos = ADefinicao.ALegendaCamposPesquisas;
    FPesquisa->camposPesquisa = ADefinicao.ACamposPesquisa;
    FPesquisa->TamanhoCampos = ADefinicao.ATamanhoCampos;
    montarColunas(ADefinicao);

    // The position in this box is later used as an index into camposPesquisa and FieldDefs, so the
    // captions must keep the order of the query's columns.
    ui->cbbCampo->addItems(ADefinicao.ALegendaCamposPesquisas);
    ui->cbbCampo->setCurrentIndex(TPesquisa::IndiceCampoInicial(int(ADefinicao.ALegendaCamposPesquisas.size()),
                                                                ADefinicao.AIndiceCampoInicialPesquisa));

    auto *mnuPesquisa = new QMenu(this);
    mnuPesquisa->setObjectName(QStringLiteral("mnuPesquisa"));
    mnuPesquisa->addAction(ui->mnuSelecionarTodos);
    mnuPesquisa->addAction(ui->mnuDesmarcarTodos);
    // Added to the dialog as well as to the menu, so that their shortcuts work while the menu is
    // closed.
    addAction(ui->mnuSelecionarTodos);
    addAction(ui->mnuDesmarcarTodos);
    const auto abrirMenu = [this, mnuPesquisa](QWidget *origem, const QPoint &ponto) {
        mnuPesquisa->popup(origem->mapToGlobal(ponto));
    };
    connect(this, &QWidget::customContextMenuRequested, this, [=, this](const QPoint &p) { abrirMenu(this, p); });
    // A scroll area reports this point relative to its viewport, so the viewport, not the grid,
    // has to translate it.
    connect(ui->grdPesquisa, &QWidget::customContextMenuRequested, this,
            [=, this](const QPoint &p) { abrirMenu(ui->grdPesquisa->viewport(), p); });
    connect(ui->mnuSelecionarTodos, &QAction::triggered, ui->grdPesquisa, &QAbstractItemView::selectAll);
    connect(ui->mnuDesmarcarTodos, &QAction::triggered, ui->grdPesquisa, &QAbstractItemView::clearSelection);

    connect(ui->btnPesquisar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnPesquisarClick(); }); });
    connect(ui->btnAdicionarCampoPesquisa, &QToolButton::clicked, this,
            [this] { ExecutarEntrada([this] { AdicionarCampoPesquisa(QString(), 0, 0); }); });
    connect(ui->btnRemoverCampoPesquisa, &QToolButton::clicked, this,
            [this] { ExecutarEntrada([this] { btnRemoverCampoPesquisaClick(); }); });
    // clicked comes from the user and not from setChecked, so restoring the boxes does not start a
    // search.
    connect(ui->chkFiltro, &QCheckBox::clicked, this, [this] { ExecutarEntrada([this] { chkFiltroClick(); }); });
    connect(ui->chkFiltro2, &QCheckBox::clicked, this, [this] { ExecutarEntrada([this] { chkFiltroClick(); }); });
    connect(ui->btnOk, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnOkClick(); }); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->grdPesquisa, &QAbstractItemView::doubleClicked, this, [this] {
        if (cdsPesquisa->State() == dsBrowse)
            ExecutarEntrada([this] { btnOkClick(); });
    });

    ui->edtFiltro->installEventFilter(this);
    ui->cbbCampo->installEventFilter(this);
    ui->grdPesquisa->installEventFilter(this);
}

TfrmPesquisa::~TfrmPesquisa() = default;

void TfrmPesquisa::montarColunas(const TDefinicaoPesquisa &ADefinicao)
{
    // The result columns in server order, with their captions by position.
    QList<TField *> resultado;
    for (int i = 0; i < cdsPesquisa->FieldCount(); ++i) {
        TField *campo = cdsPesquisa->Fields(i);
        if (campo->FieldKind() == fkData)
            resultado.append(campo);
    }
    // Captions, order and widths below go by position in this list. A calculated field takes the
    // slot of the field it decodes, so the caller's lists need no entry of their own for it.
    QList<TField *> colunas = resultado;
    for (const TCampoCalculado &c : ADefinicao.ACamposCalculados) {
        TField *calculado = cdsPesquisa->AddField(c.nome, tipoCampoCalculado(c.tipo), c.tamanho, fkCalculated);
        // "CLC_NSEXO" shows NSEXO decoded, in NSEXO's place.
        const QString substituido = c.nome.mid(4);
        // The first four characters of the name are the prefix. If the rest matches no column, the
        // calculated field is added but gets no caption or place here.
        for (qsizetype i = 0; i < colunas.size(); ++i) {
            if (colunas[i]->FieldName().compare(substituido, Qt::CaseInsensitive) == 0) {
                colunas[i]->SetVisible(false);
                colunas[i] = calculado;
            }
        }
    }
    if (!ADefinicao.ACamposCalculados.isEmpty())
        cdsPesquisa->OnCalcFields = [this](TClientDataSet &) {
            if (metodoCampoCalculado)
                metodoCampoCalculado(*cdsPesquisa);
        };
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        if (i < ADefinicao.ALegendaCamposPesquisas.size())
            colunas[i]->SetDisplayLabel(ADefinicao.ALegendaCamposPesquisas[i]);
    }

    m_modelo = new ModeloConjuntoDados(cdsPesquisa, this);
    ui->grdPesquisa->setModel(m_modelo);
    // Connected after the grid, whose header resets its sections first.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, &TfrmPesquisa::ajustarColunas);
    ui->grdPesquisa->setWordWrap(false);
    // The grid leads: a two-way binding would reselect only the current row
    // each time the record moves, dropping a selection of several rows.
    connect(ui->grdPesquisa->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                // Rows count from 0 and records from 1: row 2 is record 3. The comparison skips
                // the move when that record is already the current one.
                if (atual.isValid() && atual.row() != cdsPesquisa->IndiceAtual())
                    cdsPesquisa->SetRecNo(atual.row() + 1);
            });
    QHeaderView *cabecalho = ui->grdPesquisa->horizontalHeader();
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        const int logica = m_modelo->colunaDoCampo(colunas[i]->FieldName());
        if (logica < 0)
            continue;
        // Each move shifts the visual places of other columns, so the present place is looked up
        // anew every time. Going from left to right, the places before i are already settled.
        cabecalho->moveSection(cabecalho->visualIndex(logica), int(i));
        // Kept by field name, because the order on screen may differ from the order in the model.
        if (i < ADefinicao.ATamanhoCampos.size())
            m_larguraMinima.insert(colunas[i]->FieldName(), ADefinicao.ATamanhoCampos[i]);
    }
    ajustarColunas();
}

void TfrmPesquisa::ajustarColunas()
{
    // Each load of the result resets the grid's column widths: every column
    // fits its title and values again, never narrower than the width the
    // caller gave for it nor wider than the grid.
    QTableView *grade = ui->grdPesquisa;
    grade->resizeColumnsToContents();
    // The viewport can still be very narrow before the dialog is laid out; the default section
    // size keeps the limit from squeezing the columns.
    const int maxima = std::max(grade->viewport()->width(), grade->horizontalHeader()->defaultSectionSize());
    for (int logica = 0; logica < m_modelo->columnCount(); ++logica) {
        const TField *campo = m_modelo->campo(logica);
        const int minima = campo ? m_larguraMinima.value(campo->FieldName()) : 0;
        // The caller's width is applied last and so wins over the limit. With a limit of 600, a
        // natural width of 900 becomes 600; a natural 40 with a minimum of 80 becomes 80; a
        // minimum of 1000 stays 1000.
        grade->setColumnWidth(logica, std::max(std::min(grade->columnWidth(logica), maxima), minima));
    }
}

bool TfrmPesquisa::pesquisado() const
{
    return cdsPesquisa->Active();
}

// Answers null when no child has the tag. The casts in btnPesquisarClick rely on
// AdicionarCampoPesquisa having tagged the text, column and operator of each row.
QWidget *TfrmPesquisa::filhoComTag(QWidget *linha, int tag)
{
    for (QWidget *w : linha->findChildren<QWidget *>()) {
        if (w->property(propriedadeTag).toInt() == tag)
            return w;
    }
    return nullptr;
}

void TfrmPesquisa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once. Restoring again would add the remembered extra rows a
    // second time.
    if (m_mostrado)
        return;
    m_mostrado = true;
    ExecutarEntrada([this] { CarregarCachePesquisa(); });
    ui->edtFiltro->setFocus();
}

void TfrmPesquisa::CarregarCachePesquisa()
{
    // While this is set, adding rows does not search, so a remembered search with three extra rows
    // is not run again for each of them.
    m_restaurando = true;
    try {
        FPesquisa->PesquisaCache(cdsPesquisa);
        // A copy, because btnPesquisarClick empties the original, and this loop must not depend on
        // it.
        const TCachePesquisa cache = FPesquisa->CachePesquisa;
        // Entry 0 belongs to the main row, which already exists; each later one gets a new row.
        // With an empty cache the loop does nothing and the boxes keep the state set in the
        // constructor.
        for (qsizetype i = 0; i < cache.MatrizCampo.size(); ++i) {
            // A column that is not in the list gives -1, which becomes 0, the first column.
            const int campo = std::max<qsizetype>(0, FPesquisa->camposPesquisa.indexOf(cache.MatrizCampoPesquisa.value(i)));
            const int operador = indiceOperador(cache.MatrizOperadorPesquisa.value(i));
            if (i == 0) {
                ui->edtFiltro->setText(cache.MatrizPesquisa.value(0));
                ui->cbbCampo->setCurrentIndex(campo);
                ui->chkFiltro->setChecked(cache.Filtro1);
                ui->chkFiltro2->setChecked(cache.Filtro2);
            } else {
                AdicionarCampoPesquisa(cache.MatrizPesquisa.value(i), campo, operador);
            }
        }
    } catch (...) {
        // Cleared on failure as well, or later changes to the rows and boxes would no longer
        // refresh the result.
        m_restaurando = false;
        throw;
    }
    m_restaurando = false;
}

void TfrmPesquisa::AdicionarCampoPesquisa(const QString &ATextoFiltro, int AIndiceCampoFiltro, int AIndiceOperador)
{
    auto *linha = new QWidget(ui->pnlLinhasFiltro);
    // Rows are only removed from the end, so the count plus one is a free number.
    linha->setObjectName(QStringLiteral("pnlFiltro%1").arg(m_linhasExtras.size() + 1));
    auto *grade = new QGridLayout(linha);
    grade->setContentsMargins(ui->layoutFiltroPrincipal->contentsMargins());
    grade->addWidget(new QLabel(QStringLiteral("Filtro:"), linha), 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Campo:"), linha), 0, 1);
    auto *texto = new QLineEdit(ATextoFiltro, linha);
    texto->setProperty(propriedadeTag, tagTexto);
    auto *campo = new QComboBox(linha);
    campo->setProperty(propriedadeTag, tagCampo);
    campo->setMinimumWidth(ui->cbbCampo->minimumWidth());
    campo->addItems(FPesquisa->AliasCampos);
    campo->setCurrentIndex(AIndiceCampoFiltro);
    auto *operador = new QComboBox(linha);
    operador->setProperty(propriedadeTag, tagOperador);
    operador->setMinimumWidth(ui->btnPesquisar->minimumWidth());
    // The chosen position later indexes ScriptOperadoresPesquisa, so both arrays must list the
    // operators in the same order.
    for (const char *descricao : DescricaoOperadorPesquisa)
        operador->addItem(QString::fromUtf8(descricao));
    operador->setCurrentIndex(AIndiceOperador);
    grade->addWidget(texto, 1, 0);
    grade->addWidget(campo, 1, 1);
    grade->addWidget(operador, 1, 2);
    // Keeps the columns aligned with the main row's add and remove buttons.
    grade->addItem(new QSpacerItem(ui->btnAdicionarCampoPesquisa->sizeHint().width() * 2 + grade->spacing(), 0), 1, 3);
    texto->installEventFilter(this);
    campo->installEventFilter(this);
    // Goes in before the layout's last item, which stays at the end.
    ui->layoutLinhasFiltro->insertWidget(ui->layoutLinhasFiltro->count() - 1, linha);
    // Shown now, so that the group's height already counts it.
    linha->show();
    m_linhasExtras.append(linha);
    ajustarAlturaFiltros();
    // Brings a result on screen up to date with the new row; before the first search there is
    // nothing to refresh.
    if (pesquisado() && !m_restaurando)
        btnPesquisarClick();
}

void TfrmPesquisa::btnRemoverCampoPesquisaClick()
{
    if (!m_linhasExtras.isEmpty()) {
        // Deleted at once and not later, so that the layout no longer counts the row when the
        // height is worked out next.
        delete m_linhasExtras.takeLast();
        ajustarAlturaFiltros();
    }
    if (pesquisado())
        btnPesquisarClick();
}

void TfrmPesquisa::ajustarAlturaFiltros()
{
    // The group grows with its rows up to four of them; beyond that it scrolls.
    const int linha = ui->pnlFiltroPrincipal->sizeHint().height();
    const int conteudo = ui->layoutLinhasFiltro->sizeHint().height() + 2 * ui->cpgFiltro->frameWidth();
    // With a main row 50 high, content of 120 gives 120, content of 300 is cut to 200, and content
    // of 60 is raised to 84.
    const int alvo = std::max(84, std::min(conteudo, linha * 4));
    ui->cpgFiltro->setMinimumHeight(alvo);
    const QList<int> tamanhos = ui->Splitter1->sizes();
    const int total = tamanhos.value(0) + tamanhos.value(1);
    // The lower part gets the rest, so the sum stays the same: of 500 with a target of 120, it
    // keeps 380. Without enough room the sizes stay as they are.
    if (total > alvo)
        ui->Splitter1->setSizes({alvo, total - alvo});
}

void TfrmPesquisa::chkFiltroClick()
{
    if (pesquisado() && !m_restaurando)
        btnPesquisarClick();
}

void TfrmPesquisa::btnPesquisarClick()
{
    TCachePesquisa &cache = FPesquisa->CachePesquisa;
    // A reference to the cache in FPesquisa, emptied first so that rows of the search before do
    // not stay in it.
    cache = TCachePesquisa();
    // Adds one entry to each of the four lists, so that one index means the same filter row in all
    // of them. A position outside the range adds an empty name instead of skipping the entry,
    // which would shift the rows after it.
    const auto adicionar = [&](int posicao, const QString &operador, const QString &texto) {
        cache.MatrizCampo.append(posicao >= 0 && posicao < cdsPesquisa->FieldDefs().size()
                                     ? cdsPesquisa->FieldDefs()[posicao].Name.toUpper()
                                     : QString());
        cache.MatrizPesquisa.append(texto);
        cache.MatrizCampoPesquisa.append(FPesquisa->camposPesquisa.value(posicao));
        cache.MatrizOperadorPesquisa.append(operador);
    };
    // The main row has no operator box and goes in as "=". It must come first, since
    // CarregarCachePesquisa restores entry 0 into it.
    adicionar(ui->cbbCampo->currentIndex(), QStringLiteral("="), ui->edtFiltro->text());
    cache.Filtro1 = ui->chkFiltro->isChecked();
    cache.Filtro2 = ui->chkFiltro2->isChecked();
    for (QWidget *linha : m_linhasExtras) {
        const auto *texto = static_cast<QLineEdit *>(filhoComTag(linha, tagTexto));
        const auto *campo = static_cast<QComboBox *>(filhoComTag(linha, tagCampo));
        const auto *operador = static_cast<QComboBox *>(filhoComTag(linha, tagOperador));
        adicionar(campo->currentIndex(),
                  QString::fromLatin1(ScriptOperadoresPesquisa[std::max(0, operador->currentIndex())]), texto->text());
    }
    FPesquisa->Pesquisar(cdsPesquisa, cache.MatrizCampo, cache.MatrizPesquisa, cache.MatrizCampoPesquisa,
                         cache.MatrizOperadorPesquisa, cache.Filtro1, cache.Filtro2);
    // Selected so that the next text typed replaces this one.
    ui->edtFiltro->selectAll();
}

void TfrmPesquisa::btnOkClick()
{
    // OK before any search closes the dialog with an empty key list.
    if (!pesquisado()) {
        accept();
        return;
    }
    TField *chave = cdsPesquisa->FindField(FPesquisa->campoChave);
    // The receiver can stand on one record only, so it follows the current record, while the key
    // list below takes in all selected rows.
    if (FPesquisa->dataSetRececptor && chave && !cdsPesquisa->IsEmpty())
        FPesquisa->dataSetRececptor->Locate(FPesquisa->campoChave, chave->Value());
    QItemSelectionModel *selecao = ui->grdPesquisa->selectionModel();
    // With results but no selection, the current row counts as chosen; a negative index becomes
    // row 0.
    if (!cdsPesquisa->IsEmpty() && !selecao->hasSelection())
        ui->grdPesquisa->selectRow(std::max(0, cdsPesquisa->IndiceAtual()));
    QModelIndexList linhas = selecao->selectedRows();
    // Qt promises no order for selected rows. Sorted, the keys follow the grid from top to bottom.
    std::sort(linhas.begin(), linhas.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &linha : linhas) {
        if (chave)
            FPesquisa->PesquisasSelecionadas.append(cdsPesquisa->ValorNoRegistro(linha.row(), chave).toInt());
    }
    accept();
}

bool TfrmPesquisa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == ui->grdPesquisa && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        // While the grid has the focus, Enter confirms instead of searching.
        const bool naGrade = evento->type() == QEvent::FocusIn;
        ui->btnOk->setDefault(naGrade);
        ui->btnPesquisar->setDefault(!naGrade);
    } else if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const int tag = objeto->property(propriedadeTag).toInt();
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && (tag == tagTexto || tag == tagCampo)) {
            // Returning true ends the key press here, so that the default button does not start
            // the same search a second time.
            ExecutarEntrada([this] { btnPesquisarClick(); });
            return true;
        }
        // Only the main text field passes Down on to the rows; in a column box the key keeps its
        // usual meaning.
        if (tecla->key() == Qt::Key_Down && objeto == ui->edtFiltro && pesquisado() && !cdsPesquisa->IsEmpty()) {
            ui->grdPesquisa->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

TMatrizInteiro TfrmPesquisa::Executar(const TDefinicaoPesquisa &ADefinicao)
{
    TfrmPesquisa dialogo(QApplication::activeWindow(), ADefinicao);
    dialogo.exec();
    // Reached after OK and after cancel alike. btnOkClick is what adds the keys, so a cancelled
    // dialog gives an empty list.
    return dialogo.Pesquisa().PesquisasSelecionadas;
}
