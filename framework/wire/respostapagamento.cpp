/*
 * Writes and reads the JSON that carries a payment: its condition, its installments, and the card
 * and cheque data of those installments. In the text the card and cheque lists follow the
 * installment rows, but in memory they are indexed by NPARCELA - 1, so both directions go through
 * numerosParcelas to map one to the other. That is why ler needs the installments before it can
 * place the two lists.
 */
#include "respostapagamento.h"

#include "jsonbruto.h"

#include <QJsonDocument>

namespace {

// The order matters: ler compares member i of the text with entry i, and escrever writes the same
// sequence.
const char *const membros[] = {"CONDICAO", "PARCELA", "CARTOES", "CHEQUES"};

// The installment number of each row, in the rows' order (0 when a row has
// none).
QList<int> numerosParcelas(const ConjuntoDados &parcelas)
{
    int coluna = -1;
    for (int i = 0; i < parcelas.campos.size(); ++i) {
        if (parcelas.campos[i].nome.compare(u"NPARCELA", Qt::CaseInsensitive) == 0)
            coluna = i;
    }
    QList<int> numeros;
    // A row too short to have the column yields an invalid QVariant, which toInt turns into 0.
    for (const QVariantList &linha : parcelas.linhas)
        numeros.append(coluna < 0 ? 0 : linha.value(coluna).toInt());
    return numeros;
}

QByteArray lista(const QList<std::optional<ConjuntoDados>> &dados, const QList<int> &numeros)
{
    QByteArray json("[");
    for (qsizetype i = 0; i < numeros.size(); ++i) {
        if (i > 0)
            json += ',';
        // NPARCELA counts from 1, so a row numbered 3 takes dados[2]. A row numbered 0 gives -1
        // and is written as null.
        const qsizetype k = numeros[i] - 1;
        const bool tem = k >= 0 && k < dados.size() && dados[k] && !dados[k]->linhas.isEmpty();
        json += tem ? dados[k]->escrever() : QByteArray("null");
    }
    return json + ']';
}

} // namespace

// Goes by list position, not by installment row as `lista` does, and a dataset without rows is
// still written as a dataset here.
QByteArray RespostaPagamento::dadosPorParcela(const QList<std::optional<ConjuntoDados>> &dados)
{
    QList<QByteArray> itens;
    for (const std::optional<ConjuntoDados> &d : dados)
        itens.append(d ? d->escrever() : QByteArrayLiteral("null"));
    return '[' + itens.join(',') + ']';
}

QByteArray RespostaPagamento::escrever() const
{
    const QList<int> numeros = numerosParcelas(parcelas);
    return QByteArrayLiteral("{\"CONDICAO\":") + condicao.escrever() + QByteArrayLiteral(",\"PARCELA\":")
           + parcelas.escrever() + QByteArrayLiteral(",\"CARTOES\":") + lista(cartoes, numeros)
           + QByteArrayLiteral(",\"CHEQUES\":") + lista(cheques, numeros) + '}';
}

std::optional<RespostaPagamento> RespostaPagamento::ler(QByteArrayView json, QString *erro)
{
    const auto falha = [erro](const QString &texto) -> std::optional<RespostaPagamento> {
        if (erro)
            *erro = texto;
        return std::nullopt;
    };
    QJsonParseError analise;
    const QJsonDocument documento = QJsonDocument::fromJson(json.toByteArray(), &analise);
    if (analise.error != QJsonParseError::NoError || !documento.isObject())
        return falha(QStringLiteral("Os dados do pagamento não são um objeto JSON."));
    // Read from the raw text because QJsonDocument would not keep the members' order; the parse
    // above only proves the text valid. The views point into `json`.
    const auto lidos = JsonBruto::membros(json);
    if (lidos.size() != 4)
        return falha(QStringLiteral("Os dados do pagamento devem ter quatro partes."));
    for (int i = 0; i < 4; ++i) {
        if (lidos[i].first != QLatin1String(membros[i]))
            return falha(QStringLiteral("A parte %1 dos dados do pagamento deveria ser \"%2\".")
                             .arg(i + 1)
                             .arg(QLatin1String(membros[i])));
    }
    QString motivo;
    RespostaPagamento r;
    const auto condicao = ConjuntoDados::ler(lidos[0].second, &motivo);
    // The installments are read only after the condition succeeds, so `motivo` still holds the
    // first failure.
    const auto parcelas = condicao ? ConjuntoDados::ler(lidos[1].second, &motivo) : std::nullopt;
    if (!condicao || !parcelas)
        return falha(motivo);
    r.condicao = *condicao;
    r.parcelas = *parcelas;
    const QList<int> numeros = numerosParcelas(r.parcelas);
    for (int parte = 2; parte < 4; ++parte) {
        const QList<QByteArrayView> elementos = JsonBruto::elementos(lidos[parte].second);
        if (elementos.size() != numeros.size())
            return falha(QStringLiteral("\"%1\" deve ter um elemento por parcela.").arg(QLatin1String(membros[parte])));
        QList<std::optional<ConjuntoDados>> &destino = parte == 2 ? r.cartoes : r.cheques;
        for (qsizetype i = 0; i < elementos.size(); ++i) {
            const int k = numeros[i] - 1;
            if (k < 0)
                return falha(QStringLiteral("A parcela %1 não tem número.").arg(i + 1));
            // Grows the list before the null test, so a null element has its slot too. For rows
            // numbered 3 and 1, the first makes three slots and fills index 2, the second fills
            // index 0, and index 1 stays empty.
            if (destino.size() <= k)
                destino.resize(k + 1);
            if (elementos[i].trimmed() == "null")
                continue;
            const auto dados = ConjuntoDados::ler(elementos[i], &motivo);
            if (!dados)
                return falha(motivo);
            destino[k] = *dados;
        }
    }
    return r;
}
