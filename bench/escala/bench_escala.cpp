// Measures the stand-in on the ten-year company (gerar_empresa, same scale
// and seed), on SQLite and PostgreSQL, against the targets of what a user
// does with ten years of data:
//  - a search of the search catalogue with a typical filter (a name, a CPF's
//    digits, a date range), up to about 1,000 rows: p99 <= 100 ms;
//  - opening a record with its sub-lists (a person and her addresses, an
//    order and its items, an installment): p99 <= 50 ms;
//  - a record's audit trail among 10 million audit rows: p99 <= 50 ms;
//  - the general audit of one day: p99 <= 300 ms;
//  - a customer's open installments, a vehicle's trips of a month, an
//    employee's time sheet of a month: p99 <= 100 ms;
//  - the rows of the accounts report of one month: p99 <= 1 s (the PDF
//    itself is the client's, measured by bench_relatorios);
//  - 16 clients doing a day's mix of all of the above: >= 2,000 requests/s,
//    no error;
//  - on PostgreSQL, the scale-out: the same 16 clients dealt to two server
//    processes of the one database against one process (>= 1.6 times).
// Each operation's latency is the whole of its requests, one after the
// other on one kept-alive connection, as the client sends them. Three runs,
// the median of their p99s, printed as a ratio to the target.
//
//   bench_escala [--escala 1] [--quick] [--sqlite ARQUIVO] [--postgres postgresql://...]
//
// The databases are used as they are (nothing is emptied): generate them
// first with gerar_empresa at the same scale. Exits non-zero only when a
// request fails, never because of a ratio.

#include "geradorempresa.h"
#include "medicao.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int Clientes = 16;

using Operacao = std::vector<std::string>;

struct Medida
{
    const char *nome;
    double metaMs;
    std::vector<Operacao> operacoes;
    // How many times each operation comes in the day's mix: mostly records
    // opened and searches, now and then a list, rarely a report.
    int pesoNaMistura = 1;
};

std::string getDados(const char *consulta, const QList<ValorTipado> &parametros)
{
    return alvoGetDados(QString::fromLatin1(consulta), parametros).toStdString();
}

ValorTipado data(const char *nome, const QDate &d) { return {QString::fromLatin1(nome), tdpDate, 0, d}; }
ValorTipado dataHora(const char *nome, const QDateTime &d) { return {QString::fromLatin1(nome), tdpDateTime, 0, d}; }

// A key among n spread by a fixed stride, so that every run asks the same.
qint64 espalhada(int i, qint64 primeira, qint64 quantidade)
{
    return primeira + (qint64(i) * 7919) % quantidade;
}

