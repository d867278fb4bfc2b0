/*
 * Runs report templates against known rows so that what they print can be compared with fixed
 * texts. Each Caso in casos() names a template, its data sources and its texts, and executarCaso
 * turns one into a prepared report: it opens or builds the sources in order, attaches them to the
 * report or to the module's slots, and loads the template. The datasets and the report of a run
 * live in a Preparacao, while the module is shared between runs, so its slots and datasets are
 * reset before use. textosMaisLongos gives wider titles and filters for the same template names.
 */
#pragma once

// The cases of the template tests and of the page pictures in docs/: every
// template with the demo's data its caller opens (or the rows it builds),
// its title, filter and parameters, and texts it must print.

#include "apoiodmrelatorios.h"

#include "funcoesdados.h"
#include "tclientdataset.h"
#include "unttipos.h"
#include "unttiposfuncionario.h"

#include <optional>
#include <vector>

namespace CasosModelos {

using namespace ApoioDmRelatorios;


// A dataset a template reads: the demo's query a caller opens, one of the
// data module's own datasets, or rows a caller builds itself.
struct Fonte
{
    // Chooses where the rows go: frxDBRelatorio and frxDBRelatorioAux land in the module's slots,
    // another name is defined on the report itself. It is not read for a source that uses
    // doModulo.
    QString alias;
    // Read only when both doModulo and construir are null, so a built source leaves it empty.
    QString consulta;
    QList<TParam> parametros;
    // Looked at first. It is a pointer to member and not to a dataset, because the list of cases
    // is built without knowing the module a case will run on; executarCaso joins the two.
    TOrvikClientDataSet TDMRelatorios::*doModulo = nullptr;
    // A function and not a dataset, so each run builds fresh rows and the Preparacao of that run
    // owns them.
    std::unique_ptr<TClientDataSet> (*construir)() = nullptr;
};

// One row of the table in casos(), filled by position, so a field added in the middle shifts the
// meaning of the values after it. executarCaso reads everything but esperados, which is left for
// whoever checks the printed result.
struct Caso
{
    // Kept with the callers' ".fr3" ending. It is also the key of textosMaisLongos and the name
    // capturamodelos compares with its arguments, so the spelling must match exactly.
    QString modelo;
    // Attached in this order. A doModulo source changes the report object for the sources after
    // it, so it has to come first when a case mixes kinds.
    QList<Fonte> fontes;
    QString titulo;
    // May hold %s and %d places, filled in order from valores: "Cód. viagem: %d" with 1 prints as
    // "Cód. viagem: 1".
    QString filtro;
    QVariantList valores;
    // Null: the caller passes no parameter list.
    std::optional<QList<TParam>> parametros;
    QStringList esperados;
};

inline TParam empresa()
{
    return AddParamInt(QStringLiteral("EMPRESA"), 1);
}

inline QList<TParam> marcoInteiro(const char *inicio = "DATA_INI", const char *fim = "DATA_FIM")
{
    // The queries do not agree on the names of the two ends, so a case passes its own where the
    // defaults do not fit: DATA_INICIAL and DATA_FINAL for the lost trips, DATA_INICIO and
    // DATA_FIM for the cheques.
    return {AddParamDt(QLatin1String(inicio), marco(1)), AddParamDt(QLatin1String(fim), marco(31))};
}

inline QList<TParam> filtroContas()
{
    // Matches what Filtro::Parametros sends for the entry date, all accounts (0), no grouping (0),
    // order by account number (0) and no person (0). EXIBIR_CAPTADOR comes on top of these, while
    // SOMENTE_VENCIDAS and the other three date flags are not sent. The result is a new list, so
    // the scheduling case can append INFO_ADICIONAL without touching the accounts case.
    return marcoInteiro("DATA_DE", "DATA_ATE")
           + QList<TParam>{AddParamBln(QStringLiteral("DATA_LANCAMENTO"), true),
                           AddParamInt(QStringLiteral("CONSIDERAR_CONTAS"), 0), AddParamInt(QStringLiteral("AGRUPAR"), 0),
                           AddParamInt(QStringLiteral("ORDENAR"), 0), AddParamBln(QStringLiteral("EXIBIR_CAPTADOR"), true),
                           AddParamInt(QStringLiteral("ENTIDADE"), 0)};
}

// The days of a time sheet and its header, as the time-sheet form builds
// them from the server's computation.
inline std::unique_ptr<TClientDataSet> diasFolhaPonto()
{
    // Every column is text, the hours included, and the rows below follow the order of these
    // fields. The first day adds up as 08:00 normal plus 00:06 extra, 08:06 in total; the second
    // is a whole day of absence, with 08:00 under THORAS_FALTAS alone. cabecalhoFolhaPonto holds
    // the sums of these two days, so a change here has to be carried over there.
    const auto texto = [](const char *nome, int tamanho) { return TFieldDef{QLatin1String(nome), ftString, tamanho, false}; };
    return ApoioRelatorios::conjunto(
        {texto("TDIASEMANA", 30), texto("TMARCACOES", 200), texto("THORAS_NORMAIS", 10), texto("THORAS_FALTAS", 10),
         texto("THORAS_EXTRAS", 10), texto("THORAS_NOTURNAS", 10), texto("THORAS_TOTAL", 10),
         texto("THORAS_EXTRAS_INTERVALO", 10)},
        {{"04/03/2024 segunda-feira", "07:58 (O) 12:01 (O) 13:02 (O) 18:05 (I)", "08:00", "00:00", "00:06", "00:00",
          "08:06", "00:00"},
         {"05/03/2024 terça-feira", "Falta justificada", "00:00", "08:00", "00:00", "00:00", "00:00", "00:00"}});
}

// Two months of days: a time sheet that runs over more than one page.
inline std::unique_ptr<TClientDataSet> diasFolhaPontoLonga()
{
    auto dias = diasFolhaPonto();
    const QDate inicio(2024, 3, 1);
    // Adds 62 rows to the two demo days, 64 in all. Day 0 is 01/03/2024 and day 61 is 01/05/2024,
    // just past the end of April. Columns not set here, such as THORAS_TOTAL, stay null in these
    // rows.
    for (int i = 0; i < 62; ++i) {
        dias->Append();
        dias->FieldByName(QStringLiteral("TDIASEMANA"))->SetValue(inicio.addDays(i).toString(QStringLiteral("dd/MM/yyyy")));
        dias->FieldByName(QStringLiteral("TMARCACOES"))->SetValue(QStringLiteral("08:00 (O) 12:00 (O) 13:00 (O) 17:00 (O)"));
        dias->FieldByName(QStringLiteral("THORAS_NORMAIS"))->SetValue(QStringLiteral("08:00"));
        dias->Post();
    }
    // Folds the 62 inserts into the base data, so the dataset has no pending changes, like one
    // just loaded.
    dias->MergeChangeLog();
    dias->First();
    return dias;
}

inline std::unique_ptr<TClientDataSet> cabecalhoFolhaPonto()
{
    // The employee's code and the admission date keep their own types, so the date is formatted
    // while printing ("Admissão: 01/02/2021"). The totals sum the two days of diasFolhaPonto:
    // 08:00 normal, 08:00 absent, 00:06 extra and 08:06 in all. The hour bank is extra minus
    // absent, 00:06 - 08:00 = -07:54. They are fixed texts and do not follow the rows, so they
    // match only the short sheet.
    const auto texto = [](const char *nome) { return TFieldDef{QLatin1String(nome), ftString, 255, false}; };
    return ApoioRelatorios::conjunto(
        {texto("EMPRESA"), texto("CNPJ"), texto("IE"), {QStringLiteral("COD_FUNCIONARIO"), ftInteger, 0, false},
         texto("FUNCIONARIO"), texto("CARGO_FUNCIONARIO"), {QStringLiteral("DATA_ADMISSAO"), ftDate, 0, false},
         texto("PIS"), texto("HORAS_NORMAIS"), texto("HORAS_FALTANTES"), texto("HORAS_EXTRAS"), texto("HORAS_NOTURNAS"),
         texto("TOTAL_HORAS"), texto("HORAS_EXTRAS_INTERVALO"), texto("HORAS_BANCO")},
        {{"Orvik Demonstração Comércio Ltda", "12.345.678/0001-95", "244.555.666.777", 3, "Carlos Eduardo Souza",
          "Motorista", QDate(2021, 2, 1), "123.45678.90-1", "08:00", "08:00", "00:06", "00:00", "08:06", "00:00",
          "-07:54"}});
}

// The worked hours the employees' server method answers per employee.
inline std::unique_ptr<TClientDataSet> horasTrabalhadas()
{
    // Hours are text, as totals such as 176:00 go past what a time of day can hold. The row is
    // consistent: 176:00 normal + 12:30 extra + 04:00 at night = 192:30, and the hour bank is
    // 12:30 extra - 08:00 absent = 04:30. The 01:10 of HORAS_EXTRAS_INTERVALO is not part of the
    // total.
    const auto texto = [](const char *nome) { return TFieldDef{QLatin1String(nome), ftString, 10, false}; };
    return ApoioRelatorios::conjunto(
        {{QStringLiteral("COD_FUNCIONARIO"), ftInteger, 0, false}, {QStringLiteral("FUNCIONARIO"), ftString, 100, false},
         texto("HORAS_NORMAIS"), texto("HORAS_FALTANTES"), texto("HORAS_EXTRAS"), texto("HORAS_NOTURNAS"),
         texto("TOTAL_HORAS"), texto("HORAS_EXTRAS_INTERVALO"), texto("HORAS_BANCO")},
        {{3, "Carlos Eduardo Souza", "176:00", "08:00", "12:30", "04:00", "192:30", "01:10", "04:30"}});
}

// The rows of the order screen's grids.
inline std::unique_ptr<TClientDataSet> itensPedido()
{
    // Each total is unit price times quantity less the discount: 3.00 x 100 - 0 = 300 and 30.10 x
    // 10 - 1 = 300. With the 400 of servicosPedido they agree with the R$ 1.000,00 the order case
    // expects, so changing a price here means checking that case too. The expected line starts
    // with a row number, "1 CAN-001", which is no field of these rows.
    return ApoioRelatorios::conjunto(
        {{QStringLiteral("TCODIGO_PRODUTO"), ftString, 30, false}, {QStringLiteral("TDESCRICAO"), ftString, 120, false},
         {QStringLiteral("NVALOR_UNITARIO"), ftFloat, 0, false}, {QStringLiteral("NQUANTIDADE"), ftFloat, 0, false},
         {QStringLiteral("TUNIDADE_MEDIDA"), ftString, 6, false}, {QStringLiteral("NVALOR_DESCONTO"), ftFloat, 0, false},
         {QStringLiteral("NVALOR_TOTAL"), ftFloat, 0, false}},
        {{"CAN-001", "Caneta esferográfica azul", 3.0, 100.0, "UN", 0.0, 300.0},
         {"PAP-A4", "Papel sulfite A4 75 g/m² – resma", 30.1, 10.0, "CX", 1.0, 300.0}});
}

inline std::unique_ptr<TClientDataSet> servicosPedido()
{
    // Has no unit and no discount column, but names who did the work in EXECUTOR. The one row, 400
    // x 1 = 400, is also the expected "Total dos serviços".
    return ApoioRelatorios::conjunto(
        {{QStringLiteral("TCODIGO_SERVICO"), ftString, 30, false}, {QStringLiteral("TDESCRICAO"), ftString, 120, false},
         {QStringLiteral("EXECUTOR"), ftString, 100, false}, {QStringLiteral("NVALOR_UNITARIO"), ftFloat, 0, false},
         {QStringLiteral("NQUANTIDADE"), ftFloat, 0, false}, {QStringLiteral("NVALOR_TOTAL"), ftFloat, 0, false}},
        {{"SRV-10", "Alinhamento e balanceamento", "Oficina do Zé", 400.0, 1.0, 400.0}});
}

inline std::unique_ptr<TClientDataSet> vazio(const QList<TFieldDef> &campos)
{
    // The field list is kept although there are no rows, so the dataset still knows its columns.
    return ApoioRelatorios::conjunto(campos, {});
}

inline std::unique_ptr<TClientDataSet> semItens()
{
    // The same seven fields as itensPedido, repeated by hand; a column added there is needed here
    // as well. The signature is the one fontesPedido takes, and TEM_ITEM false in parametrosPedido
    // is its counterpart.
    return vazio({{QStringLiteral("TCODIGO_PRODUTO"), ftString, 30, false}, {QStringLiteral("TDESCRICAO"), ftString, 120, false},
                  {QStringLiteral("NVALOR_UNITARIO"), ftFloat, 0, false}, {QStringLiteral("NQUANTIDADE"), ftFloat, 0, false},
                  {QStringLiteral("TUNIDADE_MEDIDA"), ftString, 6, false}, {QStringLiteral("NVALOR_DESCONTO"), ftFloat, 0, false},
                  {QStringLiteral("NVALOR_TOTAL"), ftFloat, 0, false}});
}

inline std::unique_ptr<TClientDataSet> semServicos()
{
    // The same six fields as servicosPedido, to be kept equal; goes with TEM_SERVICO false.
    return vazio({{QStringLiteral("TCODIGO_SERVICO"), ftString, 30, false}, {QStringLiteral("TDESCRICAO"), ftString, 120, false},
                  {QStringLiteral("EXECUTOR"), ftString, 100, false}, {QStringLiteral("NVALOR_UNITARIO"), ftFloat, 0, false},
                  {QStringLiteral("NQUANTIDADE"), ftFloat, 0, false}, {QStringLiteral("NVALOR_TOTAL"), ftFloat, 0, false}});
}

inline QList<Fonte> fontesPedido(std::unique_ptr<TClientDataSet> (*itens)(), std::unique_ptr<TClientDataSet> (*servicos)())
{
    // The order's header and its sellers come from the server for order 1, the items and services
    // from the functions passed in. Those functions must not be null: executarCaso would take such
    // a source for a query and open one without a name. The flags of parametrosPedido are passed
    // separately and have to describe the same rows.
    return {{QStringLiteral("frxDBPedido"), QStringLiteral("TBD_PedidosVenda.SQLDadosImpressao"),
             {AddParamInt(QStringLiteral("PEDIDO"), 1)}},
            {QStringLiteral("frxDBVendedoresPedido"), QStringLiteral("TBD_VendedoresDocumento.SQLListaVendedoresDocumento"),
             {AddParamInt(QStringLiteral("ORIGEM_DOCUMENTO"), 12), AddParamInt(QStringLiteral("DOCUMENTO"), 1)}},
            {QStringLiteral("frxDBItensPedido"), {}, {}, nullptr, itens},
            {QStringLiteral("frxDBServicosPedido"), {}, {}, nullptr, servicos}};
}

inline QList<TParam> parametrosPedido(bool itens, bool servicos, bool veiculo)
{
    // The "[boleto]" in the payment text checks that brackets in a parameter are printed as they
    // stand and do not open an expression: the order case expects "Cond. Pgto.: A prazo [boleto]".
    // The line breaks make it a text of several lines.
    return {AddParamStr(QStringLiteral("COND_PAGAMENTO"),
                        QStringLiteral("Cond. Pgto.: A prazo [boleto]\r\nParcelas:\r\n1ª Boleto 10/04/2024 R$ 333,33")),
            AddParamBln(QStringLiteral("TEM_ITEM"), itens), AddParamBln(QStringLiteral("TEM_SERVICO"), servicos),
            AddParamBln(QStringLiteral("DADOS_VEICULO"), veiculo)};
}

// The list is built on the first call and then shared: later calls return the same object, so a
// reference to a case stays valid for the rest of the run. Its order is the order in which
// capturamodelos writes its pictures.
inline const QList<Caso> &casos()
{
    // Hides the function marco(int) inside this function: here marco is the pair of formatted ends
    // for the %s places of a filter, while the dates of the queries come from marcoInteiro. It is
    // used only while the list is built.
    const QVariantList marco{"01/03/2024", "31/03/2024"};
    // Entries follow the order of Caso: template, sources, title, filter, values, parameters,
    // expected texts. An empty {} in sixth place means no parameter list at all, not an empty one.
    // The expected amounts depend on the demo's rows, so a change there reaches each case that
    // reads them. Some can be checked by hand: 10,00% of R$ 1.794,96 is 179,496, printed as R$
    // 179,50; R$ 1.794,96 less R$ 96,40 of tolls leaves R$ 1.698,56; R$ 0,45 with 200,00% profit
    // sells at R$ 1,35.
    static const QList<Caso> lista{
        {"rptPadrao.fr3", {}, "Relatório em branco", "(Filtro de teste)", {}, {},
         {"Relatório em branco", "(Filtro de teste)", "Página 1 de 1"}},
        {"rptPadraoPaisagem.fr3", {}, "Relatório em branco", "(Filtro de teste)", {}, {},
         {"Relatório em branco", "(Filtro de teste)", "Página 1 de 1"}},
        {"rptAgendamentoPassageiro.fr3",
         {{"frxDBAgendamentoPassageiro", "TBD_AgendamentoPassagerio.SQLImpressaoAgendamento",
           {AddParamInt(QStringLiteral("AGENDAMENTO"), 1)}}},
         "Agendamento do passageiro", "Data e hora agendada: %s %s", {"04/03/2024 07:30", ""},
         QList<TParam>{AddParamBln(QStringLiteral("MARCADOR_MANUAL"), false)},
         {"Nome: Ana Beatriz Lima", "E-mail: ana.lima@exemplo.com.br", "Origem: Rua Barão de Jaguara, 10 - Campinas",
          "Destino:", "Motorista: Carlos Eduardo Souza", "Carro: Gol 1.0 - ABC-1D23", "Captador:", "Valor: R$ 150,00",
          "Pago: Sim", "Taxímetro: Não", "Com receptivo: Sim", "Observações: Levar cadeirinha infantil.",
          "Assinatura do passageiro"}},
        {"rptRelatorioContas.fr3",
         {{"frxDSRelatorioContas", "TBD_ContaReceber.SQLRelatorioContas", filtroContas()}},
         "Relatório de contas a receber", "(%s - De 01/03/2024 até 31/03/2024, Todas)", {"Data de lançamento"},
         QList<TParam>{AddParamBln(QStringLiteral("TROCAR_DATA_LANC"), true)},
         {"Conta", "Cód.", "Descrição", "Data de lanç.", "parcelas", "parc.", "Valor", "Juros", "Acrésc.", "Desconto",
          "Valor total", "Valor pago", "Data venc.", "Data quit.", "Tipo de cobrança", "Valor total:", "Juros totais:",
          "Descontos totais:", "Acréscimos totais:", "Total geral:", "Total pago:", "Captador: Carlos Eduardo Souza",
          "04/03/2024", "R$ 1.624,80", "Conta movimento BB"}},
        {"rptRelatorioComissaoCaptacaoFrota.fr3",
         {{"frxDBComissaoCaptacaoFrota", {}, marcoInteiro() << empresa(), &TDMRelatorios::cdsComissaoCaptacaoFrota}},
         "Comissão por captação", "De %s até %s", marco, {},
         {"Cód. Funcionário", "Nome do funcionário", "Valor base", "% Comissão", "Valor da comissão",
          "Carlos Eduardo Souza", "R$ 1.474,46", "5,00%", "R$ 73,72"}},
        {"rptFolhaPonto.fr3",
         {{"frxDBRelatorio", {}, {}, nullptr, diasFolhaPonto}, {"frxDBRelatorioAux", {}, {}, nullptr, cabecalhoFolhaPonto}},
         "Relatório Espelho de Ponto Eletrônico", "De %s até %s", marco, {},
         {"Empresa: Orvik Demonstração Comércio Ltda", "CNPJ: 12.345.678/0001-95", "I.E.: 244.555.666.777",
          "Funcionário: 3 - Carlos Eduardo Souza", "Cargo: Motorista", "Admissão: 01/02/2021", "Nº PIS: 123.45678.90-1",
          "Dia", "Jornadas realizadas", "Normais", "Faltas", "Extras", "Noturnas", "Total", "Ext. Int.",
          "07:58 (O) 12:01 (O)", "Falta justificada", "Totais =", "Banco de horas = -07:54", "(O) = Original",
          "( I ) = Inserido manualmente", "(P) = Pré-assinalado", "(D) = Desconsiderado"}},
        {"rptRelacaoCarros.fr3",
         {{"frxDBDadosRelatorios", "TBD_Frota.SQLRelacaoCarros", {AddParamStr(QStringLiteral("SITUACAO"), QStringLiteral("0,2"))}}},
         "Relação de veículos", "Situações selecionadas: Normal,Em Manutenção", {}, {},
         {"Código", "Veículo", "Placa", "Km", "Km última revisão", "Km próxima revisão", "Spin LTZ", "DEF-4G56",
          "98.000", "90.000", "100.000", "Veículos: 3"}},
        {"rptComissaoFixaFrota.fr3",
         {{"frxDBComissaoFixaFrota", {}, marcoInteiro() << empresa(), &TDMRelatorios::cdsComissaoFixaFrota}},
         "Comissão - Percentual fixo sobre viagens do motorista", "De %s até %s", marco, {},
         {"Cód. Funcionário", "Nome do funcionário", "Valor base", "% Comissão", "Valor da comissão",
          "Carlos Eduardo Souza", "R$ 1.794,96", "10,00%", "R$ 179,50"}},
        {"rptRelatorioTotaisHorasTrabalhadas.fr3", {{"frxDBRelatorio", {}, {}, nullptr, horasTrabalhadas}},
         "Relatório de Horas Trabalhadas", "%s - De %s até %s", {"Orvik Demonstração", "01/03/2024", "31/03/2024"}, {},
         {"Código", "Funcionário", "Normais", "Faltas", "Extras", "Noturnas", "Total", "Ext. Int.", "B. Horas",
          "Carlos Eduardo Souza", "176:00", "192:30"}},
        {"rptFrotaMediaPorDia.fr3",
         {{"frxDBFrotaMediaPorDia", "TBD_LancamentosFrota.SQLFrotaMediaPorDia", marcoInteiro()}},
         "Média por dia (Frota)", "(De %s até %s)", marco, {},
         {"Dia", "Qtde. Carros", "Valor", "Média por carro", "04/03/2024", "R$ 470,50", "R$ 235,25",
          "Quantidade de dias: 3", "Valor total: R$ 1.794,96", "Média de carros por dia: 1,33",
          "Média do valor diário por carro: R$ 519,90"}},
        {"rptAgendamentosPeriodo.fr3",
         {{"frxDBRelatorio", "TBD_AgendamentoPassagerio.SQLRelatorioAgendamentoPeriodo",
           marcoInteiro() << empresa() << AddParamStr(QStringLiteral("STATUS"), QStringLiteral("0,1,2"))}},
         "Relatório de agendamentos por período", "%s - De %s até %s",
         {"Orvik Demonstração Comércio Ltda", "01/03/2024", "31/03/2024"}, {},
         {"Data e hora", "Solicitante", "Origem", "Destino", "Motorista", "Veículo", "Situação", "Observações",
          "04/03/2024 07:30", "José da Silva Júnior", "Lançado", "Cancelado", "Informação adicional (Sim)"}},
        {"rptEtiqutasProduto.fr3",
         {{"frxDBEtiquetasProdutos", "TBD_Produtos.SQLEtiquetaProdutos",
           {AddParamInt(QStringLiteral("SUBESTOQUE"), 1), AddParamInt(QStringLiteral("TABELA_PRECO"), 1)}}},
         {}, {}, {}, {}, {"Borracha branca", "Caneta azul", "Lápis nº 2", "Grampeador"}},
        {"rptLancamentoFrota.fr3",
         {{"frxDBRelatorio", "TBD_Frota.SQLImpressaoLancamentoFrota", {AddParamInt(QStringLiteral("LANCAMENTO_FROTA"), 1)}}},
         "Lançamento da viagem", "Cód. viagem: %d", {1}, {},
         {"Cód. viagem: 1", "Cliente: Ana Beatriz Lima", "Data inicial: 04/03/2024 08:00", "Data final: 04/03/2024 09:30",
          "Origem: Centro", "Destino: Aeroporto de Viracopos", "Possui comprovante: Sim", "Valor: R$ 150,00",
          "KM inicial: 45.000", "KM final: 45.080", "Observações: Passageira com duas malas."}},
        {"rptAdvertenciaFuncionario.fr3",
         {{"frxDBRelatorio", "TBD_AdvertenciasFuncionarios.SQLRelatorioAdvertencia",
           {AddParamInt(QStringLiteral("ADVERTENCIA"), 1)}}},
         "Advertência Disciplinar Nº1", {}, {}, {},
         {"Advertência Disciplinar Nº1", "DAS PARTES:", "EMPREGADOR", "EMPREGADO", "Testemunhas:",
          "inscrita no CNPJ sob o nº 12.345.678/0001-95", "advertido(a) quanto à pontualidade",
          "de 04/03/2024 a 06/03/2024, por volta das 07:30", "Campinas, 07 de março de 2024.",
          "com sede em Rua das Flores, 120 - Centro - Campinas/SP"}},
        {"rptSuspensaoFuncionario.fr3",
         {{"frxDBRelatorio", "TBD_AdvertenciasFuncionarios.SQLRelatorioSuspensao",
           {AddParamInt(QStringLiteral("ADVERTENCIA"), 2)}}},
         "Suspensão Disciplinar", {}, {}, {},
         {"DAS PARTES:", "EMPREGADOR", "EMPREGADO", "Testemunhas:", "por 2 (dois) dia(s)", "em 25/03/2024",
          "as 1 advertência(s)", "Reincidência após a advertência de 07/03/2024", "Campinas, 20 de março de 2024.",
          "com sede em Rua das Flores, 120 - Centro - Campinas/SP"}},
        {"rptFrotaMediaPorPeriodo.fr3",
         {{"frxDBRelatorio", "TBD_LancamentosFrota.SQLFrotaMediaPorPeriodo", marcoInteiro()}},
         "Frota - Média por período", "(De %s até %s)", marco, {},
         {"Data", "Qtde. Carros", "Qtde. Corridas", "Média por carro", "Qtde. Motoristas", "Média por Motorista",
          "Quantidade de dias:", "Média de corridas por dia:", "Média de motoristas por dia:",
          "Média do valor diário por motorista:", "Média do valor diário por carro:", "Média diária:", "R$ 1.234,56",
          "R$ 598,32"}},
        {"rptRegistroViagens.fr3",
         {{"frxDBRelatorio", "TBD_LancamentosFrota.SQLFrotaRegistroViagens",
           marcoInteiro() << AddParamInt(QStringLiteral("MOTORISTA"), 0)}},
         "Viagens do Motorista", "Motorista: %s - %s (De %s até %s)", {"", "", "01/03/2024", "31/03/2024"},
         QList<TParam>{AddParamBln(QStringLiteral("NAO_EXIBIR_VALOR"), false)},
         {"Cód. Lanç.", "Motorista", "Captador", "Valor", "Lanç. fin.", "Data inicial", "Data final", "KM inicial",
          "KM final", "Destino: São Paulo – Aeroporto de Congonhas", "Pedágio: R$ 38,90", "Captação externa",
          "R$ 1.234,56", "Total Viagens: R$ 1.854,96", "Total Pedágio: R$ 96,40"}},
        {"rptRelatorioFaixaComissaoMotorista.fr3",
         {{"frxDBRelatorio", "TBD_FaixaComissao.SQLComissoesPorFaixaMotoristas", marcoInteiro() << empresa()}},
         "Relatório de Faixa de Comissão por Motorista", "(De %s até %s)", marco, {},
         {"Código", "Nome do motorista", "Valor Base", "Faixa de comissão", "Valor da comissão",
          "Acima de R$ 500,00: R$ 120,00", "R$ 1.794,96", "R$ 120,00"}},
        {"rptComissao.fr3",
         {{"frxDBRelatorio", "TBD_FechamentoComissao.SQLRelatorioComissaoFrota",
           {AddParamInt(QStringLiteral("CHAVE_FECHAMENTO"), 1)}}},
         "Relatório de Comissão - Data de fechamento: 31/03/2024", "Percentual fixo sobre viagens - Funcionário: %s",
         {"3 Carlos Eduardo Souza"}, QList<TParam>{AddParamBln(QStringLiteral("SIMPLIFICADO"), false)},
         {"Origem", "Documento", "Data da comissão", "Valor base", "Valor da comissão rateado", "Utilização da frota",
          "101", "04/03/2024", "R$ 150,00", "R$ 12,00", "Total base: R$ 1.514,46", "Total comissão: R$ 121,15",
          "Funcionários", "Gerente"}},
        {"rptRelatorioDescontoPedagioComissao.fr3",
         {{"frxDBRelatorio", "TBD_FaixaComissao.SQLComissoesPorFaixaMotoristas", marcoInteiro() << empresa()}},
         "Relatório de Desconto de Pedágio na Comissão", "(De %s até %s)", marco, {},
         {"Código", "Nome do motorista", "Valor Base", "Valor do Pedágio", "Valor Descontado", "R$ 96,40",
          "R$ 1.698,56"}},
        {"rptPeriodoSemCarro.fr3",
         {{"frxDBRelatorio", "TBD_PeriodoSemCarro.SQLRelatorioPeriodoSemCarro",
           marcoInteiro("DATA_INICIAL", "DATA_FINAL") << empresa()}},
         "Período Sem Carro", "De %s até %s", marco, {},
         {"Data", "Hora Inicial", "Hora Final", "Qtde. de Minutos", "Descrição", "Min. Acumulados",
          "Plantão noturno sem motorista", "23:30 00:15 45", "Total de minutos: 110"}},
        {"rptViagensPerdidas.fr3",
         {{"frxDBRelatorio", "TBD_ViagensPlanilhaViagem.SQLRelatorioViagensPerdidas",
           marcoInteiro("DATA_INICIAL", "DATA_FINAL") << empresa()}},
         "Viagens Perdidas", "De %s até %s", marco, {},
         {"Data", "Hora", "Destino", "Observação", "Qtde. Perdas Dia", "Hotel Fazenda Santa Bárbara",
          "Cliente desistiu – sem carro disponível", "Qtde. Total de Viagens Perdidas: 3"}},
        {"rptTabelaPrecosPredutos.fr3",
         {{"frxDBRelatorio", "TBD_TabelaPrecoProduto.SQLRelatorioTabelaPrecoProduto",
           {AddParamInt(QStringLiteral("TABELA_PRECO"), 1)}}},
         "Tabela de Preços", "Nome da tabela: %s", {"Tabela Varejo"}, {},
         {"Cód. Produto", "Descrição do Produto", "Valor de Compra", "% Lucro", "Valor de Venda",
          "Nome da tabela: Tabela Varejo", "BOR-002", "R$ 0,45", "200,00%", "R$ 1,35"}},
        {"rptTabelaPrecosPredutosVenda.fr3",
         {{"frxDBRelatorio", "TBD_TabelaPrecoProduto.SQLRelatorioTabelaPrecoProduto",
           {AddParamInt(QStringLiteral("TABELA_PRECO"), 1)}}},
         "Tabela de Preços", "Nome da tabela: %s", {"Tabela Varejo"}, {},
         {"Cód. Produto", "Descrição do Produto", "Valor de Venda", "Papel sulfite A4 75 g/m² – resma com 500 folhas",
          "R$ 30,10"}},
        {"rptPedidoVenda.fr3", fontesPedido(itensPedido, servicosPedido), "Pedido de Venda Nº1", "Data do pedido: %s",
         {"08/03/2024 15:42"}, parametrosPedido(true, true, true),
         {"Pedido de Venda Nº1", "Data do pedido: 08/03/2024 15:42", "Cliente: 1 - Ana Beatriz Lima",
          "Rua Barão de Jaguara, 10 - Centro - Campinas/SP",
          "Veículo: Volkswagen Gol - Ano 2019/2020 - Placa: ABC-1D23", "#", "Código", "Descrição", "Vl. Unitário",
          "Qtde.", "Vl. Total", "Serviços", "Quem executou?", "1 CAN-001 Caneta esferográfica azul R$ 3,00 100 UN R$ 0,00 R$ 300,00",
          "R$ 30,10 10 CX R$ 1,00 R$ 300,00",
          "1 SRV-10 Alinhamento e balanceamento Oficina do Zé R$ 400,00", "Total dos serviços: R$ 400,00",
          "Cond. Pgto.: A prazo [boleto]", "Total: R$ 1.000,00", "2 - Carlos Eduardo Souza"}},
        {"rptEstoqueProdutos.fr3",
         {{"frxDBRelatorio", "TBD_ProdutosSubestoques.SQLRelatorioEstoqueProdutos",
           {AddParamInt(QStringLiteral("TABELA_PRECO"), 1)}}},
         "Estoque dos Produtos", {}, {}, {},
         {"Cód. Produto", "Descrição do Produto", "Quantidade", "Valor de Venda",
          "Fornecedor: Distribuidora Paulista de Papéis Ltda", "Fornecedor: Sem fornecedor informado", "35 UN", "12 CX",
          "R$ 23,84"}},
        {"rptCarneSimples.fr3",
         {{"frxDBRelatorio", "TBD_Financeiro.SQLDadosCarne", {AddParamInt(QStringLiteral("CONTA"), 2)}}}, {}, {}, {}, {},
         {"Orvik Demonstração", "Parcela: 1/3", "Vencimento: 10/04/2024", "Valor: R$ 323,33", "Pedido de venda nº 1",
          "Rua Barão de Jaguara, 10 - Centro - Campinas/SP", "R$ 333,34", "Assinatura do Cliente", "Assinatura"}},
        {"rptRelatorioFinanceiroAgendamentos.fr3",
         {{"frxDSRelatorioContas", "TBD_AgendamentoPassagerio.SQLRelatorioFinanceiroAgendamento",
           filtroContas() << AddParamStr(QStringLiteral("INFO_ADICIONAL"), QString())}},
         "Relatório de Contas dos Agendamentos", "(%s - De 01/03/2024 até 31/03/2024, Todas)", {"Data de lançamento"},
         QList<TParam>{AddParamBln(QStringLiteral("TROCAR_DATA_LANC"), true)},
         {"Conta", "Cód.", "Descrição", "Data de comp.", "parc.", "Valor", "Inf. Adicional", "Acrésc.", "Desconto",
          "Valor total", "Valor pago", "Data venc.", "Data quit.", "Tipo de cobrança", "Origem: Rua Barão de Jaguara, 10",
          "Destino: Aeroporto de Viracopos - Campinas", "Valor total:", "Juros totais:", "Descontos totais:",
          "Acréscimos totais:", "Total geral:", "Total pago:", "R$ 150,00"}},
        {"rptDespesasFrota.fr3",
         {{"frxDBRelatorio", "TBD_Frota.SQLDespesasFrota",
           marcoInteiro() << AddParamInt(QStringLiteral("DOC"), 1) << AddParamBln(QStringLiteral("QUITADAS"), false)
                          << AddParamBln(QStringLiteral("VENCIDAS"), false) << AddParamBln(QStringLiteral("ABERTAS"), false)}},
         "Despesas da Frota", "(De %s até %s - Carro: Gol 1.0, Placa: ABC-1D23)", marco, {},
         {"Troca de óleo e filtros – Gol", "Pneus dianteiros – Gol", "R$ 230,00", "R$ 890,00", "Valor total:",
          "Total geral: R$ 1.120,00", "Total pago: R$ 230,00", "Boleto bancário", "12/03/2024"}},
        {"rptRelatorioCheques.fr3",
         {{"frxDBRelatorio", "TBD_Cheques.SQLRelatorio",
           marcoInteiro("DATA_INICIO", "DATA_FIM") << AddParamInt(QStringLiteral("TIPO_DATA"), 0)
                                                   << AddParamBln(QStringLiteral("SOMENTE_PENDENTES"), false)}},
         "Relatório de Cheques", "(Data de lançamento - De 01/03/2024 até 31/03/2024)", {}, {},
         {"Cód.", "Nº do Cheque", "Valor", "Titular", "Data do Lanç.", "Data Dep. Prevista", "Data do Dep.",
          "Data Dev.", "Banco do Cheque", "Conta", "Agência", "Banco Dep.", "000456", "R$ 1.200,00",
          "José Araújo Comércio de Peças", "20/03/2024", "Banco do Brasil", "Total: R$ 1.775,25"}},
    };
    return lista;
}

// The longest title and filter the callers of a template write: the
// longest of the captions they pick from, and names as long as their fields
// hold (a person's 100 characters). Empty for a template run without them.
struct TextosLongos
{
    QString titulo;
    // A complete text with the values already in place: unlike Caso::filtro it has no %s.
    QString filtro;
};

inline TextosLongos textosMaisLongos(const QString &modelo)
{
    // The full name has 109 characters and is cut at 100, in the middle of its last but one word,
    // so the width is the field's limit and not the name's.
    const QString pessoa = QStringLiteral("Maria Aparecida dos Santos Oliveira Albuquerque Cavalcanti de Souza "
                                          "Figueiredo Vasconcelos da Conceição Filho")
                               .left(100);
    const QString periodo = QStringLiteral("De 28/02/2024 até 31/12/2024");
    // Has the shape FiltroContasRelatorio::TextoFiltro gives, with the longest choice in each
    // place: "Data de competência" (19 characters, against 18 for lançamento and vencimento),
    // "Renegociadas" and the suffix for overdue accounts. A longer caption added to that filter
    // belongs here too.
    const QString contas = QStringLiteral("(Data de competência - De 28/02/2024 até 31/12/2024, Renegociadas "
                                          "(Somente vencidas))");
    // Codes are 2147483647, the largest 32-bit int and, with ten digits, as wide as a positive one
    // gets. The name of a person, company, car or price table takes the 100 characters of pessoa,
    // and lists of choices name several at once.
    const QHash<QString, TextosLongos> textos{
        {"rptPadrao.fr3", {"Relatório em branco", pessoa}},
        {"rptPadraoPaisagem.fr3", {"Relatório em branco", pessoa}},
        {"rptAgendamentoPassageiro.fr3", {"Agendamento do passageiro", "Data e hora agendada: 28/02/2024 23:59 (CANCELADO)"}},
        {"rptRelatorioContas.fr3", {"Relatório de contas a receber", contas}},
        {"rptRelatorioFinanceiroAgendamentos.fr3", {"Relatório de Contas dos Agendamentos", contas}},
        {"rptRelatorioComissaoCaptacaoFrota.fr3", {"Comissão por captação", periodo}},
        {"rptComissaoFixaFrota.fr3", {"Comissão - Percentual fixo sobre viagens do motorista", periodo}},
        {"rptFolhaPonto.fr3", {"Relatório Espelho de Ponto Eletrônico", periodo}},
        {"rptRelacaoCarros.fr3",
         {"Relação de veículos", "Situações selecionadas: Normal,Vendido,Em Manutenção,Inativo"}},
        {"rptRelatorioTotaisHorasTrabalhadas.fr3", {"Relatório de Horas Trabalhadas", pessoa + QStringLiteral(" - ") + periodo}},
        {"rptFrotaMediaPorDia.fr3", {"Média por dia (Frota)", u'(' + periodo + u')'}},
        {"rptFrotaMediaPorPeriodo.fr3", {"Frota - Média por período", u'(' + periodo + u')'}},
        {"rptAgendamentosPeriodo.fr3", {"Relatório de agendamentos por período", pessoa + QStringLiteral(" - ") + periodo}},
        {"rptLancamentoFrota.fr3", {"Lançamento da viagem", "Cód. viagem: 2147483647"}},
        {"rptAdvertenciaFuncionario.fr3", {"Advertência Disciplinar Nº2147483647", {}}},
        {"rptSuspensaoFuncionario.fr3", {"Suspensão Disciplinar", {}}},
        {"rptRegistroViagens.fr3",
         {"Viagens do Motorista", QStringLiteral("Motorista: 2147483647 - ") + pessoa + QStringLiteral(" (") + periodo + u')'}},
        {"rptRelatorioFaixaComissaoMotorista.fr3",
         {"Relatório de Faixa de Comissão por Motorista", u'(' + periodo + u')'}},
        {"rptComissao.fr3",
         {"Relatório de Comissão - Data de fechamento: 31/12/2024",
          QString::fromUtf8(DescricaoTipoComissaoCargo[1]) + QStringLiteral(" - Funcionário: 2147483647 ") + pessoa}},
        {"rptRelatorioDescontoPedagioComissao.fr3",
         {"Relatório de Desconto de Pedágio na Comissão", u'(' + periodo + u')'}},
        {"rptPeriodoSemCarro.fr3", {"Período Sem Carro", periodo}},
        {"rptViagensPerdidas.fr3", {"Viagens Perdidas", periodo}},
        {"rptTabelaPrecosPredutos.fr3", {"Tabela de Preços", QStringLiteral("Nome da tabela: ") + pessoa}},
        {"rptTabelaPrecosPredutosVenda.fr3", {"Tabela de Preços", QStringLiteral("Nome da tabela: ") + pessoa}},
        {"rptPedidoVenda.fr3", {"Pedido de Venda Nº2147483647", "Data do pedido: 28/02/2024 23:59"}},
        {"rptEstoqueProdutos.fr3", {"Estoque dos Produtos", {}}},
        {"rptDespesasFrota.fr3",
         {"Despesas da Frota", QStringLiteral("(") + periodo + QStringLiteral(" - Carro: ") + pessoa
                                    + QStringLiteral(", Placa: ABC-1D23, Quitadas, Em aberto, Vencidas)")}},
        {"rptRelatorioCheques.fr3",
         {"Relatório de Cheques", "(Data de devolução - De 28/02/2024 até 31/12/2024 - Somente pendentes)"}},
    };
    // A name without an entry gives two empty texts, as for rptCarneSimples.fr3 and
    // rptEtiqutasProduto.fr3, whose cases have no title or filter. A misspelt key does the same
    // without any error.
    return textos.value(modelo);
}

// The datasets of a case, opened or built as its caller does, and the
// report object the caller uses.
struct Preparacao
{
    // Owned through pointers, so the vector may grow while the addresses already attached to the
    // report stay valid. Declared before relatorio because members are destroyed in reverse order:
    // the report goes first, and the datasets outlive it.
    std::vector<std::unique_ptr<TClientDataSet>> conjuntos;
    Relatorio relatorio;
};


// A case as its caller runs it: the datasets opened and attached (the
// generic ones through the module's slots), the commission report on the
// module's report object, the commission origin computed in the dataset.
inline std::optional<RelatorioPreparado> executarCaso(TDMRelatorios &modulo, const Caso &caso)
{
    Preparacao p;
    Relatorio *relatorio = &p.relatorio;
    // The module outlives a run, so what an earlier case left in its slots is dropped; otherwise a
    // case without frxDBRelatorio would still find the former dataset attached.
    modulo.frxDBRelatorio.DataSet = nullptr;
    modulo.frxDBRelatorioAux.DataSet = nullptr;
    for (const Fonte &f : caso.fontes) {
        const TClientDataSet *conjunto = nullptr;
        if (f.doModulo) {
            TOrvikClientDataSet &ds = modulo.*f.doModulo;
            // The same dataset serves each run on this module, so it is closed and its parameters
            // cleared first; without that, the period and company of the previous run would still
            // be in the list when the new ones are added.
            ds.Close();
            ds.Parametros().Clear();
            for (const TParam &parametro : f.parametros)
                ds.Parametros().Add(parametro);
            ds.Open();
            // Both commission cases print through this one report object. Their rows are not
            // attached here, so the loop goes on without reading the alias.
            relatorio = &modulo.frxComissaoCaptacaoFrota;
            continue;
        }
        if (f.construir) {
            p.conjuntos.push_back(f.construir());
        } else {
            auto ds = abrir(f.consulta, f.parametros);
            // The one template that gets a calculated field. The handler turns the number in
            // NORIGEM_DOCUMENTO into its description by using it as an index, so each number the
            // query brings must exist in DescricaoOrigemDocumento. It captures nothing and works
            // on the dataset it is given, so it stays valid when ds is moved below.
            if (caso.modelo == u"rptComissao.fr3") {
                ds->OnCalcFields = [](TClientDataSet &d) {
                    d.FieldByName(QStringLiteral("CLC_ORIGEM"))
                        ->SetValue(QString::fromUtf8(
                            DescricaoOrigemDocumento[d.FieldByName(QStringLiteral("NORIGEM_DOCUMENTO"))->AsInteger()]));
                };
                CriarCampoCalculado(ds.get(), QStringLiteral("CLC_ORIGEM"), ftString, 80);
            }
            p.conjuntos.push_back(std::move(ds));
        }
        // Taken from the vector, because ds has been moved from by now and a built dataset had no
        // variable of its own.
        conjunto = p.conjuntos.back().get();
        // The two generic names go through the module's slots; another name goes straight to the
        // report that is current at this point in the loop.
        if (f.alias == u"frxDBRelatorio")
            modulo.frxDBRelatorio.DataSet = conjunto;
        else if (f.alias == u"frxDBRelatorioAux")
            modulo.frxDBRelatorioAux.DataSet = conjunto;
        else
            relatorio->definirDados(f.alias, *conjunto);
    }
    TParametros parametros;
    for (const TParam &parametro : caso.parametros.value_or(QList<TParam>{}))
        parametros.Add(parametro);
    // The test is on the optional and not on the number of parameters: a case with an empty list
    // passes an empty TParametros, a case without one passes null. An empty result means there is
    // no prepared report to look at, and capturamodelos then stops with 1.
    return modulo.CarregarRelatorio(*relatorio, caso.modelo, caso.titulo, caso.filtro, caso.valores,
                                    caso.parametros ? &parametros : nullptr, false);
}

} // namespace CasosModelos
