/*
 * Gathers an employee's commission lines for a chosen kind and period, shows them in a grid with
 * two totals, and sends the result to the server as one closing. The query handler resets the
 * shared totals, rebuilds an in-memory dataset, reads the server queries for the kind and fills
 * the dataset in date order. The closing handler reads nothing again: it sends the kind, totals
 * and lines left by the last query, so a query has to come first. A successful closing shuts the
 * dataset, which blocks a second closing until the user queries again.
 */
#include "tfrmfechamentocomissao.h"

#include "permissoesfinanceiro.h"

#include "colunasgrade.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "funcoesdados.h"
#include "modeloconjuntodados.h"
#include "relatorioperiodo.h"
#include "ufrmatualizacao.h"
#include "ufrmfundo.h"
#include "unttipos.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <memory>

namespace {

// These are the columns of the in-memory result, not of the server queries, which answer with
// names such as CHAVE and VALOR_BASE. The same constants create, fill, format and display the
// columns, so a rename here stays consistent on the client.
const QString campoOrigem = QStringLiteral("NORIGEM");
const QString campoDocumento = QStringLiteral("NDOCUMENTO");
const QString campoDescricao = QStringLiteral("TDESCRICAO");
const QString campoData = QStringLiteral("DDATA");
const QString campoBase = QStringLiteral("NVALOR_BASE");
const QString campoPercentual = QStringLiteral("NPERCENTUAL_COMISSAO");
const QString campoComissao = QStringLiteral("NVALOR_COMISSAO");

const QString consultaFaixaMotoristas = QStringLiteral("TBD_FaixaComissao.SQLComissoesPorFaixaMotoristas");

// Services and products name their own document and time.
bool linhaDeVenda(const QString &consulta)
{
    // The test rests on the ending of the query names listed in ConsultasDoTipo and is case
    // sensitive. "TBD_FechamentoComissao.SQLComissaoServicos" passes and
    // "TBD_FaixaComissao.SQLComissaoFaixa" does not. A renamed query must keep its ending, or its
    // rows would be read through DATA instead of DATA_HORA.
    return consulta.endsWith(u"Servicos") || consulta.endsWith(u"Produtos");
}

QDateEdit *novaData(QWidget *pai, const char *nome)
{
    auto *data = new QDateEdit(pai);
    data->setObjectName(QLatin1String(nome));
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return data;
}

QLineEdit *novoTotal(QWidget *pai, const char *nome)
{
    auto *total = new QLineEdit(pai);
    total->setObjectName(QLatin1String(nome));
    total->setReadOnly(true);
    total->setAlignment(Qt::AlignRight);
    return total;
}

} // namespace

