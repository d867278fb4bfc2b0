/*
 * Splits a template text into literal pieces and bracketed expressions, in the order they appear.
 * AnalisarTexto() scans the characters and hands the inside of each bracket pair to
 * analisarExpressao(), which recognises one form or answers nothing. The first bad expression ends
 * the whole parse, so a caller never gets a partial list.
 */
#include "expressaotexto.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString Nome = QStringLiteral("[A-Za-z_][A-Za-z0-9_]*");

std::optional<SegmentoTexto> analisarExpressao(const QString &expressao)
{
    // Both names are captured, and the anchors refuse anything around them: "v.VALOR" matches,
    // "v.VALOR + 1" does not.
    static const QRegularExpression campo(QStringLiteral("^(%1)\\.(%1)$").arg(Nome));
    static const QRegularExpression linha(QStringLiteral("^LINHA\\s*\\(\\s*(%1)\\s*\\)$").arg(Nome),
                                          QRegularExpression::CaseInsensitiveOption);
    // Captures function, alias, optional field and optional scope: "SOMA(v.VALOR, grupo)" gives
    // SOMA, v, VALOR and grupo; "CONTAGEM(v)" gives only the first two.
    static const QRegularExpression funcao(
        QStringLiteral("^(%1)\\s*\\(\\s*(%1)(?:\\.(%1))?\\s*(?:,\\s*(%1)\\s*)?\\)$").arg(Nome));
    static const QList<std::pair<QString, FuncaoAgregada>> funcoes{
        {QStringLiteral("SOMA"), FuncaoAgregada::Soma},       {QStringLiteral("CONTAGEM"), FuncaoAgregada::Contagem},
        {QStringLiteral("MEDIA"), FuncaoAgregada::Media},     {QStringLiteral("MINIMO"), FuncaoAgregada::Minimo},
        {QStringLiteral("MAXIMO"), FuncaoAgregada::Maximo},
    };
    static const QList<std::pair<QString, EscopoAgregado>> escopos{
        {QStringLiteral("GRUPO"), EscopoAgregado::Grupo},
        {QStringLiteral("PAGINA"), EscopoAgregado::Pagina},
        {QStringLiteral("RELATORIO"), EscopoAgregado::Relatorio},
    };

    SegmentoTexto s;
    const QString maiusculo = expressao.toUpper();
    if (maiusculo == u"PAGINA") {
        s.tipo = SegmentoTexto::Tipo::Pagina;
        return s;
    }
    if (maiusculo == u"TOTAL_PAGINAS") {
        s.tipo = SegmentoTexto::Tipo::TotalPaginas;
        return s;
    }
    // Tried before the general function pattern, which also matches "LINHA(v)" but would then fail
    // to find LINHA among the aggregates.
    if (const auto m = linha.match(expressao); m.hasMatch()) {
        s.tipo = SegmentoTexto::Tipo::Linha;
        s.alias = m.captured(1);
        return s;
    }
    if (const auto m = campo.match(expressao); m.hasMatch()) {
        s.tipo = SegmentoTexto::Tipo::Campo;
        s.alias = m.captured(1);
        s.campo = m.captured(2);
        return s;
    }
    const auto m = funcao.match(expressao);
    if (!m.hasMatch())
        return std::nullopt;
    s.tipo = SegmentoTexto::Tipo::Agregado;
    const auto f = std::find_if(funcoes.begin(), funcoes.end(),
                                [&](const auto &par) { return par.first == m.captured(1).toUpper(); });
    if (f == funcoes.end())
        return std::nullopt;
    s.funcao = f->second;
    s.alias = m.captured(2);
    s.campo = m.captured(3);
    // Only a count can be of rows; the others need a field.
    if (s.campo.isEmpty() && s.funcao != FuncaoAgregada::Contagem)
        return std::nullopt;
    // Without a scope the segment keeps Padrao, which is not a name a template can write.
    if (m.hasCaptured(4)) {
        const auto e = std::find_if(escopos.begin(), escopos.end(),
                                    [&](const auto &par) { return par.first == m.captured(4).toUpper(); });
        if (e == escopos.end())
            return std::nullopt;
        s.escopo = e->second;
    }
    return s;
}

} // namespace

std::optional<QList<SegmentoTexto>> AnalisarTexto(const QString &texto, QString *erro)
{
    QList<SegmentoTexto> segmentos;
    QString literal;
    // Adjacent plain characters form one segment. Called before each expression and at the end, it
    // keeps the order and adds no empty literals.
    const auto fecharLiteral = [&] {
        if (literal.isEmpty())
            return;
        SegmentoTexto s;
        s.literal = literal;
        segmentos.append(s);
        literal.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] != u'[') {
            literal += texto[i];
            continue;
        }
        if (i + 1 < texto.size() && texto[i + 1] == u'[') {
            literal += u'[';
            ++i;
            continue;
        }
        // Without a closing bracket the expression reported is the rest of the text; otherwise it
        // includes both brackets. In "Total: [PAGINA]" i is 7 and fim is 14, so the inside is the
        // 6 characters from position 8.
        const qsizetype fim = texto.indexOf(u']', i + 1);
        const QString expressao = texto.mid(i, fim < 0 ? -1 : fim - i + 1);
        const auto segmento = fim < 0 ? std::nullopt : analisarExpressao(texto.mid(i + 1, fim - i - 1).trimmed());
        if (!segmento) {
            if (erro)
                *erro = expressao;
            return std::nullopt;
        }
        fecharLiteral();
        segmentos.append(*segmento);
        // The loop's own increment then steps past the closing bracket.
        i = fim;
    }
    fecharLiteral();
    return segmentos;
}
