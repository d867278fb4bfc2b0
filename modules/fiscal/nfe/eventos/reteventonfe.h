#pragma once

#include "colecaonfe.h"
#include "codigos/dfconversao.h"
#include "infevento.h"
#include "leitor.h"
#include "nfe.h"
#include "retinfevento.h"

#include <QString>

class TRetInfEventoCollectionItem final
{
public:
    TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TColecao<TRetInfEventoCollectionItem>;

// Reads one stored event document: a `procEventoNFe` (the event and the
// authority's answer), an `evento` alone, or an answer alone (`retEnvEvento`
// or `retEvento`). One instance serves one read.
class TRetEventoNFe final
{
public:
    // Reads the text held in Leitor. False when the text holds no answer,
    // or when a value cannot be read (a malformed date); what was read
    // before stays.
    bool LerXml();

    int idLote = 0;
    TLeitor Leitor;
    QString versao;
    TdfTipoAmbiente tpAmb {};
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEventoCollection retEvento;

private:
    void lerEvento();
    bool lerResposta();
};
