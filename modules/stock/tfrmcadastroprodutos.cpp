/*
 * Registers products and shows, beside the record itself, five dependent lists: prices, grid,
 * stock, state rates and fiscal operations. The constructor binds the editors, connects
 * cdsCadastro, and then makes each SubListaRegistro follow it, so moving to another product moves
 * the lists too. Buttons open other registries or services, and the list concerned is re-read
 * afterwards to show what changed there. ControlarEdicao derives the button states from the state
 * of cdsCadastro, while mostrarPainelGrade and recolherTodosExpandir decide which panels are
 * visible and open.
 */
#include "tfrmcadastroprodutos.h"
#include "ui_tfrmcadastroprodutos.h"

#include "estoqueconstantes.h"
#include "formatacaoestoque.h"
#include "selecaoarvores.h"
#include "sublistaregistro.h"
#include "tfrmprodutosetiqueta.h"

#include "abrirformulario.h"
#include "constantes.h"
#include "constanteswire.h"
#include "dmbelvane.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "paineisrecolhiveis.h"
#include "unttiposestoque.h"
#include "unttiposfiscal.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjprodutos.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjmetodosrest.h"
#include "uobjpesquisa.h"

#include <QCheckBox>
#include <QEvent>
#include <QPushButton>

namespace {

const QString campoDescricaoEtiqueta = QStringLiteral("TDESCRICAO_ETIQUETA");
const QString campoControlaGrade = QStringLiteral("LCONTROLA_GRADE");
const QString campoGrupo = QStringLiteral("NCHGRUPO_PRODUTO");
const QString campoTabelaPrecoLoja = QStringLiteral("NCHTABELA_PRECO_LOJA");
const QString campoBaseIcms = QStringLiteral("NDETERMINACAO_BASE_ICMS");
const QString campoBaseIcmsSt = QStringLiteral("NDETERMINACAO_BASE_ICMS_ST");
// The two CLC_ columns are created on the client in the constructor and filled by OnCalcFields
// from the code fields above, so the grid can show a name where the record holds a number.
const QString calculadoBaseIcms = QStringLiteral("CLC_DETERMINACAO_BASE_ICMS");
const QString calculadoBaseIcmsSt = QStringLiteral("CLC_DETERMINACAO_BASE_ICMS_ST");
// Longest text copied from the description into a blank label: a description of 55 characters
// gives its first 40, one of 25 is copied whole.
constexpr int tamanhoEtiqueta = 40;

// Flags and measures that cdsCadastroAfterInsert sets to 0, so a new product holds a number in
// them and not null. LATIVO is left out because it starts at 1.
const char *const camposZerados[] = {"LFORA_LINHA",   "LCONTROLA_GRADE", "LCONTROLA_LOTE", "LCONTROLA_NUMERO_SERIE",
                                     "NCOMPRIMENTO",  "NALTURA",         "NLARGURA",       "NDIAMETRO",
                                     "NPESO"};

// The name of a code in a names table; empty outside it.
template <std::size_t N>
QString nomeDoCodigo(const char *const (&nomes)[N], const TField *campo)
{
    // A missing field and a null value both become -1, which the range test below turns into an
    // empty name. With a table of 4 names, codes 0 to 3 are looked up, while -1 and 4 give an
    // empty string and never index the array.
    const int codigo = campo && !campo->IsNull() ? campo->AsInteger() : -1;
    return codigo >= 0 && codigo < int(N) ? QString::fromUtf8(nomes[codigo]) : QString();
}

} // namespace

