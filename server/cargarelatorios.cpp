/*
 * Loads the data behind the demo's reports: fleet trips, bookings, trip sheets, a sales order,
 * accounts, cheques, commissions, warnings and stock. Each function writes one area and hands on
 * the keys that later ones need, through Pessoas, Frota, Financeiro and the order's key. Dates are
 * fixed in 2024, mostly March, so that reports give the same result on any day. Amounts that
 * appear in several areas are typed in by hand and have to agree, as with the airport trip, its
 * booking and its receivable.
 */
#include "cargarelatorios.h"

#include "bancodados.h"
#include "cargafinanceiro.h"
#include "dinheiroservidor.h"
#include "gravacao.h"
#include "movimentacaoestoque.h"
#include "pedidovenda.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace CargaRelatorios {

namespace {

// The table name has to be in the schema, since the result of the lookup is dereferenced at once.
// The key returned is what links the rows of the areas below.
qint64 inserir(const char *tabela, const QVariantMap &valores)
{
    return Gravacao::inserirLinha(*Esquema::instancia().tabela(QString::fromLatin1(tabela)), valores);
}

// Gives 0 when no row matches and raises no error for it, so a wrong name shows up only as a zero
// key in the rows written later.
qint64 chaveDe(const QString &sql, const QVariantMap &valores)
{
    QSqlQuery q = BancoDados::instancia().executar(sql, valores);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The month comes after the day and defaults to March: dia(10) is 10 March 2024 and dia(10, 4) is
// 10 April.
QDate dia(int d, int m = 3)
{
    return QDate(2024, m, d);
}

// The month comes last, after the minutes, so that it can be left out.
QDateTime momento(int d, int h, int min, int m = 3)
{
    return QDateTime(dia(d, m), QTime(h, min));
}

// A time of day as the fleet keeps it: a fraction of a day.
double hora(int h, int min)
{
    // 9:00 gives 540 / 1440 = 0.375. The divisor is a double on purpose: with integers each time
    // of day would come out as 0.
    return (h * 60 + min) / 1440.0;
}

// An invalid QVariant, used where a row has no value for a column. Being a QVariant, it can also
// stand on one side of the conditional expressions below.
const QVariant nulo;

struct Pessoas
{
    qint64 cliente = 0;
    qint64 fornecedor = 0;
    qint64 funcionario = 0;
};

// The demo's people: the employee drives, captures trips and sells, under a
// position that pays commission on trips.
Pessoas pessoas()
{
    Pessoas p;
    const auto porNome = [](const char *nome) {
        return chaveDe(QStringLiteral("SELECT CHAVE FROM TENTIDADES WHERE TDESCRICAO = :NOME"),
                       {{QStringLiteral("NOME"), QString::fromUtf8(nome)}});
    };
    // These names have to be the ones CargaInicial writes, accents included.
    p.cliente = porNome("Ana Beatriz Lima");
    p.fornecedor = porNome("Distribuidora Paulista de Papéis Ltda");
    p.funcionario = porNome("Carlos Eduardo Souza");
    const qint64 motoristas = inserir("TCARGOS_FUNCIONARIOS", {{QStringLiteral("TDESCRICAO"), QStringLiteral("Motorista")}});
    // Kinds 2 (fixed percentage on trips), 3 (captured trips) and 5 (the
    // driver's own trips).
    const QList<QPair<int, double>> comissoes{{2, 8.0}, {3, 5.0}, {5, 10.0}};
    // One row for each kind of commission, all under the position just created.
    for (const auto &[tipo, percentual] : comissoes)
        inserir("TCOMISSOES_CARGOS", {{QStringLiteral("NCHCARGO_FUNCIONARIO"), motoristas},
                                      {QStringLiteral("NTIPOCOMISSAO"), tipo},
                                      {QStringLiteral("NPERC_FIXO_COMISSAO"), percentual}});
    // An update, because CargaInicial has already created the person, and the position did not
    // exist at that time.
    BancoDados::instancia().executar(QStringLiteral("UPDATE TENTIDADES SET NCHCARGO_FUNCIONARIO = :CARGO, "
                                                    "DDATA_ADMISSAO_FUNCIONARIO = :ADMISSAO, TNUMERO_PIS = :PIS "
                                                    "WHERE CHAVE = :CHAVE"),
                                     {{QStringLiteral("CARGO"), motoristas},
                                      {QStringLiteral("ADMISSAO"), QStringLiteral("2021-02-01")},
                                      {QStringLiteral("PIS"), QStringLiteral("123.45678.90-1")},
                                      {QStringLiteral("CHAVE"), p.funcionario}});
    return p;
}

struct Frota
{
    qint64 gol = 0;
    qint64 spin = 0;
    qint64 corolla = 0;
    // Key of the first trip written. The booking and the receivable for the airport ride both
    // point to it.
    qint64 viagemAeroporto = 0;
};

Frota frota(qint64 empresa, const Pessoas &p)
{
    Frota f;
    // The vehicle's mileage is not taken from its trips, so the numbers have to fit by hand: f.gol
    // stands at 45210 and its last trip ends at 45110. The revision figure is a QVariant because
    // f.corolla has none.
    const auto veiculo = [&](const char *descricao, const char *placa, int km, const QVariant &revisao, int situacao) {
        return inserir("TFROTA", {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(descricao)},
                                  {QStringLiteral("TPLACA"), QString::fromLatin1(placa)},
                                  {QStringLiteral("NKM"), km},
                                  {QStringLiteral("NKM_REVISAO"), revisao},
                                  {QStringLiteral("NSITUACAO_VEICULO"), situacao},
                                  {QStringLiteral("NCHEMPRESA"), empresa}});
    };
    f.gol = veiculo("Gol 1.0", "ABC-1D23", 45210, 10000, 0);
    f.spin = veiculo("Spin LTZ", "DEF-4G56", 98000, 10000, 2);
    f.corolla = veiculo("Corolla Altis", "GHI-7J89", 15300, nulo, 0);
    // Revisions (kind 1) and a repair (kind 2), which is not a revision.
    const int manutencoes[][3] = {{0, 1, 40000}, {0, 2, 42000}, {1, 1, 90000}};
    // The first number picks the vehicle, and anything other than 0 means f.spin; a third vehicle
    // would need another way to choose.
    for (const auto &m : manutencoes)
        inserir("TMANUTENCOES_FROTA", {{QStringLiteral("NCHVEICULO"), m[0] == 0 ? f.gol : f.spin},
                                       {QStringLiteral("NTIPO_MANUTENCAO"), m[1]},
                                       {QStringLiteral("NKM_MANUTENCAO"), m[2]}});

    struct Viagem
    {
        qint64 motorista;
        qint64 veiculo;
        int tipo;
        QDateTime inicio;
        QDateTime fim;
        double valor;
        int kmInicial;
        int kmFinal;
        const char *origem;
        const char *destino;
        // 0 means that no employee captured the trip and is written as an empty value. In the list
        // below just one such trip also has captacaoExterna set.
        qint64 captador;
        bool captacaoExterna;
        QVariant pedagio;
        bool lancado;
        bool comprovante;
        const char *observacoes;
    };
    const Viagem viagens[] = {
        {p.funcionario, f.gol, 1, momento(4, 8, 0), momento(4, 9, 30), 150.0, 45000, 45080, "Centro",
         "Aeroporto de Viracopos", p.funcionario, false, 12.5, true, true, "Passageira com duas malas."},
        {p.funcionario, f.spin, 1, momento(4, 14, 0), momento(4, 17, 10), 320.5, 97500, 97690, "Cambuí",
         "São Paulo – Aeroporto de Congonhas", 0, true, 38.9, false, true, nullptr},
        {p.funcionario, f.gol, 1, momento(5, 10, 15), momento(5, 11, 0), 89.9, 45080, 45110, "Taquaral", "Valinhos",
         p.funcionario, false, nulo, false, false, nullptr},
        {p.funcionario, f.corolla, 2, momento(5, 13, 0), momento(5, 18, 0), 60.0, 15200, 15300, "Garagem",
         "Oficina – alinhamento", 0, false, nulo, false, false, nullptr},
        {p.funcionario, f.spin, 1, momento(6, 19, 0), momento(6, 23, 40), 1234.56, 97690, 97980, "Barão Geraldo",
         "Ribeirão Preto", p.funcionario, false, 45.0, true, true,
         "Viagem de ida e volta com espera de três horas no destino; o cliente pediu nota fiscal em nome da "
         "empresa, com o CNPJ informado no agendamento, e o pagamento ficou para o fim do mês seguinte."},
    };
    for (const Viagem &v : viagens) {
        // The entry is dated with the end of the trip, not its start. The customer is filled only
        // for type 1, so the type 2 trip to the workshop has none. Each vehicle's readings run on
        // from one trip to the next: f.spin goes from 97500 to 97690 and then on to 97980.
        const qint64 chave = inserir(
            "TLANCAMENTO_FROTA",
            {{QStringLiteral("NCHFUNCIONARIO"), v.motorista},
             {QStringLiteral("NCHVEICULO"), v.veiculo},
             {QStringLiteral("NTIPO_LANCAMENTO"), v.tipo},
             {QStringLiteral("DDATAHORA_LANCAMENTO"), v.fim},
             {QStringLiteral("DDATA_INICIAL"), v.inicio},
             {QStringLiteral("DDATA_FINAL"), v.fim},
             {QStringLiteral("NVALOR"), v.valor},
             {QStringLiteral("NKM_INICIAL"), v.kmInicial},
             {QStringLiteral("NKM_FINAL"), v.kmFinal},
             {QStringLiteral("TORIGEM"), QString::fromUtf8(v.origem)},
             {QStringLiteral("TDESTINO"), QString::fromUtf8(v.destino)},
             {QStringLiteral("NCHFUNCIONARIO_CAPTACAO"), v.captador ? QVariant(v.captador) : nulo},
             {QStringLiteral("LCAPTACAO_EXTERNA"), v.captacaoExterna ? 1 : 0},
             {QStringLiteral("NVALOR_PEDAGIO"), v.pedagio},
             {QStringLiteral("NCHCLIENTE"), v.tipo == 1 ? QVariant(p.cliente) : nulo},
             {QStringLiteral("LLANCADO_FINANCEIRO"), v.lancado ? 1 : 0},
             {QStringLiteral("LPOSSUI_COMPROVANTE"), v.comprovante ? 1 : 0},
             {QStringLiteral("MOBSERVACOES"), v.observacoes ? QVariant(QString::fromUtf8(v.observacoes)) : nulo}});
        // Keeps the first key only, so the airport trip has to stay at the head of the list.
        if (!f.viagemAeroporto)
            f.viagemAeroporto = chave;
    }
    return f;
}

void agendamentos(qint64 empresa, const Pessoas &p, const Frota &f)
{
    // Campinas serves as both pick-up and destination city of every booking here. The row comes
    // from CargaInicial, before this load runs.
    const qint64 campinas = chaveDe(QStringLiteral("SELECT CHAVE FROM TCIDADES WHERE TDESCRICAO = :NOME"),
                                    {{QStringLiteral("NOME"), QStringLiteral("Campinas")}});
    struct Agendamento
    {
        // Key of a registered person, or 0 for someone known by name alone; with 0 the e-mail is
        // left empty as well.
        qint64 passageiro;
        const char *nome;
        QDateTime quando;
        // In the rows below 0 has neither driver nor vehicle yet, 1 is tied to a fleet entry and 2
        // is cancelled.
        int status;
        bool pago, taximetro, receptivo, marcador;
        const char *textoMarcador;
        const char *observacoes;
        QVariant valor;
        qint64 motorista;
        qint64 veiculo;
        const char *buscar;
        const char *numero;
        const char *destino;
        // Only the first booking has one. Its value of 150.00 and its pick-up half an hour before
        // the trip's start match that fleet entry, so change them together.
        qint64 lancamento;
    };
    const Agendamento lista[] = {
        {p.cliente, "Ana Beatriz Lima", momento(4, 7, 30), 1, true, false, true, false, nullptr,
         "Levar cadeirinha infantil.", 150.0, p.funcionario, f.gol, "Rua Barão de Jaguara", "10",
         "Aeroporto de Viracopos", f.viagemAeroporto},
        {0, "José da Silva Júnior", momento(5, 16, 0), 0, false, true, false, true, "Cliente VIP – aguardar na recepção",
         nullptr, nulo, 0, 0, "Avenida Norte-Sul", nullptr, "Hotel Vitória Concept", 0},
        {p.cliente, "Ana Beatriz Lima", momento(6, 6, 45), 2, false, false, false, false, nullptr,
         "Cancelado pela passageira por telefone.", 95.0, p.funcionario, f.corolla, "Rua Barão de Jaguara", "10",
         "Rodoviária de Campinas", 0},
    };
    for (const Agendamento &a : lista) {
        // The zero keys and null texts of the struct become empty values here, so that no row
        // points to a person, driver, vehicle or trip numbered 0. The capturing employee is the
        // same in all the bookings.
        inserir("TAGENDAMENTO_PASSAGEIRO",
                {{QStringLiteral("NCHEMPRESA"), empresa},
                 {QStringLiteral("NCHENTIDADE"), a.passageiro ? QVariant(a.passageiro) : nulo},
                 {QStringLiteral("TDESCRICAO"), QString::fromUtf8(a.nome)},
                 {QStringLiteral("TTELEFONE"), QStringLiteral("(19) 99876-5432")},
                 {QStringLiteral("TEMAIL"), a.passageiro ? QVariant(QStringLiteral("ana.lima@exemplo.com.br")) : nulo},
                 {QStringLiteral("DDATA_HORA"), a.quando},
                 {QStringLiteral("NSTATUS"), a.status},
                 {QStringLiteral("LPAGO"), a.pago ? 1 : 0},
                 {QStringLiteral("LTAXIMETRO"), a.taximetro ? 1 : 0},
                 {QStringLiteral("LRECEPTIVO"), a.receptivo ? 1 : 0},
                 {QStringLiteral("LMARCADOR_MANUAL"), a.marcador ? 1 : 0},
                 {QStringLiteral("TTEXTO_MARCADOR_MANUAL"),
                  a.textoMarcador ? QVariant(QString::fromUtf8(a.textoMarcador)) : nulo},
                 {QStringLiteral("MOBSERVACOES"), a.observacoes ? QVariant(QString::fromUtf8(a.observacoes)) : nulo},
                 {QStringLiteral("NVALOR"), a.valor},
                 {QStringLiteral("NCHMOTORISTA"), a.motorista ? QVariant(a.motorista) : nulo},
                 {QStringLiteral("NCHVEICULO"), a.veiculo ? QVariant(a.veiculo) : nulo},
                 {QStringLiteral("NCHFUNCIONARIO_CAPTACAO"), p.funcionario},
                 {QStringLiteral("TLOGRADOURO_BUSCAR"), QString::fromUtf8(a.buscar)},
                 {QStringLiteral("TNUMERO_BUSCAR"), a.numero ? QVariant(QString::fromLatin1(a.numero)) : nulo},
                 {QStringLiteral("NCHCIDADE_BUSCAR"), campinas},
                 {QStringLiteral("TLOGRADOURO_DESTINO"), QString::fromUtf8(a.destino)},
                 {QStringLiteral("NCHCIDADE_DESTINO"), campinas},
                 {QStringLiteral("NCHLANCAMENTO_FROTA"), a.lancamento ? QVariant(a.lancamento) : nulo}});
    }
}

void planilhas(qint64 empresa)
{
    const auto planilha = [&](int d, const char *descricao) {
        return inserir("TPLANILHAS_VIAGENS", {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(descricao)},
                                              {QStringLiteral("DDATA_PLANILHA"), dia(d)},
                                              {QStringLiteral("NCHEMPRESA"), empresa}});
    };
    // The date in the description is typed in as text and has to agree with the day passed first.
    const qint64 dia4 = planilha(4, "04/03/2024 - Manhã");
    const qint64 dia5 = planilha(5, "05/03/2024 - Tarde");
    struct Viagem
    {
        qint64 planilha;
        double hora;
        const char *destino;
        const char *observacoes;
        // Both days have lost trips, and the first also has one that was not lost, so that a
        // report on lost trips has something to leave out.
        bool perdida;
    };
    const Viagem viagens[] = {
        {dia4, hora(9, 0), "Hotel Fazenda Santa Bárbara", "Cliente desistiu – sem carro disponível", true},
        {dia4, hora(10, 30), "Shopping Iguatemi", nullptr, true},
        {dia4, hora(11, 0), "Centro", nullptr, false},
        {dia5, hora(14, 30), "Unicamp – Barão Geraldo", nullptr, true},
    };
    for (const Viagem &v : viagens)
        inserir("TVIAGENS_PLANILHA_VIAGEM",
                {{QStringLiteral("NCHPLANILHA_VIAGEM"), v.planilha},
                 {QStringLiteral("NHORA_INICIAL"), v.hora},
                 {QStringLiteral("TDESTINO"), QString::fromUtf8(v.destino)},
                 {QStringLiteral("MOBSERVACOES"), v.observacoes ? QVariant(QString::fromUtf8(v.observacoes)) : nulo},
                 {QStringLiteral("LVIAGEM_PERDIDA"), v.perdida ? 1 : 0}});
    struct Periodo
    {
        qint64 planilha;
        double inicio;
        // A time with no date, so a period over midnight ends below its start: 23:30 is 1410 /
        // 1440, about 0.979, and 0:15 is 15 / 1440, about 0.010. Whoever works out the length has
        // to add 1 in that case, which gives 45 minutes.
        double fim;
        const char *descricao;
    };
    // The second one crosses midnight.
    const Periodo periodos[] = {
        {dia4, hora(8, 0), hora(8, 45), "Todos os carros em viagem"},
        {dia4, hora(23, 30), hora(0, 15), "Plantão noturno sem motorista"},
        {dia5, hora(13, 0), hora(13, 20), nullptr},
    };
    for (const Periodo &p : periodos)
        inserir("TPERIODO_SEM_CARRO",
                {{QStringLiteral("NCHPLANILHA_VIAGEM"), p.planilha},
                 {QStringLiteral("NHORA_INICIO"), p.inicio},
                 {QStringLiteral("NHORA_FIM"), p.fim},
                 {QStringLiteral("TDESCRICAO"), p.descricao ? QVariant(QString::fromUtf8(p.descricao)) : nulo}});
}

