/*
 * Fills the database when the server starts, inside one transaction that executar confirms as its
 * last step. The master user and the reference rows come first, then, with the demo option, a
 * company and what depends on it, and last the two completing passes, which run once the demo rows
 * exist. criarMaster and criarDemonstracao each test for their own data before writing, so a
 * restart does not repeat them. Rows are written parents first, because the key returned by one
 * insert goes into the next.
 */
#include "cargainicial.h"

#include "bancodados.h"
#include "cargafiscal.h"
#include "cargamapa.h"
#include "cargareferencias.h"
#include "cargarelatorios.h"
#include "gravacao.h"
#include "precovenda.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <stdexcept>

namespace CargaInicial {

namespace {

// The name has to be one the schema knows, since the pointer it returns is dereferenced as it
// comes. The callers pass literals for that reason.
const Tabela &tabela(const char *nome)
{
    return *Esquema::instancia().tabela(QString::fromLatin1(nome));
}

// Tries the environment variable, then the first line of the file, and throws when neither gives a
// password. Callers come here only after finding that their rows are missing, so a server that is
// already set up starts without either source.
QString senha(const char *variavel, const QString &arquivo, const QString &opcao, const QString &usuario)
{
    // A variable that is set but empty counts as not set, and the file is tried next.
    const QString doAmbiente = qEnvironmentVariable(variavel);
    if (!doAmbiente.isEmpty())
        return doAmbiente;
    if (!arquivo.isEmpty()) {
        QFile f(arquivo);
        // A file that was named but cannot be opened is an error of its own, so that the operator
        // sees the system's reason instead of the general message below.
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo de senha %1: %2")
                                         .arg(arquivo, f.errorString())
                                         .toStdString());
        // Only the first line counts. Both line-end characters go, so a file holding "abc" with a
        // Windows line end gives the same three characters as one with a Unix line end; spaces are
        // kept and belong to the password. An empty first line leads to the exception below, even
        // when later lines have text.
        const QString lida = QString::fromUtf8(f.readLine()).remove(u'\n').remove(u'\r');
        if (!lida.isEmpty())
            return lida;
    }
    // The text names the user, the variable and the option, so the operator can act on it without
    // knowing the code. toStdString gives UTF-8, which whoever prints the message has to expect.
    throw std::runtime_error(QStringLiteral("O usuário %1 ainda não existe e não há senha inicial para ele. Defina a "
                                            "variável de ambiente %2 ou informe %3 ARQUIVO (a primeira linha do "
                                            "arquivo é a senha).")
                                 .arg(usuario, QLatin1String(variavel), opcao)
                                 .toStdString());
}

// Gives the first column of the first row, or 0 when the query finds nothing. The callers read 0
// as "no such row".
qint64 chaveDe(const QString &sql, const QVariantMap &valores = {})
{
    QSqlQuery q = BancoDados::instancia().executar(sql, valores);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// A group with its row in every area's permission table.
qint64 criarGrupo(const QString &descricao, bool controleTotal, const QStringList &permissoes)
{
    // The group goes first because each permission row below carries its key.
    const qint64 grupo = Gravacao::inserirLinha(tabela("TGRUPOSPERMISSOES"),
                                                {{QStringLiteral("TDESCRICAO"), descricao},
                                                 {QStringLiteral("LCONTROLE_TOTAL"), controleTotal ? 1 : 0}});
    // The tables are found by their prefix in the schema, so a new area's permission table gets
    // its row with no change here.
    for (const Tabela &t : Esquema::instancia().tabelas()) {
        if (!t.nome.startsWith(u"TPERMISSOES_"))
            continue;
        QVariantMap linha{{QStringLiteral("NCHGRUPOPERMISSOES"), grupo}};
        for (const QString &p : permissoes) {
            // The caller gives one flat list for all areas, and each name lands in the tables that
            // have a column so called. A name that no table has is passed over in silence, so a
            // misspelt permission shows up only as a right the group lacks.
            if (t.coluna(p))
                linha.insert(p, 1);
        }
        // The row is written even when no permission matched; it then holds just the group's key.
        Gravacao::inserirLinha(t, linha);
    }
    return grupo;
}

// The group has to exist already, since its key goes into the row. The user starts active, with
// the server's current time as the registration time.
qint64 criarUsuario(const QString &login, const QString &senhaDigitada, qint64 grupo)
{
    return Gravacao::inserirLinha(tabela("TUSUARIOS"),
                                  {{QStringLiteral("TDESCRICAO"), login},
                                   {QStringLiteral("TCHAVEACESSO"), senhaDigitada},
                                   {QStringLiteral("LATIVO"), 1},
                                   {QStringLiteral("DDATAHORA_CADASTRO"), QDateTime::currentDateTime()},
                                   {QStringLiteral("NCHGRUPOPERMISSOES"), grupo}});
}

// The user's name is the whole test. A database that has no user called Master gets a new group
// and a new user, whatever other administrators it holds.
void criarMaster(const OpcoesServidor &opcoes)
{
    if (chaveDe(QStringLiteral("SELECT CHAVE FROM TUSUARIOS WHERE TDESCRICAO = 'Master'")) != 0)
        return;
    // Asked for before the group is created, so a missing password stops the start before this
    // function has written anything.
    const QString senhaMaster = senha("ORVIK_MASTER_PASSWORD", opcoes.arquivoSenhaMaster,
                                      QStringLiteral("--master-password-file"), QStringLiteral("Master"));
    // The permission list is empty because the group's rights rest on LCONTROLE_TOTAL; criarGrupo
    // still adds its row to each permission table.
    const qint64 grupo = criarGrupo(QStringLiteral("Administradores"), true, {});
    criarUsuario(QStringLiteral("Master"), senhaMaster, grupo);
}

// A few supplementary items and two travel packages with their cost
// forecasts, in the local currency, so that the travel forms show something.
void criarPacotesViagens()
{
    const auto item = [](const char *descricao, double valor) {
        Gravacao::inserirLinha(tabela("TITENS_PACOTES_VIAGENS"),
                               {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(descricao)},
                                {QStringLiteral("NVALOR"), valor},
                                {QStringLiteral("LATIVO"), 1}});
    };
    item("Seguro-viagem", 180.0);
    item("Passeio de barco", 230.0);
    item("Traslado aeroporto-hotel", 120.0);

    struct Pacote
    {
        const char *descricao;
        double valor;
        int clientes;
        double markup;
        QDate inicio, fim;
        // Runs parallel to valores: entry i of one belongs to entry i of the other. The loop that
        // writes the forecasts counts to 2, so a third cost means changing both arrays and that
        // loop.
        const char *custos[2];
        double valores[2];
    };
    const Pacote pacotes[] = {
        {"Serra Gaúcha - 5 dias", 2400.0, 20, 25.0, QDate(2026, 7, 10), QDate(2026, 7, 14),
         {"Ônibus fretado", "Hospedagem"}, {9000.0, 24000.0}},
        {"Chapada Diamantina - 6 dias", 3100.0, 12, 20.0, QDate(2026, 9, 5), QDate(2026, 9, 10),
         {"Passagens aéreas", "Hospedagem"}, {18000.0, 12000.0}},
    };
    for (const Pacote &p : pacotes) {
        // The package stops being valid seven days before the trip starts: a start on 10 July 2026
        // gives 3 July, one on 5 September gives 29 August. The number of days in each description
        // counts both ends, so 10 to 14 July makes 5; keep the text and the dates in step.
        const qint64 pacote = Gravacao::inserirLinha(
            tabela("TPACOTES_VIAGENS"),
            {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(p.descricao)},
             {QStringLiteral("DDATA_INICIO_VIGENCIA"), QDate(2026, 1, 1)},
             {QStringLiteral("LPACOTE_DATA_FIM_VIGENCIA"), 1},
             {QStringLiteral("DDATA_FIM_VIGENCIA"), p.inicio.addDays(-7)},
             {QStringLiteral("NVALOR_PACOTE"), p.valor},
             {QStringLiteral("LEXCURSAO"), 1},
             {QStringLiteral("DDATA_INICIO"), p.inicio},
             {QStringLiteral("DDATA_FIM"), p.fim},
             {QStringLiteral("NPREVISAO_QTD_CLIENTES"), p.clientes},
             {QStringLiteral("NPERCENTUAL_MARKUP"), p.markup}});
        for (int i = 0; i < 2; ++i)
            Gravacao::inserirLinha(tabela("TPREV_CUSTOS_PACOTES_VIAGENS"),
                                   {{QStringLiteral("NCHPACOTE_VIAGEM"), pacote},
                                    {QStringLiteral("TDESCRICAO"), QString::fromUtf8(p.custos[i])},
                                    {QStringLiteral("NVALOR"), p.valores[i]}});
    }
}