TfrmCadastroProdutos::TfrmCadastroProdutos(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroProdutosCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de produtos"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);

    // Pairs each editor with its field name. The names are plain Latin-1 literals, turned into
    // strings only when the loop below binds them, so adding an editor to the form's record takes
    // one more row here.
    const struct
    {
        QWidget *editor;
        const char *campo;
    } vinculos[] = {{ui->edtCodigoProduto, "TCODIGO_PRODUTO"},
                    {ui->edtCodigoBarras, "TCODIGO_BARRAS"},
                    {ui->edtDescricaoEtiqueta, "TDESCRICAO_ETIQUETA"},
                    {ui->chkAtivo, "LATIVO"},
                    {ui->chkForaLinha, "LFORA_LINHA"},
                    {ui->chkControlaGrade, "LCONTROLA_GRADE"},
                    {ui->cboMarca, "NCHMARCA"},
                    {ui->cboGrupoProduto, "NCHGRUPO_PRODUTO"},
                    {ui->cboUnidade, "NCHUNIDADE_MEDIDA"},
                    {ui->cboFornecedor, "NCHFORNECEDOR"},
                    {ui->mmoObservacoes, "MOBSERVACOES"},
                    {ui->edtComprimento, "NCOMPRIMENTO"},
                    {ui->edtAltura, "NALTURA"},
                    {ui->edtLargura, "NLARGURA"},
                    {ui->edtDiametro, "NDIAMETRO"},
                    {ui->edtPeso, "NPESO"},
                    {ui->cboTipoProduto, "NTIPO_PRODUTO"},
                    {ui->cboNCM, "NCHNCM"},
                    {ui->cboTabelaPrecoLoja, "NCHTABELA_PRECO_LOJA"}};
    // The combo is filled before it is bound to NTIPO_PRODUTO. Each item carries its code as data,
    // and the loop includes tpOutras, so DescricaoTipoProduto needs an entry for each code up to
    // and including that one.
    for (int i = tpMercadoriaRevenda; i <= tpOutras; ++i)
        ui->cboTipoProduto->addItem(QString::fromUtf8(DescricaoTipoProduto[i]), i);
    for (const auto &v : vinculos)
        Vincular(v.editor, QLatin1String(v.campo));
    for (QLineEdit *e : {ui->edtComprimento, ui->edtAltura, ui->edtLargura, ui->edtDiametro, ui->edtPeso})
        FiltroNumeros::instalar(e, FiltroNumeros::Tipo::Decimal);
    // The codes may stay blank; so may what this registry adds to the
    // product's record beside its own fields.
    ObterCamposSemValidarPreenchimento(
        {ui->edtCodigoProduto, ui->edtCodigoBarras, ui->cboUnidade, ui->cboFornecedor, ui->mmoObservacoes});

    // Only a form opened on a given product passes the key parameter; key 0 means none was chosen,
    // and the list stays empty.
    const QList<TParam> parametros =
        aChaveRegistro != 0 ? QList<TParam>{AddParamInt(Wire::CampoChave, aChaveRegistro)} : QList<TParam>{};
    Cadastro().ConectarTabela(QStringLiteral("TBD_Produtos.SQLCadastro"), parametros, false, false, cdsCadastro);
    const auto formatar = [this] {
        FormatarNumeros({cdsCadastro->FieldByName(QStringLiteral("NCOMPRIMENTO")),
                        cdsCadastro->FieldByName(QStringLiteral("NALTURA")),
                        cdsCadastro->FieldByName(QStringLiteral("NLARGURA")),
                        cdsCadastro->FieldByName(QStringLiteral("NDIAMETRO")),
                        cdsCadastro->FieldByName(QStringLiteral("NPESO"))},
                       cfReal);
    };
    // The reload signal is connected only after ConectarTabela has run, so this direct call
    // formats the fields for the first time and the connection repeats it after later reloads.
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);

    m_marcas = new ListaConsulta(ui->cboMarca, cdsCadastro, QStringLiteral("NCHMARCA"), EstoqueIds::ListaMarcas);
    m_grupos = new ListaConsulta(ui->cboGrupoProduto, cdsCadastro, campoGrupo, EstoqueIds::ListaGruposProdutos,
                                 EstoqueIds::CampoDescricaoLista);
    m_unidades = new ListaConsulta(ui->cboUnidade, cdsCadastro, QStringLiteral("NCHUNIDADE_MEDIDA"),
                                   EstoqueIds::ListaUnidades, EstoqueIds::CampoDescricaoLista);
    // The supplier list is kept in a local because no method here re-reads it. The other lists are
    // members, since the registration buttons call reler on them.
    auto *fornecedores = new ListaConsulta(ui->cboFornecedor, cdsCadastro, QStringLiteral("NCHFORNECEDOR"),
                                           EstoqueIds::ListaFornecedores, EstoqueIds::CampoDescricaoLista);
    m_ncms = new ListaConsulta(ui->cboNCM, cdsCadastro, QStringLiteral("NCHNCM"), EstoqueIds::ListaNcm,
                               QStringLiteral("TNCM"));
    m_tabelasPreco = new ListaConsulta(ui->cboTabelaPrecoLoja, cdsCadastro, campoTabelaPrecoLoja,
                                       EstoqueIds::ListaTabelasPreco);
    for (ListaConsulta *lista : {m_marcas, m_grupos, m_unidades, fornecedores, m_ncms, m_tabelasPreco})
        lista->abrir();
    // Both widgets report to eventFilter: the group combo for gaining focus, the description for
    // losing it.
    ui->cboGrupoProduto->installEventFilter(this);
    edtDescricao->installEventFilter(this);

    m_precos = new SubListaRegistro(this, QStringLiteral("TBD_TabelaPrecoProduto.SQLPrecosVendaProduto"), ui->grdPrecos,
                                    {{Ids::CampoDescricao, QStringLiteral("Tabela de preço"), 160},
                                     {QStringLiteral("BASE_CALCULO"), QStringLiteral("Base de cálculo"), 0},
                                     {QStringLiteral("PERC_LUCRO"), QStringLiteral("Perc. lucro"), 0},
                                     {QStringLiteral("VALOR_VENDA"), QStringLiteral("Valor de venda"), 0},
                                     {QStringLiteral("PERC_DECONTO"), QStringLiteral("Perc. Desconto"), 0},
                                     {QStringLiteral("VALOR_DESCONTO"), QStringLiteral("Valor de desconto"), 0},
                                     {QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor total"), 0},
                                     {QStringLiteral("PERC_LUCRO_REAL"), QStringLiteral("Perc. lucro real"), 0}});
    // Prices can only be changed from here, so the outer two button places are left null. The
    // click action itself is connected further down, through ligar.
    m_precos->Botoes(nullptr, ui->btnAlterarPreco, nullptr);
    m_grade = new SubListaRegistro(this, QStringLiteral("TBD_VinculoGradeProduto.SQLVisualizacaoGradeProduto"),
                                   ui->grdGrade,
                                   {{Ids::CampoDescricao, QStringLiteral("Grade"), 200},
                                    {EstoqueIds::CampoQuantidade, QStringLiteral("Quantidade"), 0}});
    m_estoque = new SubListaRegistro(this, QStringLiteral("TBD_ProdutosSubestoques.SQLSituacaoProdutoSubestoque"),
                                     ui->grdEstoque,
                                     {{Ids::CampoDescricao, QStringLiteral("Subestoque"), 220},
                                      {QStringLiteral("QTD"), QStringLiteral("Quantidade"), 0},
                                      {QStringLiteral("TUNIDADE"), QStringLiteral("Unidade"), 0}});
    // The format is applied again after each reload of the stock rows. FindField gives null when
    // the QTD column is not there, and the formatting is then skipped.
    connect(m_estoque->Dados(), &TClientDataSet::dadosRecarregados, this, [this] {
        if (TField *quantidade = m_estoque->Dados()->FindField(QStringLiteral("QTD")))
            FormatarNumeros({quantidade}, cfReal);
    });
    m_aliquotas = new SubListaRegistro(this, QStringLiteral("TBD_AliquotasEstaduaisProdutos.SQLListaAliquotas"),
                                       ui->grdAliquotas,
                                       {{QStringLiteral("UF"), QStringLiteral("UF"), 0},
                                        {calculadoBaseIcms, QStringLiteral("Det. Base ICMS"), 180},
                                        {QStringLiteral("NALIQUOTA_ICMS"), QStringLiteral("ICMS"), 0},
                                        {calculadoBaseIcmsSt, QStringLiteral("Det. Base ICMS ST"), 200},
                                        {QStringLiteral("NMVA_ICMS"), QStringLiteral("MVA"), 0}});
    m_aliquotas->Botoes(ui->btnAdicionarAliquota, ui->btnAlterarAliquota, ui->btnExcluirAliquota);
    // Runs per row and writes the two names from the row's numeric codes. FindField lets a row set
    // without the code column through, as nomeDoCodigo answers a null field with an empty name.
    m_aliquotas->Dados()->OnCalcFields = [](TClientDataSet &d) {
        d.FieldByName(calculadoBaseIcms)->SetAsString(nomeDoCodigo(DescricaoDeterminacaoBaseIcms, d.FindField(campoBaseIcms)));
        d.FieldByName(calculadoBaseIcmsSt)
            ->SetAsString(nomeDoCodigo(DescricaoDeterminacaoBaseIcmsST, d.FindField(campoBaseIcmsSt)));
    };
    // The calculated fields and their handler are set up before Seguir ties the list to the
    // product below. Both names must match the grid columns and the handler, which is why all
    // three use the same constants.
    CriarCampoCalculado(m_aliquotas->Dados(), calculadoBaseIcms, ftString, 150);
    CriarCampoCalculado(m_aliquotas->Dados(), calculadoBaseIcmsSt, ftString, 150);
    m_operacoes = new SubListaRegistro(this, QStringLiteral("TBD_OperacoesFiscais.SQLOperacoesFiscaisProduto"),
                                       ui->grdOperacoesFiscais,
                                       {{Wire::CampoChave, QStringLiteral("Origem da Mercadoria"), 0},
                                        {QStringLiteral("ORIGEM_MERCADORIA"), QStringLiteral("Origem da Mercadoria"), 200},
                                        {QStringLiteral("CFOP_ENTRADA"), QStringLiteral("CFOP de Entrada"), 0},
                                        {QStringLiteral("CST_ICMS_ENTRADA"), QStringLiteral("CST ICMS de Entrada"), 160},
                                        {QStringLiteral("CSOSN_ICMS_ENTRADA"), QStringLiteral("CSOSN de Entrada"), 160},
                                        {QStringLiteral("CFOP_SAIDA"), QStringLiteral("CFOP de Saída"), 0},
                                        {QStringLiteral("CST_ICMS_SAIDA"), QStringLiteral("CST ICMS de Saída"), 160},
                                        {QStringLiteral("CSOSN_ICMS_SAIDA"), QStringLiteral("CSOSN de Saída"), 160}});
    // The unlink button takes the second place, the one the price and rate lists use for changing
    // a row, so HabilitarBotoes governs it by its second flag.
    m_operacoes->Botoes(ui->btnVincularOperacoesFiscais, ui->btnDesvincularOperacaoFiscal, nullptr);
    // Each list takes the current product as the parameter ParametroProduto. Moving between rows
    // or reloading a list runs ControlarEdicao again, so the buttons are worked out anew for the
    // rows now present. All five lists must exist before this loop.
    for (SubListaRegistro *lista : {m_precos, m_grade, m_estoque, m_aliquotas, m_operacoes}) {
        lista->Seguir(cdsCadastro, EstoqueIds::ParametroProduto);
        connect(lista->Dados(), &TClientDataSet::registroAtualMudou, this, [this] { ControlarEdicao(); });
        connect(lista->Dados(), &TClientDataSet::dadosRecarregados, this, [this] { ControlarEdicao(); });
    }
    // Columns are looked up by name at each reload, and those the result lacks are left out of the
    // list, so the formatting calls receive only existing fields. Amounts get the money format,
    // the three percentages cfPercentual.
    const auto formatarPrecos = [this] {
        TClientDataSet *p = m_precos->Dados();
        const auto campos = [p](std::initializer_list<const char *> nomes) {
            QList<TField *> lista;
            for (const char *n : nomes) {
                if (TField *f = p->FindField(QLatin1String(n)))
                    lista.append(f);
            }
            return lista;
        };
        FormatarDinheiro(campos({"BASE_CALCULO", "VALOR_VENDA", "VALOR_DESCONTO", "VALOR_TOTAL"}));
        FormatarNumeros(campos({"PERC_LUCRO", "PERC_DECONTO", "PERC_LUCRO_REAL"}), cfPercentual);
    };
    connect(m_precos->Dados(), &TClientDataSet::dadosRecarregados, this, formatarPrecos);

    // Two sources can change the answer: the user ticking the box during an edit, and the dataset
    // moving to another product. Either one makes the panel's visibility be worked out again.
    connect(ui->chkControlaGrade, &QCheckBox::toggled, this, [this] { mostrarPainelGrade(); });
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { mostrarPainelGrade(); });
    // Makes the panels work as an accordion. Opening one collapses the others; those collapses
    // report recolhido as true and are ignored here, so they start no further round. Collapsing a
    // panel by hand opens no other.
    for (PainelRecolhivel *painel : ui->cpgCadastro->paineis()) {
        connect(painel, &PainelRecolhivel::recolhidoMudou, this, [this, painel](bool recolhido) {
            if (!recolhido)
                recolherTodosExpandir(painel);
        });
    }

    // Connects a button to a member function without arguments and runs it inside executar. The
    // two rate buttons are connected separately below because aliquota needs to know whether a new
    // row is wanted.
    const auto ligar = [this](QPushButton *botao, void (TfrmCadastroProdutos::*acao)()) {
        connect(botao, &QPushButton::clicked, this, [this, acao] { executar([this, acao] { (this->*acao)(); }); });
    };
    DefinirPesquisa([this] { localizar(); });
    ligar(ui->btnCadastrarMarca, &TfrmCadastroProdutos::cadastrarMarca);
    ligar(ui->btnCadastrarGrupo, &TfrmCadastroProdutos::cadastrarGrupo);
    ligar(ui->btnCadastrarUnidade, &TfrmCadastroProdutos::cadastrarUnidade);
    ligar(ui->btnCadastrarNCM, &TfrmCadastroProdutos::cadastrarNcm);
    ligar(ui->btnCadastrarTabelaPreco, &TfrmCadastroProdutos::cadastrarTabelaPreco);
    ligar(ui->btnAlterarPreco, &TfrmCadastroProdutos::alterarPreco);
    ligar(ui->btnExcluirAliquota, &TfrmCadastroProdutos::excluirAliquota);
    ligar(ui->btnVincularOperacoesFiscais, &TfrmCadastroProdutos::vincularOperacoesFiscais);
    ligar(ui->btnDesvincularOperacaoFiscal, &TfrmCadastroProdutos::desvincularOperacaoFiscal);
    ligar(ui->btnImprimirEtiquetas, &TfrmCadastroProdutos::imprimirEtiquetas);
    connect(ui->btnAdicionarAliquota, &QPushButton::clicked, this, [this] { executar([this] { aliquota(true); }); });
    connect(ui->btnAlterarAliquota, &QPushButton::clicked, this, [this] { executar([this] { aliquota(false); }); });
    // The sales library registers the price tables, once it offers them.
    TMetodosVendas *vendas = DllVendas();
    // The button needs both the library and its entry point; if either is absent it stays
    // disabled.
    ui->btnCadastrarTabelaPreco->setEnabled(vendas && vendas->CadastroTabelasPrecos);

    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("TCODIGO_PRODUTO"), QStringLiteral("Código de faturamento"), 0},
                  {QStringLiteral("TCODIGO_BARRAS"), QStringLiteral("Código de barras"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 320}});
    // Sets the starting state by hand, because changes of record during the constructor may have
    // come before the signals were connected and the lists built.
    mostrarPainelGrade();
    ControlarEdicao();
}

