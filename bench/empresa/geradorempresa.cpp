/*
 * Fills a database with ten years of invented business records drawn from a seed. gerar() creates
 * the schema, drops the indexes, lets Gerador write the tables and builds the indexes again.
 * Gerador takes the number of records of each kind from Forma and writes one table after another
 * through tabela(), which numbers the rows from 1. Since keys have no gaps and a record's values
 * come from a Sorteio seeded with its own key, one table can refer to another or repeat its data
 * by computing it, without reading anything back.
 */
#include "geradorempresa.h"

#include "bancodados.h"
#include "conexaobanco.h"
#include "destinocarga.h"
#include "esquema.h"
#include "indicetextosqlite.h"

#include <QElapsedTimer>

#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace GeradorEmpresa {

namespace {

// Ten years of 365 days and the leap days of 2016, 2020 and 2024. Day numbers run from 0, so the
// last day is 3652.
constexpr int diasPeriodo = 3653; // 2016-01-01 .. 2025-12-31
// Due dates and the deposit dates of cheques run on past the last day, as
// a company's do: up to three months.
constexpr int diasAdiante = 92;

// A stream of numbers of its own for each record, so that one record can be
// drawn again, identically, in another pass (an order's items while its total
// is written, an installment's payment).
class Sorteio
{
public:
    // Seed, domain and key are each multiplied by a different odd constant and joined with XOR, so
    // that neighbouring keys start far apart; unsigned overflow simply wraps. The + 1 keeps a
    // domain of 0 from dropping out of the mix. One number is thrown away at the start.
    Sorteio(quint64 semente, quint64 dominio, qint64 chave)
        : m_estado(semente * 0x9E3779B97F4A7C15ull ^ (dominio + 1) * 0xC2B2AE3D27D4EB4Full ^ quint64(chave) * 0x165667B19E3779F9ull)
    {
        proximo();
    }
    // The splitmix64 step: the state advances by a fixed amount and the result is a scrambled copy
    // of it. The order and number of draws are part of the data: one draw more or less in a record
    // changes those that follow it there.
    quint64 proximo()
    {
        quint64 z = (m_estado += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    qint64 ate(qint64 n) { return n <= 1 ? 0 : qint64(proximo() % quint64(n)); }
    // The top 53 bits over 2^53: from 0 up to but not including 1. chance(0) is thus never true
    // and chance(1) always. chance() draws a number whatever p is, while ate() draws none when n
    // is 1 or less.
    double unitario() { return double(proximo() >> 11) / double(1ull << 53); }
    bool chance(double p) { return unitario() < p; }

private:
    quint64 m_estado;
};

// Separates the streams of records that share a key: order 7 and invoice 7 draw different numbers.
// Values run from 1 to 12; the variants dPessoa + 100 (101), dNota + 100 (105) and dPessoa + 200
// (201) must stay clear of them and of each other. Reordering the names changes the data drawn for
// a given seed.
enum Dominio : quint64 {
    dPessoa = 1, dProduto, dMovimento, dPedido, dNota, dReceber, dPagar, dCheque, dFrota, dViagem, dPonto, dAuditoria,
};

const std::array<const char *, 40> nomes = {
    "João", "José", "Antônio", "Francisco", "Sebastião", "Luís", "Márcio", "Fábio", "Sérgio", "Vinícius",
    "André", "Rômulo", "Otávio", "Caetano", "Estêvão", "Inácio", "Joaquim", "Lúcio", "Mário", "Tomás",
    "Maria", "Ana", "Márcia", "Lúcia", "Conceição", "Cláudia", "Inês", "Fátima", "Patrícia", "Letícia",
    "Beatriz", "Mônica", "Vitória", "Júlia", "Luíza", "Cecília", "Sônia", "Glória", "Aparecida", "Débora"};
const std::array<const char *, 32> sobrenomes = {
    "Silva", "Souza", "Gonçalves", "Araújo", "Magalhães", "Simões", "Brandão", "Falcão", "Assunção", "Conceição",
    "Pereira", "Ribeiro", "Lopes", "Guimarães", "Fonseca", "Patrício", "Cortês", "Estevão", "Câmara", "Leão",
    "Damião", "Romão", "Moreira", "Azevedo", "Sá", "Nóbrega", "Galvão", "Toledo", "Barbosa", "Vieira",
    "Brito", "Antunes"};
const std::array<const char *, 12> ramos = {"Comércio", "Distribuidora", "Indústria", "Construções", "Transportes",
                                            "Materiais Elétricos", "Auto Peças", "Papelaria", "Agropecuária",
                                            "Informática", "Serralheria", "Padaria e Confeitaria"};
// Read by remainder for product names but by position 1 to 20 for the product groups, so at least
// 21 entries are needed.
const std::array<const char *, 24> artigos = {
    "Parafuso sextavado", "Porca", "Arruela", "Tubo de PVC", "Conexão em T", "Válvula de retenção",
    "Registro de pressão", "Lâmpada LED", "Fio elétrico", "Disjuntor", "Tomada", "Interruptor",
    "Cimento", "Argamassa", "Tinta acrílica", "Pincel", "Lixa d'água", "Mangueira", "Torneira",
    "Chuveiro", "Caixa d'água", "Telha cerâmica", "Tijolo", "Vergalhão"};
const std::array<const char *, 10> variantes = {"inox", "galvanizado", "branco", "preto", "reforçado",
                                                "econômico", "padrão", "premium", "térmico", "ajustável"};
const std::array<const char *, 16> ruas = {
    "Rua São João", "Avenida Paulista", "Rua das Acácias", "Rua Tiradentes", "Avenida Brasil", "Rua Dom Pedro II",
    "Rua da Conceição", "Travessa São José", "Rua Marechal Deodoro", "Avenida Getúlio Vargas",
    "Rua Sete de Setembro", "Rua Floriano Peixoto", "Alameda dos Ipês", "Rua João Pessoa", "Rua Barão do Rio Branco",
    "Rua Assunção"};
const std::array<const char *, 10> destinos = {"Campinas", "São Paulo", "Ribeirão Preto", "Jundiaí", "Sorocaba",
                                               "São José dos Campos", "Piracicaba", "Limeira", "Itu", "Mogi Mirim"};
// Same order as tamanhos in auditoria(), which uses one index for both: a table moved here alone
// would get keys from another's range.
const std::array<const char *, 8> tabelasAuditadas = {"TPEDIDOS_VENDA", "TENTIDADES", "TCONTASRECEBER", "TPRODUTOS",
                                                      "TNOTAS_FISCAIS", "TCONTASPAGAR", "TLANCAMENTO_FROTA",
                                                      "TPONTOS_FUNCIONARIOS"};

qint64 escalar(double quantidade, double escala, qint64 minimo = 1)
{
    return std::max<qint64>(minimo, std::llround(quantidade * escala));
}

// The day (0 .. diasPeriodo-1) of the i-th of n records kept in date order:
// a company that grows, so that the last year has about twice the first's.
int diaDe(qint64 i, qint64 n)
{
    // The share x of the period reached after a share u of the records solves u = (x² + 2x) / 3,
    // so records per day rise steadily from 2/3 to 4/3 of the mean. Half way (u = 0.5) x is 0.581,
    // day 2122. Callers pass i from 1 to n, so the last has u above 1 and std::min holds it on the
    // last day.
    const double u = (double(i) + 0.5) / double(n);
    return std::min(diasPeriodo - 1, int(diasPeriodo * (-1.0 + std::sqrt(1.0 + 3.0 * u))));
}

// Digits of a CPF or CNPJ with their check digits.
std::string documento(Sorteio &s, bool cnpj)
{
    const int n = cnpj ? 12 : 9;
    int d[14];
    for (int i = 0; i < n; ++i)
        d[i] = int(s.ate(10));
    // A CNPJ: eight drawn digits, 0001, and two check digits. Weights run 2 to 9 from the right
    // and start over at 2. For 12.345.678/0001 the sum is 222, remainder 2 by 11, digit 11 - 2 =
    // 9; with the 9 added the next sum is 237, remainder 6, digit 5. Remainders 0 and 1 give 0.
    if (cnpj) {
        d[8] = 0, d[9] = 0, d[10] = 0, d[11] = 1;
        for (int k = 12; k < 14; ++k) {
            int soma = 0;
            for (int i = 0; i < k; ++i)
                soma += d[i] * ((k - 1 - i) % 8 + 2);
            d[k] = soma % 11 < 2 ? 0 : 11 - soma % 11;
        }
        char t[24];
        std::snprintf(t, sizeof t, "%d%d.%d%d%d.%d%d%d/%d%d%d%d-%d%d", d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7],
                      d[8], d[9], d[10], d[11], d[12], d[13]);
        return t;
    }
    // A CPF: nine drawn digits with weights 10 down to 2, then ten digits with 11 down to 2.
    // Multiplying by 10 gives the check digit straight from the remainder: a sum of 162 gives 1620
    // % 11 = 3. A remainder of 10 becomes 0 through the final % 10.
    for (int k = 9; k < 11; ++k) {
        int soma = 0;
        for (int i = 0; i < k; ++i)
            soma += d[i] * (k + 1 - i);
        d[k] = (soma * 10) % 11 % 10;
    }
    char t[20];
    std::snprintf(t, sizeof t, "%d%d%d.%d%d%d.%d%d%d-%d%d", d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9],
                  d[10]);
    return t;
}

// What other tables repeat of a person; juridica marks a company, which gets a CNPJ instead of a
// CPF.
struct Pessoa
{
    std::string nome;
    std::string documento;
    bool juridica = false;
};

// Writes the tables of one run. It keeps references to the destination, the options and the
// result, which must outlive it; apart from them, the only member that changes after construction
// is m_anoLinha.
class Gerador
{
public:
    Gerador(DestinoCarga &destino, const Opcoes &opcoes, Resultado &resultado)
        : m_destino(destino), m_opcoes(opcoes), m_forma(Forma::de(opcoes.escala)), m_resultado(resultado)
    {
        for (int d = 0; d < diasPeriodo + diasAdiante; ++d)
            m_dias.push_back(primeiroDia().addDays(d).toString(Qt::ISODate).toStdString());
    }

