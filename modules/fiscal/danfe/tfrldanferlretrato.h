#pragma once

#include "blocodanfe.h"
#include "construtordanfe.h"
#include "paginadanfe.h"
#include "paginadordanfe.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

class TNFe;
class TOrvikNFeDANFeRL;

// The portrait DANFE of one invoice, on A4 pages in report pixels: the
// receipt stub, the emitter block with the access key and the document's
// state, the recipient, places, bill, installments, taxes and transport on
// the first page, the item table over as many pages as it takes, and the
// ISSQN and additional data at the foot of the first page. Reads the
// component's settings as they are when it is made.
class TfrlDANFeRLRetrato final : private ConstrutorDanfe
{
public:
    explicit TfrlDANFeRLRetrato(const TOrvikNFeDANFeRL &danfe);

    DocumentoDanfe Montar(const TNFe &NFe);

    // Lines the additional-information box holds, and characters per line
    // of the box and of its continuation after the items.
    static constexpr int iLimiteLinhas = 10;
    static constexpr int iLimiteCaracteresLinha = 81;
    static constexpr int iLimiteCaracteresContinuacao = 129;

private:
    // The state of the document as the key box and the protocol field
    // show it.
    struct Estado
    {
        QString motivo;
        bool motivoVisivel = true;
        QString tituloProtocolo;
        QString protocolo;
        bool protocoloVisivel = true;
        bool portal = false;
        bool portalSefaz = false;
        bool codigoContingencia = false;
        QString chaveContingencia;
        bool aviso = false;
        QString textoAviso;
    };

    // Fonts by the control's tag: 10 captions, 30 block titles, 20 the
    // additional-information memos, 703 values, 704 the portal lines, 4
    // the emitter's name, 1 the stub sentence, 0 the rest.
    QFont fonte(int tag, double pontos, bool negrito = false) const override;

    Estado estado() const;
    // The text in bold on one line, a point smaller at a time from
    // `pontos` until it is no wider than `largura`, never below `menor`.
    Primitiva textoQueCabe(const QString &nome, const QRectF &retangulo, const QString &conteudo, double pontos,
                           double largura, double menor, Qt::Alignment alinhamento = Qt::AlignHCenter | Qt::AlignTop);

    Bloco blocoCanhoto();
    Bloco blocoDivisaoCanhoto();
    Bloco blocoEmitente();
    Bloco blocoDestinatario();
    std::optional<Bloco> blocoLocal(const QString &nome, const QString &tituloBloco, bool entrega);
    std::optional<Bloco> blocoFaturaReal();
    std::optional<Bloco> blocoFatura();
    Bloco blocoImposto();
    Bloco blocoTransporte();
    std::optional<Bloco> blocoCancelada();
    std::optional<Bloco> blocoAvisoContingencia(const Estado &estadoDocumento);
    Bloco blocoCabecalhoItens(bool continuacao);
    std::optional<Bloco> blocoISSQN();
    Bloco blocoDadosAdicionais();
    void adicionarItens(PaginadorDanfe &paginador);
    void adicionarContinuacao(PaginadorDanfe &paginador);

    // The additional information in lines of the box, and the rest.
    void montarInformacoesComplementares();
    QString textoEnderecoEmitente() const;
    void numerarPaginas(QList<PaginaDanfe> &paginas) const;
    void colocarMarcaDagua(QList<PaginaDanfe> &paginas) const;

    const TOrvikNFeDANFeRL &m_danfe;
    const TNFe *m_nfe = nullptr;
    bool m_totalLiquido = true;
    QStringList m_informacoes;
    QStringList m_continuacao;
    QImage m_logo;
    QImage m_marcaDagua;
};