TfrmCadastroProdutos::~TfrmCadastroProdutos() = default;

void TfrmCadastroProdutos::showEvent(QShowEvent *event)
{
    TfrmCadastroPadrao::showEvent(event);
    // Runs at each show event, so a form shown again returns to the information panel with the
    // others collapsed, whichever was open before.
    recolherTodosExpandir(ui->ctgInformacoes);
}

void TfrmCadastroProdutos::recolherTodosExpandir(PainelRecolhivel *painel)
{
    // Holds back this panel's own signals until the method returns. Otherwise setRecolhido(false)
    // at the end could report the opening and call this method again through the constructor's
    // connection. The other panels are not blocked, but their collapse is ignored there.
    const QSignalBlocker bloqueio(painel);
    for (PainelRecolhivel *outro : ui->cpgCadastro->paineis()) {
        if (outro != painel)
            outro->setRecolhido(true);
    }
    painel->setRecolhido(false);
}

void TfrmCadastroProdutos::ControlarEdicao()
{
    // The members start as nullptr, and cdsCadastro is connected before the lists are built. A
    // call arriving that early has no list buttons to switch; the constructor calls this method
    // itself once everything exists.
    if (!m_aliquotas)
        return;
    // Rows of the product's own, written by other forms: only while an
    // existing product is being changed.
    const bool alterando = cdsCadastro->State() == dsEdit;
    m_aliquotas->HabilitarBotoes(alterando, alterando);
    m_operacoes->HabilitarBotoes(alterando, alterando);
    // Prices follow a looser rule than rates and operations: changing one is allowed while merely
    // browsing, and only a product still being inserted is shut out. The first flag is false
    // because this list has no add button.
    m_precos->HabilitarBotoes(false, cdsCadastro->State() != dsInsert);
    ui->btnImprimirEtiquetas->setEnabled(cdsCadastro->State() != dsInsert);
}

