/*
 * Turns one stored XML text into an event, its signature and the authority's answers, using tables
 * that pair a tag with a way to read it. LerXml first removes the prefixes, then reads the event,
 * then the answer, all through the one Leitor, whose current group moves with every extraction.
 * Rows are read in table order straight into the members, so a value that throws leaves the
 * earlier fields filled and the later ones untouched. The result tells whether an answer was read,
 * not whether an event was.
 */
#include "reteventonfe.h"

#include "camposleitor.h"
#include "nfer.h"

#include <QLocale>

#include <exception>

using namespace campos;

namespace {

// Written back as the shortest number: "1.00" becomes "1".
void versaoDoEvento(const TLeitor &l, QStringView tag, TInfEvento &evento)
{
    evento.versaoEvento = QLocale().toString(l.rCampo(tcDe2, tag).toDouble(), 'g',
                                             QLocale::FloatingPointShortest);
}

// The order matters on failure: a malformed dhEvento stops the read with the key and authority
// already in place, but tpEvento and the rows after it unread.
constexpr Campo<TInfEvento> camposEvento[] = {
    {u"Id", [](const TLeitor &l, QStringView tag, TInfEvento &e) { e.id = l.rAtributo(tag); }},
    {u"cOrgao", [](const TLeitor &l, QStringView tag, TInfEvento &e) {
         // The code is a private member, so it goes through the setter; `inteiro` needs a pointer
         // to the member. An absent tag stores 0, which makes cOrgao() fall back on the key.
         e.SetcOrgao(l.rCampo(tcInt, tag).toInt());
     }},
    {u"tpAmb", codigo<&TInfEvento::tpAmb, StrToTpAmb>},
    {u"CNPJ", texto<&TInfEvento::CNPJ>},
    {u"chNFe", texto<&TInfEvento::chNFe>},
    {u"dhEvento", dataHora<&TInfEvento::dhEvento>},
    {u"tpEvento", codigo<&TInfEvento::tpEvento, StrToTpEvento>},
    {u"nSeqEvento", inteiro<&TInfEvento::nSeqEvento>},
    {u"verEvento", versaoDoEvento},
};

// The values are read from the whole detail, so they are found whether the
// layout writes them inside `dest` or beside it.
constexpr Campo<TDetEvento> camposDetalhe[] = {
    {u"xCorrecao", texto<&TDetEvento::xCorrecao>},
    {u"xCondUso", [](const TLeitor &l, QStringView tag, TDetEvento &d) {
         d.SetxCondUso(lerTexto(l, tag));
     }},
    {u"nProt", texto<&TDetEvento::nProt>},
    {u"xJust", texto<&TDetEvento::xJust>},
    {u"cOrgaoAutor", inteiro<&TDetEvento::cOrgaoAutor>},
    {u"tpAutor", codigo<&TDetEvento::tpAutor, StrToTipoAutor>},
    {u"verAplic", texto<&TDetEvento::verAplic>},
    {u"dhEmi", dataHora<&TDetEvento::dhEmi>},
    {u"tpNF", codigo<&TDetEvento::tpNF, StrToTpNF>},
    {u"IE", texto<&TDetEvento::IE>},
    {u"vNF", decimal<&TDetEvento::vNF>},
    {u"vICMS", decimal<&TDetEvento::vICMS>},
    {u"vST", decimal<&TDetEvento::vST>},
};

// The blank tag belongs to a reader that does not use it.
constexpr Campo<TDestinatario> camposDestinatario[] = {
    {u"UF", texto<&TDestinatario::UF>},
    {u"", cnpjCpf<&TDestinatario::CNPJCPF>},
    {u"idEstrangeiro", texto<&TDestinatario::idEstrangeiro>},
    {u"IE", texto<&TDestinatario::IE>},
};

// The first occurrence of each: for a lone `retEvento` they come from its
// `infEvento`.
constexpr Campo<TRetEventoNFe> camposResposta[] = {
    {u"versao", [](const TLeitor &l, QStringView tag, TRetEventoNFe &r) {
         r.versao = l.rAtributo(tag);
     }},
    {u"idLote", inteiro<&TRetEventoNFe::idLote>},
    {u"tpAmb", codigo<&TRetEventoNFe::tpAmb, StrToTpAmb>},
    {u"verAplic", texto<&TRetEventoNFe::verAplic>},
    {u"cOrgao", inteiro<&TRetEventoNFe::cOrgao>},
    {u"cStat", inteiro<&TRetEventoNFe::cStat>},
    {u"xMotivo", texto<&TRetEventoNFe::xMotivo>},
};

// The recipient's CPF stands in for a missing CNPJ.
void destinatarioDaResposta(const TLeitor &l, QStringView tag, TRetInfEvento &r)
{
    // The text comes trimmed, so a CNPJDest of blanks also gives way to the CPF.
    r.CNPJDest = lerTexto(l, tag);
    if (r.CNPJDest.isEmpty())
        r.CNPJDest = lerTexto(l, u"CPFDest");
}

constexpr Campo<TRetInfEvento> camposItemResposta[] = {
    // The answer's group as read.
    {u"", [](const TLeitor &l, QStringView, TRetInfEvento &r) { r.XML = l.Grupo(); }},
    {u"Id", [](const TLeitor &l, QStringView tag, TRetInfEvento &r) { r.Id = l.rAtributo(tag); }},
    {u"tpAmb", codigo<&TRetInfEvento::tpAmb, StrToTpAmb>},
    {u"verAplic", texto<&TRetInfEvento::verAplic>},
    {u"cOrgao", inteiro<&TRetInfEvento::cOrgao>},
    {u"cStat", inteiro<&TRetInfEvento::cStat>},
    {u"xMotivo", texto<&TRetInfEvento::xMotivo>},
    {u"chNFe", texto<&TRetInfEvento::chNFe>},
    {u"tpEvento", codigo<&TRetInfEvento::tpEvento, StrToTpEvento>},
    {u"xEvento", texto<&TRetInfEvento::xEvento>},
    {u"nSeqEvento", inteiro<&TRetInfEvento::nSeqEvento>},
    {u"CNPJDest", destinatarioDaResposta},
    {u"emailDest", texto<&TRetInfEvento::emailDest>},
    {u"cOrgaoAutor", inteiro<&TRetInfEvento::cOrgaoAutor>},
    {u"dhRegEvento", dataHora<&TRetInfEvento::dhRegEvento>},
    {u"nProt", texto<&TRetInfEvento::nProt>},
};

// Group and field have the same tag: each chNFePend element is extracted as a group and its own
// text is then read from it.
constexpr Campo<TRetchNFePendCollectionItem> camposChavePendente[] = {
    {u"chNFePend", texto<&TRetchNFePendCollectionItem::ChavePend>},
};

} // namespace