std::vector<Medida> medidas(const GeradorEmpresa::Forma &f, int repeticoes)
{
    const QDate fim = GeradorEmpresa::ultimoDia();
    std::vector<Medida> lista;
    const char *const nomes[] = {"João Gonçalves", "Márcia Brandão", "Sebastião Falcão", "Inês Assunção",
                                 "Lúcia Câmara", "Antônio Simões", "Conceição Araújo", "Fábio Magalhães"};
    const char *const produtos[] = {"Válvula de retenção premium", "Lâmpada LED branco", "Conexão em T inox",
                                    "Registro de pressão térmico"};
    Medida pesquisa{"pesquisa (nome, CPF, período) <= ~1.000 linhas", 100, {}, 5};
    for (int i = 0; i < repeticoes; ++i) {
        const QString nome = QString::fromUtf8(nomes[i % 8]);
        const QString filtro = QStringLiteral("UPPER(%1) CONTAINING UPPER('%2')");
        const QDate dia = fim.addDays(-(i * 37) % 3000);
        const QString periodo = QStringLiteral("%1 >= '%2' AND %1 <= '%3'");
        const QString cpf = QStringLiteral("%1.%2").arg(100 + i * 7 % 900).arg(100 + i * 13 % 900);
        switch (i % 6) {
        case 0:
            pesquisa.operacoes.push_back({getDados("TBD_CadastroEntidade.SQLPesquisa",
                                                   {texto("PESQUISA", filtro.arg(QStringLiteral("ENT.TDESCRICAO"), nome))})});
            break;
        case 1:
            pesquisa.operacoes.push_back({getDados("TBD_CadastroEntidade.SQLPesquisa",
                                                   {texto("PESQUISA", filtro.arg(QStringLiteral("ENT.TCPF_CNPJ"), cpf))})});
            break;
        case 2:
            pesquisa.operacoes.push_back({getDados("TBD_PedidosVenda.SQLPesquisa",
                                                   {texto("PESQUISA", filtro.arg(QStringLiteral("TDESCRICAO"), nome))})});
            break;
        case 3:
            pesquisa.operacoes.push_back({getDados("TBD_Produtos.SQLPesquisa",
                                                   {texto("PESQUISA", filtro.arg(QStringLiteral("TDESCRICAO"),
                                                                                 QString::fromUtf8(produtos[i / 6 % 4])))})});
            break;
        case 4:
            pesquisa.operacoes.push_back({getDados("TBD_LancamentosFrota.SQLPesquisa",
                                                   {texto("PESQUISA", periodo.arg(QStringLiteral("DDATA_INICIAL"),
                                                                                  dia.addDays(-2).toString(u"dd.MM.yyyy"),
                                                                                  dia.toString(u"dd.MM.yyyy")))})});
            break;
        default:
            pesquisa.operacoes.push_back({getDados("TBD_ContaReceber.SQLPesquisa",
                                                   {texto("PESQUISA", periodo.arg(QStringLiteral("C.DTVENCIMENTO"),
                                                                                  dia.toString(u"dd.MM.yyyy"),
                                                                                  dia.toString(u"dd.MM.yyyy")))})});
        }
    }
    lista.push_back(std::move(pesquisa));

    Medida abrir{"abrir um registro com suas sublistas", 50, {}, 12};
    for (int i = 0; i < repeticoes; ++i) {
        switch (i % 3) {
        case 0: {
            const qint64 pessoa = espalhada(i, f.primeiroCliente, f.clientes);
            abrir.operacoes.push_back({getDados("TBD_CadastroEntidade.SQLCadastro", {inteiro("CHAVE", pessoa)}),
                                       getDados("TBD_EnderecosEntidades.SQLCadastro",
                                                {inteiro("CHAVE", 0), inteiro("ENTIDADE", pessoa)})});
            break;
        }
        case 1: {
            const qint64 pedido = espalhada(i, 1, f.pedidos);
            abrir.operacoes.push_back({getDados("TBD_PedidosVenda.SQLCadastro", {inteiro("CHAVE", pedido)}),
                                       getDados("TBD_ItensPedidoVenda.SQLListaItensPedido", {inteiro("PEDIDO", pedido)})});
            break;
        }
        default:
            abrir.operacoes.push_back({getDados("TBD_ContaReceber.SQLCadastro",
                                                {inteiro("CHAVE", espalhada(i, 1, f.contasReceber)), inteiro("EMPRESA", 0)})});
        }
    }
    lista.push_back(std::move(abrir));

    const QDateTime inicio(GeradorEmpresa::primeiroDia(), QTime(0, 0));
    const QDateTime depois(fim.addDays(1), QTime(0, 0));
    Medida trilha{"trilha de auditoria de um registro", 50, {}};
    for (int i = 0; i < repeticoes; ++i) {
        trilha.operacoes.push_back({getDados("TBD_Auditoria.SQLAuditoriaRegistro",
                                             {texto("TABELA", i % 2 ? QStringLiteral("TPEDIDOS_VENDA") : QStringLiteral("TENTIDADES")),
                                              inteiro("CHAVE_REGISTRO", espalhada(i, 1, i % 2 ? f.pedidos : f.pessoas)),
                                              dataHora("DATA_INI", inicio), dataHora("DATA_FIM_SEGUINTE", depois)})});
    }
    lista.push_back(std::move(trilha));

    Medida geral{"auditoria geral de um dia", 300, {}};
    for (int i = 0; i < std::max(3, repeticoes / 10); ++i) {
        const QDate dia = fim.addDays(-(i * 53) % 3000);
        geral.operacoes.push_back({getDados("TBD_Auditoria.SQLPesquisa",
                                            {inteiro("USUARIO", 0), dataHora("DATA_INI", QDateTime(dia, QTime(0, 0))),
                                             dataHora("DATA_FIN", QDateTime(dia, QTime(23, 59, 59))), inteiro("TIPOLOG", -1),
                                             texto("TABELA", {}), texto("CAMPO", {}), inteiro("CHAVE_TABELA", 0)})});
    }
    lista.push_back(std::move(geral));

    const auto relatorioContas = [&](const QDate &de, const QDate &ate, qint64 entidade, int considerar) {
        return getDados("TBD_ContaReceber.SQLRelatorioContas",
                        {inteiro("DATA_LANCAMENTO", 0), inteiro("DATA_COMPETENCIA", 0), inteiro("DATA_VENCIMENTO", 1),
                         inteiro("DATA_QUITACAO", 0), data("DATA_DE", de), data("DATA_ATE", ate),
                         data("DATA_ATE_SEGUINTE", ate.addDays(1)), inteiro("CONSIDERAR_CONTAS", considerar),
                         inteiro("SOMENTE_VENCIDAS", 0), inteiro("ENTIDADE", entidade), inteiro("AGRUPAR", 0),
                         inteiro("ORDENAR", 3), inteiro("EXIBIR_CAPTADOR", 0)});
    };
    Medida listas{"parcelas em aberto de um cliente; viagens de um veículo no mês; folha de ponto do mês", 100, {}};
    for (int i = 0; i < repeticoes; ++i) {
        const QDate mes = QDate(fim.year(), fim.month(), 1).addMonths(-(i * 7) % 110);
        switch (i % 3) {
        case 0:
            // Now and then one of the large customers.
            listas.operacoes.push_back({relatorioContas(GeradorEmpresa::primeiroDia(), fim.addYears(1),
                                                        i % 30 == 0 ? f.primeiroCliente + i / 30 % 10
                                                                    : espalhada(i, f.primeiroCliente, f.clientes),
                                                        2)});
            break;
        case 1:
            listas.operacoes.push_back({getDados("TBD_LancamentosFrota.SQLFrotaRegistroViagens",
                                                 {inteiro("VEICULO", 1 + i % GeradorEmpresa::Forma::veiculos),
                                                  inteiro("MOTORISTA", 0), data("DATA_INI", mes),
                                                  data("DATA_FIM_SEGUINTE", mes.addMonths(1)), inteiro("LANCADAS", 0),
                                                  inteiro("NAO_LANCADAS", 0), inteiro("DEBITO", 0), inteiro("CREDITO", 0)})});
            break;
        default:
            listas.operacoes.push_back({ClienteHttp::alvo(QStringLiteral("TdmServerFuncionarios/GetRegistrosPonto"),
                                                          {QString::number(1 + i % f.funcionarios), QStringLiteral("0"),
                                                           QStringLiteral("1"), mes.toString(Qt::ISODate),
                                                           mes.addMonths(1).addDays(-1).toString(Qt::ISODate)})
                                            .toStdString()});
        }
    }
    lista.push_back(std::move(listas));

    Medida relatorio{"dados do relatório de contas de um mês", 1000, {}};
    for (int i = 0; i < std::max(3, repeticoes / 10); ++i) {
        const QDate mes = QDate(fim.year(), fim.month(), 1).addMonths(-(i * 11) % 110);
        relatorio.operacoes.push_back({relatorioContas(mes, mes.addMonths(1).addDays(-1), 0, 0)});
    }
    lista.push_back(std::move(relatorio));
    return lista;
}

