/*
 * Runs a stored script and lets the user arrange its result as a pivot table that can be exported.
 * carregarRelatorio asks for the script's parameters, montarPivo copies the rows and saved field
 * settings into m_pivo, and the grid displays that model. The four area lists and the model update
 * each other: mostrarCampos fills the lists from the model, and lerAreas sends the user's drags
 * back to it. The flags m_mostrando and m_leituraPendente keep this exchange from looping or
 * running twice for one drag. The export methods write the model's table, not the dataset.
 */
#include "tfrmbi.h"
#include "ui_tfrmbi.h"

#include "acessoconfiguracoes.h"
#include "entradasegura.h"
#include "htmlpivo.h"
#include "planilhapivo.h"
#include "tfrmparametrosscriptssql.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uobjscriptssql.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"

#include <QApplication>
#include <QFileDialog>
#include <QHash>
#include <QHeaderView>
#include <QTimer>

namespace {

// Runs parallel to listas(): entry i is the area of list i, so both must keep the same order.
const AreaPivo areasDasListas[] = {AreaPivo::Filtro, AreaPivo::Linhas, AreaPivo::Colunas, AreaPivo::Dados};

} // namespace

TfrmBI::TfrmBI(QWidget *AOwner) : QDialog(AOwner), ui(std::make_unique<Ui::TfrmBI>())
{
    ui->setupUi(this);
    cdsRelatorio = new TOrvikClientDataSet(this);
    cdsRelatorio->setObjectName(QStringLiteral("cdsRelatorio"));
    TConexaoBanco::CriarConexaoDinamica(cdsRelatorio);
    cdsRelatorio->SetClasseMetodoServidor(QStringLiteral("TBD_ScriptSQL.SQLScript"));

    ui->splRelatorio->setStretchFactor(1, 1);
    ui->splRelatorio->setSizes({110, 500});
    m_pivo = new ModeloPivo(this);
    ui->grdRelatorio->setModel(m_pivo);
    // A tree view collapses its branches when the model resets, so they are opened again each
    // time.
    connect(m_pivo, &QAbstractItemModel::modelReset, this, [this] {
        ui->grdRelatorio->expandAll();
        ui->grdRelatorio->resizeColumnToContents(0);
    });
    connect(m_pivo, &ModeloPivo::camposAlterados, this, &TfrmBI::mostrarCampos);

    // The areas take fields dragged from one another.
    for (QListWidget *lista : listas()) {
        lista->setDragEnabled(true);
        lista->setAcceptDrops(true);
        lista->setDragDropMode(QAbstractItemView::DragDrop);
        lista->setDefaultDropAction(Qt::MoveAction);
        lista->setSelectionMode(QAbstractItemView::SingleSelection);
        // m_mostrando is tested first, so a redraw by mostrarCampos leaves the pending flag alone.
        // For a drag, the first signal sets the flag and starts the timer, and those after it
        // return until lerAreas clears the flag.
        const auto mudou = [this] {
            // A move inserts into one list before it removes from the other:
            // read the areas once both are done.
            if (m_mostrando || std::exchange(m_leituraPendente, true))
                return;
            QTimer::singleShot(0, this, &TfrmBI::lerAreas);
        };
        connect(lista->model(), &QAbstractItemModel::rowsInserted, this, mudou);
        connect(lista->model(), &QAbstractItemModel::rowsRemoved, this, mudou);
        connect(lista->model(), &QAbstractItemModel::rowsMoved, this, mudou);
    }

    const auto disponiveis = MetodoConsulta(QStringLiteral("TBD_ScriptSQL.SQLListaScriptsDisponiveis"));
    TOrvikClientDataSet *scripts = disponiveis->CDS();
    for (scripts->First(); !scripts->Eof(); scripts->Next())
        ui->cboNomeRelatorio->addItem(scripts->GetStr(QStringLiteral("TDESCRICAO")), scripts->GetInt(QStringLiteral("CHAVE")));
    // Adding to an empty box can select the first item; this puts it back to nothing chosen.
    ui->cboNomeRelatorio->setCurrentIndex(-1);

    // Unlike currentIndexChanged, activated fires only when the user picks an item, even the one
    // already shown, so filling the box above loads nothing.
    connect(ui->cboNomeRelatorio, &QComboBox::activated, this, [this] { ExecutarEntrada([this] { carregarRelatorio(); }); });
    connect(ui->btnCarregarRelatorio, &QPushButton::clicked, this,
            [this] { ExecutarEntrada([this] { carregarRelatorio(); }); });
    connect(ui->btnGerarPlanilha, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { gerarPlanilha(); }); });
    connect(ui->btnGerarHTML, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { gerarHtml(); }); });
    // No report has been loaded yet, so both export buttons start disabled.
    atualizarExportacao();
}

