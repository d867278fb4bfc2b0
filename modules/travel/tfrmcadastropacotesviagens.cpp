/*
 * Maintains travel packages on a tabbed form: the package record and three dependent lists, each a
 * SubListaRegistro that follows cdsCadastro. A change of record or a reload goes through
 * aoMudarPacote, which fills the date pickers and calls ControlarEdicao; that one sets the list
 * buttons and recomputes totals, markup and current price. The list commands need the key of a
 * stored package and finish in ControlarEdicao as well. The four dates are not bound to fields:
 * mostrarDatas reads them and cdsCadastroBeforePost writes them back.
 */
#include "tfrmcadastropacotesviagens.h"

#include "apoioviagens.h"
#include "markuppacote.h"

#include "abrirformulario.h"
#include "acoescadastro.h"
#include "constantes.h"
#include "constanteswire.h"
#include "dinheiro.h"
#include "filtronumeros.h"
#include "formatfloat.h"
#include "funcoesdados.h"
#include "sublistaregistro.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString campoValorAtual = QStringLiteral("VALOR_ATUAL");
const QString campoDetalhes = QStringLiteral("MDETALHES");

QString monetario(const Dinheiro &valor)
{
    return FormatarCampoMonetario(valor.paraDouble(), true);
}

// For boxes the form fills with computed amounts. They are not passed to Vincular, so what they
// show never reaches the record.
QLineEdit *somenteLeitura(QWidget *pai, const char *nome)
{
    QLineEdit *e = NovaEdicao(pai, nome);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TfrmCadastroPacotesViagens::TfrmCadastroPacotesViagens(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Pacotes de Viagens"));
    resize(1100, 680);
    pgcPacote = new QTabWidget(pnlCadastro);
    pgcPacote->setObjectName(QStringLiteral("pgcPacote"));
    // The pages are built before ConectarTabela because their builders create the bound controls
    // and the three list objects used further down. montarPrevisoes also sets edtMarkup and
    // edtValorTotal, which later lines and the guards rely on.
    pgcPacote->addTab(montarDetalhes(), QStringLiteral("Detalhes do Pacote"));
    pgcPacote->addTab(montarPrevisoes(), QStringLiteral("Previsão de Custos"));
    pgcPacote->addTab(montarDespesas(), QStringLiteral("Despesas do Pacote"));
    pgcPacote->addTab(montarItens(), QStringLiteral("Itens Suplementares"));
    pnlCadastro->layout()->addWidget(pgcPacote);

    Cadastro().ConectarTabela(QStringLiteral("TBD_PacotesViagens.SQLCadastro"), {}, false, false, cdsCadastro);
    // Applied at once and again after each reload, as the connection below hears only later ones.
    // The price is formatted as an amount, the markup as a percentage.
    const auto formatar = [this] {
        FormatarCampos(CamposDe(cdsCadastro, {"NVALOR_PACOTE"}), cfReal);
        FormatarCampos(CamposDe(cdsCadastro, {"NPERCENTUAL_MARKUP"}), cfPercentual);
    };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    // Stored before the lists start following the package, because ControlarEdicao reads these
    // flags at each refresh. Until they are set, the flags are false and the buttons they govern
    // stay off.
    m_permPrevisoes = {ApoioViagens::Permissao("LPREV_CUSTOS_PACOTES_CADASTRAR"), ApoioViagens::Permissao("LPREV_CUSTOS_PACOTES_ALTERAR"),
                       ApoioViagens::Permissao("LPREV_CUSTOS_PACOTES_EXCLUIR")};
    m_permDespesas = {ApoioViagens::Permissao("LDESPESAS_PACOTES_CADASTRAR"), ApoioViagens::Permissao("LDESPESAS_PACOTES_ALTERAR"),
                      ApoioViagens::Permissao("LDESPESAS_PACOTES_EXCLUIR")};
    AplicarPermissoes(ApoioViagens::Permissao("LPACOTES_CADASTRAR"), ApoioViagens::Permissao("LPACOTES_ALTERAR"), ApoioViagens::Permissao("LPACOTES_EXCLUIR"));
    // Two of these boxes are locals of the page builders, so they are found again by object name;
    // renaming them there would put null pointers in this list. edtMarkup is a member and needs no
    // lookup.
    ObterCamposSemValidarPreenchimento({findChild<QPlainTextEdit *>(QStringLiteral("mmoDetalhes")),
                                        findChild<QLineEdit *>(QStringLiteral("edtQtdClientes")), edtMarkup});
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 320},
                  {QStringLiteral("DDATA_INICIO"), QStringLiteral("Viagem começa em"), 0},
                  {QStringLiteral("DDATA_FIM"), QStringLiteral("e termina em"), 0},
                  {QStringLiteral("NVALOR_PACOTE"), QStringLiteral("Valor"), 0}});
    // The search returns a list of keys, of which the first is shown: 42 and 57 lead to record 42.
    // An empty list leaves the current record alone.
    DefinirPesquisa([this] {
        const TMatrizInteiro escolhidos = TPesquisa::PesquisarPacotesViagens(cdsCadastro);
        if (!escolhidos.isEmpty())
            MostrarRegistro(escolhidos.constFirst());
    });

    for (SubListaRegistro *lista : {m_previsoes, m_despesas, m_itens}) {
        // Connected before Seguir, so a load that Seguir starts is caught too. The pointer is
        // captured by value, since the loop variable is gone when the signal fires. Formatting
        // comes before ControlarEdicao, which rebuilds the totals from the new rows.
        connect(lista->Dados(), &TClientDataSet::dadosRecarregados, this, [this, lista] {
            TClientDataSet *dados = lista->Dados();
            FormatarCampos(CamposDe(dados, {"NVALOR", "VALOR_PESSOA"}), cfReal);
            FormatarDinheiro(CamposDe(dados, {"VALOR_ATUAL", "VALOR_ATUAL_PESSOA"}));
            executar([this] { ControlarEdicao(); });
        });
        // Ties the list to the package in cdsCadastro through the query parameter PACOTE, the same
        // name the expense dialog passes to the forecast query.
        lista->Seguir(cdsCadastro, QStringLiteral("PACOTE"));
    }
    // The details are not a grid column, so they follow the selected row. Without a row the box is
    // emptied; otherwise it would keep the text of an item no longer listed.
    connect(m_itens->Dados(), &TClientDataSet::registroAtualMudou, this, [this] {
        mmoDetalhesItem->setPlainText(m_itens->TemLinha() ? m_itens->Dados()->GetStr(campoDetalhes) : QString());
    });
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { executar([this] { aoMudarPacote(); }); });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] { executar([this] { aoMudarPacote(); }); });
    pgcPacote->setCurrentIndex(0);
    // First fill by hand: the record loaded above was loaded before the two connections to
    // aoMudarPacote existed.
    aoMudarPacote();
}