httplib::Client conectar(const ServidorTeste &servidor)
{
    httplib::Client c(servidor.host().toStdString(), servidor.porta());
    c.set_basic_auth(servidor.usuario().toStdString(), servidor.senha().toStdString());
    c.set_url_encode(false);
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);
    c.set_read_timeout(120, 0);
    return c;
}

double percentil99(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

// What an operation asks first: the query, or the method.
std::string rotulo(const Operacao &op)
{
    const std::string &alvo = op.front();
    const std::string getDados = "/GetDados/";
    size_t inicio = alvo.find(getDados);
    if (inicio != std::string::npos)
        inicio += getDados.size();
    else
        inicio = alvo.find('/', alvo.find("/rest/") + 6) + 1;
    const size_t fim = alvo.find('/', inicio);
    return alvo.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
}

// One run of every operation of a measure: the p99 of all and of each kind
// of operation, in ms; nothing on a failure.
std::optional<std::map<std::string, double>> rodada(httplib::Client &c, const Medida &m)
{
    std::map<std::string, std::vector<double>> tempos;
    for (const Operacao &op : m.operacoes) {
        QElapsedTimer relogio;
        relogio.start();
        for (const std::string &alvo : op) {
            const auto r = c.Get(alvo);
            if (!r || r->status != 200) {
                std::fprintf(stderr, "%s: %d %s\n", alvo.c_str(), r ? r->status : -1, r ? r->body.substr(0, 300).c_str() : "");
                return std::nullopt;
            }
        }
        const double ms = relogio.nsecsElapsed() / 1e6;
        tempos[std::string()].push_back(ms);
        tempos[rotulo(op)].push_back(ms);
    }
    std::map<std::string, double> p99;
    for (const auto &[nome, lista] : tempos)
        p99[nome] = percentil99(lista);
    return p99;
}

struct Mistura
{
    double porSegundo = 0;
    long long falhas = 0;
};

// 16 clients, each going round every request of `alvos` from its own
// starting point; the clients are dealt to the servers in turn.
Mistura misturar(const std::vector<const ServidorTeste *> &servidores, const std::vector<std::string> &alvos,
                 int milissegundos)
{
    std::atomic<long long> feitas{0}, falhas{0};
    std::atomic<int> prontos{0};
    std::atomic<bool> largar{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < Clientes; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client c = conectar(*servidores[size_t(t) % servidores.size()]);
            c.Get(alvos[0]);
            ++prontos;
            while (!largar.load())
                std::this_thread::yield();
            QElapsedTimer prazo;
            prazo.start();
            for (size_t i = size_t(t) * alvos.size() / Clientes; prazo.elapsed() < milissegundos; ++i) {
                const auto r = c.Get(alvos[i % alvos.size()]);
                if (r && r->status == 200)
                    ++feitas;
                else
                    ++falhas;
            }
        });
    }
    while (prontos.load() < Clientes)
        std::this_thread::yield();
    QElapsedTimer relogio;
    relogio.start();
    largar = true;
    for (auto &t : threads)
        t.join();
    return {feitas.load() / (relogio.nsecsElapsed() / 1e9), falhas.load()};
}

