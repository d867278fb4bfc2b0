// The blocks of the portrait DANFE's body: recipient, places, bill,
// installments, taxes, transport, ISSQN and the additional data with its
// continuation after the items.

#include "tfrldanferlretrato.h"

#include "formatosdanfe.h"
#include "nfe.h"
#include "orviknfedanferl.h"
#include "quebralinhasdanfe.h"

#include <QDateTime>

namespace {

constexpr double AlturaTitulo = 12;
constexpr int ColunasDuplicatas = 4;
// Four to a row, so at most fifteen rows.
constexpr int MaximoDuplicatas = 60;
// Four groups make 740, the same width the cells of the other blocks' rows add up to.
constexpr double LarguraGrupoDuplicatas = 185;
constexpr double LinhaDuplicata = 13;
// The text itself gets 12 pixels less, 100 for up to iLimiteLinhas lines; change the two together.
constexpr double AlturaCaixaInformacoes = 112;
constexpr double LarguraInformacoes = 490;

// A number of "0" stands for an address without one, and the street prints alone.
QString enderecoComNumero(const QString &xLgr, const QString &nro)
{
    return nro == u"0" ? xLgr : xLgr + QStringLiteral(", ") + nro;
}

// Every ";" of the additional information ends a line and goes.
QStringList semPontoEVirgula(QStringList linhas)
{
    for (QString &l : linhas)
        l.remove(u';');
    return linhas;
}

// Serves both obsFisco and obsCont, since it needs only Count, Items, xCampo and xTexto. Two
// entries give "A: x;B: y; ", ready for more text to follow; an empty list gives an empty string,
// with no stray separator.
template <typename Colecao>
QString observacoes(const Colecao &lista)
{
    QStringList partes;
    for (int i = 0; i < lista.Count(); ++i)
        partes << lista.Items(i).xCampo + QStringLiteral(": ") + lista.Items(i).xTexto;
    return partes.isEmpty() ? QString() : partes.join(u';') + QStringLiteral("; ");
}

} // namespace

// One box of three rows, each filled by a call to campos with the left edge and width of every
// cell. In each row the widths add up to 740, so widening one cell means moving the edges of those
// after it.
Bloco TfrlDANFeRLRetrato::blocoDestinatario()
{
    const TNFe &NFe = *m_nfe;
    const TDest &dest = NFe.Dest;
    const TenderDest &e = dest.EnderDest;
    Bloco b;
    b.nome = QStringLiteral("rlbDestinatario");
    b.adicionar(titulo(QStringLiteral("rllTituloDestinatario"), QStringLiteral("DESTINATÁRIO / REMETENTE")));
    const double topo = AlturaTitulo;
    // Three rows and the two one-pixel lines between them.
    b.adicionar(caixa(QStringLiteral("rliDestinatario"), QRectF(0, topo, LarguraCaixa, 3 * m_linha + 2)));
    for (int i = 1; i <= 2; ++i)
        b.adicionar(linha(QStringLiteral("rliDestinatario%1").arg(i), 0, topo + i * (m_linha + 1), LarguraCaixa,
                          topo + i * (m_linha + 1)));
    QString endereco = enderecoComNumero(e.xLgr, e.nro);
    if (!e.xCpl.isEmpty())
        endereco += u' ' + e.xCpl;
    QString hora;
    // Before layout version 3 the time of departure has a field of its own; from 3 on it is the
    // time part of dSaiEnt. In both cases a zero value leaves the field blank.
    if (NFe.infNFe.Versao() < 3) {
        if (NFe.Ide.hSaiEnt != 0)
            hora = FormatarHora(NFe.Ide.hSaiEnt);
    } else if (NFe.Ide.dSaiEnt != 0) {
        const QTime momento = DateTimeToQDateTime(NFe.Ide.dSaiEnt).time();
        // A date given without a time reads as midnight, so midnight prints as blank and not as
        // 00:00.
        if (momento != QTime(0, 0))
            hora = FormatarHora(NFe.Ide.dSaiEnt);
    }
    // Distance from one row's top to the next: the row and its dividing line.
    const double r = m_linha + 1;
    // A foreign recipient's identification takes the place of the CNPJ or CPF and prints as it is,
    // without their punctuation.
    campos(b, QStringLiteral("rliDest1_"), topo,
           {{QStringLiteral("rllTituloNomeDest"), QStringLiteral("NOME / RAZÃO SOCIAL"), QStringLiteral("rllDestNome"),
             dest.xNome, 0, 458},
            {QStringLiteral("rllTituloCNPJDest"), QStringLiteral("CNPJ / CPF"), QStringLiteral("rllDestCNPJ"),
             dest.idEstrangeiro.isEmpty() ? FormatarCNPJouCPF(dest.CNPJCPF) : dest.idEstrangeiro, 458, 158,
             Qt::AlignHCenter},
            {QStringLiteral("rllTituloEmissao"), QStringLiteral("DATA DA EMISSÃO"), QStringLiteral("rllEmissao"),
             FormatarData(NFe.Ide.dEmi), 616, 124, Qt::AlignHCenter}});
    campos(b, QStringLiteral("rliDest2_"), topo + r,
           {{QStringLiteral("rllTituloEnderecoDest"), QStringLiteral("ENDEREÇO"), QStringLiteral("rllDestEndereco"),
             endereco, 0, 370},
            {QStringLiteral("rllTituloBairroDest"), QStringLiteral("BAIRRO / DISTRITO"), QStringLiteral("rllDestBairro"),
             e.xBairro, 370, 170},
            {QStringLiteral("rllTituloCEPDest"), QStringLiteral("CEP"), QStringLiteral("rllDestCEP"), FormatarCEP(e.CEP),
             540, 76, Qt::AlignHCenter},
            {QStringLiteral("rllTituloSaida"), QStringLiteral("DATA SAÍDA / ENTRADA"), QStringLiteral("rllSaida"),
             FormatarData(NFe.Ide.dSaiEnt), 616, 124, Qt::AlignHCenter}});
    campos(b, QStringLiteral("rliDest3_"), topo + 2 * r,
           {{QStringLiteral("rllTituloCidadeDest"), QStringLiteral("MUNICÍPIO"), QStringLiteral("rllDestCidade"), e.xMun,
             0, 286},
            {QStringLiteral("rllTituloFoneDest"), QStringLiteral("FONE / FAX"), QStringLiteral("rllDestFone"),
             FormatarFone(e.fone), 286, 140, Qt::AlignHCenter},
            {QStringLiteral("rllTituloUFDest"), QStringLiteral("UF"), QStringLiteral("rllDestUF"), e.UF, 426, 36,
             Qt::AlignHCenter},
            {QStringLiteral("rllTituloIEDest"), QStringLiteral("INSCRIÇÃO ESTADUAL"), QStringLiteral("rllDestIE"), dest.IE,
             462, 154, Qt::AlignHCenter},
            {QStringLiteral("rllTituloHoraSaida"), QStringLiteral("HORA DA SAÍDA"), QStringLiteral("rllHoraSaida"), hora,
             616, 124, Qt::AlignHCenter}});
    // The box's bottom and a gap of 2 pixels before the next block. With rows of 20 pixels that is
    // 12 + 60 + 2 + 2 = 76.
    b.altura = topo + 3 * m_linha + 2 + 2;
    return b;
}

