/*
 * Builds a dataset's JSON by appending to a single byte buffer, which starts as "[{" and is never
 * parsed again. Calls must follow the text: fields, then for each row novaLinha() and its values,
 * then finalizar(). The field types are remembered, and a column counter ties each value to its
 * type and decides where commas go. For reversed output the rows are written in arrival order and
 * rearranged at the end.
 */
#include "escritorconjuntodados.h"

#include "valorjson.h"

#include <QLocale>

#include <charconv>
#include <cmath>

void EscritorConjuntoDados::acrescentarTexto(QByteArray &destino, QStringView texto)
{
    acrescentarTextoUtf8(destino, texto.toUtf8());
}

void EscritorConjuntoDados::acrescentarTextoUtf8(QByteArray &destino, QByteArrayView utf8)
{
    static const char hex[] = "0123456789abcdef";
    const char *p = utf8.data();
    const qsizetype n = utf8.size();
    destino.append('"');
    // Runs of characters that need no escape are copied at once.
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // Unsigned, so that the bytes of multi-byte UTF-8 characters (0x80 and up) do not turn
        // negative and get escaped as control characters.
        const auto u = static_cast<unsigned char>(p[i]);
        if (u >= 0x20 && u != '"' && u != '\\')
            continue;
        // Flushes the plain run before the escape. For a"b it copies a, writes \" and leaves b for
        // the append after the loop.
        destino.append(p + inicio, i - inicio);
        inicio = i + 1;
        switch (u) {
        case '"': destino.append("\\\"", 2); break;
        case '\\': destino.append("\\\\", 2); break;
        case '\n': destino.append("\\n", 2); break;
        case '\r': destino.append("\\r", 2); break;
        case '\t': destino.append("\\t", 2); break;
        default: {
            const char escape[] = {'\\', 'u', '0', '0', hex[u >> 4], hex[u & 15]};
            destino.append(escape, 6);
        }
        }
    }
    destino.append(p + inicio, n - inicio);
    destino.append('"');
}

void EscritorConjuntoDados::adicionarCampo(const QString &nome, TTipoDadosParametros tipo, int tamanho)
{
    Q_ASSERT(!m_metadadosFechados);
    if (!m_tipos.isEmpty())
        m_json.append(',');
    acrescentarTexto(m_json, nome);
    m_json.append(":[").append(QByteArray::number(int(tipo))).append(',')
        .append(QByteArray::number(tamanho)).append(']');
    m_tipos.append(tipo);
}

void EscritorConjuntoDados::inverterLinhas()
{
    // Row starts are recorded only while the flag is set, so rows opened earlier would be missing
    // from the list.
    Q_ASSERT(!m_temLinha);
    m_inverter = true;
}

void EscritorConjuntoDados::fecharMetadados()
{
    // Called by both novaLinha() and finalizar(), so a dataset without rows still gets its empty
    // row array; the flag keeps the text from being written twice.
    if (!m_metadadosFechados) {
        m_json.append("},[");
        m_metadadosFechados = true;
    }
}

void EscritorConjuntoDados::novaLinha()
{
    fecharMetadados();
    // A row is closed only when the next one opens or at the end, because nothing tells the writer
    // that its last value has come.
    if (m_temLinha)
        m_json.append("],");
    // Taken after the separating comma and before the bracket; finalizar() relies on this to cut
    // out whole rows.
    if (m_inverter)
        m_inicioLinhas.append(m_json.size());
    m_json.append('[');
    m_temLinha = true;
    m_coluna = 0;
}

TTipoDadosParametros EscritorConjuntoDados::proximoCampo()
{
    Q_ASSERT(m_temLinha && m_coluna < m_tipos.size());
    if (m_coluna > 0)
        m_json.append(',');
    // Moves on to the next column, so it must run exactly once per value.
    return m_tipos[m_coluna++];
}

void EscritorConjuntoDados::adicionarNulo()
{
    proximoCampo();
    m_json.append("null", 4);
}

void EscritorConjuntoDados::adicionarInteiro(qint64 valor)
{
    proximoCampo();
    // The longest qint64 takes 20 characters with its sign. to_chars adds no terminator, hence the
    // length from `fim`.
    char digitos[24];
    const auto fim = std::to_chars(digitos, digitos + sizeof digitos, valor).ptr;
    m_json.append(digitos, fim - digitos);
}