// Scale-out: the same 16 clients on one server, then dealt to two servers
// of the same database, alternating, on the opening of records (indexed
// reads: the database itself is not what is measured).
bool medirDoisProcessos(const ServidorTeste &primeiro, ServidorTeste::Opcoes opcoes, const Medida &medida, bool rapido)
{
    opcoes.manterBanco = true;
    const ServidorTeste segundo(opcoes);
    if (!segundo.iniciado()) {
        std::fprintf(stderr, "%s\n", qPrintable(segundo.erro()));
        return false;
    }
    std::vector<std::string> alvos;
    for (const Operacao &op : medida.operacoes)
        alvos.insert(alvos.end(), op.begin(), op.end());
    std::vector<double> um, dois;
    long long falhas = 0;
    for (int r = 0; r < 3; ++r) {
        const Mistura a = misturar({&primeiro}, alvos, rapido ? 2000 : 5000);
        const Mistura b = misturar({&primeiro, &segundo}, alvos, rapido ? 2000 : 5000);
        um.push_back(a.porSegundo);
        dois.push_back(b.porSegundo);
        falhas += a.falhas + b.falhas;
    }
    const double x = Medicao::mediana(um), y = Medicao::mediana(dois);
    std::printf("escala horizontal (%s), %d clientes: um processo %.0f requisições/s, dois processos %.0f requisições/s, "
                "razão %.2f (meta >= 1,6), %lld falhas\n",
                medida.nome, Clientes, x, y, y / x, falhas);
    return falhas == 0;
}

