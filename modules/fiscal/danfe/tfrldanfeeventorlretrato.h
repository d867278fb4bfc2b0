#pragma once

#include "construtordanfe.h"
#include "paginadanfe.h"
#include "paginadordanfe.h"

#include <QFont>
#include <QImage>
#include <QString>

class TInfEventoCollectionItem;
class TNFe;
class TOrvikNFeDANFeRL;

// The portrait report of one NF-e event (correction letter, cancellation,
// or any other type with every block): the event's header on every page,
// the invoice's key, the event and its answer, the emitter and recipient
// when the invoice is given, and the growing texts, which go on over the
// next pages under the repeated header.
class TfrlDANFeEventoRLRetrato final : private ConstrutorDanfe
{
public:
    explicit TfrlDANFeEventoRLRetrato(const TOrvikNFeDANFeRL &danfe);

    // `NFe` may be null: the report then has no emitter or recipient.
    DocumentoDanfe Montar(const TInfEventoCollectionItem &evento, const TNFe *NFe);

private:
    // Value fields carry the tag 70; every control takes the chosen family.
    QFont fonte(int tag, double pontos, bool negrito = false) const override;

    Bloco blocoCabecalho(const QString &tituloRelatorio);
    Bloco blocoNFe(const QString &chave);
    Bloco blocoEvento(const QString &tituloRelatorio);
    Bloco blocoParte(const QString &nome, const QString &tituloBloco, bool emitente);
    void adicionarTexto(PaginadorDanfe &paginador, const QString &nome, const QString &tituloBloco,
                        const QString &conteudo);
    Bloco blocoUsuario();

    const TOrvikNFeDANFeRL &m_danfe;
    const TInfEventoCollectionItem *m_evento = nullptr;
    const TNFe *m_nfe = nullptr;
    QImage m_logo;
};
