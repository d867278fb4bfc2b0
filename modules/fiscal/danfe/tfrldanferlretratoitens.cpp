// The item table of the portrait DANFE: its header and one growing row per
// item, with the product's own band under it.

#include "tfrldanferlretrato.h"

#include "descricaoprodutodanfe.h"
#include "dinheiro.h"
#include "formatosdanfe.h"
#include "nfe.h"
#include "orviknfedanferl.h"

namespace {

constexpr double TopoCaixaCabecalho = 12;
// The box hangs under the title, from 12 down to 12 + 22 = 34, which becomes the height of the
// whole header block.
constexpr double AlturaCaixaCabecalho = 22;
// Item rows keep their own font, whatever the font settings say.
constexpr double TamanhoItens = 6;
// The description text stops this far short of the NCM column.
constexpr double RecuoDescricao = 22;

// The left edges of the columns after the description, and the table's end.
constexpr double ColunaNCM = 243;
// Fourteen ascending edges bound thirteen columns. The header and the rows both index this list by
// position, and the header finds the two rate columns by counting back from its end (690, 714,
// 740), so a new column needs an edge here and a title and a value at the same position.
const QList<double> Colunas{ColunaNCM, 282, 307, 330, 359, 404, 455, 508, 554, 609, 650, 690, 714, 740};

// Carries the raw integer across without rescaling, so it holds only while both types count the
// same fraction of the currency. emDinheiro is its inverse.
Currency emCurrency(const Dinheiro &valor)
{
    return Currency::fromRaw(valor.unidades());
}

Dinheiro emDinheiro(Currency valor)
{
    return Dinheiro::deUnidades(valor.raw());
}

} // namespace

