/*
 * Lays out a whole portrait invoice in one pass. Montar keeps the invoice's address, loads the
 * images and splits the additional information; the block builders read those members, so that
 * order matters. The blocks then go to a PaginadorDanfe, which breaks them into pages, with the
 * page header, foot and column header given as callbacks that get the page index and tell the
 * first page from the rest. Page numbers and the watermark need the finished pages, so they come
 * last.
 */
#include "tfrldanferlretrato.h"

#include "nfe.h"
#include "orviknfedanferl.h"
#include "paginadordanfe.h"

#include <algorithm>
#include <cmath>

namespace {

// Watermark top on the pages after the first.
constexpr double TopoMarcaDaguaContinuacao = 300;

} // namespace

TfrlDANFeRLRetrato::TfrlDANFeRLRetrato(const TOrvikNFeDANFeRL &danfe)
    : ConstrutorDanfe(703, danfe.AltLinhaComun), m_danfe(danfe)
{}

QFont TfrlDANFeRLRetrato::fonte(int tag, double pontos, bool negrito) const
{
    // Value fields take size and weight from the settings whatever the caller passes, which is why
    // callers write fonte(703, 0).
    if (tag == 703) {
        pontos = m_danfe.TamanhoFonte_DemaisCampos;
        negrito = m_danfe.Fonte.Negrito;
    } else if (tag == 4) {
        pontos = m_danfe.Fonte.TamanhoFonte_RazaoSocial;
    }
    QString familia = QStringLiteral("Times New Roman");
    switch (m_danfe.Fonte.Nome) {
    case nfCourierNew:
        familia = QStringLiteral("Courier New");
        // Taken off after the configured size is applied: a value set to 10 points prints at 9 in
        // Courier New.
        if (tag == 0 || (tag >= 703 && tag <= 705))
            pontos -= 1;
        break;
    case nfArial:
        familia = QStringLiteral("Arial");
        break;
    case nfTimesNewRoman:
        break;
    }
    // The additional-information memos keep their own font.
    if (tag == 20 && m_danfe.Fonte.Nome != nfCourierNew)
        familia = QStringLiteral("Arial");
    // The floor of one point keeps a small configured size, less the Courier point, from reaching
    // zero.
    return MedidorDanfe::fonte(familia, std::max(pontos, 1.0), negrito);
}