TfrmFechamentoComissao::TfrmFechamentoComissao(QWidget *aOwner, int aChaveFuncionario, int AChaveCargoFuncionario)
    : QDialog(aOwner), chaveFuncionario(aChaveFuncionario), chaveCargo(AChaveCargoFuncionario)
{
    setObjectName(QStringLiteral("frmFechamentoComissao"));
    setWindowTitle(QStringLiteral("Comissão"));
    resize(900, 560);
    auto *layout = new QGridLayout(this);

    cboTiposComissoes = new QComboBox(this);
    cboTiposComissoes->setObjectName(QStringLiteral("cboTiposComissoes"));
    ListaTiposComissoesFuncionarios(cboTiposComissoes, false);
    // Starts with no kind selected, so the user has to choose one; btnConsultarClick treats a
    // negative index as a missing choice.
    cboTiposComissoes->setCurrentIndex(-1);
    dtpDe = novaData(this, "dtpDe");
    dtpAte = novaData(this, "dtpAte");
    btnConsultar = new QPushButton(QStringLiteral("&Consultar"), this);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    auto *filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Tipos de comissão"), this));
    filtros->addWidget(cboTiposComissoes, 1);
    filtros->addWidget(new QLabel(QStringLiteral("De"), this));
    filtros->addWidget(dtpDe);
    filtros->addWidget(new QLabel(QStringLiteral("Até"), this));
    filtros->addWidget(dtpAte);
    filtros->addWidget(btnConsultar);
    layout->addLayout(filtros, 0, 0);

    cdsComissao = new TOrvikClientDataSet(this);
    cdsComissao->setObjectName(QStringLiteral("cdsComissao"));
    grdComissao = new QTableView(this);
    grdComissao->setObjectName(QStringLiteral("grdComissao"));
    grdComissao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdComissao->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdComissao->verticalHeader()->hide();
    m_modelo = new ModeloConjuntoDados(cdsComissao, this);
    grdComissao->setModel(m_modelo);
    m_modelo->sincronizarSelecao(grdComissao->selectionModel());
    layout->addWidget(grdComissao, 1, 0);
    // Needs the dataset, the grid and the model, so it cannot move above them. The kind is still
    // tccNenhum here, so the empty grid starts with the percentage and commission columns.
    CriarResultado();

    edtValorBase = novoTotal(this, "edtValorBase");
    edtValorComissao = novoTotal(this, "edtValorComissao");
    btnFecharComissao = new QPushButton(QStringLiteral("Fechar comissão"), this);
    btnFecharComissao->setObjectName(QStringLiteral("btnFecharComissao"));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Valor base da comissão"), this));
    rodape->addWidget(edtValorBase);
    rodape->addWidget(new QLabel(QStringLiteral("Valor total da comissão"), this));
    rodape->addWidget(edtValorComissao);
    rodape->addStretch(1);
    rodape->addWidget(btnFecharComissao);
    layout->addLayout(rodape, 2, 0);
    MostrarTotais();

    // The proposal follows the server's clock, so a wrong date on the workstation does not shift
    // the period.
    const auto [de, ate] = PeriodoPadrao(DataHoraServidor().date());
    dtpDe->setDate(de);
    dtpAte->setDate(ate);
    btnFecharComissao->setEnabled(PossuiPermissaoFinanceiro(QStringLiteral("LCOMISSAO_FECHAR")));
    // Both handlers run inside ExecutarEntrada because they may leave early through Abortar, and
    // that must not escape into Qt's event loop.
    connect(btnConsultar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnConsultarClick(); }); });
    connect(btnFecharComissao, &QPushButton::clicked, this,
            [this] { ExecutarEntrada([this] { btnFecharComissaoClick(); }); });
}

std::pair<QDate, QDate> TfrmFechamentoComissao::PeriodoPadrao(const QDate &hoje)
{
    // On 12 May 2024 the day 31 days back is 11 April, so April is proposed. On 1 May it is 31
    // March, so March is proposed: the step is a fixed number of days, not one calendar month.
    return MesDe(hoje.addDays(-31));
}

QStringList TfrmFechamentoComissao::ConsultasDoTipo(TTipoComissaoCargo tipo)
{
    // The range kind reads two queries whose rows end up in one list. A kind without a case gives
    // an empty list, so the query handler reads no lines and reports that nothing was found.
    switch (tipo) {
    case tccFaixaViagens:
        return {QStringLiteral("TBD_FaixaComissao.SQLComissaoFaixa"),
                QStringLiteral("TBD_ComissoesAvulsas.SQLComissoesAvulsasFaixa")};
    case tccPercentualFixoViagens:
        return {QStringLiteral("TBD_FechamentoComissao.SQLComissaoFixa")};
    case tccPercentualFixoViagensMotorista:
        return {QStringLiteral("TBD_FechamentoComissao.SQLComissaoFixaMotorista")};
    case tccCaptacaoViagem:
        return {QStringLiteral("TBD_FechamentoComissao.SQLComissaoCaptacaoFrota")};
    case tccPercentualServicos:
        return {QStringLiteral("TBD_FechamentoComissao.SQLComissaoServicos")};
    case tccPercentualProdutos:
        return {QStringLiteral("TBD_FechamentoComissao.SQLComissaoProdutos")};
    default:
        return {};
    }
}

double TfrmFechamentoComissao::PercentualEnviado(TTipoComissaoCargo tipo, double percentual)
{
    return tipo == tccPercentualFixoViagens ? percentual : 0;
}