TfrmBI::~TfrmBI() = default;

QList<QListWidget *> TfrmBI::listas() const
{
    return {ui->lstFiltro, ui->lstLinhas, ui->lstColunas, ui->lstDados};
}

void TfrmBI::carregarRelatorio()
{
    // The old result goes first, so leaving early, with no report chosen or the parameters
    // cancelled, shows an empty table with exports disabled and not the previous report.
    m_pivo->limpar();
    cdsRelatorio->Close();
    atualizarExportacao();
    if (ui->cboNomeRelatorio->currentIndex() < 0) {
        TMensagens::Alertar(QStringLiteral("Nenhum relatório selecionado."));
        return;
    }
    const int chave = ui->cboNomeRelatorio->currentData().toInt();
    {
        // The dialog works on this form's dataset. The inner block destroys it before the pivot is
        // built.
        TfrmParametrosScriptsSQL parametros(this, chave, cdsRelatorio);
        if (parametros.exec() != QDialog::Accepted)
            return;
    }
    montarPivo(chave);
    atualizarExportacao();
    // Comes after the table is in place, so the warning appears over the rows it is about.
    if (const QString aviso = MensagemLimiteLinhas(cdsRelatorio->ComplementoResposta()); !aviso.isEmpty())
        TMensagens::Alertar(aviso);
}

// colunas and campos grow together and each row follows colunas, so value n of a row belongs to
// field n. A change that skips a column must skip it in both.
void TfrmBI::montarPivo(int chaveScript)
{
    QList<const TField *> colunas;
    QList<CampoPivo> campos;
    for (int i = 0; i < cdsRelatorio->FieldCount(); ++i) {
        const TField *f = cdsRelatorio->Fields(i);
        if (f->FieldKind() != fkData)
            continue;
        colunas.append(f);
        CampoPivo campo{f->FieldName(), f->FieldName()};
        // Key 0 means nothing is saved for this field: its name then serves as the caption, and
        // the other settings keep their defaults.
        if (const int chave = TCamposScriptSQL::ObterChaveCampoScript(chaveScript, f->FieldName()); chave != 0) {
            const TCamposScriptSQL guardado(chave);
            campo.visivel = guardado.Ativo();
            campo.legenda = guardado.Descricao();
            const int tipo = guardado.TipoTotalizacao();
            // A stored number outside totNenhum to totSoma becomes totNenhum, so the cast yields a
            // known value.
            campo.totalizacao = tipo >= totNenhum && tipo <= totSoma ? static_cast<TTipoTotalizadores>(tipo) : totNenhum;
        }
        campos.append(campo);
    }
    QList<QVariantList> linhas;
    linhas.reserve(cdsRelatorio->RecordCount());
    for (int r = 0; r < cdsRelatorio->RecordCount(); ++r) {
        QVariantList linha;
        linha.reserve(colunas.size());
        for (const TField *f : std::as_const(colunas))
            linha.append(cdsRelatorio->ValorNoRegistro(r, f));
        linhas.append(std::move(linha));
    }
    m_pivo->definir(campos, linhas);
}

void TfrmBI::mostrarCampos()
{
    // Clearing and refilling emit the same row signals as a drag; without the flag each redraw
    // would schedule lerAreas and send the areas back to the model.
    m_mostrando = true;
    const QList<QListWidget *> todas = listas();
    for (int i = 0; i < todas.size(); ++i) {
        todas[i]->clear();
        for (const QString &nome : m_pivo->camposDaArea(areasDasListas[i])) {
            const auto campo = std::find_if(m_pivo->campos().cbegin(), m_pivo->campos().cend(),
                                            [&](const CampoPivo &c) { return c.nome == nome; });
            // campo is used without a check for the end, so each name in an area has to be present
            // in campos().
            auto *item = new QListWidgetItem(campo->legenda, todas[i]);
            // The caption is only for display. The name stored here travels with the item in a
            // drag and is what lerAreas uses to identify the field.
            item->setData(Qt::UserRole, nome);
            item->setToolTip(nome);
        }
    }
    m_mostrando = false;
}