// `continuacao` changes only the title; the height stays fixed. The configured code width moves
// the divider before the description, which takes what is left up to the NCM column, while the
// later columns stay put. adicionarItens uses the same edges, so a change of geometry here has to
// be made there too.
Bloco TfrlDANFeRLRetrato::blocoCabecalhoItens(bool continuacao)
{
    const double codigo = m_danfe.LarguraCodProd;
    const double divisorCodigo = codigo + 1;
    Bloco b;
    b.nome = QStringLiteral("rlbCabecalhoItens");
    b.altura = TopoCaixaCabecalho + AlturaCaixaCabecalho;
    b.adicionar(titulo(QStringLiteral("rllTituloItens"),
                       continuacao ? QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS")
                                   : QStringLiteral("DADOS DO PRODUTO / SERVIÇOS")));
    b.adicionar(caixa(QStringLiteral("rliCabecalhoItens"),
                      QRectF(0, TopoCaixaCabecalho, LarguraCaixa, AlturaCaixaCabecalho)));
    // Drawn apart from the loop because its place depends on the configured code width. The loop
    // draws the edges from 243 to 714 and stops before 740, which ends the table and opens no
    // column.
    b.adicionar(linha(QStringLiteral("rliCabecalhoItensCodigo"), divisorCodigo, TopoCaixaCabecalho, divisorCodigo,
                      b.altura));
    // The divider between the two rates starts under "ALÍQUOTAS".
    for (qsizetype i = 0; i + 1 < Colunas.size(); ++i)
        b.adicionar(linha(QStringLiteral("rliCabecalhoItens%1").arg(i), Colunas[i],
                          i + 2 == Colunas.size() ? TopoCaixaCabecalho + 8 : TopoCaixaCabecalho, Colunas[i], b.altura));

    const QFont f = fonte(10, 5);
    // Centres a title between two column edges, one unit in from each: NCM, from 243 to 282, gets
    // x 244 and width 37. Two-line titles start at y 14 and take 14 units; one-line titles start
    // at y 18 and take 7, so both centre at nearly the same height.
    const auto cabecalho = [&](const QString &nome, double x, double fim, const QString &conteudo,
                               bool duasLinhas = true) {
        const QRectF r = duasLinhas ? QRectF(x + 1, 14, fim - x - 2, 14) : QRectF(x + 1, 18, fim - x - 2, 7);
        b.adicionar(texto(nome, 10, r, conteudo, f, Qt::AlignCenter, true));
    };
    // The title follows the width: under 91 the short text on two lines, from 91 to under 114 the
    // short text on one line, and from 114 the long text on one line.
    cabecalho(QStringLiteral("lblCodigo"), 0, divisorCodigo,
              codigo < 114 ? QStringLiteral("CÓDIGO DO PROD. / SERV.") : QStringLiteral("CÓDIGO DO PRODUTO / SERVIÇO"),
              codigo < 91);
    const double inicioDescricao = divisorCodigo + 2;
    // This comes to 239 minus the code width. With a code width of 120 it is 119, so the title
    // takes two lines; with a code width over 166 it drops below 73 and the short text is used.
    const double larguraDescricao = ColunaNCM - 1 - inicioDescricao;
    b.adicionar(texto(QStringLiteral("lblDescricao"), 10,
                      larguraDescricao < 129 ? QRectF(inicioDescricao, 14, larguraDescricao, 14)
                                             : QRectF(inicioDescricao, 18, larguraDescricao, 7),
                      larguraDescricao < 73 ? QStringLiteral("DESCR. PROD. / SERV.")
                                            : QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO"),
                      f, Qt::AlignCenter, true));
    const bool simples = m_nfe->Emit.CRT == crtSimplesNacional;
    QString totalCabecalho = QStringLiteral("VALOR\nTOTAL");
    QString descontoCabecalho =
        m_danfe.ImprimirDescPorc ? QStringLiteral("PERC.(%)\nDESCONTO") : QStringLiteral("VALOR\nDESCONTO");
    // Net mode reuses the same two columns: the total's column is titled as the discount and the
    // discount's column as the net value. adicionarItens picks the values by the same flag, so
    // titles and values must change together.
    if (m_totalLiquido) {
        totalCabecalho = QStringLiteral("VALOR\nDESCONTO");
        descontoCabecalho = QStringLiteral("VALOR\nLÍQUIDO");
    }
    const QStringList nomes{QStringLiteral("lblNCM"),          QStringLiteral("lblCST"),
                            QStringLiteral("lblCFOP"),         QStringLiteral("lblUnidade"),
                            QStringLiteral("lblQuantidade"),   QStringLiteral("lblValorUnitario"),
                            QStringLiteral("lblValorTotal"),   QStringLiteral("lblValorDesconto"),
                            QStringLiteral("lblBaseICMS"),     QStringLiteral("lblValorICMS"),
                            QStringLiteral("lblValorIPI")};
    const QStringList textos{QStringLiteral("NCM / SH"),
                             simples ? QStringLiteral("CSOSN") : QStringLiteral("CST"),
                             QStringLiteral("CFOP"),
                             QStringLiteral("UNID."),
                             QStringLiteral("QUANT."),
                             QStringLiteral("VALOR\nUNITÁRIO"),
                             totalCabecalho,
                             descontoCabecalho,
                             QStringLiteral("BASE\nCÁLC. ICMS"),
                             QStringLiteral("VALOR\nI.C.M.S."),
                             QStringLiteral("VALOR\nI.P.I.")};
    // Both lists run in step with the first eleven columns. The two rate columns are left out
    // because they share a title and are built below.
    for (qsizetype i = 0; i < nomes.size(); ++i)
        cabecalho(nomes[i], Colunas[i], Colunas[i + 1], textos[i]);
    // The third edge from the end, 690. "ALÍQUOTAS" spans both rates above a line at y 20, and the
    // two tax names sit under that line, split at 714.
    const double aliquotas = Colunas[Colunas.size() - 3];
    b.adicionar(texto(QStringLiteral("lblAliquotas"), 10, QRectF(aliquotas + 1, 13, LarguraCaixa - aliquotas - 2, 7),
                      QStringLiteral("ALÍQUOTAS"), f, Qt::AlignCenter));
    b.adicionar(linha(QStringLiteral("rliCabecalhoItensAliquotas"), aliquotas, TopoCaixaCabecalho + 8, LarguraCaixa,
                      TopoCaixaCabecalho + 8));
    b.adicionar(texto(QStringLiteral("lblAliqICMS"), 10, QRectF(aliquotas + 1, 22, Colunas.at(Colunas.size() - 2) - aliquotas - 2, 9),
                      QStringLiteral("ICMS"), f, Qt::AlignCenter));
    const double ipi = Colunas.at(Colunas.size() - 2);
    b.adicionar(texto(QStringLiteral("lblAliqIPI"), 10, QRectF(ipi + 1, 22, LarguraCaixa - ipi - 2, 9),
                      QStringLiteral("IPI"), f, Qt::AlignCenter));
    return b;
}