void TfrmFechamentoComissao::CriarResultado()
{
    // The field definitions can be replaced only while the dataset is closed. It is already closed
    // on the first call from the constructor and after a successful closing, hence the test.
    if (cdsComissao->Active()) {
        cdsComissao->EmptyDataSet();
        cdsComissao->Close();
    }
    // The 80 characters of the description are matched by the cut made when the rows are filled;
    // change both together. The origin is stored with each row but gets no grid column.
    cdsComissao->FieldDefs() = {{campoOrigem, ftInteger, 0, false},       {campoDocumento, ftInteger, 0, false},
                                {campoDescricao, ftString, 80, false},    {campoData, ftDateTime, 0, false},
                                {campoBase, ftFloat, 0, false},           {campoPercentual, ftFloat, 0, false},
                                {campoComissao, ftFloat, 0, false}};
    cdsComissao->CreateDataSet();
    // The formats belong to the field objects, which exist only once the dataset has been created,
    // so this must be repeated after each rebuild.
    FormatarCampos({cdsComissao->FieldByName(campoBase), cdsComissao->FieldByName(campoComissao)}, cfDinheiro);
    FormatarCampos({cdsComissao->FieldByName(campoPercentual)}, cfPercentual);
    // In the range kind the commission is worked out for the period as a whole, so a percentage or
    // commission per line would mislead and both columns are left out.
    const bool comPercentual = TipoComissao != tccFaixaViagens;
    QList<ColunaGrade> colunas{{campoDocumento, QStringLiteral("Nº documento"), 100},
                               {campoDescricao, QStringLiteral("Descrição do documento"), 260},
                               {campoData, QStringLiteral("Data da comissão"), 150},
                               {campoBase, QStringLiteral("Valor base da comissão"), 170}};
    if (comPercentual)
        colunas += {{campoPercentual, QStringLiteral("Percentual"), 90},
                    {campoComissao, QStringLiteral("Valor da comissão"), 140}};
    DefinirColunasGrade(grdComissao, m_modelo, colunas);
}

void TfrmFechamentoComissao::MostrarTotais()
{
    edtValorBase->setText(FormatarCampoMonetario(valorTotalBase, true));
    edtValorComissao->setText(FormatarCampoMonetario(valorTotalComissao, true));
}