void TfrmCadastroProdutos::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(EstoqueIds::CampoAtivo)->SetAsInteger(1);
    // The base hook has already run, so these values are written over whatever it put in the new
    // record.
    for (const char *campo : camposZerados)
        cdsCadastro->FieldByName(QLatin1String(campo))->SetAsInteger(0);
    // The default price table comes from the sales settings. Without a data module or an instance
    // the result is 0, which counts as no table, and the field is then left untouched instead of
    // receiving a key of 0.
    const int tabela = dm && dm->Instancia()
                           ? dm->Instancia()->Configuracoes().Vendas().AsInteger(EstoqueIds::TabelaPrecoPadrao)
                           : 0;
    if (tabela != 0)
        cdsCadastro->FieldByName(campoTabelaPrecoLoja)->SetAsInteger(tabela);
}

bool TfrmCadastroProdutos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving the description is the moment its text is complete, so the label is filled then.
    // Entering the group combo starts the tree selection, which is given the field to write to.
    if (objeto == edtDescricao && evento->type() == QEvent::FocusOut)
        executar([this] { copiarDescricaoEtiqueta(); });
    else if (objeto == ui->cboGrupoProduto && evento->type() == QEvent::FocusIn)
        executar([this] { SelecionarGrupoProduto(ui->cboGrupoProduto, *cdsCadastro->FieldByName(campoGrupo)); });
    // Neither case consumes the event: it passes on to the base filter, whose result is returned.
    return TfrmCadastroPadrao::eventFilter(objeto, evento);
}