void EscritorConjuntoDados::adicionarLogico(bool valor)
{
    proximoCampo();
    m_json.append(valor ? '1' : '0');
}

void EscritorConjuntoDados::adicionarReal(double valor)
{
    proximoCampo();
    // JSON has no NaN or infinity, so they become null. Other values get the shortest digits that
    // read back as the same double.
    if (std::isfinite(valor))
        m_json.append(QByteArray::number(valor, 'g', QLocale::FloatingPointShortest));
    else
        m_json.append("null", 4);
}

void EscritorConjuntoDados::adicionarDinheiro(const Dinheiro &valor)
{
    proximoCampo();
    m_json.append(valor.texto().toLatin1());
}

void EscritorConjuntoDados::adicionarTextoUtf8(QByteArrayView utf8)
{
    proximoCampo();
    acrescentarTextoUtf8(m_json, utf8);
}

void EscritorConjuntoDados::adicionarValor(const QVariant &valor)
{
    if (valor.isNull()) {
        adicionarNulo();
        return;
    }
    // Looks at the type without advancing: the method called for the value does that through
    // proximoCampo(). A row must be open with a column left.
    const TTipoDadosParametros tipo = m_tipos[m_coluna];
    switch (tipo) {
    case tdpInteger:
        adicionarInteiro(valor.toLongLong());
        break;
    case tdpBoolean:
        adicionarLogico(valor.toBool());
        break;
    case tdpExtended:
        adicionarReal(valor.toDouble());
        break;
    case tdpString:
    case tdpMemo:
        adicionarTextoUtf8(valor.toString().toUtf8());
        break;
    case tdpBlob: {
        // ValorJson::listaBytes written straight into the text: a large
        // blob is never held as a list of JSON values.
        proximoCampo();
        const QByteArray bytes = valor.toByteArray();
        // A byte takes at most five characters (", 255"), and 24 covers the brackets, quotes,
        // comma and length.
        m_json.reserve(m_json.size() + bytes.size() * 5 + 24);
        m_json.append("[\"", 2);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            // The separator sits in front of room for three digits, and the first byte skips it.
            // Bytes 1 and 255 give ["1, 255",2]; an empty blob gives ["",0].
            char numero[5] = {',', ' '};
            char *const inicio = i > 0 ? numero : numero + 2;
            const auto fim = std::to_chars(numero + 2, numero + 5, static_cast<unsigned char>(bytes[i])).ptr;
            m_json.append(inicio, fim - inicio);
        }
        m_json.append("\",", 2).append(QByteArray::number(bytes.size())).append(']');
        break;
    }
    default:
        adicionarTextoUtf8(ValorJson::texto(valor, tipo).toUtf8());
    }
}

QByteArray EscritorConjuntoDados::finalizar()
{
    fecharMetadados();
    // Must come before the reversal, which takes the end of the buffer as the end of the last row.
    if (m_temLinha)
        m_json.append(']');
    if (m_inicioLinhas.size() > 1) {
        // Rows are "[...]" joined by commas: copied back from the last.
        QByteArray invertido = m_json.left(m_inicioLinhas.first());
        invertido.reserve(m_json.size() + 2);
        for (qsizetype i = m_inicioLinhas.size() - 1; i >= 0; --i) {
            const qsizetype inicio = m_inicioLinhas[i];
            // The -1 drops the comma before the next row. For [1],[2],[3] starting at 10, 14 and
            // 18 with size 21, the slices are 18-21, 14-17 and 10-13, giving [3],[2],[1].
            const qsizetype fim = i + 1 < m_inicioLinhas.size() ? m_inicioLinhas[i + 1] - 1 : m_json.size();
            if (i < m_inicioLinhas.size() - 1)
                invertido.append(',');
            invertido.append(m_json.constData() + inicio, fim - inicio);
        }
        m_json = std::move(invertido);
    }
    m_json.append("]]");
    // A member is not moved implicitly, so without std::move the whole text would be copied. The
    // buffer is given away and the flags stay set: a writer serves for one dataset.
    return std::move(m_json);
}