// Each item goes through the same steps: choose the values, wrap each into a cell, attach a
// callback that draws the lines and shading, and hand the row to the paginator. Rows are added in
// the invoice's item order, and an invoice without items adds nothing.
void TfrlDANFeRLRetrato::adicionarItens(PaginadorDanfe &paginador)
{
    const TNFe &NFe = *m_nfe;
    const QFont f = MedidorDanfe::fonte(QStringLiteral("Arial"), TamanhoItens);
    const double alturaLinha = m_medidor.alturaLinha(f);
    const double codigo = m_danfe.LarguraCodProd;
    const double divisorCodigo = codigo + 1;
    const bool simples = NFe.Emit.CRT == crtSimplesNacional;
    QList<double> divisores{0, divisorCodigo};
    divisores.append(Colunas);
    bool sombreada = false;

    for (int n = 0; n < NFe.Det.Count(); ++n) {
        const TDetCollectionItem &item = NFe.Det.Items(n);
        const TProd &prod = item.Prod;
        const TICMS &icms = item.Imposto.ICMS;
        const TIPI &ipiItem = item.Imposto.IPI;

        // The commercial values are the starting point, so the iuComercial case below has nothing
        // left to do.
        QString unidade = prod.uCom;
        QString quantidade = m_danfe.FormatQuantidade(prod.qCom.toDouble(), true);
        QString unitario = m_danfe.FormatValorUnitario(prod.vUnCom);
        switch (m_danfe.ImprimirUnQtVlComercial) {
        case iuTributavel:
            unidade = prod.uTrib;
            quantidade = m_danfe.FormatQuantidade(prod.qTrib.toDouble(), true);
            unitario = m_danfe.FormatValorUnitario(prod.vUnTrib);
            break;
        case iuComercialETributavel:
            // Both sets are joined only when the unit texts differ; with equal units the
            // commercial values stand alone.
            if (prod.uCom != prod.uTrib) {
                unidade = m_danfe.ManterUnidades(prod.uCom, prod.uTrib);
                quantidade = m_danfe.ManterQuantidades(prod.qCom.toDouble(), prod.qTrib.toDouble());
                unitario = m_danfe.ManterValoresUnitarios(prod.vUnCom, prod.vUnTrib);
            }
            break;
        case iuComercial:
            break;
        }

        // The discount, or its share of the product's value in percent.
        Dinheiro desconto = emDinheiro(prod.vDesc);
        if (m_danfe.ImprimirDescPorc) {
            // Both values must be positive, which also keeps a zero product value out of the
            // division. A discount of 5.00 on 40.00 gives 500.00 / 40.00 = 12.50; otherwise the
            // column shows zero.
            desconto = prod.vDesc > Currency() && prod.vProd > Currency()
                           ? (emDinheiro(prod.vDesc) * 100).razao(emDinheiro(prod.vProd),
                                                                  Arredondamento::MeioAfastandoDoZero)
                           : Dinheiro();
        }
        const Currency colunaTotal = m_totalLiquido ? emCurrency(desconto) : prod.vProd;
        const Currency colunaDesconto = m_totalLiquido ? emCurrency(emDinheiro(prod.vProd) - desconto) : emCurrency(desconto);

        LinhaTexto linhaItem(QStringLiteral("rlbItens"), alturaLinha, 2, 2);
        // Keeps the header's margin of one unit on each side, and wraps the text to that inner
        // width before the cell joins the row.
        const auto celula = [&](const QString &nome, double x, double fim, const QString &conteudo,
                                Qt::Alignment alinhamento) {
            CelulaTexto c;
            c.nome = nome;
            c.tag = 705;
            c.x = x + 1;
            c.largura = fim - x - 2;
            c.fonte = f;
            c.alinhamento = alinhamento;
            c.linhas = m_medidor.quebrar(f, conteudo, c.largura);
            linhaItem.adicionar(std::move(c));
        };
        celula(QStringLiteral("txtCodigo"), 0, divisorCodigo, m_danfe.ManterCodigo(prod.cEAN, prod.cProd),
               Qt::AlignLeft);
        // The extra units offset the cell's own margins. With a code width of 60 the text starts
        // at 63, level with the header's description, and is 158 wide, so it ends at 221, exactly
        // 22 short of the NCM column.
        celula(QStringLiteral("txtDescricao"), divisorCodigo + 1, ColunaNCM - RecuoDescricao + 1,
               DescricaoProdutoDanfe(item, m_danfe, NFe.infNFe.Versao()), Qt::AlignLeft);
        // The goods origin comes before the tax code: origin 0 with CST 00 prints 000, and with
        // CSOSN 102 prints 0102. The choice follows the same regime test as the header's CST or
        // CSOSN title.
        const QString situacao = OrigToStr(icms.orig) + (simples ? CSOSNIcmsToStr(icms.CSOSN) : CSTICMSToStr(icms.CST));
        const QList<QPair<QString, QString>> valores{
            {QStringLiteral("txtNCM"), prod.NCM},
            {QStringLiteral("txtCST"), situacao},
            {QStringLiteral("txtCFOP"), prod.CFOP},
            {QStringLiteral("txtUnidade"), unidade},
            {QStringLiteral("txtQuantidade"), quantidade},
            {QStringLiteral("txtValorUnitario"), unitario},
            {QStringLiteral("txtValorTotal"), FormatarMoeda(colunaTotal)},
            {QStringLiteral("txtValorDesconto"), FormatarMoeda(colunaDesconto)},
            {QStringLiteral("txtBaseICMS"), FormatarMoeda(icms.vBC)},
            {QStringLiteral("txtValorICMS"), FormatarMoeda(icms.vICMS)},
            {QStringLiteral("txtValorIPI"), FormatarMoeda(ipiItem.vIPI)},
            {QStringLiteral("txtAliqICMS"), FormatarMoeda(icms.pICMS)},
            {QStringLiteral("txtAliqIPI"), FormatarMoeda(ipiItem.pIPI)}};
        // Thirteen values against fourteen edges, so i + 1 stays within the list. The order of the
        // values is the order of the columns; the first four, up to the unit, are centred and the
        // numbers are aligned right.
        for (qsizetype i = 0; i < valores.size(); ++i)
            celula(valores[i].first, Colunas[i], Colunas[i + 1], valores[i].second,
                   i < 4 ? Qt::AlignHCenter : Qt::AlignRight);

        // The second, fourth... rows shaded when asked.
        const bool sombrear = m_danfe.AlternaCoresProdutos && sombreada;
        // Flipped after this row has taken its own copy, so the first item is plain. It flips per
        // item, not per line of text, and the band of additional information does not count.
        sombreada = !sombreada;
        const QColor destaque = m_danfe.CorDestaqueProdutos;
        // Captures copies, because the row is moved into the paginator and the callback must not
        // depend on this iteration's locals. It measures by parte.altura, so the lines span the
        // block's full height however many lines the text wrapped into.
        linhaItem.setDecoracao([divisores, sombrear, destaque](Bloco &parte, bool, bool) {
            if (sombrear) {
                Primitiva fundo = caixa(QStringLiteral("rliSombraItem"), QRectF(0, 0, LarguraCaixa, parte.altura));
                fundo.fundo = destaque;
                fundo.espessura = 0;
                // Put first, ahead of the texts already in the block, so that the fill lies behind
                // them.
                parte.itens.prepend(fundo);
            }
            for (double x : divisores)
                parte.adicionar(linha(QStringLiteral("rliDivisorItem"), x, 0, x, parte.altura));
            parte.adicionar(linha(QStringLiteral("rliBaseItem"), 0, parte.altura, LarguraCaixa, parte.altura));
        });
        paginador.adicionarDetalhe(std::move(linhaItem));

        // A semicolon in the item's additional information stands for a line break: "A;B" prints
        // as two lines.
        const QString adicional = item.infAdProd.trimmed().replace(u';', u'\n');
        if (m_danfe.ExibirBandInforAdicProduto && !adicional.isEmpty()) {
            LinhaTexto banda(QStringLiteral("RLBandInfAd"), alturaLinha, 2, 2);
            CelulaTexto c;
            c.nome = QStringLiteral("rlmInfAdProd");
            c.tag = 705;
            c.x = 3;
            c.largura = LarguraCaixa - 6;
            c.fonte = f;
            c.linhas = m_medidor.quebrar(f, adicional, c.largura);
            banda.adicionar(std::move(c));
            // Only the sides and the bottom are drawn: the item row just above has already drawn
            // its base line, which serves as the band's top. Added right after its item, the band
            // stays next in order.
            banda.setDecoracao([](Bloco &parte, bool, bool) {
                parte.adicionar(linha(QStringLiteral("rliInfAdProd1"), 0, 0, 0, parte.altura));
                parte.adicionar(linha(QStringLiteral("rliInfAdProd2"), LarguraCaixa, 0, LarguraCaixa, parte.altura));
                parte.adicionar(linha(QStringLiteral("rliInfAdProd3"), 0, parte.altura, LarguraCaixa, parte.altura));
            });
            paginador.adicionarDetalhe(std::move(banda));
        }
    }
}
