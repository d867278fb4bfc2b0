/*
 * Parses a JSON dataset straight from its bytes into typed columns. Analisador is a cursor over
 * the text that checks the grammar as it advances, and Carga drives it row by row, placing each
 * value in the column its position maps to. PacoteDoJson reads the field list first, since the
 * columns and the position map depend on it, then the rows, then whatever follows. Malformed text
 * aborts at once with JsonInvalido, while a value that does not convert is remembered and reported
 * after the whole text has been checked.
 */
#include "pacotejson.h"

#include "conjuntodados.h"
#include "excecoes.h"
#include "jsonbruto.h"
#include "valorjson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// As deep as Qt's own JSON reader goes.
constexpr int ProfundidadeMaxima = 1024;
// The columns are sized for the whole answer after the first rows and again
// every so many rows, from how much of the text those rows took, so that
// they never grow by doubling.
constexpr int LinhasDeAmostra = 64;
constexpr int LinhasEntreEstimativas = 4096;

// Thrown by Analisador at the first grammar error and turned into EConvertError by PacoteDoJson,
// so it does not leave this unit.
struct JsonInvalido
{
};

TFieldType tipoDoCodigo(TTipoDadosParametros codigo)
{
    switch (codigo) {
    case tdpInteger:
    case tdpBoolean:
        // Booleans travel and are kept as 0 or 1.
        return ftInteger;
    case tdpString:
        return ftString;
    case tdpExtended:
        return ftFloat;
    case tdpDate:
        return ftDate;
    case tdpDateTime:
        return ftDateTime;
    case tdpMemo:
        return ftMemo;
    case tdpBlob:
        return ftBlob;
    case tdpTime:
        return ftTime;
    }
    // Reached just by a code outside the enumerators above, which is then kept as text.
    return ftString;
}