    void gerarTudo();

private:
    using Valor = DestinoCarga::Valor;

    // The row being written, checked against the schema's column types.
    class Linha
    {
    public:
        Linha(const Tabela &tabela, const std::vector<const Coluna *> &colunas) : m_tabela(tabela), m_colunas(colunas)
        {
            m_valores.resize(colunas.size());
        }
        Linha &inteiro(qint64 n) { return por(Valor::Tipo::Inteiro, n); }
        // Money is handled in centavos here and stored in ten-thousandths: 150 centavos (R$ 1,50)
        // become 15000.
        Linha &dinheiro(qint64 centavos) { return por(Valor::Tipo::Dinheiro, centavos * 100); }
        Linha &real(double r)
        {
            Valor &v = proximo(Valor::Tipo::Real);
            v.real = r;
            return *this;
        }
        Linha &texto(const std::string &t)
        {
            Valor &v = proximo(Valor::Tipo::Texto);
            v.texto = t;
            // m_posicao has already moved on, hence the - 1. The limit is compared in UTF-16
            // units, not UTF-8 bytes: "São" counts 3, though t holds 4 bytes.
            const Coluna &c = *m_colunas[m_posicao - 1];
            if (c.tipo == TipoColuna::Texto && qsizetype(QString::fromStdString(t).size()) > c.tamanho)
                throw std::runtime_error(qPrintable(m_tabela.nome + u'.' + c.nome + QStringLiteral(": texto longo")));
            return *this;
        }
        Linha &nulo()
        {
            m_valores[m_posicao++].tipo = Valor::Tipo::Nulo;
            return *this;
        }
        void recomecar() { m_posicao = 0; }
        const std::vector<Valor> &valores()
        {
            // A row leaves only when every column is filled. The vector returned is reused, so it
            // holds this row only until the next one is begun.
            if (m_posicao != m_valores.size())
                throw std::runtime_error(qPrintable(m_tabela.nome + QStringLiteral(": colunas faltando")));
            m_posicao = 0;
            return m_valores;
        }

    private:
        Linha &por(Valor::Tipo tipo, qint64 n)
        {
            proximo(tipo).inteiro = n;
            return *this;
        }
        Valor &proximo(Valor::Tipo tipo)
        {
            // Claims the next slot after checking it against the schema: keys, references,
            // integers and flags take an integer, money only money, and the types of the default
            // branch a text. A filler with its values out of order fails here if the types differ;
            // two swapped columns of the same type pass.
            if (m_posicao >= m_valores.size())
                throw std::runtime_error(qPrintable(m_tabela.nome + QStringLiteral(": colunas demais")));
            const Coluna &c = *m_colunas[m_posicao];
            bool ok = false;
            switch (c.tipo) {
            case TipoColuna::Chave:
            case TipoColuna::Inteiro:
            case TipoColuna::Referencia:
            case TipoColuna::Logico: ok = tipo == Valor::Tipo::Inteiro; break;
            case TipoColuna::Dinheiro: ok = tipo == Valor::Tipo::Dinheiro; break;
            case TipoColuna::Real: ok = tipo == Valor::Tipo::Real; break;
            default: ok = tipo == Valor::Tipo::Texto; break;
            }
            if (!ok)
                throw std::runtime_error(qPrintable(m_tabela.nome + u'.' + c.nome + QStringLiteral(": tipo errado")));
            Valor &v = m_valores[m_posicao++];
            v.tipo = tipo;
            return v;
        }

        const Tabela &m_tabela;
        const std::vector<const Coluna *> &m_colunas;
        std::vector<Valor> m_valores;
        size_t m_posicao = 0;
    };

    // Writes the rows of `tabela` for i = 1..quantidade: `preencher(i,
    // linha)` gives the columns after CHAVE in the order of `colunas`, or
    // returns false to write no row for that i. Keys follow the rows
    // written: 1, 2, 3...
    template <typename F>
    void tabela(const char *nome, const char *colunas, qint64 quantidade, F preencher, bool datada = false)
    {
        const QString nomeTabela = QString::fromLatin1(nome);
        if (m_opcoes.progresso)
            m_opcoes.progresso(nomeTabela);
        const Tabela *t = nullptr;
        for (const Tabela &candidata : Esquema::instancia().tabelas()) {
            if (candidata.nome == nomeTabela)
                t = &candidata;
        }
        if (!t)
            throw std::runtime_error(std::string("tabela ausente do esquema: ") + nome);
        std::vector<QString> nomesColunas{QStringLiteral("CHAVE")};
        std::vector<const Coluna *> tipos{t->coluna(u"CHAVE")};
        for (const QString &c : QString::fromLatin1(colunas).split(u',', Qt::SkipEmptyParts)) {
            const Coluna *coluna = t->coluna(c.trimmed());
            if (!coluna)
                throw std::runtime_error(qPrintable(nomeTabela + QStringLiteral(": coluna ausente ") + c.trimmed()));
            nomesColunas.push_back(coluna->nome);
            tipos.push_back(coluna);
        }
        Linha linha(*t, tipos);
        m_destino.iniciarTabela(nomeTabela, nomesColunas);
        qint64 escritas = 0;
        // Set by dataHora() or marcarAno() while the filler runs and read after the row is
        // written, so a table passed with datada must call one of them for each row it keeps; the
        // last call wins.
        m_anoLinha = 0;
        for (qint64 i = 1; i <= quantidade; ++i) {
            // The key follows the rows written, not i. Where no row is refused the two are equal,
            // and other tables count on that when they name a person, product, order, invoice or
            // account by number.
            linha.inteiro(escritas + 1);
            if (!preencher(i, linha)) {
                // The key was already placed; without the rewind the next row's key would land in
                // the second column.
                linha.recomecar();
                continue;
            }
            m_destino.gravarLinha(linha.valores());
            ++escritas;
            if (datada)
                ++m_resultado.linhasPorAno[m_anoLinha];
        }
        m_destino.concluirTabela();
        m_resultado.linhas.append({nomeTabela, escritas});
    }