// Keys of the account groups, charge types, bank account and bank that the accounts and cheques
// refer to.
struct Financeiro
{
    qint64 receitas = 0;
    qint64 despesas = 0;
    qint64 dinheiro = 0;
    qint64 boleto = 0;
    qint64 contaBB = 0;
    qint64 bancoCaixa = 0;
};

Financeiro cadastrosFinanceiros()
{
    const CargaFinanceiro::Cadastros c = CargaFinanceiro::executar();
    // The values are matched to the members by position, and all six are integers, so swapping two
    // would still compile and mix up the keys. contaBB takes contaMovimento.
    return {c.receitasViagens, c.despesasVeiculos, c.dinheiro, c.boleto, c.contaMovimento, c.bancoCaixa};
}

// Filled by position in long rows below; a new member belongs at the end, or each row has to be
// revised.
struct Conta
{
    const char *descricao;
    double valor;
    QVariant juros;
    QVariant desconto;
    // Typed in, not computed: it has to equal valor plus juros less desconto, as in 480.00 + 4.80
    // = 484.80.
    double total;
    int status;
    QDateTime cadastro;
    QDate vencimento;
    // A default QDate, which is invalid, marks an account not yet settled and is written as an
    // empty value. A settled one also has status 2 and an amount in pago.
    QDate quitacao;
    int parcela;
    int parcelas;
    qint64 grupo;
    qint64 tipo;
    // 0 stands for no bank account.
    qint64 contaBancaria;
    QVariant pago;
    // Says what documento refers to: in the rows below 3 goes with a fleet trip, 12 with a sales
    // order and 2 with a vehicle, while 1 has no document.
    int origem;
    qint64 documento;
    qint64 pessoa;
};