// Serves both the delivery and the pick-up place. `nome` starts the name of every control, so the
// two blocks can stand on one page without sharing names.
std::optional<Bloco> TfrlDANFeRLRetrato::blocoLocal(const QString &nome, const QString &tituloBloco, bool entrega)
{
    // Both branches are cast to the common base so that the conditional yields a reference to the
    // invoice's own field and not a copy.
    const TLocal &local = entrega ? static_cast<const TLocal &>(m_nfe->Entrega)
                                  : static_cast<const TLocal &>(m_nfe->Retirada);
    // The street alone decides whether the place was given; the other fields are not looked at.
    if (local.xLgr.isEmpty())
        return std::nullopt;
    QString endereco = enderecoComNumero(local.xLgr, local.nro);
    if (!local.xCpl.isEmpty())
        endereco += QStringLiteral(" - ") + local.xCpl;
    // A full address reads "Rua A, 10 - Sala 2 - Centro - Santos-SP"; without a complement that
    // piece goes together with its dash.
    endereco += QStringLiteral(" - ") + local.xBairro + QStringLiteral(" - ") + local.xMun + u'-' + local.UF;
    Bloco b;
    b.nome = nome;
    b.adicionar(titulo(nome + QStringLiteral("Titulo"), tituloBloco));
    b.adicionar(caixa(nome + QStringLiteral("Caixa"), QRectF(0, AlturaTitulo, LarguraCaixa, m_linha)));
    campos(b, nome + QStringLiteral("Divisor"), AlturaTitulo,
           {{nome + QStringLiteral("TituloCNPJ"), QStringLiteral("CNPJ / CPF"), nome + QStringLiteral("CNPJ"),
             FormatarCNPJouCPF(local.CNPJCPF), 0, 160, Qt::AlignHCenter},
            {nome + QStringLiteral("TituloEndereco"), QStringLiteral("ENDEREÇO"), nome + QStringLiteral("Endereco"),
             endereco, 160, LarguraCaixa - 160}});
    b.altura = AlturaTitulo + m_linha + 2;
    return b;
}

