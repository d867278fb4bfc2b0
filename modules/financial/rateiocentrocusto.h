#pragma once

#include "dinheiro.h"
#include "unttipos.h"

#include <QByteArray>
#include <QList>
#include <QString>

// An account's apportionment among cost centres as the dialog edits it:
// rows in memory, a percentage and a value that follow each other over the
// account's value, the stored rows removed, and the checks of a save. The
// percentages add up on exact decimals, so 10,1 + 89,9 is 100.
class RateioCentroCusto final
{
public:
    struct Linha
    {
        // The stored row's key; 0 for a new one.
        int ChaveRateio = 0;
        int ChaveCentroCusto = 0;
        QString CentroCusto;
        Dinheiro Percentual;
        Dinheiro Valor;
    };

    explicit RateioCentroCusto(const Dinheiro &valorConta) : m_valorConta(valorConta) {}

    const QList<Linha> &linhas() const { return m_linhas; }
    const TMatrizInteiro &removidas() const { return m_removidas; }
    bool alterado() const { return m_alterado; }
    void marcarGravado() { m_alterado = false; }

    // A stored row, as it was read (not a change).
    void carregar(int chaveRateio, int centro, const QString &descricao, const Dinheiro &percentual);
    int adicionar();
    void definirCentro(int linha, int centro, const QString &descricao);
    // The value follows a typed percentage, and the percentage a typed value.
    void definirPercentual(int linha, const Dinheiro &percentual);
    void definirValor(int linha, const Dinheiro &valor);
    void remover(int linha);

    // The fault of a row ("" when none).
    static QString ValidarLinha(const Linha &linha);
    // Whether the percentages add up to exactly 100.
    bool somaCompleta() const;

    // The rows as the JSON dataset the server method takes.
    QByteArray conjunto() const;

private:
    Dinheiro m_valorConta;
    QList<Linha> m_linhas;
    TMatrizInteiro m_removidas;
    bool m_alterado = false;
};