// A label text left blank takes the start of the description.
void TfrmCadastroProdutos::copiarDescricaoEtiqueta()
{
    // Merely tabbing through the description while browsing also raises FocusOut; the record must
    // not be written to then.
    if (cdsCadastro->State() != dsInsert && cdsCadastro->State() != dsEdit)
        return;
    // Brings what is typed in the editors into the dataset first. Without this the lines below
    // could read an old description, or take a label just typed for a blank one and replace it.
    EscreverEdicoes();
    TField *etiqueta = cdsCadastro->FieldByName(campoDescricaoEtiqueta);
    // A label of spaces alone counts as blank. Any other text is kept, even if the description
    // changes later.
    if (etiqueta->AsString().trimmed().isEmpty())
        etiqueta->SetAsString(cdsCadastro->FieldByName(Ids::CampoDescricao)->AsString().left(tamanhoEtiqueta));
}

void TfrmCadastroProdutos::mostrarPainelGrade()
{
    // During an edit the checkbox is ahead of the record, so its state decides. Otherwise the
    // stored flag does, and it is read only when the dataset is open and has a row; a closed or
    // empty dataset hides the panel.
    const bool editando = cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
    const bool controla = editando ? ui->chkControlaGrade->isChecked()
                                   : cdsCadastro->Active() && !cdsCadastro->IsEmpty()
                                         && cdsCadastro->FieldByName(campoControlaGrade)->AsInteger() == 1;
    ui->ctgGrade->setVisible(controla);
}