// The bill's row, or nothing when the setting is off or the invoice has nothing to show in it.
// What counts as nothing depends on the layout version, as the branches below decide.
std::optional<Bloco> TfrlDANFeRLRetrato::blocoFaturaReal()
{
    const TNFe &NFe = *m_nfe;
    const TFat &fat = NFe.Cobr.Fat;
    if (!m_danfe.ExibeCampoFatura)
        return std::nullopt;
    QString primeira;
    // From version 4 on the payment indicator is not read, and the bill number alone decides
    // whether the block prints.
    if (NFe.infNFe.Versao() >= 4) {
        primeira = QStringLiteral("DADOS DA FATURA");
        if (fat.nFat.isEmpty())
            return std::nullopt;
    } else {
        // In older layouts cash and term payments print even without a bill number, since the
        // payment text is worth showing by itself. Only "OUTROS" needs a number to go with it.
        switch (NFe.Ide.indPag) {
        case ipVista:
            primeira = QStringLiteral("PAGAMENTO À VISTA");
            break;
        case ipPrazo:
            primeira = QStringLiteral("PAGAMENTO A PRAZO");
            break;
        case ipOutras:
            primeira = QStringLiteral("OUTROS");
            if (fat.nFat.isEmpty())
                return std::nullopt;
            break;
        }
    }
    Bloco b;
    b.nome = QStringLiteral("rlbFaturaReal");
    b.adicionar(titulo(QStringLiteral("rllTituloFaturaReal"), QStringLiteral("FATURA")));
    b.adicionar(caixa(QStringLiteral("rliFaturaReal"), QRectF(0, AlturaTitulo, LarguraCaixa, m_linha)));
    // This text has no caption and fills the part of the row left of 261, where the first
    // captioned cell starts.
    b.adicionar(texto(QStringLiteral("rllFaturaReal"), 703, QRectF(3, AlturaTitulo, 254, m_linha), primeira,
                      fonte(703, 0), Qt::AlignLeft | Qt::AlignVCenter));
    // Without a bill number the row's fields stay blank.
    const bool numero = !fat.nFat.isEmpty();
    const auto valor = [numero](Currency v) { return numero ? FormatarMoeda(v) : QString(); };
    // Captions go blank along with the values, so a cash invoice without a bill number shows just
    // "PAGAMENTO À VISTA" in the row.
    const auto legendaSe = [numero](const QString &l) { return numero ? l : QString(); };
    campos(b, QStringLiteral("rliFaturaReal"), AlturaTitulo,
           {{QStringLiteral("rllTituloNumeroFatura"), legendaSe(QStringLiteral("NÚMERO")),
             QStringLiteral("rllNumeroFatura"), fat.nFat, 261, 175},
            {QStringLiteral("rllTituloValorOriginal"), legendaSe(QStringLiteral("VALOR ORIGINAL")),
             QStringLiteral("rllValorOriginal"), valor(fat.vOrig), 436, 102, Qt::AlignRight},
            {QStringLiteral("rllTituloValorDescontoFatura"), legendaSe(QStringLiteral("VALOR DESCONTO")),
             QStringLiteral("rllValorDescontoFatura"), valor(fat.vDesc), 538, 111, Qt::AlignRight},
            {QStringLiteral("rllTituloValorLiquido"), legendaSe(QStringLiteral("VALOR LÍQUIDO")),
             QStringLiteral("rllValorLiquido"), valor(fat.vLiq), 649, 91, Qt::AlignRight}});
    b.altura = AlturaTitulo + m_linha + 2;
    return b;
}

// The installments run left to right and then down, in four groups of number, due date and value
// under one row of captions.
std::optional<Bloco> TfrlDANFeRLRetrato::blocoFatura()
{
    const TDupCollection &duplicatas = m_nfe->Cobr.Dup;
    if (duplicatas.Count() == 0)
        return std::nullopt;
    // Sixty slots: installments beyond them are not printed.
    const int impressas = std::min(duplicatas.Count(), MaximoDuplicatas);
    // Rounds up to whole rows: 4 installments give (4 + 3) / 4 = 1, and 5 give 8 / 4 = 2.
    const int linhas = (impressas + ColunasDuplicatas - 1) / ColunasDuplicatas;
    const double topo = 15;
    // The 27 pixels hold the captions and the first row, and each further row adds 13. Two rows
    // make a box of 40.
    const double altura = 27 + LinhaDuplicata * (linhas - 1);
    Bloco b;
    b.nome = QStringLiteral("rlbFatura");
    // The 15 pixels above the box and a gap of 2 below it.
    b.altura = altura + 17;
    b.adicionar(titulo(QStringLiteral("rllTituloFatura"), QStringLiteral("DUPLICATAS"), 1));
    b.adicionar(caixa(QStringLiteral("rliFatura"), QRectF(0, topo, LarguraCaixa, altura)));
    // Tag 0, so the 7 points become 6 when the chosen family is Courier New.
    const QFont fonteDuplicata = fonte(0, 7);
    for (int grupo = 0; grupo < ColunasDuplicatas; ++grupo) {
        // The first group has the box's own edge on its left, so only the other three get a
        // divider.
        const double x = grupo * LarguraGrupoDuplicatas;
        if (grupo > 0)
            b.adicionar(linha(QStringLiteral("rliFatura%1").arg(grupo), x, topo, x, topo + altura));
        b.adicionar(legenda(QStringLiteral("rllTituloNumDup%1").arg(grupo + 1), x + 3, topo + 1,
                            QStringLiteral("Nº DUPLICATA")));
        b.adicionar(legenda(QStringLiteral("rllTituloVencDup%1").arg(grupo + 1), x + 75, topo + 1,
                            QStringLiteral("VENC.")));
        b.adicionar(texto(QStringLiteral("rllTituloValorDup%1").arg(grupo + 1), 10,
                          QRectF(x + 125, topo + 1, 57, 0), QStringLiteral("VALOR"), fonte(10, 6), Qt::AlignRight));
    }
    // The sixth installment (i = 5) falls in column 5 % 4 = 1 and row 5 / 4 = 1, at x = 185 and y
    // = 15 + 13 + 13 = 41. Names count from 1, so its fields end in 6.
    for (int i = 0; i < impressas; ++i) {
        const TDupCollectionItem &dup = duplicatas.Items(i);
        const double x = (i % ColunasDuplicatas) * LarguraGrupoDuplicatas;
        const double y = topo + 13 + LinhaDuplicata * (i / ColunasDuplicatas);
        const QString n = QString::number(i + 1);
        b.adicionar(texto(QStringLiteral("rllNumDup") + n, 0, QRectF(x + 3, y, 70, LinhaDuplicata), dup.nDup,
                          fonteDuplicata));
        b.adicionar(texto(QStringLiteral("rllVencDup") + n, 0, QRectF(x + 75, y, 50, LinhaDuplicata),
                          FormatarData(dup.dVenc), fonteDuplicata));
        b.adicionar(texto(QStringLiteral("rllValorDup") + n, 0, QRectF(x + 125, y, 57, LinhaDuplicata),
                          FormatarMoeda(dup.vDup), fonteDuplicata, Qt::AlignRight | Qt::AlignTop));
    }
    return b;
}