// Serves receivables and payables alike, because the two tables share these column names. The
// accrual date is the date part of the registration time, and additions are written as zero
// throughout.
void contas(const char *tabela, qint64 empresa, const QList<Conta> &lista)
{
    for (const Conta &c : lista)
        inserir(tabela, {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(c.descricao)},
                         {QStringLiteral("NVALOR"), c.valor},
                         {QStringLiteral("NJUROS"), c.juros},
                         {QStringLiteral("NDESCONTO"), c.desconto},
                         {QStringLiteral("NACRESCIMOS"), 0.0},
                         {QStringLiteral("NVALORTOTAL"), c.total},
                         {QStringLiteral("NSTATUS"), c.status},
                         {QStringLiteral("DTCADASTRO"), c.cadastro},
                         {QStringLiteral("DTVENCIMENTO"), c.vencimento},
                         {QStringLiteral("DTQUITACAO"), c.quitacao.isValid() ? QVariant(c.quitacao) : nulo},
                         {QStringLiteral("NPARCELA"), c.parcela},
                         {QStringLiteral("NQTDPARCELA"), c.parcelas},
                         {QStringLiteral("NGRUPOCONTA"), c.grupo},
                         {QStringLiteral("NTIPOCOBRANCA"), c.tipo},
                         {QStringLiteral("NCONTABANCARIA"), c.contaBancaria ? QVariant(c.contaBancaria) : nulo},
                         {QStringLiteral("NVALORPAGO"), c.pago},
                         {QStringLiteral("NTIPODOCORIGEM"), c.origem},
                         {QStringLiteral("NDOCORIGEM"), c.documento ? QVariant(c.documento) : nulo},
                         {QStringLiteral("NCHENTIDADE"), c.pessoa},
                         {QStringLiteral("NCHEMPRESA"), empresa},
                         {QStringLiteral("DTCOMPETENCIA"), c.cadastro.date()}});
}