// Creates the first page and binds the controls that map to one field. The date pickers are the
// exception: mostrarDatas fills them and cdsCadastroBeforePost reads them back, so a new picker
// needs a line in both places.
QWidget *TfrmCadastroPacotesViagens::montarDetalhes()
{
    auto *pagina = new QWidget(this);
    auto *formulario = new QFormLayout(pagina);
    dtpInicioVigencia = ApoioViagens::NovaData(pagina, "dtpInicioVigencia");
    chkDataFimVigencia = new QCheckBox(QStringLiteral("até..."), pagina);
    chkDataFimVigencia->setObjectName(QStringLiteral("chkDataFimVigencia"));
    dtpFimVigencia = ApoioViagens::NovaData(pagina, "dtpFimVigencia");
    auto *vigencia = new QHBoxLayout;
    vigencia->addWidget(dtpInicioVigencia);
    vigencia->addWidget(chkDataFimVigencia);
    vigencia->addWidget(dtpFimVigencia);
    vigencia->addStretch(1);
    auto *cboMoeda = new QComboBox(pagina);
    cboMoeda->setObjectName(QStringLiteral("cboMoeda"));
    QLineEdit *edtValor = NovaEdicao(pagina, "edtValor");
    FiltroNumeros::instalar(edtValor, FiltroNumeros::Tipo::Decimal);
    edtValorAtual = somenteLeitura(pagina, "edtValorAtual");
    auto *preco = new QHBoxLayout;
    preco->addWidget(cboMoeda);
    preco->addWidget(new QLabel(QStringLiteral("Valor"), pagina));
    preco->addWidget(edtValor);
    preco->addWidget(new QLabel(QStringLiteral("Valor atual"), pagina));
    preco->addWidget(edtValorAtual);
    preco->addStretch(1);
    chkExcursao = new QCheckBox(QStringLiteral("Excursão"), pagina);
    chkExcursao->setObjectName(QStringLiteral("chkExcursao"));
    dtpDataInicio = ApoioViagens::NovaData(pagina, "dtpDataInicio");
    dtpDataFim = ApoioViagens::NovaData(pagina, "dtpDataFim");
    auto *viagem = new QHBoxLayout;
    viagem->addWidget(chkExcursao);
    auto *lblInicio = new QLabel(QStringLiteral("Viagem começa em"), pagina);
    auto *lblFim = new QLabel(QStringLiteral("e termina em"), pagina);
    viagem->addWidget(lblInicio);
    viagem->addWidget(dtpDataInicio);
    viagem->addWidget(lblFim);
    viagem->addWidget(dtpDataFim);
    viagem->addStretch(1);
    auto *mmoDetalhes = new QPlainTextEdit(pagina);
    mmoDetalhes->setObjectName(QStringLiteral("mmoDetalhes"));
    formulario->addRow(QStringLiteral("Vigência do Pacote"), vigencia);
    formulario->addRow(QStringLiteral("Moeda"), preco);
    formulario->addRow(QString(), viagem);
    formulario->addRow(QStringLiteral("Detalhes"), mmoDetalhes);

    Vincular(chkDataFimVigencia, QStringLiteral("LPACOTE_DATA_FIM_VIGENCIA"));
    Vincular(cboMoeda, QStringLiteral("NCHMOEDA"));
    Vincular(edtValor, QStringLiteral("NVALOR_PACOTE"));
    Vincular(chkExcursao, QStringLiteral("LEXCURSAO"));
    Vincular(mmoDetalhes, campoDetalhes);
    ObterComponentesControleEdicao({dtpInicioVigencia, dtpFimVigencia, dtpDataInicio, dtpDataFim});
    ApoioViagens::AbrirMoedas(cboMoeda, cdsCadastro);
    // "até..." shows the end of the validity; "Excursão" the trip dates.
    connect(chkDataFimVigencia, &QCheckBox::toggled, dtpFimVigencia, &QWidget::setVisible);
    for (QWidget *w : std::initializer_list<QWidget *>{lblInicio, dtpDataInicio, lblFim, dtpDataFim})
        connect(chkExcursao, &QCheckBox::toggled, w, &QWidget::setVisible);
    // toggled fires only on a change, so visibility for the starting state is set by hand. With
    // Excursão unticked at the start, its four widgets would otherwise stay on view.
    dtpFimVigencia->setVisible(chkDataFimVigencia->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{lblInicio, dtpDataInicio, lblFim, dtpDataFim})
        w->setVisible(chkExcursao->isChecked());
    return pagina;
}

