/*
 * Holds the rows of an apportionment in memory and writes them out as the dataset of a save. A
 * row's percentage and value are each derived from the other over m_valorConta, under one rounding
 * rule. Edits raise m_alterado, while loading leaves it alone. conjunto() checks nothing, so
 * ValidarLinha and somaCompleta have to be asked first.
 */
#include "rateiocentrocusto.h"

#include "escritorconjuntodados.h"

namespace {
constexpr Arredondamento regra = Arredondamento::MeioParaPar;
}

void RateioCentroCusto::carregar(int chaveRateio, int centro, const QString &descricao, const Dinheiro &percentual)
{
    m_linhas.append({chaveRateio, centro, descricao, percentual, m_valorConta.percentual(percentual, regra)});
}

int RateioCentroCusto::adicionar()
{
    m_linhas.append(Linha{});
    m_alterado = true;
    return int(m_linhas.size()) - 1;
}

void RateioCentroCusto::definirCentro(int linha, int centro, const QString &descricao)
{
    m_linhas[linha].ChaveCentroCusto = centro;
    m_linhas[linha].CentroCusto = descricao;
    m_alterado = true;
}

void RateioCentroCusto::definirPercentual(int linha, const Dinheiro &percentual)
{
    m_linhas[linha].Percentual = percentual;
    // On an account of 200, a percentage of 25 gives a value of 50.
    m_linhas[linha].Valor = m_valorConta.percentual(percentual, regra);
    m_alterado = true;
}

void RateioCentroCusto::definirValor(int linha, const Dinheiro &valor)
{
    // The typed value stays as it is and only the percentage is derived: 50 of 200 gives 5000 /
    // 200 = 25.
    m_linhas[linha].Valor = valor;
    // An account of no value has no percentage to give.
    m_linhas[linha].Percentual = m_valorConta.ehZero() ? Dinheiro() : (valor * 100).razao(m_valorConta, regra);
    m_alterado = true;
}

void RateioCentroCusto::remover(int linha)
{
    // Only a stored row has a key to delete later, and it must be read before removeAt shifts the
    // list.
    if (m_linhas[linha].ChaveRateio != 0)
        m_removidas.append(m_linhas[linha].ChaveRateio);
    m_linhas.removeAt(linha);
    m_alterado = true;
}

QString RateioCentroCusto::ValidarLinha(const Linha &linha)
{
    if (linha.ChaveCentroCusto == 0)
        return QStringLiteral("Favor informar um Centro de custo.");
    // The value is tested, so a row on an account of no value is refused whatever its percentage.
    if (linha.Valor <= Dinheiro())
        return QStringLiteral("Favor informar um percentual maior que 0 (zero).");
    return {};
}

bool RateioCentroCusto::somaCompleta() const
{
    // Without rows the sum stays zero, so an empty apportionment is not complete.
    Dinheiro soma;
    for (const Linha &l : m_linhas)
        soma += l.Percentual;
    return soma == Dinheiro::deReais(100);
}

QByteArray RateioCentroCusto::conjunto() const
{
    EscritorConjuntoDados e;
    // The values of each row below must be added in this order of fields.
    e.adicionarCampo(QStringLiteral("CHAVE_RATEIO"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("CHAVE_CC"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("PERCENTUAL"), tdpExtended, 0);
    for (const Linha &l : m_linhas) {
        e.novaLinha();
        e.adicionarInteiro(l.ChaveRateio);
        e.adicionarInteiro(l.ChaveCentroCusto);
        e.adicionarDinheiro(l.Percentual);
    }
    return e.finalizar();
}
