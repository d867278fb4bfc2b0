#pragma once

#include "colecaonfe.h"
#include "currency.h"
#include "codigos/dfconversaonfe.h"
#include "codigos/dfconversaotransporte.h"
#include "tdatetime.h"

#include <QString>

// The recipient named by an event (`dest` of `detEvento`).
class TDestinatario final
{
public:
    QString UF;
    QString CNPJCPF;
    QString idEstrangeiro;
    QString IE;
};

class TitemPedidoCollectionItem final
{
public:
    int numItem = 0;
    Currency qtdeItem;
};
using TitemPedidoCollection = TColecao<TitemPedidoCollectionItem>;

// The detail of an event (`detEvento`): the correction of a correction
// letter, the justification of a cancellation and the other types' data.
class TDetEvento final
{
public:
    // The correction letter's condition of use. Blank stores the fixed
    // text of the national layout, so a letter always prints one.
    const QString &xCondUso() const { return m_xCondUso; }
    void SetxCondUso(const QString &valor);

    QString versao;
    QString descEvento;
    QString xCorrecao;
    QString nProt;
    QString xJust;
    int cOrgaoAutor = 0;
    TdfTipoAutor tpAutor {};
    QString verAplic;
    TDateTime dhEmi = 0;
    TdfTipoNFe tpNF {};
    QString IE;
    TDestinatario dest;
    Currency vNF;
    Currency vICMS;
    Currency vST;
    TitemPedidoCollection itemPedido;
    QString idPedidoCancelado;

private:
    QString m_xCondUso;
};