bool medirBanco(const QString &banco, const GeradorEmpresa::Forma &forma, bool rapido)
{
    const bool postgres = banco.startsWith(u"postgres");
    std::printf("== %s (%s)\n", postgres ? "PostgreSQL" : "SQLite", qPrintable(postgres ? QStringLiteral("...") : banco));
    QTemporaryDir pasta;
    ServidorTeste::Opcoes opcoes;
    opcoes.banco = banco;
    opcoes.manterBanco = true;
    // Every process of one database shares the sealed secrets' key.
    opcoes.argumentos = {QStringLiteral("--secrets-key"), pasta.filePath(QStringLiteral("segredos.chave"))};
    ServidorTeste servidor(opcoes);
    if (!servidor.iniciado()) {
        std::fprintf(stderr, "%s\n", qPrintable(servidor.erro()));
        return false;
    }
    const std::vector<Medida> lista = medidas(forma, rapido ? 30 : 100);
    httplib::Client c = conectar(servidor);
    // A first pass warms the caches, as a server in use has them.
    for (const Medida &m : lista) {
        if (!rodada(c, m))
            return false;
    }
    for (const Medida &m : lista) {
        std::map<std::string, std::vector<double>> p99;
        for (int r = 0; r < 3; ++r) {
            const auto t = rodada(c, m);
            if (!t)
                return false;
            for (const auto &[nome, valor] : *t)
                p99[nome].push_back(valor);
        }
        for (const auto &[nome, valores] : p99) {
            const double mediana = Medicao::mediana(valores);
            std::printf("%s%-88s p99 %8.1f ms (meta <= %.0f ms) razão %.2f%s\n", nome.empty() ? "" : "    ",
                        nome.empty() ? m.nome : nome.c_str(), mediana, m.metaMs, mediana / m.metaMs,
                        mediana > m.metaMs ? "  ACIMA DA META" : "");
        }
    }
    std::vector<std::string> alvos;
    for (const Medida &m : lista) {
        for (int vez = 0; vez < m.pesoNaMistura; ++vez) {
            for (const Operacao &op : m.operacoes)
                alvos.insert(alvos.end(), op.begin(), op.end());
        }
    }
    // Spread, so that each client meets every kind of request.
    for (size_t i = 0; i < alvos.size(); ++i)
        std::swap(alvos[i], alvos[(i * 7919) % alvos.size()]);
    std::vector<double> taxas;
    long long falhas = 0;
    for (int r = 0; r < 3; ++r) {
        const Mistura mistura = misturar({&servidor}, alvos, rapido ? 2000 : 5000);
        taxas.push_back(mistura.porSegundo);
        falhas += mistura.falhas;
    }
    const double taxa = Medicao::mediana(taxas);
    std::printf("%d clientes, mistura de um dia (abrir 66%%, pesquisar 20%%, listas 8%%, trilhas 4%%, relatórios e auditoria "
                "geral 1%%): %.0f requisições/s (meta >= 2000) razão %.2f, %lld falhas\n",
                Clientes, taxa, taxa / 2000, falhas);
    return falhas == 0 && (!postgres || medirDoisProcessos(servidor, opcoes, lista[1], rapido));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool rapido = Medicao::rapido(argc, argv);
    const QString escala = Medicao::opcao(argc, argv, "--escala");
    const GeradorEmpresa::Forma forma = GeradorEmpresa::Forma::de(escala.isEmpty() ? 1.0 : escala.toDouble());
    const QString sqlite = Medicao::opcao(argc, argv, "--sqlite");
    QString postgres = Medicao::opcao(argc, argv, "--postgres");
    if (sqlite.isEmpty() && postgres.isEmpty()) {
        std::fprintf(stderr, "uso: bench_escala [--escala 1] [--quick] [--sqlite ARQUIVO] [--postgres postgresql://...]\n");
        return 2;
    }
    bool ok = true;
    if (!sqlite.isEmpty())
        ok = medirBanco(sqlite, forma, rapido) && ok;
    if (!postgres.isEmpty())
        ok = medirBanco(postgres, forma, rapido) && ok;
    return ok ? 0 : 1;
}