bool ehEspaco(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool ehDigito(char c)
{
    return c >= '0' && c <= '9';
}

// Appends one code point in UTF-8, in 1 to 4 bytes: U+00E9 falls in the second range and becomes
// C3 A9. Surrogates must be replaced by the caller beforehand.
void acrescentarCodigo(QByteArray &destino, char32_t codigo)
{
    if (codigo < 0x80) {
        destino.append(char(codigo));
    } else if (codigo < 0x800) {
        destino.append(char(0xC0 | (codigo >> 6)));
        destino.append(char(0x80 | (codigo & 0x3F)));
    } else if (codigo < 0x10000) {
        destino.append(char(0xE0 | (codigo >> 12)));
        destino.append(char(0x80 | ((codigo >> 6) & 0x3F)));
        destino.append(char(0x80 | (codigo & 0x3F)));
    } else {
        destino.append(char(0xF0 | (codigo >> 18)));
        destino.append(char(0x80 | ((codigo >> 12) & 0x3F)));
        destino.append(char(0x80 | ((codigo >> 6) & 0x3F)));
        destino.append(char(0x80 | (codigo & 0x3F)));
    }
}

// A JSON number, as read.
struct Numero
{
    double valor = 0;
    // Written without fraction or exponent, and exact.
    bool inteiroExato = false;
    qint64 inteiro = 0;
};

// Walks the text once, checking JSON's grammar as strictly as Qt's reader.
class Analisador final
{
public:
    explicit Analisador(QByteArrayView texto) : m_p(texto.data()), m_fim(texto.data() + texto.size()) {}

    [[noreturn]] static void falhar() { throw JsonInvalido{}; }

    // Skips blanks and answers the next character without consuming it. At the end of the text it
    // answers '\0', which starts no JSON value, so callers expecting one fail there.
    char espiar()
    {
        while (m_p < m_fim && ehEspaco(*m_p))
            ++m_p;
        return m_p < m_fim ? *m_p : '\0';
    }

    void esperar(char c)
    {
        if (espiar() != c)
            falhar();
        ++m_p;
    }

    // After an element of an array: true when another follows.
    bool continuaLista()
    {
        const char c = espiar();
        ++m_p;
        if (c == ',')
            return true;
        if (c != ']')
            falhar();
        return false;
    }

    // Only blanks may follow the document.
    void terminar()
    {
        if (espiar() != '\0')
            falhar();
    }

    const char *posicao() const { return m_p; }
    qsizetype restante() const { return m_fim - m_p; }

    // Skips the value at the cursor, checking it.
    void pularValor(int profundidade = 0)
    {
        // The depth is passed by value, so it counts the arrays and objects around a value and not
        // its siblings. The limit keeps hostile or broken nesting from exhausting the stack
        // through the recursion.
        switch (espiar()) {
        case '"':
            // The decoded text is thrown away, but decoding is what checks the escapes, so a bad
            // one fails in skipped values too.
            texto(m_descarte);
            return;
        case '[':
            if (++profundidade > ProfundidadeMaxima)
                falhar();
            ++m_p;
            if (espiar() == ']') {
                ++m_p;
                return;
            }
            do
                pularValor(profundidade);
            while (continuaLista());
            return;
        case '{':
            if (++profundidade > ProfundidadeMaxima)
                falhar();
            ++m_p;
            if (espiar() == '}') {
                ++m_p;
                return;
            }
            for (;;) {
                if (espiar() != '"')
                    falhar();
                texto(m_descarte);
                esperar(':');
                pularValor(profundidade);
                const char c = espiar();
                ++m_p;
                if (c == '}')
                    return;
                if (c != ',')
                    falhar();
            }
        case 't':
            literal("true");
            return;
        case 'f':
            literal("false");
            return;
        case 'n':
            literal("null");
            return;
        default:
            // Anything that is neither a digit nor a minus fails in here, including the end of the
            // text and the "]" of "[1,]".
            numero();
        }
    }

    void literal(QByteArrayView palavra)
    {
        // What follows the word is not looked at here: in "truex" the "x" fails when the caller
        // looks for a comma or a closing bracket.
        if (m_fim - m_p < palavra.size() || QByteArrayView(m_p, palavra.size()) != palavra)
            falhar();
        m_p += palavra.size();
    }

    // The string at the cursor in UTF-8: the text itself when it holds no
    // escape, else `decodificado`.
    QByteArrayView texto(QByteArray &decodificado)
    {
        // The caller must have seen the opening quote at the cursor; this steps over it.
        const char *inicio = ++m_p;
        bool escapes = false;
        bool alto = false;
        for (;;) {
            if (m_p >= m_fim)
                falhar();
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"')
                break;
            if (c == '\\') {
                escapes = true;
                // The escaped character is passed over unseen, so that \" does not end the string;
                // whether the escape is a known one is left to decodificar. If the text ends here,
                // the check at the top of the loop fails.
                m_p += 2;
                continue;
            }
            if (c < 0x20)
                falhar();
            alto |= c >= 0x80;
            ++m_p;
        }
        const QByteArrayView bruto(inicio, m_p - inicio);
        ++m_p;
        // Bytes below 0x80 are valid UTF-8 by themselves, so texts in plain ASCII skip this second
        // pass.
        if (alto && !bruto.isValidUtf8())
            falhar();
        // Either view is borrowed: this one from the text being parsed, the other from the
        // caller's buffer, which the next string with escapes overwrites.
        if (!escapes)
            return bruto;
        decodificado.clear();
        decodificar(bruto, decodificado);
        return decodificado;
    }

    Numero numero()
    {
        const char *inicio = m_p;
        const char *p = m_p;
        if (p < m_fim && *p == '-')
            ++p;
        if (p >= m_fim || !ehDigito(*p))
            falhar();
        const char *digitos = p;
        // JSON allows no leading zeros, so a zero ends the integer part: "012" reads as 0 and the
        // caller then fails on the "1".
        if (*p == '0')
            ++p;
        else
            while (p < m_fim && ehDigito(*p))
                ++p;
        Numero n;
        // Up to 15 digits stay below 2^53, so the value is exact both as qint64 and as double. The
        // minus sign is not counted, and longer integers are read as doubles below.
        n.inteiroExato = p - digitos <= 15;
        if (p < m_fim && *p == '.') {
            n.inteiroExato = false;
            if (++p >= m_fim || !ehDigito(*p))
                falhar();
            while (p < m_fim && ehDigito(*p))
                ++p;
        }
        bool expoenteNegativo = false;
        if (p < m_fim && (*p == 'e' || *p == 'E')) {
            n.inteiroExato = false;
            ++p;
            if (p < m_fim && (*p == '+' || *p == '-'))
                expoenteNegativo = *p++ == '-';
            if (p >= m_fim || !ehDigito(*p))
                falhar();
            while (p < m_fim && ehDigito(*p))
                ++p;
        }
        m_p = p;
        if (n.inteiroExato) {
            for (const char *d = digitos; d < p; ++d)
                n.inteiro = n.inteiro * 10 + (*d - '0');
            if (*inicio == '-')
                n.inteiro = -n.inteiro;
            n.valor = double(n.inteiro);
            return n;
        }
        // When the number is out of range, from_chars leaves the value untouched, so it is chosen
        // here by the exponent's sign: 1e400 becomes infinity and 1e-400 becomes zero, each with
        // the sign of the number.
        const auto [fim, erro] = std::from_chars(inicio, p, n.valor);
        if (erro == std::errc::result_out_of_range) {
            const double grandeza = expoenteNegativo ? 0.0 : std::numeric_limits<double>::infinity();
            n.valor = *inicio == '-' ? -grandeza : grandeza;
        } else if (erro != std::errc() || fim != p) {
            falhar();
        }
        return n;
    }

private:
    static void decodificar(QByteArrayView bruto, QByteArray &destino)
    {
        destino.reserve(bruto.size());
        const char *p = bruto.data();
        const char *fim = p + bruto.size();
        while (p < fim) {
            const char *barra = static_cast<const char *>(std::memchr(p, '\\', size_t(fim - p)));
            if (!barra) {
                destino.append(p, fim - p);
                return;
            }
            destino.append(p, barra - p);
            p = barra + 1;
            // There is always a character after the backslash, because texto steps over both
            // before it accepts a closing quote.
            switch (*p++) {
            case '"': destino.append('"'); break;
            case '\\': destino.append('\\'); break;
            case '/': destino.append('/'); break;
            case 'b': destino.append('\b'); break;
            case 'f': destino.append('\f'); break;
            case 'n': destino.append('\n'); break;
            case 'r': destino.append('\r'); break;
            case 't': destino.append('\t'); break;
            case 'u': {
                char32_t codigo = lerHexa(p, fim);
                if (codigo >= 0xD800 && codigo < 0xDC00 && fim - p >= 6 && p[0] == '\\' && p[1] == 'u') {
                    // The second escape is read with a cursor of its own. If it is not a low
                    // surrogate, p stays before it and the next turn of the loop decodes it
                    // separately.
                    const char *depois = p + 2;
                    const char32_t baixo = lerHexa(depois, fim);
                    if (baixo >= 0xDC00 && baixo < 0xE000) {
                        codigo = 0x10000 + ((codigo - 0xD800) << 10) + (baixo - 0xDC00);
                        p = depois;
                    }
                }
                // A surrogate without its pair cannot be written in UTF-8.
                acrescentarCodigo(destino, codigo >= 0xD800 && codigo < 0xE000 ? char32_t(0xFFFD) : codigo);
                break;
            }
            default:
                falhar();
            }
        }
    }

    // The four hex digits of a \u escape.
    static char32_t lerHexa(const char *&p, const char *fim)
    {
        unsigned codigo = 0;
        // from_chars stops at the first character that is not a hex digit, so comparing where it
        // stopped demands all four: "12G4" fails.
        if (fim - p < 4 || std::from_chars(p, p + 4, codigo, 16).ptr != p + 4)
            falhar();
        p += 4;
        return char32_t(codigo);
    }

    const char *m_p;
    const char *m_fim;
    QByteArray m_descarte;
};

// Fills the columns row by row as the text is read.
class Carga final
{
public:
    Carga(Analisador &analisador, const ConjuntoDados &metadados, const QList<int> &origem)
        : m_analisador(analisador), m_campos(metadados.campos)
    {
        // Inverts the list: origem holds the wire position of each column, the map holds the
        // column of each wire position. With origem {0, 2} the map becomes {0, -1, 1}, and
        // position 1 is skipped in every row.
        for (int c = 0; c < origem.size(); ++c) {
            if (m_colunaDaOrigem.size() <= origem[c])
                m_colunaDaOrigem.resize(origem[c] + 1, -1);
            m_colunaDaOrigem[origem[c]] = c;
        }
        // Definitions and columns are appended in the order of m_campos, so one index serves all
        // three lists.
        for (const CampoConjuntoDados &campo : m_campos) {
            const TFieldType tipo = tipoDoCodigo(campo.tipo);
            m_dados.FieldDefs.append({campo.nome, tipo, campo.tamanho, false});
            m_dados.Colunas.append(ColunaDados(tipo));
        }
    }

    // The array of rows at the cursor.
    void lerLinhas()
    {
        m_analisador.esperar('[');
        if (m_analisador.espiar() == ']') {
            m_analisador.esperar(']');
            return;
        }
        const char *inicio = m_analisador.posicao();
        do {
            // Every column gets its null row before the values are read, so a short row, a null or
            // an element that is not a row needs no further work and the columns stay equally
            // long.
            const int linha = m_dados.RecordCount++;
            for (ColunaDados &coluna : m_dados.Colunas)
                coluna.acrescentar();
            lerLinha(linha);
            // With these constants the remainder matches after rows 64, 4160, 8256 and so on, so
            // the first estimate comes early and later ones correct it.
            if (m_dados.RecordCount % LinhasEntreEstimativas == LinhasDeAmostra)
                reservar(m_analisador.posicao() - inicio);
        } while (m_analisador.continuaLista());
    }

    TDataPacket terminar()
    {
        // Must be called after the rest of the text was checked, so that malformed text is
        // reported in preference to a value that does not convert.
        if (!m_erroConversao.isEmpty())
            throw EConvertError(m_erroConversao);
        for (ColunaDados &coluna : m_dados.Colunas)
            coluna.ajustarMemoria();
        // The packet is moved out, so the loader is spent after this call.
        return std::move(m_dados);
    }

private:
    void lerLinha(int linha)
    {
        if (m_analisador.espiar() != '[') {
            // Not a row: its fields stay null.
            m_analisador.pularValor();
            return;
        }
        m_analisador.esperar('[');
        if (m_analisador.espiar() == ']') {
            m_analisador.esperar(']');
            return;
        }
        int origem = 0;
        do {
            // Positions beyond the last field kept have no entry in the map and are skipped like
            // the ones marked -1, though their syntax is still checked.
            const int c = origem < m_colunaDaOrigem.size() ? m_colunaDaOrigem[origem] : -1;
            if (c < 0)
                m_analisador.pularValor();
            else
                lerValor(linha, c);
            ++origem;
        } while (m_analisador.continuaLista());
    }

    void lerValor(int linha, int c)
    {
        ColunaDados &coluna = m_dados.Colunas[c];
        const TTipoDadosParametros codigo = m_campos[c].tipo;
        switch (m_analisador.espiar()) {
        case 'n':
            m_analisador.literal("null");
            return;
        case '"': {
            const QByteArrayView texto = m_analisador.texto(m_decodificado);
            // Only these two types store the text as it is; a date, number or blob written as a
            // string needs ValorJson to interpret it.
            if (codigo == tdpString || codigo == tdpMemo)
                coluna.definirTextoUtf8(linha, texto);
            else
                converter(linha, c, QJsonValue(QString::fromUtf8(texto)));
            return;
        }
        case 't':
        case 'f': {
            const bool verdadeiro = m_analisador.espiar() == 't';
            m_analisador.literal(verdadeiro ? "true" : "false");
            converter(linha, c, QJsonValue(verdadeiro));
            return;
        }
        case '[':
        case '{': {
            // Byte lists and anything else structured: Qt reads the value.
            const char *inicio = m_analisador.posicao();
            m_analisador.pularValor();
            // With brackets around it, the value comes back as element 0 whether it is a list or
            // an object.
            const QByteArray comoArray = '[' + QByteArrayView(inicio, m_analisador.posicao() - inicio).toByteArray() + ']';
            converter(linha, c, QJsonDocument::fromJson(comoArray).array().at(0));
            return;
        }
        default:
            break;
        }
        const Numero n = m_analisador.numero();
        if (codigo == tdpExtended) {
            coluna.definirReal(linha, n.valor);
            return;
        }
        if (codigo == tdpInteger || codigo == tdpBoolean) {
            // Whole numbers in range; anything else gets ValorJson's error.
            if (n.inteiroExato) {
                // A boolean column keeps 0 or 1 whatever number arrives, so 5 is stored as 1.
                coluna.definirInteiro(linha, codigo == tdpBoolean ? (n.inteiro != 0 ? 1 : 0) : n.inteiro);
                return;
            }
            // Accepts whole values written another way, such as 2.0 or 1e3. The bound lies below
            // 2^53, where doubles still hold every integer, and it also keeps infinity, which
            // equals its own truncation, away from the cast.
            if (std::trunc(n.valor) == n.valor && std::fabs(n.valor) < 9.0e15) {
                coluna.definirInteiro(linha, codigo == tdpBoolean ? (n.valor != 0 ? 1 : 0) : qint64(n.valor));
                return;
            }
        }
        // Reached by fractions and oversized numbers in integer columns, and by numbers in columns
        // of the remaining types, such as texts and dates.
        converter(linha, c, QJsonValue(n.valor));
    }

    // Every other value: ValorJson's reading. The first value that does not
    // convert is reported once the whole text has been checked.
    void converter(int linha, int c, const QJsonValue &valor)
    {
        // After the first failure the packet will not be delivered, so later values are just
        // parsed, not converted.
        if (!m_erroConversao.isEmpty())
            return;
        QString erro;
        const auto lido = ValorJson::ler(valor, m_campos[c].tipo, &erro);
        if (lido)
            m_dados.Colunas[c].definir(linha, *lido);
        else
            m_erroConversao = QStringLiteral("Campo %1: %2").arg(m_campos[c].nome, erro);
    }

    // Sizes every column for the rest of the answer as the rows read so far
    // took `bytesLidos` of the text, with a little to spare.
    void reservar(qsizetype bytesLidos)
    {
        if (bytesLidos <= 0)
            return;
        // If 64 rows took 6400 bytes and 633600 remain, the factor is 1.02 * 99 = 100.98 and room
        // is made for 6526 + 16 rows, against 6400 expected.
        const double fator = 1.02 * double(m_analisador.restante()) / double(bytesLidos);
        const double lidas = m_dados.RecordCount;
        // The cap keeps the sum within the range of int, as converting a larger double would be
        // undefined.
        const int linhas = int(std::min(lidas + fator * lidas, 2.0e9)) + 16;
        for (ColunaDados &coluna : m_dados.Colunas) {
            coluna.reservar(linhas);
            // reservarBytes takes the bytes still to come, while reservar above takes the total of
            // rows, hence no addition of what is already stored.
            coluna.reservarBytes(qsizetype(fator * double(coluna.bytesGuardados())));
        }
    }

    Analisador &m_analisador;
    // A reference into the metadata given to the constructor, which must therefore outlive this
    // object.
    const QList<CampoConjuntoDados> &m_campos;
    // The column of each wire position; -1 for fields left out.
    QList<int> m_colunaDaOrigem;
    TDataPacket m_dados;
    QByteArray m_decodificado;
    QString m_erroConversao;
};

const QString TextoInvalido = QStringLiteral("O conjunto de dados recebido não é um JSON válido.");
const QString SemCampos = QStringLiteral("O conjunto de dados recebido não tem a lista de campos.");

} // namespace