void TfrmFechamentoComissao::btnConsultarClick()
{
    // The old totals are cleared and shown as zero before any check, so a refused query does not
    // leave the figures of the previous one on screen.
    valorTotalBase = 0;
    valorTotalComissao = 0;
    percentualComissao = 0;
    MostrarTotais();
    if (cboTiposComissoes->currentIndex() < 0) {
        Foco(cboTiposComissoes);
        // The code below relies on Abortar not returning: past this point the combo's current data
        // is taken as a valid kind.
        TMensagens::Abortar(QStringLiteral("Favor informar o tipo de comissão."));
    }
    // Kept as a member because the closing sends this kind. Choosing another one in the combo
    // afterwards has no effect until the next query. It must also be set before CriarResultado,
    // which picks the columns from it.
    TipoComissao = TTipoComissaoCargo(cboTiposComissoes->currentData().toInt());
    CriarResultado();

    const QStringList consultas = ConsultasDoTipo(TipoComissao);
    const bool porFaixa = TipoComissao == tccFaixaViagens;
    const QList<TParam> parametros{AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo),
                                   AddParamInt(QStringLiteral("FUNCIONARIO"), chaveFuncionario),
                                   AddParamDt(QStringLiteral("DATA_INI"), dtpDe->date()),
                                   AddParamDt(QStringLiteral("DATA_FIM"), dtpAte->date())};
    // Read on the worker thread into plain values; applied here.
    std::vector<Linha> linhas;
    std::optional<Linha> faixa;
    // The work captures local variables by reference and the code below uses them at once, so the
    // call has to return only after the work has ended.
    IniciarBarraProgresso(0, QStringLiteral("Verificando comissões, aguarde..."), [&] {
        // Gives each query a dataset and connection of its own, created where the reading happens
        // and freed when the caller's variable goes out of scope. The same four parameters go to
        // each query, the range one included.
        const auto abrir = [&](const QString &consulta) {
            auto dados = std::make_unique<TOrvikClientDataSet>();
            TConexaoBanco::CriarConexaoDinamica(dados.get());
            dados->SetClasseMetodoServidor(consulta);
            for (const TParam &p : parametros)
                dados->Parametros().Add(p);
            dados->Open();
            return dados;
        };
        for (const QString &consulta : consultas) {
            const auto dados = abrir(consulta);
            const bool venda = linhaDeVenda(consulta);
            for (dados->First(); !dados->Eof(); dados->Next()) {
                Linha l;
                l.origem = dados->FieldByName(QStringLiteral("TIPO"))->AsInteger();
                l.documento = dados->FieldByName(QStringLiteral("CHAVE"))->AsInteger();
                // Sales rows bring their own description. For the others the text is looked up
                // from the origin number in the TIPO column.
                l.descricao = venda ? dados->FieldByName(QStringLiteral("DESCRICAO"))->AsString()
                                    : DescricaoDoOrdinal(l.origem, DescricaoOrigemDocumento);
                l.data = dados->FieldByName(venda ? QStringLiteral("DATA_HORA") : QStringLiteral("DATA"))->AsDateTime();
                l.base = dados->FieldByName(QStringLiteral("VALOR_BASE"))->AsFloat();
                // This column is optional: a query without it leaves the percentage at its default
                // of 0, while the other columns are fetched by FieldByName as required ones.
                if (const TField *p = dados->FindField(QStringLiteral("PERCENTUAL_COMISSAO")))
                    l.percentual = p->AsFloat();
                l.comissao = dados->FieldByName(QStringLiteral("VALOR_COMISSAO"))->AsFloat();
                linhas.push_back(l);
            }
        }
        // The range result is a single row for the whole period, so only the first row is read.
        // With no row, faixa stays empty and the commission total remains 0.
        if (porFaixa) {
            const auto dados = abrir(consultaFaixaMotoristas);
            if (!dados->IsEmpty()) {
                Linha l;
                l.comissao = dados->FieldByName(QStringLiteral("NVALOR_COMISSAO"))->AsFloat();
                // NCOMISSAO is taken as a percentage only when LPERCENTUAL says so; otherwise 0
                // stands for "no percentage".
                l.percentual = dados->FieldByName(QStringLiteral("LPERCENTUAL"))->AsBoolean()
                                   ? dados->FieldByName(QStringLiteral("NCOMISSAO"))->AsFloat()
                                   : 0;
                faixa = l;
            }
        }
        return true;
    });

    // Merges the rows of the queries by date. Trips on 3 and 10 May and a separate commission on 5
    // May come out as 3, 5, 10. Being stable, the sort keeps the reading order for equal dates.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return a.data < b.data; });
    for (const Linha &l : linhas) {
        cdsComissao->Append();
        cdsComissao->FieldByName(campoOrigem)->SetAsInteger(l.origem);
        cdsComissao->FieldByName(campoDocumento)->SetAsInteger(l.documento);
        // Cuts the text to the width declared for the field in CriarResultado.
        cdsComissao->FieldByName(campoDescricao)->SetAsString(l.descricao.left(80));
        cdsComissao->FieldByName(campoData)->SetAsDateTime(l.data);
        cdsComissao->FieldByName(campoBase)->SetAsFloat(l.base);
        cdsComissao->FieldByName(campoPercentual)->SetAsFloat(porFaixa ? 0 : l.percentual);
        cdsComissao->FieldByName(campoComissao)->SetAsFloat(l.comissao);
        cdsComissao->Post();
        valorTotalBase += l.base;
        // Outside the range kind the lines add up: bases of 100 and 250 with commissions of 5 and
        // 12.50 give 350 and 17.50. The percentage is not summed or averaged; the line with the
        // latest date decides it.
        if (!porFaixa) {
            valorTotalComissao += l.comissao;
            percentualComissao = l.percentual;
        }
    }
    // For the range kind the total replaces the sum of the lines. Bases of 1000 and 500 with a
    // range commission of 75 show 1500 and 75, whatever the lines carry.
    if (porFaixa && faixa) {
        valorTotalComissao = faixa->comissao;
        if (faixa->percentual != 0)
            percentualComissao = faixa->percentual;
    }
    MostrarTotais();
    // Appending leaves the cursor on the last row, so it is brought back to the top for the grid.
    cdsComissao->First();
    if (cdsComissao->IsEmpty())
        TMensagens::Avisar(QStringLiteral("Não foi encontrado nenhum registro de comissão."));
}