// Any company at all stops the demo, not just the demo's own, so the option changes nothing in a
// database already in use. The same test keeps a second start from doubling the rows.
void criarDemonstracao(const OpcoesServidor &opcoes)
{
    if (chaveDe(QStringLiteral("SELECT CHAVE FROM TEMPRESAS ORDER BY CHAVE LIMIT 1")) != 0)
        return;
    const QString senhaDemo = senha("ORVIK_DEMO_PASSWORD", opcoes.arquivoSenhaDemo,
                                    QStringLiteral("--demo-password-file"), QStringLiteral("demo"));
    // Country, state, city and district are written in this order because each takes the key of
    // the one before. The four keys are used again for the company and for the people's addresses.
    const qint64 pais = Gravacao::inserirLinha(tabela("TPAISES"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Brasil")},
                                                                    {QStringLiteral("TSIGLA"), QStringLiteral("BR")},
                                                                    {QStringLiteral("TCODIGOBACEN"), QStringLiteral("1058")}});
    const qint64 estado = Gravacao::inserirLinha(tabela("TESTADOS"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("São Paulo")},
                                                                       {QStringLiteral("TSIGLA"), QStringLiteral("SP")},
                                                                       {QStringLiteral("TCODIGOIBGE"), QStringLiteral("35")},
                                                                       {QStringLiteral("NCHPAIS"), pais}});
    const qint64 cidade = Gravacao::inserirLinha(tabela("TCIDADES"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Campinas")},
                                                                       {QStringLiteral("TCODIGOIBGE"), QStringLiteral("3509502")},
                                                                       {QStringLiteral("NCHESTADO"), estado}});
    const qint64 centro = Gravacao::inserirLinha(tabela("TBAIRROS"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Centro")},
                                                                       {QStringLiteral("NCHCIDADE"), cidade}});
    // The key of this row goes to the activity links and to the report and fiscal loads below.
    // TENDERECO_GOOGLE_MAPS has to stay the same text as the place CargaMapa writes for the
    // company's address.
    const qint64 empresa = Gravacao::inserirLinha(
        tabela("TEMPRESAS"),
        {{QStringLiteral("TDESCRICAO"), QStringLiteral("Orvik Demonstração Comércio Ltda")},
         {QStringLiteral("TNOMEFANTASIA"), QStringLiteral("Orvik Demonstração")},
         {QStringLiteral("LPADRAO"), 1},
         {QStringLiteral("TCNPJ"), QStringLiteral("12.345.678/0001-95")},
         {QStringLiteral("TIE"), QStringLiteral("244.555.666.777")},
         {QStringLiteral("NTIPOENDERECO"), 0},
         {QStringLiteral("TLOGRADOURO"), QStringLiteral("das Flores")},
         {QStringLiteral("TNUMERO"), QStringLiteral("120")},
         {QStringLiteral("TCOMPLEMENTO"), QStringLiteral("Sala 3")},
         {QStringLiteral("NCHBAIRRO"), centro},
         {QStringLiteral("NCHCIDADE"), cidade},
         {QStringLiteral("NCHESTADO"), estado},
         {QStringLiteral("NCHPAIS"), pais},
         {QStringLiteral("TTELEFONE"), QStringLiteral("(19) 3232-0000")},
         {QStringLiteral("TCEP"), QStringLiteral("13010-000")},
         {QStringLiteral("TENDERECO_GOOGLE_MAPS"), QStringLiteral("Rua das Flores, 120, Campinas - SP")},
         {QStringLiteral("NREGIME"), 3},
         {QStringLiteral("NALIQUOTA_PIS"), 0.65},
         {QStringLiteral("NALIQUOTA_COFINS"), 3.0}});
    // A few activity codes, the first two the company's.
    const char *const cnaes[][2] = {
        {"4751-2/01", "Comércio varejista especializado de equipamentos e suprimentos de informática"},
        {"4761-0/03", "Comércio varejista de artigos de papelaria"},
        {"4930-2/02", "Transporte rodoviário de carga, exceto produtos perigosos e mudanças"},
        {"8219-9/99", "Preparação de documentos e serviços especializados de apoio administrativo"}};
    // The bound is the number of rows in cnaes and has to follow it.
    for (int i = 0; i < 4; ++i) {
        const qint64 cnae = Gravacao::inserirLinha(tabela("TCNAES"), {{QStringLiteral("TCNAE"), QString::fromUtf8(cnaes[i][0])},
                                                                     {QStringLiteral("TDESCRICAO"), QString::fromUtf8(cnaes[i][1])}});
        if (i < 2)
            Gravacao::inserirLinha(tabela("TVINCULO_EMPRESA_CNAES"),
                                   {{QStringLiteral("NCHEMPRESA"), empresa}, {QStringLiteral("NCHCNAE"), cnae}});
    }
    // A salesperson: customers and their addresses, the holidays calendar,
    // the sales forms and the receivables of its sales.
    const qint64 grupo = criarGrupo(
        QStringLiteral("Vendas"), false,
        QStringLiteral("LCLIENTES_ACESSAR LCLIENTES_CADASTRAR LCLIENTES_ALTERAR LBAIRROS_CADASTRO LFERIADOS_CADASTRO "
                       "LPEDIDOS_VENDA_ACESSAR LDEVOLUCOES_ACESSAR LTABELAS_PRECO_ACESSAR LSERVICOS_ACESSAR "
                       "LPRODUTOS_ACESSAR LCONTASREC_ACESSAR")
            .split(u' '));
    criarUsuario(QStringLiteral("demo"), senhaDemo, grupo);

    struct Pessoa
    {
        const char *nome;
        // In the rows below 0 goes with a CPF and 1 with a CNPJ in documento.
        int tipoPessoa;
        const char *documento;
        int tipoEntidade;
        const char *logradouro;
    };
    // Kinds: 0 customer, 1 supplier, 3 employee.
    const Pessoa pessoas[] = {
        {"Ana Beatriz Lima", 0, "123.456.789-09", 0, "Barão de Jaguara"},
        {"Carlos Eduardo Souza", 0, "987.654.321-00", 3, "Conceição"},
        {"Distribuidora Paulista de Papéis Ltda", 1, "11.222.333/0001-81", 1, "Moraes Sales"},
    };
    // CargaRelatorios finds these three people by their exact names, so renaming one here means
    // renaming it there too.
    for (const Pessoa &p : pessoas) {
        const qint64 pessoa = Gravacao::inserirLinha(
            tabela("TENTIDADES"), {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(p.nome)},
                                   {QStringLiteral("NTIPOPESSOA"), p.tipoPessoa},
                                   {QStringLiteral("TCPF_CNPJ"), QString::fromLatin1(p.documento)},
                                   {QStringLiteral("TTELEFONE"), QStringLiteral("(19) 99999-0000")},
                                   {QStringLiteral("NTIPOENTIDADE_CADASTRO"), p.tipoEntidade},
                                   {QStringLiteral("LBLOQUEADO"), 0}});
        // The kind is stored twice, in the person's own row and as a relation, and both take it
        // from the same field so that they agree.
        Gravacao::inserirLinha(tabela("TRELACOESENTIDADES"),
                               {{QStringLiteral("NCHENTIDADE"), pessoa}, {QStringLiteral("NTIPOENTIDADE"), p.tipoEntidade}});
        Gravacao::inserirLinha(tabela("TENDERECOSENTIDADES"),
                               {{QStringLiteral("NCHENTIDADE"), pessoa},
                                {QStringLiteral("NTIPO_ENDERECO"), 1},
                                {QStringLiteral("NTIPO_LOGRADOURO"), 0},
                                {QStringLiteral("TLOGRADOURO"), QString::fromUtf8(p.logradouro)},
                                {QStringLiteral("TNUMERO"), QStringLiteral("10")},
                                {QStringLiteral("NCHBAIRRO"), centro},
                                {QStringLiteral("NCHCIDADE"), cidade},
                                {QStringLiteral("NCHESTADO"), estado},
                                {QStringLiteral("NCHPAIS"), pais},
                                {QStringLiteral("TCEP"), QStringLiteral("13010-100")}});
    }
    // A fixed holiday is kept as a day and a month, with no year.
    Gravacao::inserirLinha(tabela("TFERIADOS"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Natal")},
                                                  {QStringLiteral("NDIAFERIADO"), 25},
                                                  {QStringLiteral("NMESFERIADO"), 12},
                                                  {QStringLiteral("LFIXO"), 1}});
    // The participants' promotions have no registry of their own.
    for (const char *promocao : {"Meia-entrada", "Ingresso antecipado"})
        Gravacao::inserirLinha(tabela("TPROMOCOES_EVENTOS"), {{QStringLiteral("TDESCRICAO"), QString::fromUtf8(promocao)}});
    criarPacotesViagens();
    // The order matters from here on: the map load needs the state, the report load looks up the
    // people and the city written above, and the fiscal load needs the products that
    // CargaRelatorios creates.
    CargaMapa::executar(estado);
    CargaRelatorios::executar(empresa);
    CargaFiscal::executar(empresa);
}

} // namespace

void executar(const OpcoesServidor &opcoes)
{
    BancoDados::Transacao transacao;
    // Runs with or without the demo, as do the reference rows after it, so every start needs
    // either an existing Master or a password for one.
    criarMaster(opcoes);
    CargaReferencias::executar();
    if (opcoes.demo)
        criarDemonstracao(opcoes);
    // Companies of an older database get the settings rows they lack.
    Gravacao::completarLinhasQueAcompanham();
    // Prices of an older database get the sale price the server computes.
    PrecoVenda::completar();
    // An exception from any step above leaves the function before this line, so the work is
    // confirmed as a whole or not at all.
    transacao.confirmar();
}

} // namespace CargaInicial