std::optional<TDataPacket> PacoteDoJson(QByteArrayView json, QByteArray *complemento)
{
    try {
        Analisador analisador(json);
        analisador.esperar('[');
        if (analisador.espiar() == ']') {
            analisador.esperar(']');
            analisador.terminar();
            return std::nullopt;
        }
        // The field list: small, read by the same code as every JSON dataset.
        const char *inicio = analisador.posicao();
        const bool temCampos = analisador.espiar() == '{';
        analisador.pularValor();
        const QByteArrayView textoCampos(inicio, analisador.posicao() - inicio);
        if (!temCampos) {
            // The remaining elements are still checked, so the missing field list is reported only
            // for text that is valid JSON.
            while (analisador.continuaLista())
                analisador.pularValor();
            analisador.terminar();
            throw EConvertError(SemCampos);
        }
        QString erro;
        // The field list is wrapped with an empty array of rows to form a complete dataset of its
        // own, which keeps the real rows out of this slower reading.
        const auto metadados = ConjuntoDados::ler('[' + textoCampos.toByteArray() + ",[]]", &erro);
        if (!metadados)
            throw EConvertError(erro);
        // Wire position of each field kept.
        QList<int> origem;
        const QStringList nomes = JsonBruto::chaves(textoCampos);
        for (int i = 0; i < nomes.size() && origem.size() < metadados->campos.size(); ++i) {
            // The fields kept are matched in order against all the keys. With keys a, b and c,
            // where b was left out, the names kept are A and C and origem becomes {0, 2}.
            if (nomes[i].toUpper() == metadados->campos[origem.size()].nome)
                origem.append(i);
        }

        Carga carga(analisador, *metadados, origem);
        // A dataset with nothing after its field list is accepted and gives the columns without
        // rows.
        if (analisador.continuaLista()) {
            if (analisador.espiar() == '[')
                carga.lerLinhas();
            else
                analisador.pularValor();
            // Elements after the rows are not part of the dataset; the
            // first of them is the server's note on the answer.
            for (bool primeiro = true; analisador.continuaLista(); primeiro = false) {
                const char *inicioElemento = analisador.posicao();
                analisador.pularValor();
                if (primeiro && complemento)
                    *complemento = QByteArray(inicioElemento, analisador.posicao() - inicioElemento);
            }
        }
        // Comes before carga.terminar so that trailing garbage is detected before a conversion
        // error is thrown.
        analisador.terminar();
        return carga.terminar();
    } catch (const JsonInvalido &) {
        throw EConvertError(TextoInvalido);
    }
}