DocumentoDanfe TfrlDANFeRLRetrato::Montar(const TNFe &NFe)
{
    m_nfe = &NFe;
    m_totalLiquido = m_danfe.ImprimirTotalLiquido && !m_danfe.ImprimirDescPorc;
    m_logo = carregarImagem(m_danfe.Logo, true);
    m_marcaDagua = carregarImagem(m_danfe.MarcadAgua, false);
    // Has to run before blocoDadosAdicionais and adicionarContinuacao, which print the two lists
    // it fills.
    montarInformacoesComplementares();

    const QMarginsF margens(CentimetrosEmPixels(m_danfe.MargemEsquerda), CentimetrosEmPixels(m_danfe.MargemSuperior),
                            CentimetrosEmPixels(m_danfe.MargemDireita), CentimetrosEmPixels(m_danfe.MargemInferior));
    PaginadorDanfe paginador(TamanhoA4Pixels(), margens);

    const Bloco canhoto = blocoCanhoto();
    const Bloco divisao = blocoDivisaoCanhoto();
    const Bloco emitente = blocoEmitente();
    const bool canhotoNoRodape = m_danfe.PosCanhoto == prRodape;
    // The stub and its cut line print on the first page only.
    paginador.setCabecalhoPagina([=](int pagina) {
        QList<Bloco> blocos;
        if (pagina == 0 && !canhotoNoRodape)
            blocos << canhoto << divisao;
        blocos << emitente;
        return blocos;
    });
    const std::optional<Bloco> issqn = blocoISSQN();
    const Bloco dadosAdicionais = blocoDadosAdicionais();
    // With the stub at the foot, the cut line goes above it, the reverse of the order at the top.
    paginador.setRodapePagina([=](int pagina) {
        QList<Bloco> blocos;
        if (pagina > 0)
            return blocos;
        if (issqn)
            blocos << *issqn;
        blocos << dadosAdicionais;
        if (canhotoNoRodape)
            blocos << divisao << canhoto;
        return blocos;
    });
    const std::optional<Bloco> cancelada = blocoCancelada();
    const std::optional<Bloco> aviso = blocoAvisoContingencia(estado());
    const Bloco itens = blocoCabecalhoItens(false);
    const Bloco itensContinuacao = blocoCabecalhoItens(true);
    const bool temItens = NFe.Det.Count() > 0;
    // The warnings repeat on every page. The first page shows the item header even without items;
    // later ones only when there are items, so a continuation text alone gets no empty table
    // header.
    paginador.setCabecalhoColunas([=](int pagina) {
        QList<Bloco> blocos;
        if (cancelada)
            blocos << *cancelada;
        if (aviso)
            blocos << *aviso;
        if (pagina == 0)
            blocos << itens;
        else if (temItens)
            blocos << itensContinuacao;
        return blocos;
    });

    paginador.adicionarTitulo(blocoDestinatario());
    // The list's order is the printing order; a block that comes back empty takes no room.
    for (std::optional<Bloco> bloco :
         {blocoLocal(QStringLiteral("rlbEntrega"), QStringLiteral("LOCAL ENTREGA"), true),
          blocoLocal(QStringLiteral("rlbRetirada"), QStringLiteral("LOCAL RETIRADA"), false), blocoFaturaReal(),
          blocoFatura()}) {
        if (bloco)
            paginador.adicionarTitulo(std::move(*bloco));
    }
    paginador.adicionarTitulo(blocoImposto());
    paginador.adicionarTitulo(blocoTransporte());
    adicionarItens(paginador);
    adicionarContinuacao(paginador);

    DocumentoDanfe documento;
    // Skips the three letters before the 44-digit access key.
    documento.titulo = NFe.infNFe.ID.mid(3, 44);
    documento.paginas = paginador.paginar();
    numerarPaginas(documento.paginas);
    colocarMarcaDagua(documento.paginas);
    return documento;
}

// Finds the field by its name, so renaming it in the emitter block would leave the pages without
// numbers. The second page of three gets "FL. 2/3".
void TfrlDANFeRLRetrato::numerarPaginas(QList<PaginaDanfe> &paginas) const
{
    const QString total = QString::number(paginas.size());
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        if (Primitiva *numero = paginas[i].item(u"rllPageNumber"))
            numero->linhas = {QStringLiteral("FL. ") + QString::number(i + 1) + u'/' + total};
    }
}

void TfrlDANFeRLRetrato::colocarMarcaDagua(QList<PaginaDanfe> &paginas) const
{
    if (m_marcaDagua.isNull())
        return;
    const QSizeF tamanho = m_marcaDagua.size();
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        PaginaDanfe &pagina = paginas[i];
        // Also the fallback when the first page lacks either band. With bands at 400 and 900 and
        // an image 200 high, the top is 650 - 100 = 550.
        double topo = TopoMarcaDaguaContinuacao;
        const BandaImpressaDanfe *cabecalho = pagina.banda(u"rlbCabecalhoItens");
        const BandaImpressaDanfe *adicionais = pagina.banda(u"rlbDadosAdicionais");
        // First page: its middle halfway between the item table's header
        // and the additional data.
        if (i == 0 && cabecalho && adicionais)
            topo = (cabecalho->retangulo.top() + adicionais->retangulo.top()) / 2 - tamanho.height() / 2;
        Primitiva marca;
        marca.tipo = TipoPrimitiva::Imagem;
        marca.nome = QStringLiteral("rliMarcaDagua");
        marca.imagem = m_marcaDagua;
        marca.retangulo = QRectF(QPointF((pagina.tamanho.width() - tamanho.width()) / 2, topo), tamanho);
        // Behind everything else.
        pagina.itens.prepend(marca);
    }
}
