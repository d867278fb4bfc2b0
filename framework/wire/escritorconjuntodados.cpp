#include "escritorconjuntodados.h"

#include "valorjson.h"

#include <QJsonDocument>
#include <QLocale>

#include <cmath>

void EscritorConjuntoDados::acrescentarTexto(QByteArray &destino, QStringView texto)
{
    static const char hex[] = "0123456789abcdef";
    const QByteArray utf8 = texto.toUtf8();
    const char *p = utf8.constData();
    const qsizetype n = utf8.size();
    destino.append('"');
    // Runs of characters that need no escape are copied at once.
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto u = static_cast<unsigned char>(p[i]);
        if (u >= 0x20 && u != '"' && u != '\\')
            continue;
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

void EscritorConjuntoDados::fecharMetadados()
{
    if (!m_metadadosFechados) {
        m_json.append("},[");
        m_metadadosFechados = true;
    }
}

void EscritorConjuntoDados::novaLinha()
{
    fecharMetadados();
    if (m_temLinha)
        m_json.append("],");
    m_json.append('[');
    m_temLinha = true;
    m_coluna = 0;
}

void EscritorConjuntoDados::adicionarValor(const QVariant &valor)
{
    Q_ASSERT(m_temLinha && m_coluna < m_tipos.size());
    if (m_coluna > 0)
        m_json.append(',');
    const TTipoDadosParametros tipo = m_tipos[m_coluna++];
    if (valor.isNull()) {
        m_json.append("null", 4);
        return;
    }
    switch (tipo) {
    case tdpInteger:
        m_json.append(QByteArray::number(valor.toLongLong()));
        break;
    case tdpBoolean:
        m_json.append(valor.toBool() ? '1' : '0');
        break;
    case tdpExtended: {
        const double d = valor.toDouble();
        if (std::isfinite(d))
            m_json.append(QByteArray::number(d, 'g', QLocale::FloatingPointShortest));
        else
            m_json.append("null", 4);
        break;
    }
    case tdpString:
    case tdpMemo:
        acrescentarTexto(m_json, valor.toString());
        break;
    case tdpBlob:
        m_json.append(QJsonDocument(ValorJson::listaBytes(valor.toByteArray())).toJson(QJsonDocument::Compact));
        break;
    default:
        acrescentarTexto(m_json, ValorJson::texto(valor, tipo));
    }
}

QByteArray EscritorConjuntoDados::finalizar()
{
    fecharMetadados();
    if (m_temLinha)
        m_json.append(']');
    m_json.append("]]");
    return std::move(m_json);
}