    const std::string &data(int dia) const { return m_dias[size_t(std::clamp(dia, 0, diasPeriodo + diasAdiante - 1))]; }
    // The row's date and time; also counts the row in its year.
    std::string dataHora(int dia, int segundos)
    {
        // Days outside the period are held at its ends, unlike data(), which goes 92 days further.
        // Seconds past midnight wrap within the same day: 90000 gives 01:00:00.
        dia = std::clamp(dia, 0, diasPeriodo - 1);
        marcarAno(dia);
        char t[32];
        std::snprintf(t, sizeof t, "%s %02d:%02d:%02d", m_dias[size_t(dia)].c_str(), segundos / 3600 % 24,
                      segundos / 60 % 60, segundos % 60);
        return t;
    }
    int marcarAno(int dia)
    {
        // Takes the year from the first four characters of the ISO date and hands dia back
        // unchanged, so that the call can wrap an expression in rows dated with data() and not
        // dataHora().
        const std::string &d = m_dias[size_t(std::clamp(dia, 0, diasPeriodo - 1))];
        m_anoLinha = (d[0] - '0') * 1000 + (d[1] - '0') * 100 + (d[2] - '0') * 10 + (d[3] - '0');
        return dia;
    }

    Pessoa pessoa(qint64 chave) const;
    // A customer, a fifth of the time one of the few large ones.
    qint64 cliente(Sorteio &s) const
    {
        // The large customers are the first keys of the customers' range; they also take their
        // share of the other 80 %.
        if (s.chance(0.2))
            return m_forma.primeiroCliente + s.ate(std::min(Forma::grandesClientes, m_forma.clientes));
        return m_forma.primeiroCliente + s.ate(m_forma.clientes);
    }
    qint64 funcionario(Sorteio &s) const { return 1 + s.ate(m_forma.funcionarios); }
    qint64 fornecedor(Sorteio &s) const { return m_forma.primeiroFornecedor + s.ate(m_forma.fornecedores); }
    // A price that depends on the product's key alone, so that a document's total and its lines
    // agree without a lookup. It runs from 150 to 49149 centavos: product 1 costs 150 + 7919 =
    // 8069, R$ 80,69.
    static qint64 precoCentavos(qint64 produto) { return 150 + (produto * 7919) % 49000; }
    std::string descricaoProduto(qint64 produto) const
    {
        // Also worked out from the key alone. Product 30: 30 % 24 = 6, "Registro de pressão"; 30 /
        // 7 % 10 = 4, "reforçado"; 30 % 97 + 1 = 31 mm.
        return std::string(artigos[size_t(produto % artigos.size())]) + ' ' + variantes[size_t(produto / 7 % variantes.size())]
               + ' ' + std::to_string(produto % 97 + 1) + " mm";
    }

    // A line of an order or an invoice.
    struct Item
    {
        qint64 produto;
        int quantidade;
    };
    static constexpr int itensPorPedido = 11, itensPorNota = 5;
    // The 1 to `maximo` items of a document, drawn alike wherever they are
    // asked (the document's total, its lines); the stream goes on with the
    // document's own values.
    Sorteio itensDe(Dominio dominio, qint64 documento, int maximo, std::vector<Item> &itens) const
    {
        // The header and the lines of a document must pass the same domain, key and maximum; a
        // difference would give lines that do not add up to the total. itens is the caller's
        // buffer and is emptied first.
        Sorteio s(m_opcoes.semente, dominio, documento);
        itens.clear();
        const int quantos = 1 + int(s.ate(maximo));
        for (int i = 0; i < quantos; ++i) {
            const qint64 produto = 1 + s.ate(m_forma.produtos);
            itens.push_back({produto, 1 + int(s.ate(5))});
        }
        return s;
    }
    // A sale (an order, an invoice): its items' total and its customer;
    // the stream goes on with the document's own values.
    struct Venda
    {
        Sorteio sorteio;
        qint64 total = 0;
        qint64 cliente = 0;
        Pessoa pessoa;
    };
    Venda venda(Dominio dominio, qint64 documento, int maximo, std::vector<Item> &itens) const
    {
        // The items are drawn before anything else, as itensDe() does for the lines; drawing the
        // customer first would break the match between the two passes.
        Venda v{itensDe(dominio, documento, maximo, itens)};
        for (const Item &i : itens)
            v.total += i.quantidade * precoCentavos(i.produto);
        v.cliente = cliente(v.sorteio);
        v.pessoa = pessoa(v.cliente);
        return v;
    }
    // The lines of documents 1..n, keyed in their documents' order:
    // `preencher(documento, item (1..), item, linha)`.
    template <typename F>
    void linhasDosDocumentos(const char *nome, const char *colunas, Dominio dominio, int maximo, qint64 n, F preencher)
    {
        std::vector<Item> itens;
        qint64 documento = 0;
        size_t proximo = 0;
        // Asks for the most rows there could be, as the real number is known only by drawing. Two
        // documents of 3 and 1 items with a maximum of 5 make 10 calls: 4 write rows and the other
        // 6 return false.
        tabela(nome, colunas, n * maximo, [&](qint64, Linha &l) {
            while (proximo >= itens.size()) {
                if (documento >= n)
                    return false;
                itensDe(dominio, ++documento, maximo, itens);
                proximo = 0;
            }
            const Item &i = itens[proximo++];
            preencher(documento, int(proximo), i, l);
            return true;
        });
    }

    void auxiliares();
    void pessoas();
    void produtos();
    void vendas();
    void notas();
    void financeiro();
    void frota();
    void ponto();
    void auditoria();