void TfrmCadastroProdutos::localizar()
{
    const TMatrizInteiro escolhidos = TProdutos::PesquisarProdutos(nullptr);
    if (escolhidos.isEmpty())
        return;
    // Only the first product chosen is used, even if the search returns several.
    const int produto = escolhidos.constFirst();
    // A product already loaded is just moved to, which keeps the loaded rows. Otherwise the
    // dataset is closed, given the new key and opened again, in that order, so that the query runs
    // with the new parameter.
    if (cdsCadastro->Locate(Wire::CampoChave, produto))
        return;
    cdsCadastro->Close();
    cdsCadastro->Parametros().ParamByName(Wire::CampoChave) = AddParamInt(Wire::CampoChave, produto);
    cdsCadastro->Open();
}

void TfrmCadastroProdutos::cadastrarMarca()
{
    DllEstoque()->CadastroMarcas();
    // Re-reads the combo's list after the registry call, so that a brand added there can be
    // chosen. The group, unit, NCM and price table methods follow the same pattern.
    m_marcas->reler();
}

void TfrmCadastroProdutos::cadastrarGrupo()
{
    DllEstoque()->CadastroGruposProdutos();
    m_grupos->reler();
}

void TfrmCadastroProdutos::cadastrarUnidade()
{
    DllEstoque()->CadastroUnidadesMedida();
    m_unidades->reler();
}