// Two rows of totals in one box, both laid out by the local linhaCampos. The first row gains a
// cell when the approximate taxes are given; the second has the same six cells in every case.
Bloco TfrlDANFeRLRetrato::blocoImposto()
{
    const TICMSTot &t = m_nfe->Total.ICMSTot;
    Bloco b;
    b.nome = QStringLiteral("rlbImposto");
    b.adicionar(titulo(QStringLiteral("rllTituloImposto"), QStringLiteral("CÁLCULO DO IMPOSTO")));
    const double topo = AlturaTitulo;
    b.adicionar(caixa(QStringLiteral("rliImposto"), QRectF(0, topo, LarguraCaixa, 2 * m_linha + 1)));
    b.adicionar(linha(QStringLiteral("rliImposto1"), 0, topo + m_linha + 1, LarguraCaixa, topo + m_linha + 1));
    // Each caption starts 3 pixels and each value 7 right of its divider;
    // a value is 10 pixels narrower than its cell.
    const auto linhaCampos = [&](double y, const QList<double> &divisores, const QList<QStringList> &textos) {
        // Each entry of `textos` holds the caption's name, the value's name, the caption's text
        // and the value, in this order. `divisores` gives the left edges and must have an entry
        // for each cell.
        for (qsizetype i = 0; i < textos.size(); ++i) {
            const double x = divisores[i];
            // The last cell has no divider after it and runs to the edge of the box.
            const double fim = i + 1 < divisores.size() ? divisores[i + 1] : LarguraCaixa;
            if (x > 0)
                b.adicionar(linha(textos[i][1] + QStringLiteral("Divisor"), x, y, x, y + m_linha + 1));
            const Primitiva &rotulo = b.adicionar(legenda(textos[i][0], x + 3, y + 1, textos[i][2], fim - x - 6));
            const double alturaCampo = alturaValor();
            // The value sits at the foot of the row, but moves down when the caption reaches
            // lower, so the two never overlap. `rotulo` refers to an item inside the block: read
            // it before the next adicionar, which may move the items in memory.
            const double topoValor = std::max(y + m_linha - alturaCampo, rotulo.retangulo.bottom());
            b.adicionar(texto(textos[i][1], 703, QRectF(x + 7, topoValor, fim - x - 10, alturaCampo), textos[i][3],
                              fonte(703, 0), Qt::AlignRight | Qt::AlignBottom));
        }
    };
    const bool aproximados = t.vTotTrib > Currency();
    // These edges must match the number of cells put together below: six with the approximate
    // taxes, five without. Both lists end in 573, which keeps the products' total right above the
    // invoice total of the second row.
    QList<double> superiores = aproximados ? QList<double>{0, 112, 228, 344, 460, 573} : QList<double>{0, 141, 285, 429, 573};
    QList<QStringList> textosSuperiores{
        {QStringLiteral("rllTituloBaseICMS"), QStringLiteral("rllBaseICMS"), QStringLiteral("BASE DE CÁLCULO DO ICMS"),
         FormatarMoeda(t.vBC)},
        {QStringLiteral("rllTituloValorICMS"), QStringLiteral("rllValorICMS"), QStringLiteral("VALOR DO ICMS"),
         FormatarMoeda(t.vICMS)},
        {QStringLiteral("rllTituloBaseICMSST"), QStringLiteral("rllBaseICMSST"), QStringLiteral("BASE CÁLC. ICMS SUBST."),
         FormatarMoeda(t.vBCST)},
        {QStringLiteral("rllTituloValorICMSST"), QStringLiteral("rllValorICMSST"), QStringLiteral("VALOR DO ICMS SUBST."),
         FormatarMoeda(t.vST)}};
    // Goes in before the products' total, so that the latter stays in the last cell.
    if (aproximados)
        textosSuperiores << QStringList{QStringLiteral("rllTituloTotTrib"), QStringLiteral("rllTotTrib"),
                                        QStringLiteral("VALOR APROX. DOS TRIBUTOS"), FormatarMoeda(t.vTotTrib)};
    textosSuperiores << QStringList{QStringLiteral("rllTituloValorProdutos"), QStringLiteral("rllValorProdutos"),
                                    QStringLiteral("VALOR TOTAL DOS PRODUTOS"), FormatarMoeda(t.vProd)};
    linhaCampos(topo, superiores, textosSuperiores);
    // Starts on the horizontal line between the rows, so its dividers join that line.
    linhaCampos(topo + m_linha + 1, {0, 115, 230, 345, 460, 573},
                {{QStringLiteral("rllTituloValorFrete"), QStringLiteral("rllValorFrete"),
                  QStringLiteral("VALOR DO FRETE"), FormatarMoeda(t.vFrete)},
                 {QStringLiteral("rllTituloValorSeguro"), QStringLiteral("rllValorSeguro"),
                  QStringLiteral("VALOR DO SEGURO"), FormatarMoeda(t.vSeg)},
                 {QStringLiteral("rllTituloDescontos"), QStringLiteral("rllDescontos"), QStringLiteral("DESCONTO"),
                  FormatarMoeda(t.vDesc)},
                 {QStringLiteral("rllTituloAcessorias"), QStringLiteral("rllAcessorias"),
                  QStringLiteral("OUTRAS DESP. ACESS."), FormatarMoeda(t.vOutro)},
                 {QStringLiteral("rllTituloValorIPI"), QStringLiteral("rllValorIPI"), QStringLiteral("VALOR DO IPI"),
                  FormatarMoeda(t.vIPI)},
                 {QStringLiteral("rllTituloValorTotal"), QStringLiteral("rllValorTotal"),
                  QStringLiteral("VALOR TOTAL DA NOTA"), FormatarMoeda(t.vNF)}});
    b.altura = topo + 2 * m_linha + 1 + 2;
    return b;
}