    DestinoCarga &m_destino;
    const Opcoes &m_opcoes;
    const Forma m_forma;
    Resultado &m_resultado;
    std::vector<std::string> m_dias;
    int m_anoLinha = 0;
};

// Rebuilds a person from the key, so that orders, invoices and cheques repeat the name and
// document written in TENTIDADES. Suppliers and large customers are always companies, employees
// never, and about 15 % of the rest are. Whether the || skips the draw depends on the key alone,
// so it does not upset the repetition.
Pessoa Gerador::pessoa(qint64 chave) const
{
    Sorteio s(m_opcoes.semente, dPessoa, chave);
    Pessoa p;
    const bool grande = chave >= m_forma.primeiroCliente && chave < m_forma.primeiroCliente + Forma::grandesClientes;
    p.juridica = grande || (chave >= m_forma.primeiroFornecedor && chave < m_forma.primeiroCliente) || s.chance(0.15);
    if (chave <= m_forma.funcionarios)
        p.juridica = false;
    if (p.juridica) {
        p.nome = std::string(ramos[size_t(s.ate(ramos.size()))]) + ' ' + sobrenomes[size_t(s.ate(sobrenomes.size()))]
                 + " & " + sobrenomes[size_t(s.ate(sobrenomes.size()))] + " Ltda";
    } else {
        p.nome = std::string(nomes[size_t(s.ate(nomes.size()))]) + ' ' + sobrenomes[size_t(s.ate(sobrenomes.size()))]
                 + ' ' + sobrenomes[size_t(s.ate(sobrenomes.size()))];
    }
    p.documento = documento(s, p.juridica);
    return p;
}

// Small tables whose keys the rest of the class uses as plain numbers: bank accounts 1 (cash) and
// 2, payment type 1 (cash), fleet reason 2 (fuel), 3 units, 20 product groups, 12 account groups,
// 12 operators. A row added, removed or moved here must be matched where these numbers are used.
// The fillers get k from 1, hence the k - 1 into the arrays.
void Gerador::auxiliares()
{
    tabela("TEMPRESAS", "TDESCRICAO, TNOMEFANTASIA, LPADRAO, TCNPJ", 1, [](qint64, Linha &l) {
        l.texto("Magalhães & Araújo Comércio de Materiais Ltda").texto("Casa São João").inteiro(1).texto("12.345.678/0001-95");
        return true;
    });
    tabela("TUNIDADES_MEDIDA", "TDESCRICAO, TUNIDADE, NQTD_CASAS_DECIMAIS", 3, [](qint64 k, Linha &l) {
        static const char *const u[][2] = {{"Unidade", "UN"}, {"Metro", "M"}, {"Quilograma", "KG"}};
        l.texto(u[k - 1][0]).texto(u[k - 1][1]).inteiro(k == 1 ? 0 : 3);
        return true;
    });
    tabela("TGRUPOS_PRODUTOS", "TDESCRICAO, LATIVO", 20, [](qint64 k, Linha &l) {
        l.texto("Grupo " + std::string(artigos[size_t(k)])).inteiro(1);
        return true;
    });
    tabela("TESTOQUES", "TDESCRICAO, NCHEMPRESA, LATIVO", 1, [](qint64, Linha &l) {
        l.texto("Depósito").inteiro(1).inteiro(1);
        return true;
    });
    tabela("TSUBESTOQUES", "TDESCRICAO, NCHESTOQUE, LATIVO", 1, [](qint64, Linha &l) {
        l.texto("Prateleiras da loja").inteiro(1).inteiro(1);
        return true;
    });
    tabela("TGRUPOCONTA", "TDESCRICAO, TCODIGO, NTIPO, LATIVO", 12, [](qint64 k, Linha &l) {
        static const char *const g[] = {"Vendas à vista", "Vendas a prazo", "Serviços", "Aluguéis recebidos",
                                        "Fornecedores", "Salários", "Energia elétrica", "Água e esgoto",
                                        "Combustível", "Manutenção da frota", "Impostos", "Telefonia"};
        // Groups 1 to 4 are income and 5 to 12 expense; financeiro() picks within these two
        // ranges.
        l.texto(g[k - 1]).texto(std::to_string(k)).inteiro(k <= 4 ? 1 : 2).inteiro(1);
        return true;
    });
    tabela("TCONTABANCARIA", "TDESCRICAO, TAGENCIA, TCC, LATIVA", 3, [](qint64 k, Linha &l) {
        static const char *const c[] = {"Caixa da loja", "Banco do Brasil", "Caixa Econômica Federal"};
        l.texto(c[k - 1]).texto(std::to_string(1000 + k)).texto(std::to_string(20000 + k * 37) + "-" + std::to_string(k)).inteiro(1);
        return true;
    });
    tabela("TTIPOSPAGAMENTO", "TDESCRICAO, NTIPO, NMODALIDADE, LATIVO, NCONTABANCARIA", 5, [](qint64 k, Linha &l) {
        static const char *const t[] = {"Dinheiro", "Boleto bancário", "Cartão de crédito", "Cheque", "Transferência (PIX)"};
        // Cash goes to account 1 and everything else to account 2, the same rule financeiro()
        // applies.
        l.texto(t[k - 1]).inteiro(k).inteiro(k).inteiro(1).inteiro(k == 1 ? 1 : 2);
        return true;
    });
    // Former operators, named in the audit trail; they cannot log in.
    tabela("TUSUARIOS", "TDESCRICAO, TCHAVEACESSO, LATIVO, DDATAHORA_CADASTRO", 12, [this](qint64 k, Linha &l) {
        l.texto("operador" + std::to_string(k)).texto("").inteiro(0).texto(dataHora(int(k * 30), 9 * 3600));
        return true;
    });
    tabela("TMOTIVOS_FROTA", "TDESCRICAO", 4, [](qint64 k, Linha &l) {
        static const char *const m[] = {"Entrega a cliente", "Abastecimento", "Revisão", "Visita comercial"};
        l.texto(m[k - 1]);
        return true;
    });
}

// Three tables of one row per person, with the person's number as the row's key in each. The extra
// data come from the domains dPessoa + 100 and dPessoa + 200, so that a draw added here does not
// change the names pessoa() rebuilds elsewhere.
void Gerador::pessoas()
{
    const qint64 n = m_forma.pessoas;
    tabela("TENTIDADES",
           "TDESCRICAO, NTIPOPESSOA, NSEXO, TCPF_CNPJ, TRG_IE, DDATANASCIMENTO, LBLOQUEADO, TEMAIL, TTELEFONE, "
           "NTIPOENTIDADE_CADASTRO, TNOMEFANTASIA, DDATA_ADMISSAO_FUNCIONARIO",
           n, [&](qint64 k, Linha &l) {
               const Pessoa p = pessoa(k);
               Sorteio s(m_opcoes.semente, dPessoa + 100, k);
               // The type follows from the key's range: 3 employees, 1 suppliers, 0 customers, 2
               // the rest. TRELACOESENTIDADES below repeats the same test, and the two must stay
               // alike.
               const int tipo = k <= m_forma.funcionarios ? 3 : k < m_forma.primeiroCliente ? 1
                                                            : k < m_forma.primeiroCliente + m_forma.clientes ? 0 : 2;
               l.texto(p.nome).inteiro(p.juridica ? 1 : 0).inteiro(p.juridica ? 0 : 1 + s.ate(2)).texto(p.documento);
               l.texto(std::to_string(10000000 + s.ate(89999999)));
               if (p.juridica)
                   l.nulo();
               else
                   l.texto(QDate(1950, 1, 1).addDays(s.ate(20000)).toString(Qt::ISODate).toStdString());
               char telefone[24];
               std::snprintf(telefone, sizeof telefone, "(19) 9%04lld-%04lld", s.ate(10000), s.ate(10000));
               l.inteiro(s.chance(0.01) ? 1 : 0).texto("contato" + std::to_string(k) + "@exemplo.com.br").texto(telefone);
               l.inteiro(tipo);
               // The trade name is the legal one up to " &": "Papelaria Lopes & Toledo Ltda"
               // becomes "Papelaria Lopes".
               if (p.juridica)
                   l.texto(p.nome.substr(0, p.nome.find(" &")));
               else
                   l.nulo();
               if (tipo == 3)
                   l.texto(data(int(s.ate(diasPeriodo / 2))));
               else
                   l.nulo();
               return true;
           });
    tabela("TRELACOESENTIDADES", "NCHENTIDADE, NTIPOENTIDADE", n, [&](qint64 k, Linha &l) {
        l.inteiro(k).inteiro(k <= m_forma.funcionarios ? 3 : k < m_forma.primeiroCliente ? 1
                                                          : k < m_forma.primeiroCliente + m_forma.clientes ? 0 : 2);
        return true;
    });
    tabela("TENDERECOSENTIDADES", "NCHENTIDADE, NTIPO_ENDERECO, NTIPO_LOGRADOURO, TLOGRADOURO, TNUMERO, TCEP", n,
           [&](qint64 k, Linha &l) {
               Sorteio s(m_opcoes.semente, dPessoa + 200, k);
               char cep[12];
               std::snprintf(cep, sizeof cep, "13%03lld-%03lld", s.ate(1000), s.ate(1000));
               l.inteiro(k).inteiro(0).inteiro(0).texto(ruas[size_t(s.ate(ruas.size()))]).texto(std::to_string(1 + s.ate(3000))).texto(cep);
               return true;
           });
}

void Gerador::produtos()
{
    tabela("TPRODUTOS",
           "TDESCRICAO, TCODIGO_PRODUTO, TCODIGO_BARRAS, LATIVO, NTIPO_PRODUTO, NCHUNIDADE_MEDIDA, NCHFORNECEDOR, "
           "NCHGRUPO_PRODUTO",
           m_forma.produtos, [&](qint64 k, Linha &l) {
               Sorteio s(m_opcoes.semente, dProduto, k);
               char barras[16];
               // Thirteen digits: 789 and ten taken from the key; product 1 gives 7890000104729.
               // As 104729 has no factor in common with 10, different products get different
               // codes.
               std::snprintf(barras, sizeof barras, "789%010lld", (k * 104729) % 10000000000LL);
               l.texto(descricaoProduto(k)).texto("P" + std::to_string(100000 + k)).texto(barras);
               l.inteiro(s.chance(0.95) ? 1 : 0).inteiro(0).inteiro(1 + s.ate(3)).inteiro(fornecedor(s)).inteiro(1 + k % 20);
               return true;
           });
    std::vector<double> saldo(size_t(m_forma.produtos) + 1, 0.0);
    const qint64 n = m_forma.movimentosEstoque;
    tabela("TMOVIMENTACOES_ESTOQUE",
           "NCHPRODUTO, NCHSUBESTOQUE, DDHMOVIMENTACAO, NQUANTIDADE, NSALDO_ANTERIOR, NSALDO, NORIGEM_DOCUMENTO, "
           "NDOCUMENTO",
           n, [&](qint64 k, Linha &l) {
               Sorteio s(m_opcoes.semente, dMovimento, k);
               const qint64 produto = 1 + s.ate(m_forma.produtos);
               // Purchases bring stock in; sales take it out.
               const bool entrada = saldo[size_t(produto)] < 5 || s.chance(0.3);
               // A sale takes 1 to 4 and happens only with a balance of 5 or more, so the balance
               // never goes negative; below 5 the row is always a purchase, of 10 to 99. This
               // needs the rows drawn in order, each starting from the balance the last one left.
               const double quantidade = entrada ? double(10 + s.ate(90)) : -double(1 + s.ate(4));
               const double anterior = saldo[size_t(produto)];
               saldo[size_t(produto)] += quantidade;
               l.inteiro(produto).inteiro(1).texto(dataHora(diaDe(k, n), 8 * 3600 + int(s.ate(36000))));
               l.real(quantidade).real(anterior).real(saldo[size_t(produto)]).inteiro(entrada ? 1 : 2).inteiro(1 + s.ate(m_forma.pedidos));
               return true;
           }, true);
}

void Gerador::vendas()
{
    const qint64 n = m_forma.pedidos;
    std::vector<Item> itens;
    tabela("TPEDIDOS_VENDA",
           "NCHEMPRESA, NCHCLIENTE, TDESCRICAO, TCPF_CNPJ, DDHPEDIDO_VENDA, LVENDA_FINALIZADA, NVALOR_VENDA, "
           "NVALOR_DESCONTO_PRODUTOS, NTIPO_DESCONTO, NVALOR_DESCONTO, NVALOR_TOTAL",
           n, [&](qint64 k, Linha &l) {
               Venda v = venda(dPedido, k, itensPorPedido, itens);
               l.inteiro(1).inteiro(v.cliente).texto(v.pessoa.nome).texto(v.pessoa.documento);
               // Time of sale from 08:00:00 to 17:59:59. The last 50 orders stay open; Forma::de()
               // makes at least 60, so some are always finished.
               l.texto(dataHora(diaDe(k, n), 8 * 3600 + int(v.sorteio.ate(36000)))).inteiro(k + 50 > n ? 0 : 1);
               l.dinheiro(v.total).dinheiro(0).inteiro(0).dinheiro(0).dinheiro(v.total);
               return true;
           }, true);
    linhasDosDocumentos("TITENS_PEDIDO_VENDA",
                        "NCHPEDIDO_VENDA, NCHPRODUTO, NQUANTIDADE, NVALOR_UNITARIO, NSUBTOTAL, NTIPO_DESCONTO, "
                        "NVALOR_DESCONTO, NVALOR_TOTAL",
                        dPedido, itensPorPedido, n, [&](qint64 pedido, int, const Item &i, Linha &l) {
                            const qint64 unitario = precoCentavos(i.produto);
                            l.inteiro(pedido).inteiro(i.produto).real(i.quantidade).dinheiro(unitario);
                            l.dinheiro(i.quantidade * unitario).inteiro(0).dinheiro(0).dinheiro(i.quantidade * unitario);
                        });
}

void Gerador::notas()
{
    const qint64 n = m_forma.notas;
    std::vector<Item> itens;
    // One draw from a domain of its own, so that TNOTAS_FISCAIS and TXMLS_NOTAS_FISCAIS agree on
    // which 2 % or so are cancelled without keeping a list.
    const auto cancelada = [&](qint64 nota) { return Sorteio(m_opcoes.semente, dNota + 100, nota).chance(0.02); };
    tabela("TNOTAS_FISCAIS",
           "TCHAVE_ACESSO, NTIPO_NOTA_FISCAL, NMODELO, NSERIE, NNUMERO, TNATUREZA_OPERACAO, DDATA_HORA_EMISSAO, "
           "NCHEMPRESA, NCHENTIDADE_DEST, TDEST_NOME, NDEST_TIPO_PESSOA, TDEST_CPF_CNPJ, NVALOR_TOTAL_PRODUTOS, "
           "NVALOR_TOTAL, LASSINADA, LTRANSMITIDA, LCANCELADA",
           n, [&](qint64 k, Linha &l) {
               Venda v = venda(dNota, k, itensPorNota, itens);
               const int dia = diaDe(k, n);
               char chave[80];
               // Forty-three characters, one more being added below. Year and month come from the
               // day in blocks of 366 and 31, an approximation: day 400 gives 16 + 1 = 17 and 1 +
               // 34 / 31 = 2, February 2017. The invoice number k inside keeps the keys different.
               std::snprintf(chave, sizeof chave, "35%02d%02d12345678000195550010%08lld1%08lld", 16 + dia / 366,
                             1 + dia % 366 / 31, k, (k * 7919) % 100000000);
               std::string chaveAcesso(chave);
               chaveAcesso += char('0' + k % 10);
               l.texto(chaveAcesso).inteiro(1).inteiro(55).inteiro(1).inteiro(k).texto("Venda de mercadoria");
               l.texto(dataHora(dia, 8 * 3600 + int(v.sorteio.ate(36000)))).inteiro(1).inteiro(v.cliente).texto(v.pessoa.nome);
               l.inteiro(v.pessoa.juridica ? 1 : 0).texto(v.pessoa.documento).dinheiro(v.total).dinheiro(v.total);
               l.inteiro(1).inteiro(1);
               l.inteiro(cancelada(k) ? 1 : 0);
               return true;
           }, true);
    linhasDosDocumentos("TITENS_NOTA_FISCAL",
                        "NCHNOTA_FISCAL, NITEM, TCODIGO_PRODUTO, TDESCRICAO, NCHPRODUTO, NORIGEM_MERCADORIA, "
                        "NVALOR_UNITARIO, NQUANTIDADE, NVALOR_TOTAL",
                        dNota, itensPorNota, n, [&](qint64 nota, int item, const Item &i, Linha &l) {
                            l.inteiro(nota).inteiro(item).texto("P" + std::to_string(100000 + i.produto));
                            l.texto(descricaoProduto(i.produto)).inteiro(i.produto).inteiro(0).dinheiro(precoCentavos(i.produto));
                            l.real(i.quantidade).dinheiro(i.quantidade * precoCentavos(i.produto));
                        });
    // Each invoice's authorisation, and the cancellation of the few
    // cancelled.
    tabela("TXMLS_NOTAS_FISCAIS", "NCHNOTA_FISCAL, NTIPO_XML, DDATA_HORA, TPROTOCOLO, MXML", n * 2,
           [&](qint64 i, Linha &l) {
               // Two calls for each invoice: i = 1 is the authorisation of invoice 1, i = 2 its
               // cancellation, i = 3 the authorisation of invoice 2. The second call writes
               // nothing for an invoice that was not cancelled.
               const qint64 k = (i + 1) / 2;
               const bool cancelamento = i % 2 == 0;
               if (cancelamento && !cancelada(k))
                   return false;
               // k * 2 plus 0 or 1 keeps every protocol different: invoice 1 gets 1351100000002
               // and, if cancelled, 1351100000003.
               const std::string protocolo = "1351" + std::to_string(100000000 + k * 2 + (cancelamento ? 1 : 0));
               l.inteiro(k).inteiro(cancelamento ? 2 : 0).texto(dataHora(diaDe(k, n) + (cancelamento ? 1 : 0), 18 * 3600));
               l.texto(protocolo);
               l.texto("<retEvento versao=\"4.00\"><infEvento><tpAmb>2</tpAmb><cStat>" + std::string(cancelamento ? "135" : "100")
                       + "</cStat><nProt>" + protocolo + "</nProt><xMotivo>" + (cancelamento ? "Evento registrado" : "Autorizado o uso da NF-e")
                       + "</xMotivo></infEvento></retEvento>");
               return true;
           }, true);
}

namespace {
// A receivable or payable as drawn: dia, vencimento and pagamento are day numbers, valor is in
// centavos and tipo is a key of TTIPOSPAGAMENTO. pagamento has a value even when paga is false, so
// paga must be tested first.
struct Conta
{
    qint64 pessoa = 0;
    int dia = 0, vencimento = 0, pagamento = 0;
    qint64 valor = 0;
    int parcela = 1, tipo = 1;
    bool paga = false;
};
} // namespace

void Gerador::financeiro()
{
    // Redraws account k whole, so that the account, its payment and its bank movement, written in
    // separate passes, agree on dates, amount and whether it was paid.
    const auto conta = [&](bool receber, qint64 k) {
        const qint64 n = receber ? m_forma.contasReceber : m_forma.contasPagar;
        Sorteio s(m_opcoes.semente, receber ? dReceber : dPagar, k);
        Conta c;
        c.pessoa = receber ? cliente(s) : fornecedor(s);
        c.dia = diaDe(k, n);
        // Accounts go in threes, instalments 1, 2 and 3, due 30, 60 and 90 days after entry. The
        // latest due day is 3652 + 90 = 3742, inside the dates prepared with diasAdiante.
        c.parcela = int((k - 1) % 3) + 1;
        c.vencimento = c.dia + 30 * c.parcela;
        c.valor = 2000 + s.ate(receber ? 150000 : 600000);
        c.tipo = 1 + int(s.ate(5));
        // From five days early to five late: ate(11) gives 0 to 10. An account whose payment would
        // fall on the last day or later stays open; of the others, about 97 % are paid when due
        // before day 3593 (3653 - 60) and 40 % when due from then on.
        c.pagamento = c.vencimento + int(s.ate(11)) - 5;
        // Nearly all of the past is paid; what falls due lately is open.
        c.paga = c.pagamento < diasPeriodo - 1 && (c.vencimento < diasPeriodo - 60 ? s.chance(0.97) : s.chance(0.4));
        return c;
    };
    for (const bool receber : {true, false}) {
        const qint64 n = receber ? m_forma.contasReceber : m_forma.contasPagar;
        tabela(receber ? "TCONTASRECEBER" : "TCONTASPAGAR",
               "TDESCRICAO, NVALOR, NJUROS, NDESCONTO, NACRESCIMOS, NVALORTOTAL, NSTATUS, DTCADASTRO, DTVENCIMENTO, "
               "DTQUITACAO, NPARCELA, NQTDPARCELA, NGRUPOCONTA, NTIPOCOBRANCA, NCONTABANCARIA, NVALORPAGO, NCHENTIDADE, "
               "NCHEMPRESA, DTCOMPETENCIA",
               n, [&](qint64 k, Linha &l) {
                   const Conta c = conta(receber, k);
                   // (k + 2) / 3 numbers the sale or purchase: accounts 4, 5 and 6 all give 2.
                   l.texto((receber ? "Venda nº " : "Compra nº ") + std::to_string((k + 2) / 3) + " - parcela "
                           + std::to_string(c.parcela) + "/3");
                   l.dinheiro(c.valor).dinheiro(0).dinheiro(0).dinheiro(0).dinheiro(c.valor).inteiro(c.paga ? 2 : 1);
                   l.texto(dataHora(c.dia, 10 * 3600)).texto(data(c.vencimento));
                   if (c.paga)
                       l.texto(data(c.pagamento));
                   else
                       l.nulo();
                   l.inteiro(c.parcela).inteiro(3).inteiro(receber ? 1 + (k % 4) : 5 + (k % 8)).inteiro(c.tipo);
                   l.inteiro(c.tipo == 1 ? 1 : 2);
                   if (c.paga)
                       l.dinheiro(c.valor);
                   else
                       l.nulo();
                   l.inteiro(c.pessoa).inteiro(1).texto(data(c.dia));
                   return true;
               }, true);
        tabela(receber ? "TPAGAMENTOSRECEBIDOS" : "TPAGAMENTOSEFETUADOS",
               "NCHTIPO_PAGAMENTO, NVALOR, NJUROS, NCONTA, NCONTABANCARIA, DTPAGAMENTO, NCHEMPRESA", n,
               [&](qint64 k, Linha &l) {
                   const Conta c = conta(receber, k);
                   if (!c.paga)
                       return false;
                   // NCONTA is k because the account table refuses no row. The payment's own key
                   // falls behind k from the first open account on, and the bank movements below
                   // have to work it out.
                   l.inteiro(c.tipo).dinheiro(c.valor).dinheiro(0).inteiro(k).inteiro(c.tipo == 1 ? 1 : 2);
                   l.texto(dataHora(c.pagamento, 11 * 3600));
                   l.inteiro(1);
                   return true;
               }, true);
    }
    // What went through a bank (all but cash), each with its payment.
    qint64 pagos[2] = {0, 0};
    const qint64 r = m_forma.contasReceber;
    tabela("TMOVIMENTACOES_BANCARIAS",
           "NCONTABANCARIA, DDATAMOVIMENTACAO, NVALOR, NTIPOMOVIMENTACAO, NCHPAGAMENTO, LESTORNO, TDESCRICAO, NCHEMPRESA",
           r + m_forma.contasPagar, [&](qint64 i, Linha &l) {
               const bool receber = i <= r;
               const Conta c = conta(receber, receber ? i : i - r);
               if (!c.paga)
                   return false;
               // Counts paid accounts in the order the payment tables were written, so the count
               // is the payment's key. It must come before cash is refused: with account 1 paid in
               // cash, 2 open and 3 paid by boleto, account 3's payment has key 2.
               const qint64 pagamento = ++pagos[receber ? 0 : 1];
               if (c.tipo == 1)
                   return false;
               l.inteiro(2).texto(dataHora(c.pagamento, 11 * 3600)).dinheiro(c.valor).inteiro(receber ? 1 : 2);
               l.inteiro(pagamento).inteiro(0).texto(receber ? "Recebimento" : "Pagamento").inteiro(1);
               return true;
           }, true);
    const qint64 n = m_forma.cheques;
    tabela("TCHEQUES",
           "TTITULAR, TNUMEROCHEQUE, DTLANCAMENTO, DTDEPOSITO, DTDEPOSITADO, NVALORCHEQUE, TCONTACORRENTECHEQUE, "
           "TAGENCIACHEQUE, NSTATUS, NTIPO, TCGCTITULAR",
           n, [&](qint64 k, Linha &l) {
               Sorteio s(m_opcoes.semente, dCheque, k);
               const Pessoa p = pessoa(cliente(s));
               const int dia = diaDe(k, n);
               // Deposit falls 0 to 59 days after entry, day 3711 at the latest, which data()
               // still covers. A cheque due on the last day or later is not yet deposited and has
               // no DTDEPOSITADO.
               const int deposito = dia + int(s.ate(60));
               const bool depositado = deposito < diasPeriodo - 1;
               l.texto(p.nome).texto(std::to_string(100000 + s.ate(900000))).texto(dataHora(dia, 14 * 3600));
               l.texto(data(deposito));
               if (depositado)
                   l.texto(data(deposito));
               else
                   l.nulo();
               l.dinheiro(5000 + s.ate(300000)).texto(std::to_string(10000 + s.ate(90000))).texto(std::to_string(1000 + s.ate(9000)));
               l.inteiro(!depositado ? 1 : s.chance(0.03) ? 4 : 2).inteiro(1).texto(p.documento);
               return true;
           }, true);
}

void Gerador::frota()
{
    static const char *const modelos[] = {"Fiat Strada", "Volkswagen Saveiro", "Renault Master", "Fiat Ducato",
                                          "Mercedes-Benz Sprinter"};
    // Each vehicle's odometer, by key, with position 0 unused. Fleet entries and then trips
    // advance it, so each row starts where the vehicle's last one ended.
    std::vector<qint64> km(Forma::veiculos + 1, 0);
    for (qint64 v = 1; v <= Forma::veiculos; ++v)
        km[size_t(v)] = 1000 * (v % 13);
    tabela("TFROTA", "TDESCRICAO, TPLACA, NKM, NSITUACAO_VEICULO, NCHEMPRESA", Forma::veiculos, [&](qint64 k, Linha &l) {
        char placa[32];
        // The key at the end makes the plates differ: vehicle 27 gets BCI7H27.
        std::snprintf(placa, sizeof placa, "%c%c%c%lld%c%02lld", 'A' + char(k % 26), 'B' + char(k / 26 % 24),
                      'C' + char(k % 7), k % 10, 'A' + char(k % 10), k);
        l.texto(std::string(modelos[k % 5]) + " nº " + std::to_string(k)).texto(placa).inteiro(0).inteiro(0).inteiro(1);
        return true;
    });
    const qint64 lancamentos = m_forma.lancamentosFrota;
    tabela("TLANCAMENTO_FROTA",
           "NCHFUNCIONARIO, TDESCRICAO, NCHVEICULO, NCHMOTIVO_FROTA, NTIPO_LANCAMENTO, DDATAHORA_LANCAMENTO, "
           "DDATA_INICIAL, DDATA_FINAL, NVALOR, NKM_INICIAL, NKM_FINAL, TDESTINO, LLANCADO_FINANCEIRO, "
           "LPOSSUI_COMPROVANTE, LCAPTACAO_EXTERNA",
           lancamentos, [&](qint64 k, Linha &l) {
               Sorteio s(m_opcoes.semente, dFrota, k);
               const qint64 veiculo = 1 + s.ate(Forma::veiculos);
               const int dia = diaDe(k, lancamentos);
               const int hora = 7 * 3600 + int(s.ate(10 * 3600));
               // Read before the addition, since NKM_INICIAL is the old reading and NKM_FINAL the
               // new one, 5 to 204 km further on.
               const qint64 inicial = km[size_t(veiculo)];
               km[size_t(veiculo)] += 5 + s.ate(200);
               const qint64 motivo = 1 + s.ate(4);
               l.inteiro(1 + s.ate(m_forma.funcionarios)).texto(std::string("Saída de ") + modelos[veiculo % 5]).inteiro(veiculo);
               // Reason 2, fuel, is the only one with a value (R$ 100,00 to R$ 499,99), and it
               // also sets entry type 2 and LLANCADO_FINANCEIRO.
               l.inteiro(motivo).inteiro(motivo == 2 ? 2 : 1).texto(dataHora(dia, hora)).texto(dataHora(dia, hora));
               l.texto(dataHora(dia, hora + 3600 + int(s.ate(5 * 3600)))).dinheiro(motivo == 2 ? 10000 + s.ate(40000) : 0);
               l.inteiro(inicial).inteiro(km[size_t(veiculo)]).texto(destinos[size_t(s.ate(destinos.size()))]);
               l.inteiro(motivo == 2 ? 1 : 0).inteiro(s.chance(0.8) ? 1 : 0).inteiro(0);
               return true;
           }, true);
    const qint64 planilhas = m_forma.planilhas;
    tabela("TPLANILHAS_VIAGENS", "TDESCRICAO, DDATA_PLANILHA, NTIPO_PERIODO_VIAGEM, NCHEMPRESA, NVALOR_CAIXA_INICIAL, LCAIXA_FECHADO",
           planilhas, [&](qint64 k, Linha &l) {
               // Spreads the sheets evenly over the period; with 3653 of them sheet k falls on day
               // k - 1. marcarAno() sets the year here because the row's date comes from data().
               const int dia = marcarAno(int((k - 1) * diasPeriodo / planilhas));
               l.texto("Viagens de " + QDate::fromString(QString::fromStdString(data(dia)), Qt::ISODate).toString(u"dd/MM/yyyy").toStdString());
               l.texto(data(dia)).inteiro(0).inteiro(1).dinheiro(20000).inteiro(k < planilhas ? 1 : 0);
               return true;
           }, true);
    const qint64 viagens = m_forma.viagens;
    tabela("TVIAGENS_PLANILHA_VIAGEM",
           "NCHPLANILHA_VIAGEM, NHORA_INICIAL, NHORA_FINAL, LTERMINOU_VIAGEM, NCHFUNCIONARIO, NCHVEICULO, NKM_INICIAL, "
           "NKM_FINAL, TDESTINO, NVALOR, LCONFERIDA",
           viagens, [&](qint64 k, Linha &l) {
               Sorteio s(m_opcoes.semente, dViagem, k);
               const int dia = marcarAno(diaDe(k, viagens));
               // Shares the days out among the sheets: with 3653 sheets, day 0 goes to sheet 1 and
               // day 3652 to sheet 3653.
               const qint64 planilha = std::min(planilhas, 1 + qint64(dia) * planilhas / diasPeriodo);
               const qint64 veiculo = 1 + s.ate(Forma::veiculos);
               // Times are fractions of a day: 6 h is 0.25. Trips start at 6 to 17 h and last 1 to
               // 4, so none passes midnight.
               const double inicio = (6 + s.ate(12)) / 24.0;
               const qint64 inicial = km[size_t(veiculo)];
               km[size_t(veiculo)] += 10 + s.ate(300);
               l.inteiro(planilha).real(inicio).real(inicio + (1 + s.ate(4)) / 24.0).inteiro(1);
               l.inteiro(1 + s.ate(m_forma.funcionarios)).inteiro(veiculo).inteiro(inicial).inteiro(km[size_t(veiculo)]);
               l.texto(destinos[size_t(s.ate(destinos.size()))]).dinheiro(5000 + s.ate(50000)).inteiro(1);
               return true;
           }, true);
}

void Gerador::ponto()
{
    const qint64 funcionarios = m_forma.funcionarios;
    const qint64 dias = m_forma.diasPonto;
    static const int horas[] = {8 * 3600, 12 * 3600, 13 * 3600, 17 * 3600};
    tabela("TPONTOS_FUNCIONARIOS",
           "NCHFUNCIONARIO, DDATAHORAPONTO, LDESCONSIDERADO, NTIPO_REGISTRO, DDATA_EFETIVA, NCHEMPRESA, NNSR",
           dias * funcionarios * 4, [&](qint64 i, Linha &l) {
               // Every i is one mark: four a day for each employee, all employees before the next
               // day. With 300 employees, i = 1205 has indice 1204: day number 1204 / 1200 = 1,
               // employee 1204 / 4 % 300 + 1 = 2, first mark of the day.
               const qint64 indice = i - 1;
               // The day's number is stretched over the period, multiplying before dividing so as
               // not to lose the fraction: with 2200 days of marks, number 1100 falls on day 1826.
               const int dia = int(indice / (funcionarios * 4) * diasPeriodo / dias);
               const qint64 funcionario = indice / 4 % funcionarios + 1;
               Sorteio s(m_opcoes.semente, dPonto, i);
               // Up to ten minutes either side of the hour: 8 h gives 07:50:00 to 08:09:59.
               l.inteiro(funcionario).texto(dataHora(dia, horas[indice % 4] - 600 + int(s.ate(1200)))).inteiro(0);
               l.texto("O").texto(data(dia)).inteiro(1).inteiro(i);
               return true;
           }, true);
}

void Gerador::auditoria()
{
    const qint64 n = m_forma.auditoria;
    // Number of rows in each audited table, in the order of tabelasAuditadas. None of these tables
    // refuses rows, so each number is also the table's highest key.
    const qint64 tamanhos[] = {m_forma.pedidos, m_forma.pessoas, m_forma.contasReceber, m_forma.produtos,
                               m_forma.notas, m_forma.contasPagar, m_forma.lancamentosFrota,
                               m_forma.diasPonto * m_forma.funcionarios * 4};
    static const char *const acoes[] = {"Inclusão", "Exclusão", "Alteração"};
    tabela("TAUDITORIA", "NCHUSUARIO, DDATAHORA, TESTACAO, NTIPOLOG, NCHAVETABELA, TTABELA, TDESCRICAO, MVALOR", n,
           [&](qint64 k, Linha &l) {
               Sorteio s(m_opcoes.semente, dAuditoria, k);
               const size_t t = size_t(s.ate(8));
               // Records are changed mostly while they are recent.
               const double agora = double(k) / double(n);
               const qint64 tamanho = tamanhos[t];
               // One of the latest hundredth of the records made by then; the
               // first records share no more than their own few changes.
               const qint64 ultimo = std::clamp<qint64>(qint64(agora * tamanho), 1, tamanho);
               // Half way through (agora = 0.5) with 500,000 orders, ultimo is 250,000 and the
               // window 5,000, so the key falls between 245,001 and 250,000. The window is never
               // wider than ultimo, which keeps the key at 1 or more.
               const qint64 chave = ultimo - s.ate(std::min(ultimo, std::max<qint64>(1, tamanho / 100)));
               // About 20 % insertions; of the other 80 % one in twenty, 4 % in all, deletions;
               // the remaining 76 % changes.
               const int tipo = s.chance(0.2) ? 1 : s.chance(0.05) ? 2 : 3;
               l.inteiro(1 + s.ate(12)).texto(dataHora(diaDe(k, n), 7 * 3600 + int(s.ate(12 * 3600))));
               l.texto("CAIXA-0" + std::to_string(1 + s.ate(6))).inteiro(tipo).inteiro(chave).texto(tabelasAuditadas[t]);
               l.texto(std::string(acoes[tipo - 1]) + " do registro " + std::to_string(chave));
               l.texto("NVALOR_TOTAL: " + std::to_string(s.ate(100000)) + ",00 → " + std::to_string(s.ate(100000)) + ",00");
               return true;
           }, true);
}

void Gerador::gerarTudo()
{
    // The methods hand no results to one another: each works out the keys it refers to from
    // m_forma, so a row may name one not written yet, as stock movements do with orders.
    auxiliares();
    pessoas();
    produtos();
    vendas();
    notas();
    financeiro();
    frota();
    ponto();
    auditoria();
}

} // namespace