void TfrmCadastroProdutos::cadastrarNcm()
{
    // Both the fiscal library and its entry are tested, as either may be absent. The registration
    // is then skipped, and the list is still re-read.
    if (TMetodosFiscal *fiscal = DllFiscal(); fiscal && fiscal->CadastroNCM)
        fiscal->CadastroNCM(0, true);
    m_ncms->reler();
}

void TfrmCadastroProdutos::cadastrarTabelaPreco()
{
    if (TMetodosVendas *vendas = DllVendas(); vendas && vendas->CadastroTabelasPrecos)
        vendas->CadastroTabelasPrecos();
    m_tabelasPreco->reler();
    // The price grid has rows drawn from the price tables, so it is refreshed along with the
    // combo.
    m_precos->Atualizar();
}

void TfrmCadastroProdutos::alterarPreco()
{
    if (!m_precos->TemLinha())
        return;
    // The key passed is that of the selected price row, not the product's; hence the test for a
    // row above.
    DllEstoque()->TabelaPrecoProduto(m_precos->Chave());
    m_precos->Atualizar();
}

// The rates of a state are the fiscal library's.
void TfrmCadastroProdutos::aliquota(bool nova)
{
    if (!nova && !m_aliquotas->TemLinha())
        return;
    // Key 0 in the second argument asks for a new rate, any other value names the row to change.
    // For product 12 with row 7 selected, adding passes (12, 0) and changing passes (12, 7).
    if (TMetodosFiscal *fiscal = DllFiscal(); fiscal && fiscal->AliquotasEstaduaisProdutos)
        fiscal->AliquotasEstaduaisProdutos(ChaveCadastro(), nova ? 0 : m_aliquotas->Chave());
    m_aliquotas->Atualizar();
}