void financeiro(qint64 empresa, const Pessoas &p, const Frota &fr, const Financeiro &f, qint64 pedido)
{
    // The three installments add up to the order's total: 333.33 + 333.33 + 333.34 = 1000.00, with
    // the odd cent in the last. The discount of 10.00 lowers only the first one's total, to
    // 323.33. They fall due on the 10th of April, May and June and share the order's key. The
    // first row settles the airport trip for the same 150.00 as the fleet entry.
    contas("TCONTASRECEBER", empresa,
           {{"Viagem ao aeroporto - Ana Beatriz Lima", 150.0, 0.0, 0.0, 150.0, 2, momento(4, 9, 40), dia(10), dia(8), 1,
             1, f.receitas, f.dinheiro, f.contaBB, 150.0, 3, fr.viagemAeroporto, p.cliente},
            // A booklet: the three installments of a sales order.
            {"Pedido de venda nº 1", 333.33, nulo, 10.0, 323.33, 1, momento(8, 15, 45), dia(10, 4), QDate(), 1, 3,
             f.receitas, f.boleto, 0, nulo, 12, pedido, p.cliente},
            {"Pedido de venda nº 1", 333.33, nulo, nulo, 333.33, 1, momento(8, 15, 45), dia(10, 5), QDate(), 2, 3,
             f.receitas, f.boleto, 0, nulo, 12, pedido, p.cliente},
            {"Pedido de venda nº 1", 333.34, nulo, nulo, 333.34, 1, momento(8, 15, 45), dia(10, 6), QDate(), 3, 3,
             f.receitas, f.boleto, 0, nulo, 12, pedido, p.cliente},
            {"Mensalidade da Associação dos Taxistas de Campinas e Região, março de 2024, com reajuste anual conforme "
             "o contrato",
             480.0, 4.8, nulo, 484.8, 3, momento(11, 10, 0), dia(20), QDate(), 1, 1, f.receitas, f.boleto, f.contaBB,
             nulo, 1, 0, p.cliente}});
    // The second row is installment 1 of 2, and the other is not loaded. Both rows of origin 2
    // point to the same vehicle.
    contas("TCONTASPAGAR", empresa,
           {{"Troca de óleo e filtros – Gol", 230.0, 0.0, 0.0, 230.0, 2, momento(4, 11, 0), dia(12), dia(12), 1, 1,
             f.despesas, f.boleto, f.contaBB, 230.0, 2, fr.gol, p.fornecedor},
            {"Pneus dianteiros – Gol", 890.0, nulo, nulo, 890.0, 1, momento(6, 9, 0), dia(20), QDate(), 1, 2,
             f.despesas, f.boleto, 0, nulo, 2, fr.gol, p.fornecedor},
            {"Aluguel da sede", 3500.0, 35.0, 0.0, 3535.0, 1, momento(1, 8, 0), dia(5), QDate(), 1, 1, f.despesas,
             f.boleto, f.contaBB, nulo, 1, 0, p.fornecedor}});

    // The three dates tell how far a cheque got, and its status is worked out from them instead of
    // being kept here.
    struct Cheque
    {
        const char *titular;
        const char *numero;
        double valor;
        QDateTime lancamento;
        QDate previsto;
        QDate depositado;
        QDate devolvido;
        // When set, the cheque went into f.contaBB, the only account used for deposits here.
        bool depositadoNoBB;
        const char *conta;
        const char *agencia;
    };
    const Cheque cheques[] = {
        {"Ana Beatriz Lima", "000123", 500.0, momento(4, 10, 0), dia(15), dia(15), QDate(), true, "12345-6", "0001"},
        {"José Araújo Comércio de Peças", "000456", 1200.0, momento(5, 11, 30), dia(5, 4), QDate(), QDate(), false,
         "98765-4", "1234"},
        {"Márcio Fernandes", "000789", 75.25, momento(6, 16, 20), dia(18), dia(18), dia(20), true, nullptr, nullptr},
    };
    // A returned cheque also keeps its deposit date, so the return has to be tested first: 000789
    // has both dates and gets 4, 000123 was just deposited and gets 2, and 000456 has neither and
    // gets 1. With the tests the other way round, 000789 would look like a cheque still deposited.
    for (const Cheque &c : cheques)
        inserir("TCHEQUES", {{QStringLiteral("TTITULAR"), QString::fromUtf8(c.titular)},
                             {QStringLiteral("TNUMEROCHEQUE"), QString::fromLatin1(c.numero)},
                             {QStringLiteral("NVALORCHEQUE"), c.valor},
                             {QStringLiteral("DTLANCAMENTO"), c.lancamento},
                             {QStringLiteral("DTDEPOSITO"), c.previsto},
                             {QStringLiteral("DTDEPOSITADO"), c.depositado.isValid() ? QVariant(c.depositado) : nulo},
                             {QStringLiteral("DDATADEVOLVIDO"), c.devolvido.isValid() ? QVariant(c.devolvido) : nulo},
                             {QStringLiteral("NCONTABANCARIADEPOSITADO"), c.depositadoNoBB ? QVariant(f.contaBB) : nulo},
                             {QStringLiteral("NBANCOCHEQUE"), f.bancoCaixa},
                             {QStringLiteral("TCONTACORRENTECHEQUE"), c.conta ? QVariant(QString::fromLatin1(c.conta)) : nulo},
                             {QStringLiteral("TAGENCIACHEQUE"), c.agencia ? QVariant(QString::fromLatin1(c.agencia)) : nulo},
                             {QStringLiteral("NSTATUS"), c.devolvido.isValid() ? 4 : c.depositado.isValid() ? 2 : 1}});

    // With LPERCENTUAL set the 5.0 is a percentage; in the next band, where it is 0, the 120.0 is
    // an amount in reais.
    inserir("TFAIXA_COMISSAO", {{QStringLiteral("TDESCRICAO"), QStringLiteral("Até R$ 500,00: 5%")},
                                {QStringLiteral("NVALOR_DE"), 0.0},
                                {QStringLiteral("NVALOR_ATE"), 500.0},
                                {QStringLiteral("NCOMISSAO"), 5.0},
                                {QStringLiteral("LPERCENTUAL"), 1}});
    // Starts one cent above the end of the band before, so that a sale of 500.00 falls in one band
    // only.
    inserir("TFAIXA_COMISSAO", {{QStringLiteral("TDESCRICAO"), QStringLiteral("Acima de R$ 500,00: R$ 120,00")},
                                {QStringLiteral("NVALOR_DE"), 500.01},
                                {QStringLiteral("NVALOR_ATE"), 999999.0},
                                {QStringLiteral("NCOMISSAO"), 120.0},
                                {QStringLiteral("LPERCENTUAL"), 0}});

    // A closing of the fixed percentage on trips, 8 %.
    const qint64 fechamento = inserir("TFECHAMENTO_COMISSAO", {{QStringLiteral("NCHEMPRESA"), empresa},
                                                              {QStringLiteral("NCHENTIDADE"), p.funcionario},
                                                              {QStringLiteral("NTIPOCOMISSAO"), 2},
                                                              {QStringLiteral("DDATA_FECHAMENTO"), momento(31, 18, 0)}});
    // Three of the four lines repeat the start and the value of fleet trips written above; the one
    // of 40.00 has no fleet entry.
    const QList<QPair<QDateTime, double>> linhas{
        {momento(4, 8, 0), 150.0}, {momento(4, 19, 0), 40.0}, {momento(5, 10, 15), 89.9}, {momento(6, 19, 0), 1234.56}};
    // Read once for all the lines, since the number of decimals depends on the company and not on
    // the amount.
    const int casas = DinheiroServidor::casasDecimais(empresa);
    // The same 8 % that pessoas gives the position for commission kind 2; a change there has to be
    // repeated here.
    const Dinheiro percentual = Dinheiro::deReais(8);
    // Plain running numbers, 101 to 104 for the four lines, and not keys of fleet entries.
    int documento = 101;
    for (const auto &[quando, base] : linhas) {
        // The percentage is cut instead of rounded, then fitted to the company's decimals for
        // storage. The exact results are 12.00, 3.20, 7.192 and 98.7648, so the last two are the
        // ones on which the way of rounding tells.
        const Dinheiro comissao = DinheiroServidor::paraGravar(
            Dinheiro::deDouble(base).percentual(percentual, Arredondamento::Truncar), casas);
        inserir("TITENS_FECHAMENTO_COMISSAO", {{QStringLiteral("NCHFECHAMENTO_COMISSAO"), fechamento},
                                               {QStringLiteral("NORIGEM"), 3},
                                               {QStringLiteral("NDOCUMENTO"), documento++},
                                               {QStringLiteral("TDESCRICAO"), QStringLiteral("Utilização da frota")},
                                               {QStringLiteral("DDATA"), quando},
                                               {QStringLiteral("NVALOR_BASE"), base},
                                               {QStringLiteral("NPERCENTUAL_COMISSAO"), percentual.paraDouble()},
                                               {QStringLiteral("NVALOR_COMISSAO"), comissao.paraDouble()}});
    }
}