// Builds the page layout shared by the three lists and hands the new SubListaRegistro back through
// the reference parameter. The prefix completes the button names, Previsao giving
// btnAdicionarPrevisao, btnAlterarPrevisao and btnExcluirPrevisao. Callers and ControlarEdicao
// find the buttons by those names, so the prefixes must agree. The click actions are connected by
// the callers.
QWidget *TfrmCadastroPacotesViagens::montarLista(SubListaRegistro *&lista, const QString &consulta, const char *grade,
                                                 const QList<ColunaGrade> &colunas, const char *prefixo,
                                                 QWidget *rodape)
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    auto *tabela = new QTableView(pagina);
    tabela->setObjectName(QLatin1String(grade));
    const QByteArray nome(prefixo);
    auto *botoes = new QHBoxLayout;
    QPushButton *adicionar = NovoBotao(pagina, ("btnAdicionar" + nome).constData(), QStringLiteral("Adicionar"));
    QPushButton *alterar = NovoBotao(pagina, ("btnAlterar" + nome).constData(), QStringLiteral("Alterar"));
    QPushButton *excluir = NovoBotao(pagina, ("btnExcluir" + nome).constData(), QStringLiteral("Excluir"));
    botoes->addWidget(adicionar);
    botoes->addWidget(alterar);
    botoes->addWidget(excluir);
    botoes->addStretch(1);
    layout->addLayout(botoes);
    layout->addWidget(tabela, 1);
    // The footer was created with the form as its parent; adding it to this layout moves it to the
    // page.
    if (rodape)
        layout->addWidget(rodape);
    lista = new SubListaRegistro(this, consulta, tabela, colunas);
    lista->Botoes(adicionar, alterar, excluir);
    return pagina;
}

