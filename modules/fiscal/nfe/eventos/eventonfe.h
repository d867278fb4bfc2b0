#pragma once

#include "colecaonfe.h"
#include "infevento.h"
#include "nfe.h"
#include "retinfevento.h"

#include <QString>

// One loaded event: the event, its signature and the authority's answer.
class TInfEventoCollectionItem final
{
public:
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEvento RetInfEvento;
};
using TInfEventoCollection = TColecao<TInfEventoCollectionItem>;

// The events loaded into the NF-e component, in the order they were loaded;
// only the component empties it.
class TEventoNFe final
{
public:
    // Reads one stored event document into a new item of Evento. The item
    // is added even when the read answers false, with what was read; a text
    // from which no receiving authority can be told (no event at all)
    // throws EventoException "Campo cOrgao não informado", the item keeping
    // only its id.
    bool LerXMLFromString(const QString &AXML);
    // The same for a UTF-8 file. Throws EOrvikDFeException when the file
    // cannot be read.
    bool LerXML(const QString &CaminhoArquivo);

    int idLote = 0;
    TInfEventoCollection Evento;
    QString Versao;
};