// Writes a chain of three levels, the article, the reason that cites it and two warnings for that
// reason, since each needs the key of the one before.
void advertencias(qint64 empresa, const Pessoas &p)
{
    const qint64 artigo =
        inserir("TARTIGOS_CLT", {{QStringLiteral("TDESCRICAO"), QStringLiteral("Art. 482, alínea \"e\", da CLT")}});
    // Two warnings lead to a suspension of two days, which the second warning below plays out. The
    // number of days and its text in words are separate columns and have to agree.
    const qint64 motivo = inserir(
        "TMOTIVOS_ADVERTENCIA",
        {{QStringLiteral("TDESCRICAO"), QStringLiteral("Atrasos reiterados")},
         {QStringLiteral("NCHARTIGO_CLT"), artigo},
         {QStringLiteral("TADVERTIDO_QUANTO"), QStringLiteral("à pontualidade no início da jornada de trabalho")},
         {QStringLiteral("TFATO_GERADOR"),
          QStringLiteral("chegada com atraso superior a trinta minutos em três dias seguidos")},
         {QStringLiteral("NSUSPENDER_APOS_ADVERTENCIAS"), 2},
         {QStringLiteral("NQTD_DIAS_SUSPENSAO"), 2},
         {QStringLiteral("TEXTENSO_DIAS_SUSPENSAO"), QStringLiteral("dois")}});
    // The first warning for this reason, so it carries no suspension and leaves those columns out.
    inserir("TADVERTENCIAS_FUNCIONARIOS", {{QStringLiteral("TDESCRICAO"), QStringLiteral("Atrasos na primeira semana")},
                                           {QStringLiteral("NCHFUNCIONARIO"), p.funcionario},
                                           {QStringLiteral("NCHEMPRESA"), empresa},
                                           {QStringLiteral("DDATA_ADVERTENCIA"), dia(7)},
                                           {QStringLiteral("NCHMOTIVO_ADVERTENCIA"), motivo},
                                           {QStringLiteral("DDATA_INICIO_INFRACAO"), dia(4)},
                                           {QStringLiteral("DDATA_FIM_INFRACAO"), dia(6)},
                                           {QStringLiteral("NHORA_INFRACAO"), hora(7, 30)},
                                           {QStringLiteral("NNUMERO_ADVERTENCIA"), 1},
                                           {QStringLiteral("LGEROU_SUSPENSAO"), 0}});
    // The suspension is typed in to fit the reason's rule: 21 and 22 March make its two days, both
    // counted. The return is set for the 25th, as the 22nd is a Friday in 2024. The details quote
    // the date of the first warning as text, so moving that warning means editing this sentence.
    inserir("TADVERTENCIAS_FUNCIONARIOS",
            {{QStringLiteral("TDESCRICAO"), QStringLiteral("Novos atrasos")},
             {QStringLiteral("NCHFUNCIONARIO"), p.funcionario},
             {QStringLiteral("NCHEMPRESA"), empresa},
             {QStringLiteral("DDATA_ADVERTENCIA"), dia(20)},
             {QStringLiteral("NCHMOTIVO_ADVERTENCIA"), motivo},
             {QStringLiteral("DDATA_INICIO_INFRACAO"), dia(18)},
             {QStringLiteral("DDATA_FIM_INFRACAO"), dia(19)},
             {QStringLiteral("NHORA_INFRACAO"), hora(8, 5)},
             {QStringLiteral("NNUMERO_ADVERTENCIA"), 2},
             {QStringLiteral("LGEROU_SUSPENSAO"), 1},
             {QStringLiteral("DDATA_INICIO_SUSPENSAO"), dia(21)},
             {QStringLiteral("DDATA_FIM_SUSPENSAO"), dia(22)},
             {QStringLiteral("DDATA_RETORNO_SUSPENSAO"), dia(25)},
             {QStringLiteral("TDETAHLES_SUSPENSAO"),
              QStringLiteral("Reincidência após a advertência de 07/03/2024, sem justificativa apresentada.")},
             {QStringLiteral("TOBSERVACOES_DIAS_SUSPENSAO"), QStringLiteral("dias corridos, sem remuneração")}});
}