bool TRetEventoNFe::LerXml()
{
    try {
        // Must come first: the tags sought below carry no prefix.
        Leitor.SemPrefixos();
        lerEvento();
        return lerResposta();
    } catch (const std::exception &) {
        // An error in the event also skips the answer, since lerResposta is then not reached.
        return false;
    }
}

void TRetEventoNFe::lerEvento()
{
    // Not a failure: the text may be an answer alone.
    if (!Leitor.Extrair(1, u"evento"))
        return;
    // Each level is sought inside the one before, so a missing infEvento or detEvento also skips
    // what lies under it.
    if (lerGrupo(Leitor, 2, u"infEvento", InfEvento, camposEvento)
        && lerGrupo(Leitor, 3, u"detEvento", InfEvento.detEvento, camposDetalhe))
        lerGrupo(Leitor, 4, u"dest", InfEvento.detEvento.dest, camposDestinatario);
    // Level 2 again, because the signature stands beside infEvento, not inside it.
    if (Leitor.Extrair(2, u"Signature"))
        LerAssinatura(Leitor, signature);
}

bool TRetEventoNFe::lerResposta()
{
    // The batch is tried first: starting from retEvento would take only the first answer of
    // several and miss the batch's own idLote and status.
    if (!lerGrupo(Leitor, 1, u"retEnvEvento", *this, camposResposta)
        && !lerGrupo(Leitor, 1, u"retEvento", *this, camposResposta))
        return false;
    TLeitor &l = Leitor;
    // The table is empty because the fields belong to the item's RetInfEvento member, which the
    // callback fills.
    lerRepetidos(l, 2, u"infEvento", retEvento, {}, [&l](TRetInfEventoCollectionItem &item) {
        // Read before the pending keys, whose extraction moves the current group away from
        // infEvento.
        lerCampos(l, item.RetInfEvento, camposItemResposta);
        lerRepetidos(l, 3, u"chNFePend", item.RetInfEvento.chNFePend, camposChavePendente);
    });
    // Also true when the answer holds no infEvento; retEvento is then empty, so callers check its
    // count.
    return true;
}
