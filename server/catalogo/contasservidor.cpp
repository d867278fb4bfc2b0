/*
 * Supplies the small pieces that account-writing methods combine: typed fields for a delta, the
 * names and rights that follow from the kind of account, and a reader for JSON datasets. A kind is
 * checked once by tipoConta, and the functions after it rely on that. Linhas parses in its
 * constructor and refuses bad data with a 400, so its other methods work on a parsed dataset.
 */
#include "contasservidor.h"

#include "errorequisicao.h"
#include "financeiro.h"
#include "origensdocumento.h"

#include <algorithm>

namespace ContasServidor {

QString campoTexto(const char *nome)
{
    return QString::fromLatin1(nome);
}

// Zero means no reference and is written as null; inteiroCampo keeps a zero as a value.
ValorTipado inteiroOuNulo(const char *nome, qint64 valor)
{
    return {campoTexto(nome), tdpInteger, 0, valor == 0 ? QVariant() : QVariant(qlonglong(valor))};
}

ValorTipado inteiroCampo(const char *nome, qint64 valor)
{
    return {campoTexto(nome), tdpInteger, 0, qlonglong(valor)};
}

ValorTipado dinheiroCampo(const char *nome, const Dinheiro &valor)
{
    return {campoTexto(nome), tdpExtended, 0, valor.paraDouble()};
}

ValorTipado logicoCampo(const char *nome, bool valor)
{
    return {campoTexto(nome), tdpBoolean, 0, valor ? 1 : 0};
}

// The check precedes the narrowing to int, as 4294967297 would otherwise typically become 1.
int tipoConta(qint64 tipo)
{
    if (tipo != 1 && tipo != 2)
        throw ErroRequisicao(400, QStringLiteral("Tipo de conta inválida."));
    return int(tipo);
}

// Any kind other than 1 counts as payable here, so pass the number through tipoConta first.
QString classeConta(int tipo)
{
    return tipo == 1 ? QStringLiteral("TBD_ContaReceber") : QStringLiteral("TBD_ContaPagar");
}

QString tabelaConta(int tipo)
{
    return tipo == 1 ? QStringLiteral("TCONTASRECEBER") : QStringLiteral("TCONTASPAGAR");
}

Direito direitoDoTipo(int tipo, const char *acao)
{
    return DireitosFinanceiro::permissao((QByteArray(tipo == 1 ? "LCONTASREC_" : "LCONTASPAG_") + acao).constData());
}

Direito direitoDaOrigem(qint64 origem, int tipo, const char *acao)
{
    if (const auto dados = OrigensDocumento::procurar(origem))
        return dados->direito();
    return direitoDoTipo(tipo, acao);
}

QString descricaoCompletaContaBancaria()
{
    return QStringLiteral("CB.TDESCRICAO || COALESCE(' - ' || B.TDESCRICAO, '') || COALESCE(' - Ag. ' || CB.TAGENCIA, '') "
                          "|| COALESCE(' - C/C ' || CB.TCC, '')");
}

bool semDados(const QByteArray &json)
{
    const QByteArray t = json.trimmed();
    return t.isEmpty() || t == "null" || t == "[]";
}

Linhas::Linhas(QByteArrayView json, const QString &oQue)
{
    QString erro;
    auto lido = ConjuntoDados::ler(json, &erro);
    if (!lido)
        throw ErroRequisicao(400, QStringLiteral("%1 não são um conjunto de dados: %2").arg(oQue, erro));
    m_dados = std::move(*lido);
}

// An unknown field gives an empty value, which inteiro and dinheiro turn into zero. The row index
// is not checked.
QVariant Linhas::valor(int linha, const char *campo) const
{
    for (int i = 0; i < m_dados.campos.size(); ++i) {
        if (m_dados.campos[i].nome == QLatin1String(campo))
            return m_dados.linhas[linha].value(i);
    }
    return {};
}

Dinheiro Linhas::dinheiro(int linha, const char *campo) const
{
    return Dinheiro::deValor(valor(linha, campo)).value_or(Dinheiro());
}

QDate Linhas::data(int linha, const char *campo) const
{
    const QVariant v = valor(linha, campo);
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QList<int> Linhas::ordenadas(const char *campo) const
{
    QList<int> ordem;
    for (int i = 0; i < quantidade(); ++i)
        ordem.append(i);
    // Equal numbers keep the order in which they were sent: values 2, 1, 1 give rows 1, 2, 0.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return inteiro(a, campo) < inteiro(b, campo); });
    return ordem;
}

} // namespace ContasServidor