Forma Forma::de(double escala)
{
    Forma f;
    // The minimum of 5 employees does not swell the time clock, because diasPonto is divided by
    // this number: at scale 0.01 there are 5 and not 3, so the days become 2200 and the marks 2200
    // * 5 * 4 = 44,000, still 1 % of 4.4 million.
    f.funcionarios = escalar(300, escala, 5);
    f.fornecedores = escalar(5000, escala, 5);
    f.clientes = escalar(180000, escala, grandesClientes + 10);
    // At least five people beyond the three groups, so that the customers' range always ends
    // before the last person. At scale 1 the groups take 185,300 and leave 14,700.
    f.pessoas = std::max(escalar(200000, escala), f.funcionarios + f.fornecedores + f.clientes + 5);
    // The ranges follow one another without gaps: at scale 1, employees 1 to 300, suppliers 301 to
    // 5,300, customers 5,301 to 185,300. pessoa() and pessoas() tell the kinds apart by these
    // limits.
    f.primeiroFornecedor = f.funcionarios + 1;
    f.primeiroCliente = f.primeiroFornecedor + f.fornecedores;
    f.produtos = escalar(100000, escala, 20);
    f.movimentosEstoque = escalar(1000000, escala);
    f.pedidos = escalar(500000, escala, 60);
    f.notas = escalar(200000, escala, 20);
    f.contasReceber = escalar(1600000, escala, 50);
    f.contasPagar = escalar(400000, escala, 20);
    f.cheques = escalar(50000, escala);
    f.lancamentosFrota = escalar(250000, escala);
    f.viagens = escalar(250000, escala);
    // One sheet a day at most, reached from scale 0.1 on; at 0.01 there are 365.
    f.planilhas = std::min<qint64>(diasPeriodo, escalar(3653, escala * 10));
    // Four marks a day for each employee: about 4.4 million at scale 1.
    f.diasPonto = escalar(4400000.0 / 4 / 300, escala * 300 / double(f.funcionarios));
    f.auditoria = escalar(10000000, escala);
    return f;
}