void TfrmFechamentoComissao::btnFecharComissaoClick()
{
    // Covers both an empty query result and a dataset closed by an earlier successful closing.
    if (!cdsComissao->Active() || cdsComissao->IsEmpty())
        TMensagens::Abortar(QStringLiteral("Não foi encontrado nenhum registro de comissão para realizar o fechamento."));
    // With monthly closing configured, the period must start on day 1 and end on the last day of
    // its month. The length comes from the date itself: 29 February 2024 passes, 28 February 2024
    // is refused.
    if (dm->Instancia()->Configuracoes().Funcionarios().AsBoolean(QStringLiteral("LFECHAMENTOCOMISSAO_MENSAL"))) {
        const QDate de = dtpDe->date();
        const QDate ate = dtpAte->date();
        if (de.day() != 1) {
            Foco(dtpDe);
            TMensagens::Abortar(QStringLiteral("A data inicial de ser o primeiro dia do mês"));
        }
        if (ate.day() != ate.daysInMonth()) {
            Foco(dtpAte);
            TMensagens::Abortar(QStringLiteral("A data final de ser o último dia do mês"));
        }
    }
    if (!TMensagens::Questionar(QStringLiteral("Deseja realmente realizar o fechamento de comissão do período?")))
        return;
    // The values go without names, so their order identifies them and must stay as it is. The
    // totals are those computed by the last query, and the lines travel with them as JSON.
    const QList<TParam> parametros{AddParamInt(dm->Instancia()->InformacoesEmpresa.Codigo),
                                   AddParamInt(chaveFuncionario),
                                   AddParamInt(chaveCargo),
                                   AddParamInt(int(TipoComissao)),
                                   AddParamExt(valorTotalBase),
                                   AddParamExt(PercentualEnviado(TipoComissao, percentualComissao)),
                                   AddParamExt(valorTotalComissao),
                                   AddParamJSon(TOrvikClientDataSet::OrvikClientDataSetToJson(
                                       *cdsComissao, QStringLiteral("DETALHES_COMISSAO")))};
    bool fechado = false;
    // Two results are kept apart: a false return from the progress call ends the method without a
    // message, while fechado holds the server's own answer.
    if (!IniciarBarraProgresso(cdsComissao->RecordCount(), QStringLiteral("Efetuando fechamento"), [&] {
            fechado = TMetodosRest::RestToBln(QStringLiteral("TdmServerComissao/FecharComissao"), parametros, true);
            return true;
        }))
        return;
    if (fechado) {
        TMensagens::Avisar(QStringLiteral("Fechamento de comissão realizado com sucesso."));
        // Closing the dataset makes the guard at the top of this method refuse another closing of
        // the same lines. After a failure it stays open, so the user can try again.
        cdsComissao->Close();
    } else {
        TMensagens::Erro(QStringLiteral("Fechamento de comissão não realizado."));
    }
}

void VerificarComissao(std::int32_t AChaveFuncionario, std::int32_t AChaveCargo)
{
    // The dialog is built inside the wrapper because its constructor already asks the server for
    // the date, which may fail.
    ExecutarEntrada([=] {
        TfrmFundo::Fundo(new TfrmFechamentoComissao(QApplication::activeWindow(), AChaveFuncionario, AChaveCargo), true);
    });
}
