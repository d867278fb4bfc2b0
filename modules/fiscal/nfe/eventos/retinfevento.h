#pragma once

#include "colecaonfe.h"
#include "codigos/dfconversao.h"
#include "codigos/dfconversaotransporte.h"
#include "tdatetime.h"

#include <QString>

// An access key still pending in the authority's answer.
class TRetchNFePendCollectionItem final
{
public:
    QString ChavePend;
};
using TRetchNFePendCollection = TColecao<TRetchNFePendCollectionItem>;

// The authority's answer to one event (`infEvento` of `retEvento`).
class TRetInfEvento final
{
public:
    QString Id;
    TdfTipoAmbiente tpAmb {};
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    QString chNFe;
    TdfTpEvento tpEvento {};
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest;
    QString emailDest;
    int cOrgaoAutor = 0;
    TDateTime dhRegEvento = 0;
    QString nProt;
    TRetchNFePendCollection chNFePend;
    QString XML; // the answer's `infEvento` group as read
    QString NomeArquivo;
};