QWidget *TfrmCadastroPacotesViagens::montarPrevisoes()
{
    auto *rodape = new QWidget(this);
    auto *totais = new QFormLayout(rodape);
    auto *edtQtdClientes = NovaEdicao(rodape, "edtQtdClientes");
    FiltroNumeros::instalar(edtQtdClientes, FiltroNumeros::Tipo::Inteiro);
    edtQtdClientes->setMaxLength(6);
    edtMarkup = NovaEdicao(rodape, "edtMarkup");
    FiltroNumeros::instalar(edtMarkup, FiltroNumeros::Tipo::Decimal);
    lblTotalCustos = new QLabel(rodape);
    lblTotalCustos->setObjectName(QStringLiteral("lblTotalCustos"));
    lblTotalPessoa = new QLabel(rodape);
    lblTotalPessoa->setObjectName(QStringLiteral("lblTotalPessoa"));
    lblTotalAtualPessoa = new QLabel(rodape);
    lblTotalAtualPessoa->setObjectName(QStringLiteral("lblTotalAtualPessoa"));
    edtValorMarkup = somenteLeitura(rodape, "edtValorMarkup");
    edtValorTotal = somenteLeitura(rodape, "edtValorTotal");
    for (QLineEdit *e : {edtQtdClientes, edtMarkup, edtValorMarkup, edtValorTotal})
        e->setMaximumWidth(180);
    totais->addRow(QStringLiteral("Qtd. clientes previstos"), edtQtdClientes);
    totais->addRow(QStringLiteral("Valor Total dos Custos"), lblTotalCustos);
    totais->addRow(QStringLiteral("Valor total / pessoa"), lblTotalPessoa);
    totais->addRow(QStringLiteral("Valor atual total / pessoa"), lblTotalAtualPessoa);
    totais->addRow(QStringLiteral("% Markup"), edtMarkup);
    totais->addRow(QStringLiteral("Markup"), edtValorMarkup);
    totais->addRow(QStringLiteral("Valor Total"), edtValorTotal);
    Vincular(edtQtdClientes, QStringLiteral("NPREVISAO_QTD_CLIENTES"));
    Vincular(edtMarkup, QStringLiteral("NPERCENTUAL_MARKUP"));
    // Recalculates when the box is left. atualizarMarkup reads the field and not the box, so the
    // typed text has to be written to the dataset first: after changing 10 to 15, the result would
    // still be based on 10. Outside insert and edit the handler leaves at once.
    connect(edtMarkup, &QLineEdit::editingFinished, this, [this] {
        executar([this] {
            if (cdsCadastro->State() != dsInsert && cdsCadastro->State() != dsEdit)
                return;
            EscreverEdicoes();
            atualizarMarkup();
        });
    });

    QWidget *pagina = montarLista(m_previsoes, QStringLiteral("TBD_PrevisaoCustosPacoteViagem.SQLListaPrevisaoCustos"),
                                  "grdPrevisaoCustos",
                                  {{Ids::CampoDescricao, QStringLiteral("Descrição"), 260},
                                   {QStringLiteral("MOEDA"), QStringLiteral("Moeda"), 0},
                                   {QStringLiteral("NVALOR"), QStringLiteral("Valor"), 0},
                                   {QStringLiteral("VALOR_PESSOA"), QStringLiteral("Valor / Pessoa"), 0},
                                   {campoValorAtual, QStringLiteral("Valor Atual"), 0},
                                   {QStringLiteral("VALOR_ATUAL_PESSOA"), QStringLiteral("Valor Atual / Pessoa"), 0}},
                                  "Previsao", rodape);
    m_previsoes->Dados()->setObjectName(QStringLiteral("cdsPrevisaoCustos"));
    // The first argument picks the list, false for forecasts and true for expenses; the second
    // tells a new record from the selected one.
    connect(findChild<QPushButton *>(QStringLiteral("btnAdicionarPrevisao")), &QPushButton::clicked, this,
            [this] { executar([this] { abrirRegistro(false, true); }); });
    connect(findChild<QPushButton *>(QStringLiteral("btnAlterarPrevisao")), &QPushButton::clicked, this,
            [this] { executar([this] { abrirRegistro(false, false); }); });
    connect(findChild<QPushButton *>(QStringLiteral("btnExcluirPrevisao")), &QPushButton::clicked, this,
            [this] { executar([this] { excluirRegistro(false); }); });
    return pagina;
}