void TfrmCadastroProdutos::excluirAliquota()
{
    if (!m_aliquotas->TemLinha())
        return;
    // The state of the selected row fills the %s in the question, so the user sees which rates are
    // about to go. Any answer but yes leaves the row alone.
    if (!TMensagens::Questionar(QStringLiteral("Você deseja excluir as alíquotas de %s?"),
                                {m_aliquotas->Dados()->GetStr(QStringLiteral("UF"))}, QString()))
        return;
    m_aliquotas->Dados()->Delete();
    m_aliquotas->Atualizar();
}

void TfrmCadastroProdutos::vincularOperacoesFiscais()
{
    const int produto = ChaveCadastro();
    // Key 0 means there is no stored product to link operations to, so the search is not even
    // opened.
    if (produto == 0)
        return;
    const TMatrizInteiro escolhidas = TPesquisa::PesquisarOperacoesFiscais(nullptr, produto, true);
    // The product key must come first and the chosen operation keys second, as one JSON array,
    // since these parameters carry no names. The list is then reloaded to show the links now held.
    TMetodosRest::RestToBln(QStringLiteral("TdmServerFiscal\\VincularOperacaoFiscalProduto"),
                            {AddParamInt(produto), AddParamJSon(MatrizToJSON(escolhidas))}, true);
    m_operacoes->Atualizar();
}

void TfrmCadastroProdutos::desvincularOperacaoFiscal()
{
    if (!m_operacoes->TemLinha())
        return;
    if (!TMensagens::Questionar(QStringLiteral("Você deseja desvincular a operação fiscal selecionada do produto?")))
        return;
    // The list's rows are the operations; the link is a record of its own.
    const auto vinculo = MetodoConsulta(QStringLiteral("TBD_VinculoProdutosOperacoesFiscais.SQLCadastro"),
                                        {AddParamInt(Wire::CampoChave, m_operacoes->Chave())});
    // The link is fetched afresh by key, so it may turn out to be gone already; an empty result
    // has nothing to delete, and the reload below brings the grid up to date.
    if (!vinculo->CDS()->IsEmpty())
        vinculo->CDS()->Delete();
    m_operacoes->Atualizar();
}

void TfrmCadastroProdutos::imprimirEtiquetas()
{
    // Picks the sub-stock in three steps: the selected stock row, else the default from the stock
    // settings, else 0. With row 4 selected and 2 as the default the labels are for 4; with no row
    // they are for 2. The price table comes from the product on screen, or is 0 when there is
    // none.
    const int subestoque = m_estoque->TemLinha() ? m_estoque->Dados()->GetInt(EstoqueIds::CampoSubestoque)
                           : dm && dm->Instancia()
                               ? dm->Instancia()->Configuracoes().Estoques().AsInteger(EstoqueIds::SubestoquePadrao)
                               : 0;
    const int tabela = cdsCadastro->Active() && !cdsCadastro->IsEmpty()
                           ? cdsCadastro->FieldByName(campoTabelaPrecoLoja)->AsInteger()
                           : 0;
    ImprimirEtiquetasProdutos(this, subestoque, tabela);
}

void CadastroProdutos(std::int32_t AChaveProduto)
{
    // Opens the form on the given product; the constructor turns a key other than 0 into the query
    // parameter.
    AbrirFormulario<TfrmCadastroProdutos>(int(AChaveProduto), false);
}