// The carrier, its address and the volumes in one box. The first two rows are fixed; the third
// grows by one value height for each volume after the first, and the box, its dividers and the
// block's height all have to grow by the same `extra`.
Bloco TfrlDANFeRLRetrato::blocoTransporte()
{
    const TTransp &transp = m_nfe->Transp;
    const TTransporta &t = transp.Transporta;
    const double alturaCampo = alturaValor();
    const int volumes = transp.Vol.Count();
    // The floor at zero matters for an invoice without volumes, where the row keeps its normal
    // height. Three volumes add two value heights.
    const double extra = std::max(0, volumes - 1) * alturaCampo;
    Bloco b;
    b.nome = QStringLiteral("rlbTransp");
    b.adicionar(titulo(QStringLiteral("rllTituloTransp"), QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS")));
    const double topo = AlturaTitulo;
    const double r = m_linha + 1;
    b.adicionar(caixa(QStringLiteral("rliTransp"), QRectF(0, topo, LarguraCaixa, 3 * m_linha + 2 + extra)));
    for (int i = 1; i <= 2; ++i)
        b.adicionar(linha(QStringLiteral("rliTransp%1").arg(i), 0, topo + i * r, LarguraCaixa, topo + i * r));
    // The edges at 560 and 596 come back in the next row, so the two UF cells and the cells right
    // of them line up.
    campos(b, QStringLiteral("rliTransp1_"), topo,
           {{QStringLiteral("rllTituloTransNome"), QStringLiteral("RAZÃO SOCIAL"), QStringLiteral("rllTransNome"),
             t.xNome, 0, 270},
            {QStringLiteral("rllTituloTransModFrete"), QStringLiteral("FRETE POR CONTA"),
             QStringLiteral("rllTransModFrete"), modFreteToDesStr(transp.modFrete), 270, 120},
            {QStringLiteral("rllTituloTransCodigoANTT"), QStringLiteral("CÓDIGO ANTT"),
             QStringLiteral("rllTransCodigoANTT"), transp.veicTransp.RNTC, 390, 85, Qt::AlignHCenter},
            {QStringLiteral("rllTituloTransPlaca"), QStringLiteral("PLACA DO VEÍCULO"), QStringLiteral("rllTransPlaca"),
             transp.veicTransp.placa, 475, 85, Qt::AlignHCenter},
            {QStringLiteral("rllTituloTransUFPlaca"), QStringLiteral("UF"), QStringLiteral("rllTransUFPlaca"),
             transp.veicTransp.UF, 560, 36, Qt::AlignHCenter},
            {QStringLiteral("rllTituloTransCNPJ"), QStringLiteral("CNPJ / CPF"), QStringLiteral("rllTransCNPJ"),
             FormatarCNPJouCPF(t.CNPJCPF), 596, 144, Qt::AlignHCenter}});
    campos(b, QStringLiteral("rliTransp2_"), topo + r,
           {{QStringLiteral("rllTituloTransEndereco"), QStringLiteral("ENDEREÇO"), QStringLiteral("rllTransEndereco"),
             t.xEnder, 0, 390},
            {QStringLiteral("rllTituloTransCidade"), QStringLiteral("MUNICÍPIO"), QStringLiteral("rllTransCidade"),
             t.xMun, 390, 170},
            {QStringLiteral("rllTituloTransUF"), QStringLiteral("UF"), QStringLiteral("rllTransUF"), t.UF, 560, 36,
             Qt::AlignHCenter},
            {QStringLiteral("rllTituloTransIE"), QStringLiteral("INSCRIÇÃO ESTADUAL"), QStringLiteral("rllTransIE"),
             t.IE, 596, 144, Qt::AlignHCenter}});

    // The first volume in the row's fields; each further one a copy of them
    // one value height lower.
    const auto campoVolume = [&](const TVolCollectionItem *vol) {
        // No volume at all still gives six values, so the row prints its captions over blank
        // fields.
        if (!vol)
            return QStringList(6, QString());
        // The order is that of `nomes`, `legendas` and `xs` below. A quantity or weight of zero
        // stays blank, and weights print with three decimals.
        return QStringList{vol->qVol > 0 ? QString::number(vol->qVol) : QString(),
                           vol->esp,
                           vol->marca,
                           vol->nVol,
                           vol->pesoB > Currency() ? FormatarDecimal(vol->pesoB, 3) : QString(),
                           vol->pesoL > Currency() ? FormatarDecimal(vol->pesoL, 3) : QString()};
    };
    const QStringList primeiro = campoVolume(volumes > 0 ? &transp.Vol.Items(0) : nullptr);
    // Seven edges for six cells: a width is the difference to the next edge, such as 370 - 230 =
    // 140 for the brand.
    const QList<double> xs{0, 90, 230, 370, 500, 620, LarguraCaixa};
    const QStringList nomes{QStringLiteral("rllTransQTDE"),      QStringLiteral("rllTransEspecie"),
                            QStringLiteral("rllTransMarca"),     QStringLiteral("rllTransNumeracao"),
                            QStringLiteral("rllTransPesoBruto"), QStringLiteral("rllTransPesoLiq")};
    const QStringList legendas{QStringLiteral("QUANTIDADE"), QStringLiteral("ESPÉCIE"),    QStringLiteral("MARCA"),
                               QStringLiteral("NUMERAÇÃO"),  QStringLiteral("PESO BRUTO"), QStringLiteral("PESO LÍQUIDO")};
    const QList<Qt::Alignment> alinhamentos{Qt::AlignRight, Qt::AlignLeft,  Qt::AlignLeft,
                                            Qt::AlignLeft,  Qt::AlignRight, Qt::AlignRight};
    QList<Campo> linhaVolumes;
    for (int i = 0; i < 6; ++i)
        linhaVolumes.append({nomes[i] + QStringLiteral("Titulo"), legendas[i], nomes[i], primeiro[i], xs[i],
                             xs[i + 1] - xs[i], alinhamentos[i]});
    // Taken before the row is added: from this index on, the items belong to the volumes' row.
    // Without it the loop below would also stretch the lines of the rows above.
    const qsizetype inicioVolumes = b.itens.size();
    campos(b, QStringLiteral("rliTransp3_"), topo + 2 * r, linhaVolumes);
    // The row's dividers reach down past the further volumes.
    for (qsizetype i = inicioVolumes; i < b.itens.size(); ++i) {
        if (b.itens[i].tipo == TipoPrimitiva::Linha)
            b.itens[i].retangulo.setBottom(b.itens[i].retangulo.bottom() + extra);
    }
    // Starts at 1, since campos has already printed volume 0.
    for (int k = 1; k < volumes; ++k) {
        const QStringList valores = campoVolume(&transp.Vol.Items(k));
        for (int i = 0; i < 6; ++i) {
            // Looks the field up by name to take over its position, font and alignment. Copies
            // keep the name but are appended after the original, so the search finds the original
            // each time. It must find one, which holds while campos gives the fields the names in
            // `nomes`.
            const Primitiva *modelo = nullptr;
            for (qsizetype j = inicioVolumes; j < b.itens.size() && !modelo; ++j) {
                if (b.itens[j].nome == nomes[i])
                    modelo = &b.itens[j];
            }
            // A copy is made before adicionar, because adding to the list may move its items and
            // leave `modelo` dangling.
            Primitiva copia = *modelo;
            // The shift is counted from the first volume and not from the one before: with a value
            // height of 10, the third volume (k = 2) is 20 pixels lower.
            copia.retangulo.translate(0, k * alturaCampo);
            // Replaces the first volume's text, which would otherwise repeat; a blank value leaves
            // no line at all.
            copia.linhas = valores[i].isEmpty() ? QStringList() : QStringList{valores[i]};
            b.adicionar(copia);
        }
    }
    b.altura = topo + 3 * m_linha + 2 + extra + 2;
    return b;
}

// Prints when one of the three totals is above zero and the emitter has a municipal registration,
// or when the setting asks for it regardless. Services of 100 without a registration and with the
// setting off give no block, and the foot starts with the additional data.
std::optional<Bloco> TfrlDANFeRLRetrato::blocoISSQN()
{
    const TISSQNtot &iss = m_nfe->Total.ISSQNtot;
    const Currency zero;
    const bool valores = iss.vServ > zero || iss.vBC > zero || iss.vISS > zero;
    if (!((valores && !m_nfe->Emit.IM.isEmpty()) || m_danfe.MostraDadosISSQN))
        return std::nullopt;
    Bloco b;
    b.nome = QStringLiteral("rlbISSQN");
    b.adicionar(titulo(QStringLiteral("rllTituloISSQN"), QStringLiteral("CÁLCULO DO ISSQN")));
    b.adicionar(caixa(QStringLiteral("rliISSQN"), QRectF(0, AlturaTitulo, LarguraCaixa, m_linha)));
    // Four equal cells of 185 pixels.
    campos(b, QStringLiteral("rliISSQN"), AlturaTitulo,
           {{QStringLiteral("rllTituloISSQNInscricao"), QStringLiteral("INSCRIÇÃO MUNICIPAL"),
             QStringLiteral("rllISSQNInscricao"), m_nfe->Emit.IM, 0, 185},
            {QStringLiteral("rllTituloISSQNValorServicos"), QStringLiteral("VALOR TOTAL DOS SERVIÇOS"),
             QStringLiteral("rllISSQNValorServicos"), FormatarMoeda(iss.vServ), 185, 185, Qt::AlignRight},
            {QStringLiteral("rllTituloISSQNBaseCalculo"), QStringLiteral("BASE DE CÁLCULO DO ISSQN"),
             QStringLiteral("rllISSQNBaseCalculo"), FormatarMoeda(iss.vBC), 370, 185, Qt::AlignRight},
            {QStringLiteral("rllTituloISSQNValorISSQN"), QStringLiteral("VALOR DO ISSQN"),
             QStringLiteral("rllISSQNValorISSQN"), FormatarMoeda(iss.vISS), 555, 185, Qt::AlignRight}});
    b.altura = AlturaTitulo + m_linha + 2;
    return b;
}

// Wraps everything first and splits afterwards: the first iLimiteLinhas lines go to the box on the
// first page, the rest to the continuation. The protocol and the SUFRAMA registration start lines
// of their own, ahead of the running text, so they are the last to be pushed out of the box.
void TfrlDANFeRLRetrato::montarInformacoesComplementares()
{
    const TNFe &NFe = *m_nfe;
    const TInfAdic &adic = NFe.InfAdic;
    QStringList linhas;
    // Only these two emission types, and only with status 100, an authorized invoice, show the
    // protocol here.
    if ((NFe.Ide.tpEmis == teContingencia || NFe.Ide.tpEmis == teFSDA) && NFe.procNFe.cStat == 100)
        linhas << QuebrarLinhasDanfe(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: ") + NFe.procNFe.nProt + u' '
                                         + FormatarDataHora(NFe.procNFe.dhRecbto),
                                     iLimiteCaracteresLinha);
    if (!NFe.Dest.ISUF.isEmpty())
        linhas << QuebrarLinhasDanfe(QStringLiteral("INSCRIÇÃO SUFRAMA: ") + NFe.Dest.ISUF, iLimiteCaracteresLinha);

    // From here on the pieces make up one text, in the order they are added: referenced documents,
    // the tax authority's text, its notes, the cited processes, the taxpayer's notes and the free
    // text. Wrapping it as a whole lets a short piece share a line with the next.
    QString corpo = m_danfe.ManterDocreferenciados(NFe, m_danfe.ImprimirDadosDocReferenciados, QStringLiteral(" "));
    if (!adic.infAdFisco.isEmpty())
        corpo += adic.infAdFisco + (adic.infCpl.isEmpty() ? QString() : QStringLiteral("; "));
    corpo += observacoes(adic.obsFisco);
    QStringList processos;
    for (int i = 0; i < adic.procRef.Count(); ++i)
        processos << QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ") + adic.procRef.Items(i).nProc
                         + QStringLiteral(" - ORIGEM: ") + indProcToDescrStr(adic.procRef.Items(i).indProc);
    // The ";" between processes puts each on its own line; the closing one parts them from what
    // follows.
    if (!processos.isEmpty())
        corpo += processos.join(u';') + QStringLiteral("; ");
    corpo += observacoes(adic.obsCont);
    corpo += adic.infCpl;
    linhas << QuebrarLinhasDanfe(corpo, iLimiteCaracteresLinha);

    // The semicolons go only after the split, because the remainder is wrapped again and still
    // needs them to know where lines end.
    m_informacoes = semPontoEVirgula(linhas.mid(0, iLimiteLinhas));
    // Montar may run again on the same object; without this, an invoice with a short text would
    // print the rest of the one before.
    m_continuacao.clear();
    // With 14 lines, the last 4 are joined into one text and wrapped anew, since the continuation
    // takes 129 characters a line and the box only 81.
    if (linhas.size() > iLimiteLinhas)
        m_continuacao =
            semPontoEVirgula(QuebrarLinhasDanfe(linhas.mid(iLimiteLinhas).join(QString()), iLimiteCaracteresContinuacao));
}

// The box has a fixed height, whatever the length of the text, as montarInformacoesComplementares
// has already cut it to size. Under it goes the stamp line with the user and the system.
Bloco TfrlDANFeRLRetrato::blocoDadosAdicionais()
{
    Bloco b;
    b.nome = QStringLiteral("rlbDadosAdicionais");
    b.adicionar(titulo(QStringLiteral("rllTituloDadosAdicionais"), QStringLiteral("DADOS ADICIONAIS")));
    const double topo = AlturaTitulo;
    b.adicionar(caixa(QStringLiteral("rliDadosAdicionais"), QRectF(0, topo, LarguraCaixa, AlturaCaixaInformacoes)));
    b.adicionar(linha(QStringLiteral("rliDadosAdicionais1"), LarguraInformacoes, topo, LarguraInformacoes,
                      topo + AlturaCaixaInformacoes));
    b.adicionar(legenda(QStringLiteral("rllTituloInformacoesComplementares"), 3, topo + 1,
                        QStringLiteral("INFORMAÇÕES COMPLEMENTARES")));
    b.adicionar(legenda(QStringLiteral("rllTituloReservadoFisco"), LarguraInformacoes + 3, topo + 1,
                        QStringLiteral("RESERVADO AO FISCO")));
    // Starts 11 pixels down, clear of the caption, and stays 3 pixels from the box's edge and from
    // the divider.
    b.adicionar(texto(QStringLiteral("rlmDadosAdicionais"), 20,
                      QRectF(3, topo + 11, LarguraInformacoes - 6, AlturaCaixaInformacoes - 12),
                      m_informacoes.join(u'\n'), fonte(20, 6)));

    // The stamp line shares its width between the two texts: the user's on the left half, the
    // system's on the right.
    const double carimbo = topo + AlturaCaixaInformacoes + 2;
    const QFont fonteCarimbo = fonte(0, 6);
    b.adicionar(texto(QStringLiteral("rllSistema"), 0, QRectF(LarguraCaixa / 2, carimbo, LarguraCaixa / 2, 0),
                      m_danfe.Sistema, fonteCarimbo, Qt::AlignRight | Qt::AlignTop))
        .visivel = !m_danfe.Sistema.isEmpty();
    // The clock is read when the block is built, so the time is that of the layout, not of a later
    // printing of the same document.
    const QString impressao = QStringLiteral("DATA / HORA DA IMPRESSÃO: ")
                              + FormatarDataHora(QDateTimeToDateTime(QDateTime::currentDateTime()))
                              + QStringLiteral(" - ") + m_danfe.Usuario;
    // Without a user the whole text is hidden, date and time included.
    b.adicionar(texto(QStringLiteral("rllUsuario"), 0, QRectF(0, carimbo, LarguraCaixa / 2, 0), impressao,
                      fonteCarimbo))
        .visivel = !m_danfe.Usuario.isEmpty();
    // Counts the stamp line even when both its texts are hidden, so the foot keeps the same
    // height.
    b.altura = carimbo + m_medidor.alturaLinha(fonteCarimbo) + 2;

    // Added in every environment and made visible only in the test one. As the last item of the
    // block it comes over the box's text, in light grey.
    Primitiva homologacao = texto(QStringLiteral("rllHomologacao"), 0, QRectF(0, topo, LarguraCaixa, AlturaCaixaInformacoes),
                                  QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"), fonte(0, 18, true),
                                  Qt::AlignCenter, true);
    homologacao.cor = QColor(190, 190, 190);
    homologacao.visivel = m_nfe->Ide.tpAmb == taHomologacao;
    b.adicionar(homologacao);
    return b;
}

// Adds the lines that did not fit the box, as a heading and a framed text. Both are detail bands,
// so they follow the items added before them and can go on over new pages. A blank line of the
// text stays as one blank line.
void TfrlDANFeRLRetrato::adicionarContinuacao(PaginadorDanfe &paginador)
{
    if (m_continuacao.isEmpty())
        return;
    Bloco legendaBloco;
    legendaBloco.nome = QStringLiteral("rlbContinuacaoInformacoesComplementares");
    // Keeps the heading from being left alone at the foot of a page, with its text on the next.
    legendaBloco.manterComProximo = true;
    legendaBloco.adicionar(legenda(QStringLiteral("rllContinuacao"), 0, 2,
                                   QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES")));
    // The caption has just been added, so it is the last item, and the band ends one pixel below
    // it.
    legendaBloco.altura = legendaBloco.itens.last().retangulo.bottom() + 1;
    paginador.adicionarDetalhe(std::move(legendaBloco));

    // The same font wraps the lines, sets the row height and prints the text; a different one in
    // any of these would make lines overrun the frame or overlap.
    const QFont memo = fonte(20, 6);
    CelulaTexto celula;
    celula.nome = QStringLiteral("rlmContinuacaoDadosAdicionais");
    celula.tag = 20;
    celula.x = 3;
    // Leaves 3 pixels free on each side, matching the cell's x.
    celula.largura = LarguraCaixa - 6;
    celula.fonte = memo;
    // A line wider than the frame (a text of wide letters) wraps rather
    // than runs out of it.
    for (const QString &l : std::as_const(m_continuacao))
        celula.linhas << (l.isEmpty() ? QStringList{QString()} : m_medidor.quebrar(memo, l, celula.largura));
    LinhaTexto corpo(QStringLiteral("rlbContinuacaoInformacoesComplementares"), m_medidor.alturaLinha(memo), 1, 2);
    corpo.adicionar(std::move(celula));
    // The frame is drawn in a callback because it needs the height of the part it goes around. It
    // is put first so that the text comes over it.
    corpo.setDecoracao([](Bloco &parte, bool, bool) {
        // The frame's lower edge 2 pixels below the text.
        parte.itens.prepend(caixa(QStringLiteral("rliContinuacao"), QRectF(0, 0, LarguraCaixa, parte.altura)));
    });
    paginador.adicionarDetalhe(std::move(corpo));
}