QWidget *TfrmCadastroPacotesViagens::montarDespesas()
{
    auto *rodape = new QWidget(this);
    auto *totais = new QFormLayout(rodape);
    lblTotalDespesas = new QLabel(rodape);
    lblTotalDespesas->setObjectName(QStringLiteral("lblTotalDespesas"));
    totais->addRow(QStringLiteral("Valor Total"), lblTotalDespesas);
    // The buttons below can be found only once this call has created them, and it also sets
    // m_despesas. The total label in the footer is filled later by atualizarTotais.
    QWidget *pagina = montarLista(m_despesas, QStringLiteral("TBD_DespesasPacoteViagem.SQLListaDespesas"),
                                  "grdDespesas",
                                  {{Ids::CampoDescricao, QStringLiteral("Descrição"), 220},
                                   {QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor"), 220},
                                   {QStringLiteral("MOEDA"), QStringLiteral("Moeda"), 0},
                                   {QStringLiteral("NVALOR"), QStringLiteral("Valor"), 0},
                                   {campoValorAtual, QStringLiteral("Valor Atual"), 0},
                                   {QStringLiteral("DDATA_COTACAO"), QStringLiteral("Data da cotação da moeda"), 0}},
                                  "Despesa", rodape);
    m_despesas->Dados()->setObjectName(QStringLiteral("cdsDespesas"));
    connect(findChild<QPushButton *>(QStringLiteral("btnAdicionarDespesa")), &QPushButton::clicked, this,
            [this] { executar([this] { abrirRegistro(true, true); }); });
    connect(findChild<QPushButton *>(QStringLiteral("btnAlterarDespesa")), &QPushButton::clicked, this,
            [this] { executar([this] { abrirRegistro(true, false); }); });
    connect(findChild<QPushButton *>(QStringLiteral("btnExcluirDespesa")), &QPushButton::clicked, this,
            [this] { executar([this] { excluirRegistro(true); }); });
    return pagina;
}

QWidget *TfrmCadastroPacotesViagens::montarItens()
{
    auto *rodape = new QWidget(this);
    auto *layout = new QVBoxLayout(rodape);
    layout->setContentsMargins(0, 0, 0, 0);
    mmoDetalhesItem = new QPlainTextEdit(rodape);
    mmoDetalhesItem->setObjectName(QStringLiteral("mmoDetalhesItem"));
    mmoDetalhesItem->setReadOnly(true);
    mmoDetalhesItem->setMaximumHeight(110);
    layout->addWidget(new QLabel(QStringLiteral("Detalhes do Item"), rodape));
    layout->addWidget(mmoDetalhesItem);
    QWidget *pagina = montarLista(m_itens, QStringLiteral("TBD_PacotesViagensItens.SQLPacoteItens"), "grdItens",
                                  {{Ids::CampoDescricao, QStringLiteral("Descrição"), 320},
                                   {QStringLiteral("MOEDA"), QStringLiteral("Moeda"), 0},
                                   {QStringLiteral("NVALOR"), QStringLiteral("Valor"), 0},
                                   {campoValorAtual, QStringLiteral("Valor Atual"), 0}},
                                  "Item", rodape);
    m_itens->Dados()->setObjectName(QStringLiteral("cdsItens"));
    // Renamed after montarLista gave it the name built from the prefix. From here on only
    // btnEditarItem finds it, so the items list cannot go through the habilitar lambda of
    // ControlarEdicao, which looks for btnAlterar plus prefix.
    findChild<QPushButton *>(QStringLiteral("btnAlterarItem"))->setObjectName(QStringLiteral("btnEditarItem"));
    connect(findChild<QPushButton *>(QStringLiteral("btnAdicionarItem")), &QPushButton::clicked, this,
            [this] { executar([this] { adicionarItens(); }); });
    connect(findChild<QPushButton *>(QStringLiteral("btnEditarItem")), &QPushButton::clicked, this,
            [this] { executar([this] { editarItem(); }); });
    connect(findChild<QPushButton *>(QStringLiteral("btnExcluirItem")), &QPushButton::clicked, this,
            [this] { executar([this] { removerItem(); }); });
    return pagina;
}

// True only for a package already stored: the dataset is open, has a record, is not inserting, and
// the key is positive. Editing a stored package still counts, so its lists stay usable meanwhile.
bool TfrmCadastroPacotesViagens::comPacote() const
{
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty() && cdsCadastro->State() != dsInsert && ChaveCadastro() > 0;
}

// Gives 0 when there is no stored package, so callers test one number: stored package 42 gives 42,
// while a new one gives 0 until it is posted.
int TfrmCadastroPacotesViagens::chavePacote() const
{
    return comPacote() ? ChaveCadastro() : 0;
}

// The central refresh: it sets the list buttons, then recomputes the derived amounts. It also runs
// after each list reload, so it must not reload a list itself, or it would be called again from
// its own work.
void TfrmCadastroPacotesViagens::ControlarEdicao()
{
    // The standard form calls it while it is built, before the lists exist.
    if (!m_itens || !edtValorTotal)
        return;
    const bool pacote = comPacote();
    // Change and delete of a list row follow each its own permission.
    const auto habilitar = [this, pacote](SubListaRegistro *lista, const Permissoes &p, const char *prefixo) {
        // HabilitarBotoes sets the starting state and the tests below only take away. With
        // cadastrar and excluir granted but not alterar, the Change button is switched off and
        // Delete keeps what the list gave it.
        lista->HabilitarBotoes(pacote && p.cadastrar, pacote);
        if (!p.alterar)
            findChild<QPushButton *>(QStringLiteral("btnAlterar") + QLatin1String(prefixo))->setEnabled(false);
        if (!p.excluir)
            findChild<QPushButton *>(QStringLiteral("btnExcluir") + QLatin1String(prefixo))->setEnabled(false);
    };
    habilitar(m_previsoes, m_permPrevisoes, "Previsao");
    habilitar(m_despesas, m_permDespesas, "Despesa");
    m_itens->HabilitarBotoes(pacote, pacote);
    atualizarTotais();
    atualizarMarkup();
    atualizarValorAtual();
}

void TfrmCadastroPacotesViagens::aoMudarPacote()
{
    // The standard form moves to a record while it is built.
    if (!m_itens || !edtValorTotal)
        return;
    // The dates are filled here and not in ControlarEdicao, because that one also runs after list
    // commands, when it would replace dates picked but not yet saved.
    mostrarDatas();
    ControlarEdicao();
}

// Loads the four pickers from the record. A QDateEdit cannot be empty, so today stands in for a
// null or missing field, a closed table or a package not yet stored. A stored package with a start
// date and a null DDATA_FIM shows its real start and today as the end.
void TfrmCadastroPacotesViagens::mostrarDatas()
{
    const bool salvo = comPacote();
    const QDate hoje = QDate::currentDate();
    const auto mostrar = [&](QDateEdit *picker, const char *campo) {
        const TField *f = cdsCadastro->Active() ? cdsCadastro->FindField(QLatin1String(campo)) : nullptr;
        picker->setDate(salvo && f && !f->IsNull() ? f->AsDateTime().date() : hoje);
    };
    mostrar(dtpInicioVigencia, "DDATA_INICIO_VIGENCIA");
    mostrar(dtpFimVigencia, "DDATA_FIM_VIGENCIA");
    mostrar(dtpDataInicio, "DDATA_INICIO");
    mostrar(dtpDataFim, "DDATA_FIM");
}

// Works on the rows held by the two list datasets, so its result is only as fresh as their last
// reload. That is why a command that changes rows refreshes the list before calling
// ControlarEdicao.
void TfrmCadastroPacotesViagens::atualizarTotais()
{
    lblTotalCustos->setText(monetario(ApoioViagens::Somar(m_previsoes->Dados(), campoValorAtual)));
    // In each cost's own currency: a number, without a currency sign.
    const Dinheiro porPessoa = ApoioViagens::Somar(m_previsoes->Dados(), QStringLiteral("VALOR_PESSOA"));
    lblTotalPessoa->setText(FormatFloat(QStringLiteral("###,###,##0.00"), porPessoa.paraDouble()));
    lblTotalAtualPessoa->setText(monetario(ApoioViagens::Somar(m_previsoes->Dados(), QStringLiteral("VALOR_ATUAL_PESSOA"))));
    lblTotalDespesas->setText(monetario(ApoioViagens::Somar(m_despesas->Dados(), campoValorAtual)));
}

// Without forecast rows both boxes show zero, not what the previous
// package showed.
void TfrmCadastroPacotesViagens::atualizarMarkup()
{
    const bool comLinhas = m_previsoes->TemLinha();
    // Unlike comPacote, this accepts a record being inserted, so the percentage entered for a new
    // package is used as well.
    const bool comRegistro = cdsCadastro->Active() && !cdsCadastro->IsEmpty();
    const double percentual =
        comRegistro ? cdsCadastro->FieldByName(QStringLiteral("NPERCENTUAL_MARKUP"))->AsFloat() : 0.0;
    // Markup amount and total come from one calculation over the same cost and percentage, so the
    // two boxes cannot disagree.
    const MarkupPacote m =
        CalcularMarkupPacote(comLinhas ? ApoioViagens::Somar(m_previsoes->Dados(), campoValorAtual) : Dinheiro(), percentual);
    edtValorMarkup->setText(monetario(m.markup));
    edtValorTotal->setText(monetario(m.total));
}

// Runs a named query for the package's current value at each refresh. A new or absent package has
// key 0 and shows zero without the call.
void TfrmCadastroPacotesViagens::atualizarValorAtual()
{
    const int pacote = chavePacote();
    const double valor = pacote == 0 ? 0.0
                                     : MetodoToExt(QStringLiteral("TBD_PacotesViagens.SQLValorAtualPacote"),
                                                   {AddParamInt(QStringLiteral("PACOTE"), pacote)});
    edtValorAtual->setText(FormatarCampoMonetario(valor, true));
}

// A new package starts with the end of validity on, the excursion off and no markup. mostrarDatas
// then finds the dataset inserting and puts today in all four pickers, so the dates of the package
// shown before do not carry over.
void TfrmCadastroPacotesViagens::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(QStringLiteral("LPACOTE_DATA_FIM_VIGENCIA"))->SetAsInteger(1);
    cdsCadastro->FieldByName(QStringLiteral("LEXCURSAO"))->SetAsInteger(0);
    cdsCadastro->FieldByName(QStringLiteral("NPERCENTUAL_MARKUP"))->SetAsFloat(0);
    mostrarDatas();
}