void TfrmBI::lerAreas()
{
    // Cleared before the reading, so a change that arrives later can schedule a new one.
    m_leituraPendente = false;
    // While a drag is still running, the field may show in its old list
    // too: the list that is not its area now is where it went.
    QHash<QString, AreaPivo> atual;
    for (const CampoPivo &c : m_pivo->campos())
        atual.insert(c.nome, c.area);
    QHash<QString, AreaPivo> destino;
    const QList<QListWidget *> todas = listas();
    for (int i = 0; i < todas.size(); ++i) {
        for (int j = 0; j < todas[i]->count(); ++j) {
            const QString nome = todas[i]->item(j)->data(Qt::UserRole).toString();
            // Say a field moves from Filtro to Linhas and shows in both. Filtro is read first and
            // recorded, then Linhas differs from the current area and replaces it. In the opposite
            // direction Filtro is recorded and Linhas, being the current area, does not replace
            // it.
            if (!destino.contains(nome) || areasDasListas[i] != atual.value(nome))
                destino.insert(nome, areasDasListas[i]);
        }
    }
    QMap<AreaPivo, QStringList> areas;
    for (int i = 0; i < todas.size(); ++i) {
        // Creates the entry even for an empty list, so the model receives all four areas.
        QStringList &nomes = areas[areasDasListas[i]];
        for (int j = 0; j < todas[i]->count(); ++j) {
            const QString nome = todas[i]->item(j)->data(Qt::UserRole).toString();
            // Keeps the order shown in the list, and takes a field only in its destination and
            // only once.
            if (destino.value(nome) == areasDasListas[i] && !nomes.contains(nome))
                nomes.append(nome);
        }
    }
    m_pivo->organizar(areas);
}

void TfrmBI::atualizarExportacao()
{
    const bool temResultado = cdsRelatorio->Active() && !cdsRelatorio->IsEmpty();
    ui->btnGerarPlanilha->setEnabled(temResultado);
    ui->btnGerarHTML->setEnabled(temResultado);
}

// Returns an empty string when the user cancels, which the callers treat as nothing to do.
QString TfrmBI::escolherArquivo(const QString &titulo, const QString &sufixo)
{
    QString nome = ui->cboNomeRelatorio->currentText();
    // Replaces characters that file names cannot hold on some systems: "Vendas 01/02" is proposed
    // as "Vendas 01_02".
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        nome.replace(c, u'_');
    QFileDialog dialogo(this, titulo);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setNameFilter(QStringLiteral("*.") + sufixo);
    // Appended when the user types a name without an extension.
    dialogo.setDefaultSuffix(sufixo);
    dialogo.selectFile(nome);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}

void TfrmBI::gerarPlanilha()
{
    // Repeats the condition that enables the button, so the method also holds when called another
    // way.
    if (!cdsRelatorio->Active() || cdsRelatorio->IsEmpty())
        return;
    const QString caminho = escolherArquivo(QStringLiteral("Gerar planilha"), QStringLiteral("xlsx"));
    if (caminho.isEmpty())
        return;
    QString erro;
    // Exports the table as currently arranged, so moving fields between areas changes the file.
    if (!GravarPlanilhaPivo(m_pivo->tabela(), caminho, &erro))
        TMensagens::Erro(erro);
}

void TfrmBI::gerarHtml()
{
    if (!cdsRelatorio->Active() || cdsRelatorio->IsEmpty())
        return;
    const QString caminho = escolherArquivo(QStringLiteral("Gerar HTML"), QStringLiteral("html"));
    if (caminho.isEmpty())
        return;
    QString erro;
    if (!GravarHtmlPivo(m_pivo->tabela(), ui->cboNomeRelatorio->currentText(), caminho, &erro))
        TMensagens::Erro(erro);
}

void RelatorioBI()
{
    ExecutarEntrada([] {
        // Checked before the form is built, as its constructor already queries the server. No
        // return follows Abortar, so the refusal depends on that call leaving the lambda.
        if (!PossuiPermissaoConfiguracoes(QStringLiteral("LRELATORIOBI_ACESSAR")))
            TMensagens::Abortar(QStringLiteral("Você não possui permissão para acessar o relatório BI."));
        TfrmBI formulario(QApplication::activeWindow());
        formulario.exec();
    });
}
