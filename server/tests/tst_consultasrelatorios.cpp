/*
 * Sends report queries to one demo server per pass and compares rows, columns, wire types and
 * statuses with tables of expected values. Nearly every test is a pair: the _data slot lists the
 * cases and the slot of the same name runs once for each. dados() fetches and decodes a query for
 * the tests about content, while the tests about refusals look at the raw status.
 * relatorioContasFiltros instead works out its expected keys with SQL on the same database. The
 * tests just read, so they can share the server and do not depend on each other's order.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include "conjuntodados.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

// The queries the report templates print, run on the demo data of a real
// orvik-server: each answers the columns its template reads, with the types
// the formats need, for the rows of its parameters; a user without the
// caller's right is refused. The same suite runs on SQLite and, when
// ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
namespace {

// The year is fixed at 2024 and the month defaults to March, which is where the expected demo rows
// lie. Another month is given explicitly: data("DATA_FIM", 30, 4) is 30 April 2024.
ValorTipado data(const char *nome, int dia, int mes = 3)
{
    return {QString::fromLatin1(nome), tdpDate, 0, QDate(2024, mes, dia)};
}

// The accounts report form's parameters: a period of March 2024 by one kind
// of date, all accounts, no grouping.
QList<ValorTipado> filtroContas(const char *tipoData, int grupo = 0, int ordem = 0)
{
    // tipoData is itself the name of the parameter to tick, so the other kinds of date are left
    // out of the request and not sent as false. The value 0 for ENTIDADE stands for all persons,
    // and 0 for the grouping is no grouping.
    return {data("DATA_DE", 1), data("DATA_ATE", 31), logico(tipoData, true), inteiro("CONSIDERAR_CONTAS", 0),
            inteiro("AGRUPAR", grupo), inteiro("ORDENAR", ordem), logico("EXIBIR_CAPTADOR", true),
            inteiro("ENTIDADE", 0)};
}

} // namespace

class TesteConsultasRelatorios final : public QObject
{
    Q_OBJECT

public:
    // An empty text runs on a SQLite file, "-" skips the whole pass, and anything else is taken as
    // the PostgreSQL database.
    explicit TesteConsultasRelatorios(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void respostas_data();
    void respostas();
    void direitos_data();
    void direitos();
    void escolhasContasAgendamentos_data();
    void escolhasContasAgendamentos();
    void listasDeSituacoes_data();
    void listasDeSituacoes();
    void relatorioContasFiltros_data();
    void relatorioContasFiltros();

private:
    ConjuntoDados dados(const QString &consulta, const QList<ValorTipado> &parametros);

    QString m_postgres;
    // Kept for relatorioContasFiltros, which opens the server's database itself to work out the
    // expected keys.
    QString m_banco;
    QTemporaryDir m_pasta;
    // There is no cleanup slot, so the server lives until the test object is destroyed. Members
    // are destroyed in reverse order, so it goes before m_pasta removes the folder with the SQLite
    // file; keep it declared after m_pasta.
    std::unique_ptr<ServidorTeste> m_servidor;
};

void TesteConsultasRelatorios::initTestCase()
{
    // A skip in this slot also skips the test slots, so none of them runs with m_servidor still
    // empty.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    // The expected values in this suite are those of the demo rows, and direitos() needs the demo
    // user, so the server has to be started with them.
    opcoes.demo = true;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("servidor.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    m_banco = opcoes.banco;
}

// Runs a query as the server's main user. A failed request or an unreadable body is not reported
// as a test failure here: it is logged and becomes an empty dataset, and the caller's comparison
// then fails if it expects rows.
ConjuntoDados TesteConsultasRelatorios::dados(const QString &consulta, const QList<ValorTipado> &parametros)
{
    ClienteHttp c(m_servidor->host(), m_servidor->porta(), m_servidor->usuario(), m_servidor->senha());
    const auto r = c.get(alvoGetDados(consulta, parametros));
    const auto conjunto = ConjuntoDados::ler(r.corpo, nullptr);
    // Prints the start of the body and, of the last 4000 characters of the server log, the first
    // 700. This keeps the output short while starting a little before the end of the log, where
    // the cause tends to precede the final lines.
    if (r.status != 200 || !conjunto)
        qWarning().noquote() << consulta << r.status << r.corpo.left(2000) << m_servidor->log().right(4000).left(700);
    return conjunto.value_or(ConjuntoDados{});
}

// Each row: the query, its parameters, the rows it answers, and columns of
// the first row with their wire type and value (as text; a date ISO).
void TesteConsultasRelatorios::respostas_data()
{
    using Esperado = QList<std::tuple<QString, int, QString>>;
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QList<ValorTipado>>("parametros");
    QTest::addColumn<int>("linhas");
    // The alias is required because QFETCH is a macro and the commas inside the tuple would split
    // its arguments. respostas() repeats it, and both must name the same type or the fetch fails
    // at run time.
    QTest::addColumn<Esperado>("primeira");

    // Keys of the demo rows: each table counts its keys from 1.
    const ValorTipado empresa = inteiro("EMPRESA", 1);
    // EXIBIR_CAPTADOR is sent as true by filtroContas(), which is why the description is expected
    // to carry the name after "Captador:".
    QTest::newRow("contas a receber por lançamento, captador na viagem")
        << "TBD_ContaReceber.SQLRelatorioContas" << filtroContas("DATA_LANCAMENTO") << 5
        << Esperado{{"TDESCRICAO", tdpString, "Viagem ao aeroporto - Ana Beatriz Lima - Captador: Carlos Eduardo Souza"},
                    {"DTCADASTRO", tdpDateTime, "2024-03-04T09:40:00.000"},
                    {"NVALORTOTAL", tdpExtended, "150"},
                    {"TIPO_COBRANCA", tdpString, "Dinheiro"},
                    {"CONTA_BANCARIA", tdpString, "Conta movimento BB"},
                    {"GRUPO_CONTA", tdpString, "Receitas de viagens"}};
    // Only the first row is compared, so this case also fixes the order: with grouping index 2, a
    // "Boleto bancário" account has to head the answer. The filter by due date leaves two accounts
    // where the entry date gives five.
    QTest::newRow("contas a receber por vencimento, agrupadas por tipo de cobrança")
        << "TBD_ContaReceber.SQLRelatorioContas" << filtroContas("DATA_VENCIMENTO", 2) << 2
        << Esperado{{"TIPO_COBRANCA", tdpString, "Boleto bancário"}, {"NJUROS", tdpExtended, "4.8"}};
    QTest::newRow("contas a pagar por quitação") << "TBD_ContaPagar.SQLRelatorioContas" << filtroContas("DATA_QUITACAO")
                                                 << 1 << Esperado{{"DTQUITACAO", tdpDate, "2024-03-12"}};
    QTest::newRow("cheques pelo lançamento")
        << "TBD_Cheques.SQLRelatorio"
        << QList<ValorTipado>{inteiro("TIPO_DATA", 0), data("DATA_INICIO", 1), data("DATA_FIM", 31),
                              logico("SOMENTE_PENDENTES", false)}
        << 3
        << Esperado{{"TNUMEROCHEQUE", tdpString, "000123"},
                    {"BANCO_CHEQUE", tdpString, "Caixa Econômica Federal"},
                    {"BANCO_DEPOSITO", tdpString, "Banco do Brasil"},
                    {"NVALORCHEQUE", tdpExtended, "500"}};
    // The period runs to 30 April here, not to the end of March. A pending cheque has no deposit
    // date, so DTDEPOSITADO must keep its date type and yet be empty.
    QTest::newRow("cheques pendentes de depósito")
        << "TBD_Cheques.SQLRelatorio"
        << QList<ValorTipado>{inteiro("TIPO_DATA", 1), data("DATA_INICIO", 1), data("DATA_FIM", 30, 4),
                              logico("SOMENTE_PENDENTES", true)}
        << 1 << Esperado{{"TTITULAR", tdpString, "José Araújo Comércio de Peças"}, {"DTDEPOSITADO", tdpDate, ""}};
    // The toll is taken off the base in a column of its own: 1794.96 - 96.40 = 1698.56. The
    // commission is the fixed 120 named in the band's text, not a percentage of either base.
    QTest::newRow("comissão por faixa dos motoristas")
        << "TBD_FaixaComissao.SQLComissoesPorFaixaMotoristas" << QList<ValorTipado>{empresa, data("DATA_INI", 1), data("DATA_FIM", 31)}
        << 1
        << Esperado{{"TDESCRICAO_FUNCIONARIO", tdpString, "Carlos Eduardo Souza"},
                    {"NVALOR_BASE", tdpExtended, "1794.96"},
                    {"TDESCRICAO_FAIXA", tdpString, "Acima de R$ 500,00: R$ 120,00"},
                    {"NVALOR_COMISSAO", tdpExtended, "120"},
                    {"NVALOR_PEDAGIO", tdpExtended, "96.4"},
                    {"NVALOR_PEDAGIO_DESCONTADO", tdpExtended, "1698.56"}};
    // The query is asked for one account and answers one row per instalment, so account 2 gives
    // three rows, starting with instalment 1.
    QTest::newRow("carnê das parcelas de um pedido")
        << "TBD_Financeiro.SQLDadosCarne" << QList<ValorTipado>{inteiro("CONTA", 2)} << 3
        << Esperado{{"DOCUMENTO", tdpString, "1"},
                    {"TIPO_DOCUMENTO", tdpString, "Pedido de venda"},
                    {"ENDERECO", tdpString, "Rua Barão de Jaguara, 10 - Centro - Campinas/SP"},
                    {"TNOMEFANTASIA", tdpString, "Orvik Demonstração"},
                    {"NPARCELA", tdpInteger, "1"}};
    QTest::newRow("comissão por captação")
        << "TBD_FechamentoComissao.SQLRelatorioComissaoCaptacoaFrota"
        << QList<ValorTipado>{empresa, data("DATA_INI", 1), data("DATA_FIM", 31)} << 1
        << Esperado{{"TDESCRICAO_FUNCIONARIO", tdpString, "Carlos Eduardo Souza"},
                    {"VALOR_BASE", tdpExtended, "1474.46"},
                    {"PERC_COMISSAO", tdpExtended, "5"},
                    // 73,723 as money: the settings' two decimals.
                    {"VALOR_COMISSAO", tdpExtended, "73.72"}};
    // Both bounds are the same day, so this also checks that the period includes its two ends;
    // with either end left out there would be no row.
    QTest::newRow("comissão fixa do motorista")
        << "TBD_FechamentoComissao.SQLRelatorioComissaoFixaMotorista"
        << QList<ValorTipado>{empresa, data("DATA_INI", 5), data("DATA_FIM", 5)} << 1
        << Esperado{{"TDESCRICAO", tdpString, "Carlos Eduardo Souza"}, {"VALOR_COMISSAO", tdpExtended, "8.99"}};
    QTest::newRow("comissão de um fechamento")
        << "TBD_FechamentoComissao.SQLRelatorioComissaoFrota" << QList<ValorTipado>{inteiro("CHAVE_FECHAMENTO", 1)} << 4
        << Esperado{{"NORIGEM_DOCUMENTO", tdpInteger, "3"},
                    {"NCHAVE_DOCUMENTO", tdpInteger, "101"},
                    {"DDATA_FECHAMENTO", tdpDateTime, "2024-03-31T18:00:00.000"}};
    // The same closing as in the case above. Its four documents come down to three rows, so at
    // least two of them share a day and have to be added together.
    QTest::newRow("comissão de um fechamento, somada por dia")
        << "TBD_FechamentoComissao.SQLRelatorioComissaoSimplificadoFrota"
        << QList<ValorTipado>{inteiro("CHAVE_FECHAMENTO", 1)} << 3
        << Esperado{{"DDATA_COMISSAO", tdpDate, "2024-03-04"}, {"NVALOR_BASE", tdpExtended, "190"}};
    // Of the three states only the open one is ticked. The empty NJUROS means a null: a stored
    // zero would be turned into the text 0 and fail the comparison.
    QTest::newRow("despesas de um veículo")
        << "TBD_Frota.SQLDespesasFrota"
        << QList<ValorTipado>{inteiro("DOC", 1), data("DATA_INI", 1), data("DATA_FIM", 31), logico("QUITADAS", false),
                              logico("VENCIDAS", false), logico("ABERTAS", true)}
        << 1 << Esperado{{"TDESCRICAO", tdpString, "Pneus dianteiros – Gol"}, {"NJUROS", tdpExtended, ""}};
    // The period is the single day 4 March. Its two rows agree with the QTD_VIAGENS of 2 that the
    // average by period expects for the same day.
    QTest::newRow("viagens de um motorista")
        << "TBD_LancamentosFrota.SQLFrotaRegistroViagens"
        << QList<ValorTipado>{inteiro("MOTORISTA", 0), data("DATA_INI", 4), data("DATA_FIM", 4)} << 2
        << Esperado{{"LANCADO_FINANCEIRO", tdpString, "Sim"},
                    {"CAPTADOR", tdpString, "Carlos Eduardo Souza"},
                    {"NVALOR_PEDAGIO", tdpExtended, "12.5"}};
    QTest::newRow("impressão de um lançamento da frota")
        << "TBD_Frota.SQLImpressaoLancamentoFrota" << QList<ValorTipado>{inteiro("LANCAMENTO_FROTA", 2)} << 1
        << Esperado{{"VEICULO", tdpString, "Spin LTZ - DEF-4G56"},
                    {"CAPTADOR", tdpString, "Captação externa"},
                    {"POSSUI_COMPROVANTE", tdpString, "Sim"},
                    {"TDESCRICAO_CLIENTE", tdpString, "Ana Beatriz Lima"}};
    // One row per day, with the first being 4 March. The average per driver equals the day's total
    // of 470.5, whereas dividing by the two trips or the two cars would give 235.25, so this value
    // tells the divisors apart.
    QTest::newRow("média da frota por período")
        << "TBD_LancamentosFrota.SQLFrotaMediaPorPeriodo" << QList<ValorTipado>{data("DATA_INI", 1), data("DATA_FIM", 31)}
        << 3
        << Esperado{{"DATA", tdpDate, "2024-03-04"},
                    {"QTD_VIAGENS", tdpInteger, "2"},
                    {"QTD_CARROS", tdpInteger, "2"},
                    {"VALOR", tdpExtended, "470.5"},
                    {"MEDIA_MOTORISTA", tdpExtended, "470.5"}};
    // Starting on the 5th leaves out 4 March, the first of the three days in the case above, so
    // two rows remain and the first is 5 March.
    QTest::newRow("média da frota por dia")
        << "TBD_LancamentosFrota.SQLFrotaMediaPorDia" << QList<ValorTipado>{data("DATA_INI", 5), data("DATA_FIM", 31)}
        << 2 << Esperado{{"DATA", tdpDate, "2024-03-05"}, {"MEDIA_CARROS", tdpExtended, "89.9"}};
    // The situations travel as one text of numbers separated by commas. "0,2" gives three vehicles
    // and "2" alone gives one, so two of the three are in situation 0.
    QTest::newRow("relação de carros normais e em manutenção")
        << "TBD_Frota.SQLRelacaoCarros" << QList<ValorTipado>{texto("SITUACAO", QStringLiteral("0,2"))} << 3
        << Esperado{{"TDESCRICAO", tdpString, "Corolla Altis"}, {"NKM_ULTIMA_REVISAO", tdpExtended, ""}};
    QTest::newRow("relação de carros em manutenção")
        << "TBD_Frota.SQLRelacaoCarros" << QList<ValorTipado>{texto("SITUACAO", QStringLiteral("2"))} << 1
        << Esperado{{"NKM_ULTIMA_REVISAO", tdpExtended, "90000"}, {"NKM_PROXIMA_REVISAO", tdpExtended, "100000"}};
    // The open booking that comes first has no driver, and MOTORISTA must then arrive as an empty
    // text while the row itself is kept.
    QTest::newRow("agendamentos abertos e cancelados")
        << "TBD_AgendamentoPassagerio.SQLRelatorioAgendamentoPeriodo"
        << QList<ValorTipado>{empresa, data("DATA_INI", 1), data("DATA_FIM", 31), texto("STATUS", QStringLiteral("0,2"))}
        << 2
        << Esperado{{"STATUS", tdpString, "Aberto"},
                    {"ENDERECO_BUSCAR", tdpString, "Avenida Norte-Sul - Campinas"},
                    {"MOTORISTA", tdpString, ""},
                    {"MARCADOR_MANUAL", tdpString, "Sim"}};
    QTest::newRow("impressão de um agendamento")
        << "TBD_AgendamentoPassagerio.SQLImpressaoAgendamento" << QList<ValorTipado>{inteiro("AGENDAMENTO", 1)} << 1
        << Esperado{{"ENDERECO_BUSCAR", tdpString, "Rua Barão de Jaguara, 10 - Campinas"},
                    {"VEICULO", tdpString, "Gol 1.0 - ABC-1D23"},
                    {"PAGO", tdpString, "Sim"},
                    {"TAXIMETRO", tdpString, "Não"},
                    {"NVALOR", tdpExtended, "150"}};
    // The parentheses matter: they append INFO_ADICIONAL to the parameter list. Without them
    // texto() would be streamed into the test row as a separate column and shift the ones after
    // it.
    QTest::newRow("contas dos agendamentos")
        << "TBD_AgendamentoPassagerio.SQLRelatorioFinanceiroAgendamento"
        << (filtroContas("DATA_LANCAMENTO") << texto("INFO_ADICIONAL", QString())) << 1
        << Esperado{{"TORIGEM", tdpString, "Rua Barão de Jaguara, 10 - Campinas"},
                    {"TDESTINO", tdpString, "Aeroporto de Viracopos - Campinas"}};
    QTest::newRow("períodos sem carro, um depois da meia-noite")
        << "TBD_PeriodoSemCarro.SQLRelatorioPeriodoSemCarro"
        << QList<ValorTipado>{empresa, data("DATA_INICIAL", 4), data("DATA_FINAL", 4)} << 2
        << Esperado{{"HORA_INICIO", tdpString, "08:00"}, {"MINUTOS_SEM_CARRO", tdpInteger, "45"}};
    QTest::newRow("viagens perdidas")
        << "TBD_ViagensPlanilhaViagem.SQLRelatorioViagensPerdidas"
        << QList<ValorTipado>{empresa, data("DATA_INICIAL", 1), data("DATA_FINAL", 31)} << 3
        << Esperado{{"HORA", tdpString, "09:00"}, {"QTD_PERDAS_DIA", tdpInteger, "2"}};
    // The pieces of the date and the time arrive as ready text: the day keeps its leading zero,
    // the month is written out in Portuguese and the hour reads 07:30. A numeric day would fail on
    // the type and on the missing zero.
    QTest::newRow("carta de advertência")
        << "TBD_AdvertenciasFuncionarios.SQLRelatorioAdvertencia" << QList<ValorTipado>{inteiro("ADVERTENCIA", 1)} << 1
        << Esperado{{"NOME_FUNCIONARIO", tdpString, "Carlos Eduardo Souza"},
                    {"MOTIVO", tdpString, "Atrasos reiterados (Art. 482, alínea \"e\", da CLT)"},
                    {"NHORA_INFRACAO", tdpString, "07:30"},
                    {"DIA", tdpString, "07"},
                    {"MES", tdpString, "março"},
                    {"CIDADE", tdpString, "Campinas"},
                    {"ENDERECO_EMPRESA", tdpString, "Rua das Flores, 120 - Centro - Campinas/SP"},
                    {"ENDERECO_FUNCIONARIO", tdpString, "Rua Conceição, 10 - Centro - Campinas/SP"}};
    // The length of the suspension is expected in words, "dois" for two days, and the return date
    // as a true date, so the two columns are checked with different types.
    QTest::newRow("carta de suspensão")
        << "TBD_AdvertenciasFuncionarios.SQLRelatorioSuspensao" << QList<ValorTipado>{inteiro("ADVERTENCIA", 2)} << 1
        << Esperado{{"DATA_RETORNO", tdpDate, "2024-03-25"},
                    {"QTD_ADVERTENCIAS", tdpInteger, "1"},
                    {"EXTENSO_DIAS_SUSPENSAO", tdpString, "dois"},
                    {"NHORA_INFRACAO", tdpString, "08:05"}};
    QTest::newRow("etiquetas de um subestoque")
        << "TBD_Produtos.SQLEtiquetaProdutos" << QList<ValorTipado>{inteiro("SUBESTOQUE", 1), inteiro("TABELA_PRECO", 1)}
        << 6
        << Esperado{{"TDESCRICAO_ETIQUETA", tdpString, "Borracha branca"},
                    {"TCODIGO_BARRAS", tdpString, "7891000000052"},
                    {"VALOR_TOTAL", tdpExtended, "1.35"}};
    QTest::newRow("estoque por fornecedor")
        << "TBD_ProdutosSubestoques.SQLRelatorioEstoqueProdutos" << QList<ValorTipado>{inteiro("TABELA_PRECO", 1)} << 6
        << Esperado{{"FORNECEDOR", tdpString, "Distribuidora Paulista de Papéis Ltda"},
                    {"TDESCRICAO", tdpString, "Caderno universitário 200 folhas – capa dura"},
                    {"QTD", tdpExtended, "35"},
                    {"TUNIDADE", tdpString, "UN"}};
    QTest::newRow("tabela de preços")
        << "TBD_TabelaPrecoProduto.SQLRelatorioTabelaPrecoProduto" << QList<ValorTipado>{inteiro("TABELA_PRECO", 1)}
        << 6
        << Esperado{{"DESCRICAO_PRODUTO", tdpString, "Borracha branca macia"},
                    {"PERC_LUCRO_REAL", tdpExtended, "200"},
                    {"TUNIDADE_MEDIDA", tdpString, "UN"},
                    {"TDESCRICAO", tdpString, "Tabela Varejo"}};
    // An empty answer needs an empty Esperado, because respostas() takes the first row as soon as
    // there is a column to check.
    QTest::newRow("tabela de preços sem produtos")
        << "TBD_TabelaPrecoProduto.SQLRelatorioTabelaPrecoProduto" << QList<ValorTipado>{inteiro("TABELA_PRECO", 2)}
        << 0 << Esperado{};
    QTest::newRow("impressão de um pedido")
        << "TBD_PedidosVenda.SQLDadosImpressao" << QList<ValorTipado>{inteiro("PEDIDO", 1)} << 1
        << Esperado{{"MARCA_VEICULO", tdpString, "Volkswagen"},
                    {"MODELO_VEICULO", tdpString, "Gol"},
                    {"TELEFONE_EMPRESA", tdpString, "(19) 3232-0000"},
                    {"ENDERECO", tdpString, "Rua Barão de Jaguara, 10 - Centro - Campinas/SP"},
                    {"NVALOR_DEVOLUCAO_ABATIDO", tdpExtended, ""}};
    // A document is identified by its origin together with its key, and 12 is the origin used here
    // for a sales order. The key 1 alone would not say which kind of document is meant.
    QTest::newRow("vendedores de um pedido")
        << "TBD_VendedoresDocumento.SQLListaVendedoresDocumento"
        << QList<ValorTipado>{inteiro("ORIGEM_DOCUMENTO", 12), inteiro("DOCUMENTO", 1)} << 1
        << Esperado{{"VENDEDOR", tdpString, "Carlos Eduardo Souza"}};
}

void TesteConsultasRelatorios::respostas()
{
    using Esperado = QList<std::tuple<QString, int, QString>>;
    QFETCH(QString, consulta);
    QFETCH(QList<ValorTipado>, parametros);
    QFETCH(int, linhas);
    QFETCH(Esperado, primeira);

    const ConjuntoDados d = dados(consulta, parametros);
    // A wrong count ends the test here, before first() is called below on a list that might be
    // empty.
    QCOMPARE(d.linhas.size(), linhas);
    for (const auto &[campo, tipo, valor] : primeira) {
        // Columns are looked up by name, so their order in the query and additional columns do not
        // matter. A missing one fails with its name as the message.
        const auto c = std::find_if(d.campos.cbegin(), d.campos.cend(),
                                    [&](const CampoConjuntoDados &x) { return x.nome == campo; });
        QVERIFY2(c != d.campos.cend(), qPrintable(campo));
        QCOMPARE(int(c->tipo), tipo);
        // The values of a row are held by position, so the distance of the field from the start of
        // campos is the index of its value.
        const QVariant v = d.linhas.first().value(int(c - d.campos.cbegin()));
        // Brings each value to the text form used in the table. Twelve significant digits hide the
        // rounding noise of doubles and drop trailing zeros, so 150.0 becomes 150 and 4.8 stays
        // 4.8. Dates are written in ISO form, with milliseconds when there is a time, and a null
        // date gives an empty text. Inside the loop this name hides the texto() helper.
        const QString texto = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 12)
                              : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODateWithMs)
                              : v.typeId() == QMetaType::QDate     ? v.toDate().toString(Qt::ISODate)
                                                                   : v.toString();
        QCOMPARE(texto, valor);
    }
}

// The demo salesperson opens the sales order print and the receivables,
// and none of the fleet, commission or employees reports.
void TesteConsultasRelatorios::direitos_data()
{
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QList<ValorTipado>>("parametros");
    QTest::addColumn<int>("status");

    QTest::newRow("pedido") << "TBD_PedidosVenda.SQLDadosImpressao" << QList<ValorTipado>{inteiro("PEDIDO", 1)} << 200;
    QTest::newRow("carnê") << "TBD_Financeiro.SQLDadosCarne" << QList<ValorTipado>{inteiro("CONTA", 2)} << 200;
    QTest::newRow("etiquetas") << "TBD_Produtos.SQLEtiquetaProdutos"
                               << QList<ValorTipado>{inteiro("SUBESTOQUE", 1), inteiro("TABELA_PRECO", 1)} << 200;
    QTest::newRow("relatório de contas") << "TBD_ContaReceber.SQLRelatorioContas"
                                         << filtroContas("DATA_LANCAMENTO") << 403;
    // The period is left out and the refusal is still expected, so the answer for a user without
    // the right must not depend on the parameters being complete.
    QTest::newRow("comissão por captação") << "TBD_FechamentoComissao.SQLRelatorioComissaoCaptacoaFrota"
                                           << QList<ValorTipado>{inteiro("EMPRESA", 1)} << 403;
    // Two lists are needed because the queries do not name their bounds alike: some read DATA_INI
    // and DATA_FIM, others DATA_INICIAL and DATA_FINAL.
    const QList<ValorTipado> periodo{inteiro("EMPRESA", 1), data("DATA_INI", 1), data("DATA_FIM", 31)};
    const QList<ValorTipado> planilhas{inteiro("EMPRESA", 1), data("DATA_INICIAL", 1), data("DATA_FINAL", 31)};
    QTest::newRow("comissão fixa") << "TBD_FechamentoComissao.SQLRelatorioComissaoFixaMotorista" << periodo << 403;
    QTest::newRow("média por período") << "TBD_LancamentosFrota.SQLFrotaMediaPorPeriodo" << periodo << 403;
    QTest::newRow("média por dia") << "TBD_LancamentosFrota.SQLFrotaMediaPorDia" << periodo << 403;
    QTest::newRow("relação de carros") << "TBD_Frota.SQLRelacaoCarros"
                                       << QList<ValorTipado>{texto("SITUACAO", QStringLiteral("0"))} << 403;
    // periodo is const and shared with the cases above, so the status is appended to a copy of it.
    QTest::newRow("agendamentos por período") << "TBD_AgendamentoPassagerio.SQLRelatorioAgendamentoPeriodo"
                                              << (QList<ValorTipado>(periodo) << texto("STATUS", QStringLiteral("0"))) << 403;
    QTest::newRow("período sem carro") << "TBD_PeriodoSemCarro.SQLRelatorioPeriodoSemCarro" << planilhas << 403;
    QTest::newRow("viagens perdidas") << "TBD_ViagensPlanilhaViagem.SQLRelatorioViagensPerdidas" << planilhas << 403;
    QTest::newRow("agendamento") << "TBD_AgendamentoPassagerio.SQLImpressaoAgendamento"
                                 << QList<ValorTipado>{inteiro("AGENDAMENTO", 1)} << 403;
    QTest::newRow("advertência") << "TBD_AdvertenciasFuncionarios.SQLRelatorioAdvertencia"
                                 << QList<ValorTipado>{inteiro("ADVERTENCIA", 1)} << 403;
}

void TesteConsultasRelatorios::direitos()
{
    QFETCH(QString, consulta);
    QFETCH(QList<ValorTipado>, parametros);
    QFETCH(int, status);
    // Logs in as the demo user and not as the main user that dados() uses; with the main user's
    // rights the refusals could not be tested.
    ClienteHttp c(m_servidor->host(), m_servidor->porta(), m_servidor->usuarioDemo(), m_servidor->senhaDemo());
    QCOMPARE(c.get(alvoGetDados(consulta, parametros)).status, status);
}

void TesteConsultasRelatorios::escolhasContasAgendamentos_data()
{
    QTest::addColumn<QList<ValorTipado>>("parametros");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("linhas");
    // The << operator returns a reference to the temporary list, but the lambda's deduced return
    // type drops the reference, so the caller gets a copy and not a dangling one.
    const auto filtro = [](int grupo, int ordem, const QString &info) {
        return filtroContas("DATA_LANCAMENTO", grupo, ordem) << texto("INFO_ADICIONAL", info);
    };
    // Grouping 4 and order 8 are accepted, while 5 and 9 just below are refused. The pair
    // therefore checks the upper end of both ranges, and -1 checks the lower end of the order.
    QTest::newRow("grupo e conta, por competência") << filtro(4, 8, {}) << 200 << 1;
    QTest::newRow("agrupar 5") << filtro(5, 0, {}) << 400 << 0;
    QTest::newRow("ordenar 9") << filtro(0, 9, {}) << 400 << 0;
    QTest::newRow("ordenar -1") << filtro(0, -1, {}) << 400 << 0;
    // The text would match every row if it were pasted into the statement between quotes. Bound as
    // a value it is merely a text that no account holds, so the request succeeds with 0 rows,
    // where an empty text gives 1.
    QTest::newRow("informação adicional com aspas") << filtro(0, 0, QStringLiteral("x' OR '1'='1")) << 200 << 0;
}

// The grouping and order of the scheduling accounts are item indexes mapped
// to known columns: one that no item gives is refused, and the additional
// information is a bound text, whatever it holds.
void TesteConsultasRelatorios::escolhasContasAgendamentos()
{
    QFETCH(QList<ValorTipado>, parametros);
    QFETCH(int, status);
    QFETCH(int, linhas);
    ClienteHttp c(m_servidor->host(), m_servidor->porta(), m_servidor->usuario(), m_servidor->senha());
    const auto r = c.get(alvoGetDados(QStringLiteral("TBD_AgendamentoPassagerio.SQLRelatorioFinanceiroAgendamento"),
                                      parametros));
    QVERIFY2(r.status == status, r.corpo.constData());
    // The row count is compared for accepted requests only; the 0 in the refused cases just fills
    // the column, as Qt Test needs a value for each one.
    if (status == 200)
        QCOMPARE(ConjuntoDados::ler(r.corpo, nullptr).value_or(ConjuntoDados{}).linhas.size(), linhas);
}

void TesteConsultasRelatorios::listasDeSituacoes_data()
{
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QList<ValorTipado>>("parametros");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("linhas");
    const QString carros = QStringLiteral("TBD_Frota.SQLRelacaoCarros");
    const QString agendamentos = QStringLiteral("TBD_AgendamentoPassagerio.SQLRelatorioAgendamentoPeriodo");
    // The names SITUACAO and STATUS differ between the two queries, and the bookings need a
    // company and a period as well, hence one helper for each.
    const auto situacao = [](const char *lista) { return QList<ValorTipado>{texto("SITUACAO", QString::fromUtf8(lista))}; };
    const auto status = [](const char *lista) {
        return QList<ValorTipado>{inteiro("EMPRESA", 1), data("DATA_INI", 1), data("DATA_FIM", 31),
                                  texto("STATUS", QString::fromUtf8(lista))};
    };
    // Situation 0 alone accounts for the two rows, as "0,2" gives three and "2" gives one. No demo
    // vehicle is in situation 3, and asking for it is no error.
    QTest::newRow("normal e sinistro") << carros << situacao("0,3") << 200 << 2;
    // Blanks around the numbers are tolerated: this must give the same three vehicles as "0,2"
    // without them.
    QTest::newRow("com espaços") << carros << situacao(" 0 , 2 ") << 200 << 3;
    QTest::newRow("ponto e vírgula") << carros << situacao("0;2") << 400 << 0;
    // A minus sign is refused outright, although -1 is a number; the list takes ordinals, which
    // start at 0.
    QTest::newRow("negativo") << carros << situacao("-1") << 400 << 0;
    QTest::newRow("texto") << carros << situacao("0 OR 1 = 1") << 400 << 0;
    QTest::newRow("cancelados") << agendamentos << status("2") << 200 << 1;
    QTest::newRow("lançados e cancelados") << agendamentos << status("1,2") << 200 << 2;
    // A well-formed number that matches nothing is not refused. 9 adds no row, so the single open
    // booking remains, while "1,2" above gives one row for each of its two situations.
    QTest::newRow("situação que não existe") << agendamentos << status("0,9") << 200 << 1;
    QTest::newRow("aspas") << agendamentos << status("1') OR ('1'='1") << 400 << 0;
}

// The situations of the vehicle list and of the schedulings report arrive
// as a text of ordinals; each is read as a number and bound on its own, and
// anything else is refused.
void TesteConsultasRelatorios::listasDeSituacoes()
{
    QFETCH(QString, consulta);
    QFETCH(QList<ValorTipado>, parametros);
    QFETCH(int, status);
    QFETCH(int, linhas);
    ClienteHttp c(m_servidor->host(), m_servidor->porta(), m_servidor->usuario(), m_servidor->senha());
    const auto r = c.get(alvoGetDados(consulta, parametros));
    QVERIFY2(r.status == status, r.corpo.constData());
    if (status == 200)
        QCOMPARE(ConjuntoDados::ler(r.corpo, nullptr).value_or(ConjuntoDados{}).linhas.size(), linhas);
}

// The accounts report finds a person's accounts, or a period's, through
// branches of its own: by every combination the form gives (one person or
// all, a state or all, one kind of date or two ticked), it answers the
// accounts the plain filter keeps, each once. The period spans the demo's
// years, so the filter is which dates are filled.
void TesteConsultasRelatorios::relatorioContasFiltros_data()
{
    QTest::addColumn<bool>("pessoa");
    // As the form numbers them: 0 takes all accounts, 1 the settled ones and 2 the open ones.
    QTest::addColumn<int>("considerar");
    QTest::addColumn<QStringList>("datas");
    const QStringList vencimento{QStringLiteral("DATA_VENCIMENTO")};
    QTest::newRow("uma pessoa, todas, por vencimento") << true << 0 << vencimento;
    QTest::newRow("uma pessoa, em aberto, por vencimento") << true << 2 << vencimento;
    QTest::newRow("uma pessoa, quitadas, por quitação") << true << 1 << QStringList{QStringLiteral("DATA_QUITACAO")};
    // Two kinds of date are ticked at once, and an account qualifies by either of them. One that
    // has both dates could be found twice, which the comparison of keys would show.
    QTest::newRow("uma pessoa, por lançamento e competência")
        << true << 0 << QStringList{QStringLiteral("DATA_LANCAMENTO"), QStringLiteral("DATA_COMPETENCIA")};
    QTest::newRow("todas as pessoas, em aberto, por vencimento") << false << 2 << vencimento;
    QTest::newRow("todas as pessoas, por lançamento e vencimento")
        << false << 0 << QStringList{QStringLiteral("DATA_LANCAMENTO"), QStringLiteral("DATA_VENCIMENTO")};
}

void TesteConsultasRelatorios::relatorioContasFiltros()
{
    // Asks the database for the keys that a simple condition keeps, asks the server for the same
    // filter, and requires both lists to be equal. The condition built here is the reference, so
    // it has to stay simple and independent of how the report searches.
    QFETCH(bool, pessoa);
    QFETCH(int, considerar);
    QFETCH(QStringList, datas);
    BancoDireto banco(m_banco, QStringLiteral("contas"));
    // The person with the most accounts.
    const qint64 entidade =
        pessoa ? banco.valor(QStringLiteral("SELECT NCHENTIDADE FROM TCONTASRECEBER WHERE NCHENTIDADE IS NOT NULL "
                                            "GROUP BY NCHENTIDADE ORDER BY COUNT(*) DESC, NCHENTIDADE LIMIT 1"))
                     .toLongLong()
               : 0;
    // Pairs each tick of the form with the column it filters. The names do not always match:
    // DATA_LANCAMENTO is the registration date, DTCADASTRO.
    const QList<std::pair<const char *, const char *>> colunas{{"DATA_LANCAMENTO", "DTCADASTRO"},
                                                                {"DATA_COMPETENCIA", "DTCOMPETENCIA"},
                                                                {"DATA_VENCIMENTO", "DTVENCIMENTO"},
                                                                {"DATA_QUITACAO", "DTQUITACAO"}};
    QList<ValorTipado> parametros{{QStringLiteral("DATA_DE"), tdpDate, 0, QDate(2000, 1, 1)},
                                  {QStringLiteral("DATA_ATE"), tdpDate, 0, QDate(2099, 12, 31)},
                                  inteiro("CONSIDERAR_CONTAS", considerar), inteiro("ENTIDADE", entidade),
                                  inteiro("AGRUPAR", 0), inteiro("ORDENAR", 0)};
    QStringList preenchidas;
    for (const auto &[marca, coluna] : colunas) {
        const bool marcada = datas.contains(QLatin1String(marca));
        // All four ticks are sent here, the unused ones as false, unlike filtroContas(), which
        // sends just the one in use. Both forms of the request are thus exercised.
        parametros.append(logico(marca, marcada));
        // Within this wide period a ticked date keeps an account whenever the column is filled.
        // Entry and competence together give (DTCADASTRO IS NOT NULL OR DTCOMPETENCIA IS NOT
        // NULL); the parentheses keep the OR apart from the AND conditions added below.
        if (marcada)
            preenchidas.append(QLatin1String(coluna) + QStringLiteral(" IS NOT NULL"));
    }
    QString filtro = QStringLiteral("SELECT CHAVE FROM TCONTASRECEBER WHERE (%1)").arg(preenchidas.join(QStringLiteral(" OR ")));
    // The numbers are crossed between form and table: choice 1, settled, is NSTATUS 2, and choice
    // 2, open, is NSTATUS 1. Choice 0 adds no condition.
    if (considerar != 0)
        filtro += QStringLiteral(" AND NSTATUS = %1").arg(considerar == 1 ? 2 : 1);
    if (entidade != 0)
        filtro += QStringLiteral(" AND NCHENTIDADE = %1").arg(entidade);
    QList<qint64> esperadas;
    QSqlQuery q = banco.executar(filtro + QStringLiteral(" ORDER BY CHAVE"));
    while (q.next())
        esperadas.append(q.value(0).toLongLong());
    // With no expected account, an empty answer would pass without having tested anything, so each
    // case must find at least one row in the demo data.
    QVERIFY2(!esperadas.isEmpty(), "os dados de demonstração não têm contas deste filtro");

    const ConjuntoDados d = dados(QStringLiteral("TBD_ContaReceber.SQLRelatorioContas"), parametros);
    QList<qint64> respondidas;
    for (int i = 0; i < d.linhas.size(); ++i)
        respondidas.append(valorCampo(d, i, QStringLiteral("CHAVE")).toLongLong());
    // The report has an order of its own, so its keys are sorted to match the ORDER BY CHAVE
    // above. Duplicates are kept on purpose: an account answered twice makes the lists differ.
    std::sort(respondidas.begin(), respondidas.end());
    QCOMPARE(respondidas, esperadas);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // Braces around QString() make this an object; with parentheses in their place the line
        // would declare a function. The end of the block destroys the object, which stops the
        // SQLite server before the second pass starts.
        TesteConsultasRelatorios sqlite{QString()};
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // The second pass is run even without a URL, so that the output shows it as skipped. The exit
    // code is the sum of the failures of both passes, and 0 means that neither had one.
    TesteConsultasRelatorios postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_consultasrelatorios.moc"