// Copies the unbound pickers into the record just before it is posted. All four are written
// whatever the two checkboxes say: a package with LEXCURSAO 0 still stores the dates of its hidden
// trip pickers.
void TfrmCadastroPacotesViagens::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    cdsCadastro->FieldByName(QStringLiteral("DDATA_INICIO_VIGENCIA"))->SetValue(dtpInicioVigencia->date());
    cdsCadastro->FieldByName(QStringLiteral("DDATA_FIM_VIGENCIA"))->SetValue(dtpFimVigencia->date());
    cdsCadastro->FieldByName(QStringLiteral("DDATA_INICIO"))->SetValue(dtpDataInicio->date());
    cdsCadastro->FieldByName(QStringLiteral("DDATA_FIM"))->SetValue(dtpDataFim->date());
}

// The two dialogs are the module's own entries, reached through its entry
// record as any other library would reach them.
void TfrmCadastroPacotesViagens::abrirRegistro(bool despesa, bool novo)
{
    const int pacote = chavePacote();
    SubListaRegistro *lista = despesa ? m_despesas : m_previsoes;
    // A new row needs only a stored package; changing one also needs a selected row.
    if (pacote == 0 || (!novo && !lista->TemLinha()))
        return;
    TMetodosViagens *viagens = DllViagens();
    // The entry ends up null when the library or this one function is unavailable. No later line
    // tests it again, so the code counts on Abortar leaving the method.
    auto entrada = viagens ? (despesa ? viagens->DespesasPacotes : viagens->PrevisoesCustosPacotes) : nullptr;
    if (!entrada)
        TMensagens::Abortar(QStringLiteral("O módulo de viagens não está disponível."));
    entrada(pacote, novo ? 0 : lista->Chave(), novo);
    lista->Atualizar();
    ControlarEdicao();
}