// The map is taken by value, so adding the description does not touch the caller's. A description
// already in the map would be replaced by the one passed separately.
qint64 comDescricao(const char *tabela, const char *descricao, QVariantMap mais = {})
{
    mais.insert(QStringLiteral("TDESCRICAO"), QString::fromUtf8(descricao));
    return inserir(tabela, mais);
}

// Products of the labels (EAN-13 codes with their check digits), with
// stock and prices in two tables; the store's stock with its shelves under
// a sales floor, brands, a tree of groups and sizes.
void estoque(qint64 empresa, const Pessoas &p)
{
    // Units sold whole have 0 decimals, while the kilogram below has 3 and so can hold grams.
    const qint64 unidade = comDescricao("TUNIDADES_MEDIDA", "Unidade",
                                        {{QStringLiteral("TUNIDADE"), QStringLiteral("UN")},
                                         {QStringLiteral("NQTD_CASAS_DECIMAIS"), 0}});
    const qint64 caixa = comDescricao("TUNIDADES_MEDIDA", "Caixa",
                                      {{QStringLiteral("TUNIDADE"), QStringLiteral("CX")},
                                       {QStringLiteral("NQTD_CASAS_DECIMAIS"), 0}});
    comDescricao("TUNIDADES_MEDIDA", "Quilograma",
                 {{QStringLiteral("TUNIDADE"), QStringLiteral("KG")}, {QStringLiteral("NQTD_CASAS_DECIMAIS"), 3}});
    // The shelves, the sales floor and the deposit below all belong to this stock; the second one
    // gets no divisions.
    const qint64 loja = comDescricao("TESTOQUES", "Loja", {{QStringLiteral("NCHEMPRESA"), empresa},
                                                           {QStringLiteral("NTIPO_ESTOQUE"), 0}});
    comDescricao("TESTOQUES", "Consignado", {{QStringLiteral("NCHEMPRESA"), empresa},
                                             {QStringLiteral("NTIPO_ESTOQUE"), 2}});
    // The shelf keeps the first key, which the reports' checks name.
    const qint64 prateleira = comDescricao("TSUBESTOQUES", "Prateleira A", {{QStringLiteral("NCHESTOQUE"), loja},
                                                                            {QStringLiteral("NCHUNIDADE_MEDIDA_PADRAO"), unidade}});
    const qint64 salao = comDescricao("TSUBESTOQUES", "Salão de vendas", {{QStringLiteral("NCHESTOQUE"), loja}});
    // The shelf had to be written before the floor that contains it, so its parent can be set only
    // now. The second shelf comes after the floor and gets its parent straight away.
    BancoDados::instancia().executar(QStringLiteral("UPDATE TSUBESTOQUES SET NCHSUBESTOQUE_PAI = :PAI WHERE CHAVE = :CHAVE"),
                                     {{QStringLiteral("PAI"), salao}, {QStringLiteral("CHAVE"), prateleira}});
    comDescricao("TSUBESTOQUES", "Prateleira B", {{QStringLiteral("NCHESTOQUE"), loja},
                                                  {QStringLiteral("NCHSUBESTOQUE_PAI"), salao}});
    comDescricao("TSUBESTOQUES", "Depósito", {{QStringLiteral("NCHESTOQUE"), loja}});
    // This updates a settings row that has to exist already for the company. With no such row it
    // would change nothing and raise no error.
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE TCONFIGURACOES_ESTOQUES SET NCHSUBESTOQUE_PADRAO = :SUBESTOQUE WHERE NCHEMPRESA = :EMPRESA"),
        {{QStringLiteral("SUBESTOQUE"), prateleira}, {QStringLiteral("EMPRESA"), empresa}});
    // The products below refer to a brand by its position in this list, so adding one in the
    // middle would shift their brands.
    QList<qint64> marcas;
    for (const char *marca : {"Bic", "Faber-Castell", "Tilibra"})
        marcas.append(comDescricao("TMARCAS", marca));
    const qint64 papelaria = comDescricao("TGRUPOS_PRODUTOS", "Papelaria");
    // Also used by position. Only these three groups under the parent go into the list, so no
    // product can be placed directly in the parent.
    QList<qint64> grupos;
    for (const char *grupo : {"Escrita", "Cadernos e papéis", "Escritório"})
        grupos.append(comDescricao("TGRUPOS_PRODUTOS", grupo, {{QStringLiteral("NCHGRUPO_PRODUTO_PAI"), papelaria}}));
    for (const char *grade : {"P", "M", "G"})
        comDescricao("TGRADE_PRODUTOS", grade);
    // The table that all the products below are priced in, and the company's default for sales.
    const qint64 varejo = comDescricao("TTABELAS_PRECOS", "Tabela Varejo");
    comDescricao("TTABELAS_PRECOS", "Tabela Atacado");
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE TCONFIGURACOES_VENDAS SET NCHTABELA_PRECO_PADRAO = :TABELA WHERE NCHEMPRESA = :EMPRESA"),
        {{QStringLiteral("TABELA"), varejo}, {QStringLiteral("EMPRESA"), empresa}});
    struct Produto
    {
        const char *descricao;
        const char *codigo;
        // The last digit is the EAN-13 check digit. For 7891000000014 the digits in odd places add
        // up to 16 and those in even places to 10, which counts three times: 16 + 30 = 46, and 4
        // brings it to 50. A new code has to be worked out the same way.
        const char *barras;
        // Null leaves the label's own description empty, so the labels also have a product with
        // just its full name.
        const char *etiqueta;
        qint64 unidade;
        bool doFornecedor;
        double quantidade;
        double compra;
        double lucro;
        // Of the lists above.
        int marca;
        int grupo;
    };
    const Produto produtos[] = {
        {"Caneta esferográfica azul", "CAN-001", "7891000000014", "Caneta azul", unidade, true, 120, 1.20, 150, 0, 0},
        {"Caderno universitário 200 folhas – capa dura", "CAD-200", "7891000000021", nullptr, unidade, true, 35,
         14.90, 60, 2, 1},
        {"Papel sulfite A4 75 g/m² – resma com 500 folhas", "PAP-A4", "7891000000038", "Sulfite A4 resma", caixa,
         false, 12, 21.50, 40, 2, 1},
        {"Grampeador de mesa", "GRA-010", "7891000000045", "Grampeador", unidade, true, 8, 18.00, 80, 2, 2},
        {"Borracha branca macia", "BOR-002", "7891000000052", "Borracha branca", unidade, false, 200, 0.45, 200, 1, 0},
        {"Lápis preto nº 2", "LAP-002", "7891000000069", "Lápis nº 2", unidade, true, 300, 0.60, 150, 1, 0},
    };
    for (const Produto &pr : produtos) {
        // An index outside the brand or group list would not fail here: value gives 0 for it, and
        // the product would point to nothing.
        const qint64 chave = inserir(
            "TPRODUTOS",
            {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(pr.descricao)},
             {QStringLiteral("TCODIGO_PRODUTO"), QString::fromLatin1(pr.codigo)},
             {QStringLiteral("TCODIGO_BARRAS"), QString::fromLatin1(pr.barras)},
             {QStringLiteral("TDESCRICAO_ETIQUETA"), pr.etiqueta ? QVariant(QString::fromUtf8(pr.etiqueta)) : nulo},
             {QStringLiteral("NCHUNIDADE_MEDIDA"), pr.unidade},
             {QStringLiteral("NCHFORNECEDOR"), pr.doFornecedor ? QVariant(p.fornecedor) : nulo},
             {QStringLiteral("NCHTABELA_PRECO_LOJA"), varejo},
             {QStringLiteral("NCHMARCA"), marcas.value(pr.marca)},
             {QStringLiteral("NCHGRUPO_PRODUTO"), grupos.value(pr.grupo)}});
        // The opening quantity goes in as a stock movement and is not written into a table from
        // here, so it follows the path of any other movement. It is tied to no document, which is
        // why the number is 0, and the empty session stands for no logged-in user. The product has
        // to exist first.
        MovimentacaoEstoque::movimentar(Sessao{}, chave, prateleira, pr.quantidade, tdAvulso, 0);
        // Only the cost, the profit and the discount are given. The sale price is left out, as
        // CargaInicial calls PrecoVenda::completar after this load.
        inserir("TTABELA_PRECO_PRODUTO", {{QStringLiteral("NCHTABELA_PRECO"), varejo},
                                          {QStringLiteral("NCHPRODUTO"), chave},
                                          {QStringLiteral("NTIPO_LUCRO"), 0},
                                          {QStringLiteral("NLUCRO"), pr.lucro},
                                          {QStringLiteral("NTIPO_DESCONTO"), 0},
                                          {QStringLiteral("NDESCONTO"), 0.0},
                                          {QStringLiteral("NVALOR_COMPRA"), pr.compra}});
    }
}