QDate primeiroDia() { return QDate(2016, 1, 1); }
QDate ultimoDia() { return primeiroDia().addDays(diasPeriodo - 1); }

// Runs everything in a thread and waits for it, so the lambda may use the caller's variables by
// reference. opcoes.progresso is called from that thread. On failure resultado.erro has the text
// and linhas the tables finished until then, whose rows are already committed.
Resultado gerar(const QString &destino, const Opcoes &opcoes)
{
    Resultado resultado;
    QElapsedTimer relogio;
    relogio.start();
    // The server's database keeps one connection per thread: a thread of
    // its own gives each run a connection to its own destination.
    std::thread([&] {
        // An exception that left the thread's function would end the program with
        // std::terminate().
        try {
            // The schema as the server makes it, then without its indexes
            // while the rows go in; they are built again at the end.
            BancoDados::configurar(destino);
            BancoDados::instancia().criarEsquema();
            QString erro;
            auto carga = DestinoCarga::abrir(destino, &erro);
            if (!carga) {
                resultado.erro = erro;
                return;
            }
            const bool postgres = DestinoPostgres(destino);
            for (const Tabela &t : Esquema::instancia().tabelas()) {
                for (const auto &indice : Esquema::indices(t))
                    carga->executar(QStringLiteral("DROP INDEX IF EXISTS %1").arg(indice.first));
                for (const auto &indice : Esquema::indicesTexto(t)) {
                    const QStringList remocao = postgres ? QStringList{QStringLiteral("DROP INDEX IF EXISTS %1").arg(indice.first)}
                                                         : IndiceTextoSqlite::remocao(indice.first);
                    for (const QString &instrucao : remocao)
                        carga->executar(instrucao);
                }
            }
            Gerador(*carga, opcoes, resultado).gerarTudo();
            if (opcoes.progresso)
                opcoes.progresso(QStringLiteral("índices"));
            BancoDados::instancia().criarEsquema();
            // Planner statistics and the map of pages all visible (which lets
            // an index answer alone), as autovacuum keeps them on a database
            // in use.
            if (postgres) {
                // PostgreSQL refuses VACUUM inside a transaction block, so each table goes in a
                // statement sent alone.
                for (const auto &tabela : std::as_const(resultado.linhas))
                    carga->executar(QStringLiteral("VACUUM (ANALYZE) ") + tabela.first);
            }
            resultado.bytes = carga->tamanhoBytes();
            BancoDados::instancia().conexao().close();
        } catch (const std::exception &e) {
            resultado.erro = QString::fromUtf8(e.what());
        }
    }).join();
    // Covers the schema, the indexes and the vacuum as well as the rows.
    resultado.segundos = relogio.nsecsElapsed() / 1e9;
    return resultado;
}

} // namespace GeradorEmpresa