// Deletes the selected row through the list's own dataset, after a question. The list is refreshed
// for either answer, so the grid is read again after a No too.
void TfrmCadastroPacotesViagens::excluirRegistro(bool despesa)
{
    SubListaRegistro *lista = despesa ? m_despesas : m_previsoes;
    if (chavePacote() == 0 || !lista->TemLinha())
        return;
    const QString pergunta = despesa ? QStringLiteral("Você deseja excluir a despesa selecionada?")
                                     : QStringLiteral("Você deseja excluir o custo selecionado?");
    if (TMensagens::Questionar(pergunta))
        lista->Dados()->Delete();
    lista->Atualizar();
    ControlarEdicao();
}

// Adds catalogue items to the package with one Metodo call per picked key and a single refresh at
// the end: three picks make three calls and one refresh. An empty pick makes no call but still
// refreshes.
void TfrmCadastroPacotesViagens::adicionarItens()
{
    const int pacote = chavePacote();
    if (pacote == 0)
        return;
    const TMatrizInteiro escolhidos = TPesquisa::PesquisarItensPacotesViagens(nullptr);
    for (int item : escolhidos)
        ApoioViagens::Metodo("AdicionarItemPacoteViagem", {AddParamInt(pacote), AddParamInt(item), AddParamBln(true)});
    m_itens->Atualizar();
    ControlarEdicao();
}

// Needs a stored package and a selected row. The list object is handed over instead of a key,
// together with the name of the method for package items; this method itself refreshes only the
// buttons and amounts.
void TfrmCadastroPacotesViagens::editarItem()
{
    if (chavePacote() == 0 || !m_itens->TemLinha())
        return;
    ApoioViagens::AlterarValorItem(m_itens, "AlterarPacoteItem");
    ControlarEdicao();
}

// Follows the pattern of editarItem with another method name; ControlarEdicao runs afterwards
// whether or not the row went away.
void TfrmCadastroPacotesViagens::removerItem()
{
    if (chavePacote() == 0 || !m_itens->TemLinha())
        return;
    ApoioViagens::RemoverItem(m_itens, "RemoverPacoteItem");
    ControlarEdicao();
}

void CadastroPacotes(std::int32_t AChaveRegistro, bool ANovoRegistro)
{
    AbrirFormulario<TfrmCadastroPacotesViagens>(AChaveRegistro, ANovoRegistro);
}