// Writes the order before its service line, because the line needs the order's key, and has the
// amounts recomputed at the end. It returns the key that the installments in financeiro carry as
// their document.
qint64 pedido(qint64 empresa, const Pessoas &p)
{
    const qint64 marca = inserir("TMARCAS_VEICULOS", {{QStringLiteral("TDESCRICAO"), QStringLiteral("Volkswagen")}});
    const qint64 modelo = inserir("TMODELOS_VEICULOS", {{QStringLiteral("TDESCRICAO"), QStringLiteral("Gol")},
                                                        {QStringLiteral("NCHMARCA_VEICULO"), marca}});
    // The customer's name and CPF are copied into the order as text, beside the link to the
    // person, so they have to match what CargaInicial registers. The amounts are 1010.00 less
    // 10.00, which leaves the 1000.00 that the three installments add up to.
    const qint64 chave = inserir("TPEDIDOS_VENDA", {{QStringLiteral("NCHEMPRESA"), empresa},
                                                    {QStringLiteral("NCHCLIENTE"), p.cliente},
                                                    {QStringLiteral("TDESCRICAO"), QStringLiteral("Ana Beatriz Lima")},
                                                    {QStringLiteral("TCPF_CNPJ"), QStringLiteral("123.456.789-09")},
                                                    {QStringLiteral("DDHPEDIDO_VENDA"), momento(8, 15, 42)},
                                                    {QStringLiteral("LVENDA_FINALIZADA"), 1},
                                                    {QStringLiteral("NVALOR_VENDA"), 1010.0},
                                                    {QStringLiteral("NTIPO_DESCONTO"), 1},
                                                    {QStringLiteral("NVALOR_DESCONTO"), 10.0},
                                                    {QStringLiteral("NVALOR_DEVOLUCAO_ABATIDO"), nulo},
                                                    {QStringLiteral("NVALOR_TOTAL"), 1000.0},
                                                    {QStringLiteral("NCHMARCA_VEICULO"), marca},
                                                    {QStringLiteral("NCHMODELO_VEICULO"), modelo},
                                                    {QStringLiteral("NANO_VEICULO"), 2019},
                                                    {QStringLiteral("NANO_MODELO_VEICULO"), 2020},
                                                    {QStringLiteral("TPLACA_VEICULO"), QStringLiteral("ABC-1D23")}});
    // The server computes an order's amounts from its rows: one service of
    // 1.010,00 less a discount of 10,00.
    const qint64 servico = inserir("TSERVICOS", {{QStringLiteral("TDESCRICAO"), QStringLiteral("Instalação completa")},
                                                 {QStringLiteral("NVALOR_SERVICO"), 1010.0},
                                                 {QStringLiteral("LATIVO"), 1}});
    // One unit at 1010.00, the same price as the service's own row, gives the order's value before
    // the discount.
    inserir("TSERVICOS_PEDIDO_VENDA", {{QStringLiteral("NCHPEDIDO_VENDA"), chave},
                                       {QStringLiteral("NCHSERVICO"), servico},
                                       {QStringLiteral("NCHEXECUTOR"), p.funcionario},
                                       {QStringLiteral("NQUANTIDADE"), 1.0},
                                       {QStringLiteral("NVALOR_UNITARIO"), 1010.0}});
    // Has to come after the service line is written; called sooner, it would find an order with no
    // rows to add up.
    PedidoVenda::recalcular(chave);
    // 12 is the code that the order's installments also use as their origin, so the seller and the
    // receivables lead to the same document.
    inserir("TVENDEDORES_DOCUMENTO", {{QStringLiteral("NORIGEM_DOCUMENTO"), 12},
                                      {QStringLiteral("NDOCUMENTO"), chave},
                                      {QStringLiteral("NCHVENDEDOR"), p.funcionario}});
    return chave;
}

} // namespace

void executar(qint64 empresa)
{
    const Pessoas p = pessoas();
    const Frota fr = frota(empresa, p);
    agendamentos(empresa, p, fr);
    planilhas(empresa);
    // The order comes before the accounts, whose installments need its key. The fleet, for its
    // part, has to precede the bookings and the accounts, which point to the airport trip.
    const qint64 pedidoDemo = pedido(empresa, p);
    financeiro(empresa, p, fr, cadastrosFinanceiros(), pedidoDemo);
    advertencias(empresa, p);
    // Comes last here and stands apart: it needs only the company and the supplier. The products
    // it creates are used by the fiscal load that CargaInicial runs next.
    estoque(empresa, p);
}

} // namespace CargaRelatorios
