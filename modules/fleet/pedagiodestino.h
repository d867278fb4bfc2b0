#pragma once

#include "dinheiro.h"

#include <QList>
#include <QString>

struct TDataPacket;

// The usual toll of a trip to a destination typed as free text ("Hotel X,
// Campinas"): the first comma part that names a city gives its toll; when
// that toll is 0 (or no part is a city), the first word that names a city
// gives its toll, even 0. A city is named by its name (accents and case
// aside) or by its IBGE code.
class PedagioDestino final
{
public:
    // Over the cities of the packet (TDESCRICAO, TCODIGOIBGE, NVALOR_PEDAGIO).
    explicit PedagioDestino(const TDataPacket &cidades);
    // Over every city the server lists.
    static PedagioDestino DoServidor();

    Dinheiro pedagio(const QString &destino) const;

private:
    struct Cidade
    {
        QString nome;
        QString nomeSimples;
        QString ibge;
        Dinheiro pedagio;
    };
    const Cidade *localizar(const QString &texto) const;
    // The toll of the first part that names a city; false when none does.
    bool primeiroPedagio(const QStringList &partes, Dinheiro &pedagio) const;

    QList<Cidade> m_cidades;
};
