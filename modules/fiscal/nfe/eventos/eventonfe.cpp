#include "eventonfe.h"

#include "leitor.h"
#include "reteventonfe.h"

bool TEventoNFe::LerXMLFromString(const QString &AXML)
{
    TRetEventoNFe leitura;
    leitura.Leitor.SetArquivo(AXML);
    const bool lido = leitura.LerXml();

    TInfEventoCollectionItem &item = Evento.Add();
    item.InfEvento.id = leitura.InfEvento.id;
    // Throws before anything else is copied.
    const int cOrgao = leitura.InfEvento.cOrgao();
    item.InfEvento = leitura.InfEvento;
    item.InfEvento.SetcOrgao(cOrgao);
    item.signature = leitura.signature;
    if (leitura.retEvento.Count() > 0)
        item.RetInfEvento = leitura.retEvento.Items(0).RetInfEvento;
    return lido;
}

bool TEventoNFe::LerXML(const QString &CaminhoArquivo)
{
    // The tag reader knows how the document files are decoded.
    TLeitor arquivo;
    arquivo.CarregarArquivo(CaminhoArquivo);
    return LerXMLFromString(arquivo.Arquivo());
}
