// The blocks at the top of the portrait DANFE: the receipt stub, its cut
// line, the emitter block with the access key, and the marks of the
// document's state.

#include "tfrldanferlretrato.h"

#include "formatosdanfe.h"
#include "nfe.h"
#include "orvikdfeutil.h"
#include "orviknfe.h"
#include "orviknfedanferl.h"
#include "rotinastexto.h"

#include <algorithm>

namespace {

// Height of the stub's box. The vertical rules inside it run down to this value, and
// blocoCanhoto() adds 2 to it for the block's own height.
constexpr double AlturaCanhoto = 57;
// Where the stub splits: the receipt texts and signature fields lie left of it, the document's
// number and series right of it up to LarguraCaixa.
constexpr double InicioNumeroCanhoto = 602;
constexpr double DivisorCanhoto = 140;
constexpr double AlturaCaixasEmitente = 117;
// The three boxes of the emitter block stand side by side with gaps of 3: 0 to 273, 276 to 426 and
// 429 to 740. A change to one width or start has to be carried to the next box.
constexpr double LarguraIdentificacao = 273;
constexpr double InicioDanfe = 276;
constexpr double LarguraDanfe = 150;
constexpr double InicioChave = 429;
constexpr double LarguraChave = 311;
// The key's text keeps this far from the key box's right edge.
constexpr double FolgaChave = 10;
// The key's font shrinks no further than this: a smaller key would not be
// read.
constexpr double MenorTamanhoChave = 6;
// Floor for the status text in the key box, which starts at 12 points.
constexpr double MenorTamanhoMotivo = 6;
// Centred in the key box: 437 + 295 / 2 and 429 + 311 / 2 both give 584.5. The key's text is
// centred on this rectangle, so moving the bars moves the text too.
const QRectF CodigoChave(437, 4, 295, 38);
// Shares the band from 88 to 114 with the portal lines. The case in estado() that asks for this
// code turns none of those lines on.
const QRectF CodigoContingencia(437, 88, 295, 26);

// Used by both the stub and the DANFE box, so the number reads the same in the two places.
QString numeroNF(int nNF)
{
    return QStringLiteral("Nº ") + IntToStrZero(nNF, 9);
}

QString serieNF(int serie)
{
    return QStringLiteral("SÉRIE ") + IntToStrZero(serie, 3);
}

// The primitive carries the key as plain text; nothing here checks it or turns it into bars.
Primitiva codigoBarras(const QString &nome, const QRectF &retangulo, const QString &dados)
{
    Primitiva p;
    p.tipo = TipoPrimitiva::CodigoBarras;
    p.nome = nome;
    p.retangulo = retangulo;
    p.dadosCodigo = dados;
    return p;
}

} // namespace

// Builds the text in bold at pontos and retries one point smaller until it measures no wider than
// largura. It only returns the primitive; the caller may still move it and must add it to a block.
// From 9 points with a floor of 6 the sizes tried are 9, 8, 7 and 6.
Primitiva TfrlDANFeRLRetrato::textoQueCabe(const QString &nome, const QRectF &retangulo, const QString &conteudo,
                                           double pontos, double largura, double menor, Qt::Alignment alinhamento)
{
    // There is no end condition: the loop leaves through the return, either because the text fits
    // or because one more step would go below menor.
    for (double desenho = pontos;; desenho -= 1) {
        const QFont f = fonte(0, desenho, true);
        // Measured with the very font that is handed to texto() below, so the test holds for what
        // is drawn. The floor test likewise reads the size from that font and not from desenho.
        const bool cabe = m_medidor.largura(f, conteudo) <= largura;
        if (!cabe && f.pointSizeF() - 1 >= menor)
            continue;
        // At the floor a text still too wide wraps: nothing is lost.
        QRectF r = retangulo;
        // Wrapping needs a width to break against. The key is passed with a rectangle of width 0,
        // so it gets largura here; a rectangle with its own width, as for the status text, keeps
        // it.
        if (!cabe && r.width() <= 0)
            r.setWidth(largura);
        return texto(nome, 0, r, conteudo, f, alinhamento, !cabe);
    }
}

// Works in two passes. The first picks the status text and protocol title from the cancellation
// flag and cStat; the second looks at the emission type and may replace the title, the protocol
// and its visibility. The order matters, because the second pass has to win for contingency
// documents. blocoEmitente() and blocoAvisoContingencia() only lay out what is decided here.
TfrlDANFeRLRetrato::Estado TfrlDANFeRLRetrato::estado() const
{
    const TProcNFe &protocolo = m_nfe->procNFe;
    const TdfTipoEmissao tpEmis = m_nfe->Ide.tpEmis;
    const int cStat = protocolo.cStat;
    Estado e;
    e.tituloProtocolo = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
    const QString cancelamento = QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO");
    // The flag is tested before any status, so a document marked as cancelled shows that even when
    // its stored cStat is still 100.
    if (m_danfe.NFeCancelada) {
        e.motivo = QStringLiteral("NF-e CANCELADA");
        e.tituloProtocolo = cancelamento;
    } else if (cStat < 1 && (tpEmis == teNormal || tpEmis == teSCAN)) {
        // Covers only normal and SCAN emission without a status. Other emission types with cStat
        // below 1 fall through to the last branch and show xMotivo.
        e.motivo = QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ");
        e.protocoloVisivel = false;
    } else if (cStat == 100) {
        // The one status that prints no reason. The authorisation title set at the start stays.
        e.motivoVisivel = false;
    } else if (cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155) {
        e.motivo = QStringLiteral("NF-e CANCELADA");
        e.tituloProtocolo = cancelamento;
    } else if (cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302) {
        e.motivo = QStringLiteral("NF-e DENEGADA");
        e.tituloProtocolo = QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO");
    } else {
        // Any other status shows the authority's own wording and hides the protocol, unless the
        // emission type makes it visible again below.
        e.motivo = protocolo.xMotivo;
        e.protocoloVisivel = false;
    }

    // Every emission type but the normal one starts with the notice on; the DPEC case narrows this
    // further.
    e.aviso = tpEmis != teNormal;
    e.textoAviso = QStringLiteral("DANFE em Contingência - Impresso em decorrência de problemas técnicos");
    // Protocol number and time of receipt, used where the caller gave no ProtocoloNFe of its own.
    const QString recebido = protocolo.nProt + u' ' + FormatarDataHora(protocolo.dhRecbto);
    switch (tpEmis) {
    case teContingencia:
    case teFSDA: {
        // The contingency data stand where the protocol would: the
        // document has none yet.
        e.codigoContingencia = true;
        // The report may run without a component, so a temporary one generates the key in that
        // case. The result is kept because both the printed text and the second bar code use it.
        const TOrvikNFe *componente = m_danfe.OrvikNFe();
        e.chaveContingencia = componente ? componente->GerarChaveContingencia(*m_nfe)
                                         : TOrvikNFe().GerarChaveContingencia(*m_nfe);
        e.tituloProtocolo = QStringLiteral("DADOS DA NF-E");
        e.protocolo = FormatarChaveAcesso(e.chaveContingencia);
        // Undoes the hiding from the first pass. A contingency document with cStat 0 ended in the
        // last branch there, yet its contingency key must be printed.
        e.protocoloVisivel = true;
        break;
    }
    case teDPEC:
        e.portal = true;
        // A DPEC document needs the notice only while it has no protocol. Once nProt is filled, it
        // prints that protocol under the title chosen in the first pass.
        e.aviso = protocolo.nProt.isEmpty();
        e.protocolo = recebido;
        if (e.aviso) {
            e.textoAviso =
                QStringLiteral("DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil");
            e.tituloProtocolo = QStringLiteral("NÚMERO DE REGISTRO DO EPEC");
            e.protocoloVisivel = true;
            // A protocol given by the caller replaces the DPEC text only here, while the
            // document's own number is still missing.
            if (!m_danfe.ProtocoloNFe.isEmpty())
                e.protocolo = m_danfe.ProtocoloNFe;
        }
        break;
    case teNormal:
    case teSCAN:
    case teSVCAN:
    case teSVCRS:
    case teSVCSP:
        // The portal lines wait for an answer from the authority: with cStat 0 both stay off.
        e.portal = cStat > 0;
        e.portalSefaz = cStat > 0;
        e.protocolo = m_danfe.ProtocoloNFe.isEmpty() ? recebido : m_danfe.ProtocoloNFe;
        break;
    case teOffLine:
        break;
    }
    // DPEC documents point to the national portal alone, without the line about the authorising
    // Sefaz.
    if (tpEmis == teDPEC)
        e.portalSefaz = false;
    return e;
}

// On continuous forms the frame, rules and captions are still added but marked invisible, while
// the summary, number and series stay visible. A new element needs the same choice: fixed artwork
// follows continuo, data of the document does not.
Bloco TfrlDANFeRLRetrato::blocoCanhoto()
{
    const TNFe &NFe = *m_nfe;
    const bool continuo = m_danfe.FormularioContinuo;
    Bloco b;
    b.nome = QStringLiteral("rlbReciboHeader");
    b.altura = AlturaCanhoto + 2;
    b.adicionar(caixa(QStringLiteral("rliCanhoto"), QRectF(0, 0, LarguraCaixa, AlturaCanhoto))).visivel = !continuo;

    const QString frase = QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO")
                              .arg(NFe.Emit.xNome);
    b.adicionar(texto(QStringLiteral("rllRecebemosDe"), 1, QRectF(3, 1, InicioNumeroCanhoto - 6, 14), frase,
                      fonte(1, 5.5), Qt::AlignLeft | Qt::AlignTop, true))
        .visivel = !continuo;
    b.adicionar(linha(QStringLiteral("rliCanhoto3"), 0, 15, InicioNumeroCanhoto, 15)).visivel = !continuo;

    // Everything in the lower part of the stub hangs from this value. Without a summary the
    // captions start at 18; with one it becomes 25 and they start at 28, leaving the band from 16
    // to 25 for the summary.
    double linhaInterna = 15;
    if (m_danfe.ExibirResumoCanhoto) {
        linhaInterna = 25;
        // A text set by the caller replaces the whole summary; otherwise it is put together from
        // issue date, recipient and total.
        const QString resumo =
            !m_danfe.ExibirResumoCanhoto_Texto.isEmpty()
                ? m_danfe.ExibirResumoCanhoto_Texto
                : QStringLiteral("EMISSÃO: ") + FormatarData(NFe.Ide.dEmi) + QStringLiteral("  -  ")
                      + QStringLiteral("DEST. / REM.: ") + NFe.Dest.xNome + QStringLiteral("  -  ")
                      + QStringLiteral("VALOR TOTAL: R$ ") + FormatarMoeda(NFe.Total.ICMSTot.vNF);
        b.adicionar(texto(QStringLiteral("rllResumo"), 0, QRectF(3, 16, InicioNumeroCanhoto - 6, 9), resumo,
                          fonte(0, 6)));
    }
    Primitiva &interna =
        b.adicionar(linha(QStringLiteral("rliCanhoto1"), 0, linhaInterna, InicioNumeroCanhoto, linhaInterna));
    // Without a summary this rule would lie exactly on rliCanhoto3 at 15, so it shows only when
    // the summary separates the two. The flag is set before the next adicionar(), since a growing
    // list may move its items and leave the reference dangling.
    interna.visivel = m_danfe.ExibirResumoCanhoto && !continuo;
    b.adicionar(linha(QStringLiteral("rliCanhoto2"), DivisorCanhoto, linhaInterna, DivisorCanhoto, AlturaCanhoto))
        .visivel = !continuo;
    b.adicionar(legenda(QStringLiteral("rllDataRecebimento"), 3, linhaInterna + 3,
                        QStringLiteral("DATA DE RECEBIMENTO")))
        .visivel = !continuo;
    b.adicionar(legenda(QStringLiteral("rllIdentificacao"), DivisorCanhoto + 3, linhaInterna + 3,
                        QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR")))
        .visivel = !continuo;
    b.adicionar(linha(QStringLiteral("rliCanhoto4"), InicioNumeroCanhoto, 0, InicioNumeroCanhoto, AlturaCanhoto))
        .visivel = !continuo;

    // The number, series and title share this width, which centres them in the right-hand column.
    const double largura = LarguraCaixa - InicioNumeroCanhoto;
    b.adicionar(texto(QStringLiteral("rllNFe"), 0, QRectF(InicioNumeroCanhoto, 4, largura, 0),
                      QStringLiteral("NF-e"), fonte(0, 11, true), Qt::AlignHCenter | Qt::AlignTop))
        .visivel = !continuo;
    b.adicionar(texto(QStringLiteral("rllNumNF0"), 0, QRectF(InicioNumeroCanhoto, 22, largura, 0),
                      numeroNF(NFe.Ide.nNF), fonte(0, 9, true), Qt::AlignHCenter | Qt::AlignTop));
    b.adicionar(texto(QStringLiteral("rllSERIE0"), 0, QRectF(InicioNumeroCanhoto, 38, largura, 0),
                      serieNF(NFe.Ide.serie), fonte(0, 9), Qt::AlignHCenter | Qt::AlignTop));
    return b;
}

// Only the line is hidden on continuous forms. The block keeps its height of 8, so what follows
// does not move up.
Bloco TfrlDANFeRLRetrato::blocoDivisaoCanhoto()
{
    Bloco b;
    b.nome = QStringLiteral("rlbDivisaoRecibo");
    b.altura = 8;
    Primitiva &corte = b.adicionar(linha(QStringLiteral("rliDivisao"), 0, 4, LarguraCaixa, 4));
    corte.estilo = Qt::DashLine;
    corte.visivel = !m_danfe.FormularioContinuo;
    return b;
}

// Returns one string with line breaks: the address, the telephones, then site and e-mail if set.
// Each part of the address is drawn in one flowing line, so the rectangle it goes into must allow
// wrapping.
QString TfrlDANFeRLRetrato::textoEnderecoEmitente() const
{
    const TenderEmit &e = m_nfe->Emit.EnderEmit;
    QString endereco = e.xLgr.trimmed();
    // A number of "0" stands for an address without one and is left out.
    if (e.nro != u"0")
        endereco += QStringLiteral(", ") + e.nro;
    // Tested after trimming, so a complement of blanks adds no stray space.
    if (!e.xCpl.trimmed().isEmpty())
        endereco += u' ' + e.xCpl.trimmed();
    endereco += QStringLiteral(" - ") + e.xBairro.trimmed() + QStringLiteral(" - CEP:") + FormatarCEP(e.CEP)
                + QStringLiteral(" - ") + e.xMun + QStringLiteral(" - ") + e.UF;
    QStringList linhas{endereco};
    QString telefone = QStringLiteral("TEL: ") + FormatarFone(e.fone);
    if (!m_danfe.Fax.isEmpty())
        telefone += QStringLiteral(" - FAX: ") + FormatarFone(m_danfe.Fax);
    linhas << telefone;
    if (!m_danfe.Site.isEmpty())
        linhas << m_danfe.Site;
    if (!m_danfe.Email.isEmpty())
        linhas << m_danfe.Email;
    return linhas.join(u'\n');
}

// Lays out the identification, DANFE and key boxes side by side, then two rows of fields, then the
// bar codes. estado() is called once and its result steers the status text, the portal lines, the
// protocol field and the second bar code, so these cannot disagree within the block.
Bloco TfrlDANFeRLRetrato::blocoEmitente()
{
    const TNFe &NFe = *m_nfe;
    const bool continuo = m_danfe.FormularioContinuo;
    const bool courier = m_danfe.Fonte.Nome == nfCourierNew;
    const Estado e = estado();
    Bloco b;
    b.nome = QStringLiteral("rlbEmitente");

    // Identification box.
    b.adicionar(caixa(QStringLiteral("rliEmitente"), QRectF(0, 0, LarguraIdentificacao, AlturaCaixasEmitente)))
        .visivel = !continuo;
    b.adicionar(legenda(QStringLiteral("rllIdentificacaoEmitente"), 3, 1, QStringLiteral("IDENTIFICAÇAO DO EMITENTE"),
                        LarguraIdentificacao - 6))
        .visivel = !continuo;
    QRectF retanguloLogo(8, 48, 67, 63);
    QRectF retanguloNome(8, 14, 258, 32);
    // Without a logo the address takes the full width of 258. With one it starts at 78, just past
    // the logo's right edge at 75.
    QRectF retanguloEndereco = m_danfe.Logo.isEmpty() ? QRectF(8, 48, 258, 54) : QRectF(78, 48, 188, 54);
    // With the logo on top the three areas are stacked: logo from 16 to 58, name from 58, address
    // from 85. This replaces the side-by-side layout whether or not a logo is set.
    if (m_danfe.LogoemCima) {
        retanguloLogo = QRectF(8, 16, 258, 42);
        retanguloNome = QRectF(8, 58, 255, 28);
        retanguloEndereco = QRectF(8, 85, 255, 25);
    }
    const bool expandido = m_danfe.ExpandirLogoMarca;
    // Comes after the choice above, so an expanded logo overrides either layout. The name and
    // address are then hidden, because the image covers their place.
    if (expandido)
        retanguloLogo = QRectF(2, 14, 268, 101);
    if (!m_logo.isNull()) {
        Primitiva logo;
        logo.tipo = TipoPrimitiva::Imagem;
        logo.nome = QStringLiteral("rliLogo");
        logo.imagem = m_logo;
        // Scaled to fit and centred, unless stretched over the whole box.
        QSizeF tamanho = m_logo.size();
        // A logo of 200 by 100 in the area of 67 by 63 becomes 67 by 33.5. Smaller images are
        // enlarged by the same rule.
        if (!expandido)
            tamanho.scale(retanguloLogo.size(), Qt::KeepAspectRatio);
        else
            tamanho = retanguloLogo.size();
        logo.retangulo = QRectF(QPointF(0, 0), tamanho);
        // The scaled rectangle starts at the origin and is moved only now, since its centre
        // depends on the final size.
        logo.retangulo.moveCenter(retanguloLogo.center());
        logo.visivel = !continuo;
        b.adicionar(logo);
    }
    b.adicionar(texto(QStringLiteral("rlmEmitente"), 4, retanguloNome,
                      m_danfe.ManterNomeImpresso(NFe.Emit.xNome, NFe.Emit.xFant), fonte(4, 0, true),
                      Qt::AlignHCenter | Qt::AlignVCenter, true))
        .visivel = !continuo && !expandido;
    // A configured size below 1 counts as not set and gives 7 points.
    const double tamanhoEndereco = m_danfe.TamanhoFonteEndereco < 1 ? 7 : m_danfe.TamanhoFonteEndereco;
    QFont fonteEndereco = fonte(0, 0);
    // Set on the finished font, so the configured size applies whatever size fonte() chose.
    fonteEndereco.setPointSizeF(tamanhoEndereco);
    b.adicionar(texto(QStringLiteral("rlmEndereco"), 0, retanguloEndereco, textoEnderecoEmitente(), fonteEndereco,
                      Qt::AlignHCenter | Qt::AlignTop, true))
        .visivel = !continuo && !expandido;

    // DANFE box.
    const double centro = InicioDanfe + LarguraDanfe / 2;
    // Returns the primitive just added, so that fixed captions can be hidden on continuous forms
    // while number, series and page stay visible.
    const auto centrado = [&](const QString &nome, double y, const QString &conteudo, const QFont &f) -> Primitiva & {
        return b.adicionar(texto(nome, 0, QRectF(InicioDanfe, y, LarguraDanfe, 0), conteudo, f,
                                 Qt::AlignHCenter | Qt::AlignTop));
    };
    b.adicionar(caixa(QStringLiteral("rliDanfe"), QRectF(InicioDanfe, 0, LarguraDanfe, AlturaCaixasEmitente)))
        .visivel = !continuo;
    centrado(QStringLiteral("rllDANFE"), 3, QStringLiteral("DANFE"), fonte(0, 12, true)).visivel = !continuo;
    centrado(QStringLiteral("rllDocumento1"), 21, QStringLiteral("DOCUMENTO AUXILIAR DA"), fonte(0, 7)).visivel =
        !continuo;
    centrado(QStringLiteral("rllDocumento2"), 31, QStringLiteral("NOTA FISCAL ELETRÔNICA"), fonte(0, 7)).visivel =
        !continuo;
    b.adicionar(texto(QStringLiteral("rllTipoEntrada"), 0, QRectF(InicioDanfe + 10, 47, 0, 0),
                      QStringLiteral("0 - ENTRADA"), fonte(0, 7)))
        .visivel = !continuo;
    b.adicionar(texto(QStringLiteral("rllTipoSaida"), 0, QRectF(InicioDanfe + 10, 58, 0, 0),
                      QStringLiteral("1 - SAÍDA"), fonte(0, 7)))
        .visivel = !continuo;
    // Stands beside the two captions at 47 and 58, from x 389 to 411, inside the box that ends at
    // 426.
    const QRectF quadrado(centro + 38, 48, 22, 20);
    b.adicionar(caixa(QStringLiteral("rliTipoEntradaSaida"), quadrado)).visivel = !continuo;
    // Shown on continuous forms too, unlike the square around it: the digit is the document's own
    // value.
    b.adicionar(texto(QStringLiteral("rllEntradaSaida"), 0, quadrado, tpNFToStr(NFe.Ide.tpNF), fonte(0, 12, true),
                      Qt::AlignCenter));
    // Courier is wider: the number two points smaller, one pixel lower.
    centrado(QStringLiteral("rllNumNF1"), courier ? 76 : 75, numeroNF(NFe.Ide.nNF),
             fonte(0, courier ? 8 : 9, true));
    centrado(QStringLiteral("rllSERIE1"), 89, serieNF(NFe.Ide.serie), fonte(0, 9, true));
    centrado(QStringLiteral("rllPageNumber"), 102, QStringLiteral("FL. 1/1"), fonte(0, 8, true));

    // Key box.
    b.adicionar(caixa(QStringLiteral("rliChave"), QRectF(InicioChave, 0, LarguraChave, AlturaCaixasEmitente)))
        .visivel = !continuo;
    b.adicionar(legenda(QStringLiteral("rllChaveAcesso"), InicioChave + 3, 44, QStringLiteral("CHAVE DE ACESSO")))
        .visivel = !continuo;
    // Skips the "NFe" prefix of the identifier and takes the 44 digits of the key. The same string
    // feeds the text and the bars. A shorter identifier yields a shorter or empty key instead of
    // an error.
    const QString chave = NFe.infNFe.ID.mid(3, 44);
    // The key's text, centred under the bars, shrinks one point at a time
    // until it keeps its distance from the box's edge, down to a floor.
    const double direita = InicioChave + LarguraChave - FolgaChave;
    // The limit is twice the distance from the bars' centre to the right margin: 2 * (730 - 584.5)
    // = 291. A centred text of that width ends exactly at the margin.
    Primitiva textoChave = textoQueCabe(QStringLiteral("rllChave"), QRectF(0, 54, 0, 0), FormatarChaveAcesso(chave), 9,
                                        2 * (direita - CodigoChave.center().x()), MenorTamanhoChave);
    // The width depends on the font size that was chosen, so the text can be centred only after it
    // has been built.
    textoChave.retangulo.moveLeft(CodigoChave.center().x() - textoChave.retangulo.width() / 2);
    b.adicionar(textoChave);
    b.adicionar(linha(QStringLiteral("rliChave1"), InicioChave, 70, InicioChave + LarguraChave, 70)).visivel =
        !continuo;
    // A long reason from the authority shrinks rather than runs out of
    // the box.
    Primitiva &motivo = b.adicionar(textoQueCabe(QStringLiteral("rllXmotivo"),
                                                 QRectF(InicioChave + 2, 71, LarguraChave - 4, 17), e.motivo, 12,
                                                 LarguraChave - 4, MenorTamanhoMotivo, Qt::AlignCenter));
    // Colour and visibility are set through the reference before anything else is added to the
    // block, as further additions may invalidate it.
    motivo.cor = Qt::red;
    motivo.visivel = e.motivoVisivel;
    const QFont fontePortal = fonte(704, 6);
    // These lines follow the document's state alone and are not hidden on continuous forms.
    const auto portal = [&](const QString &nome, double y, const QString &conteudo, bool visivel) {
        b.adicionar(texto(nome, 704, QRectF(InicioChave + 2, y, LarguraChave - 4, 0), conteudo, fontePortal,
                          Qt::AlignHCenter | Qt::AlignTop))
            .visivel = visivel;
    };
    portal(QStringLiteral("rllConsultaPortal"), 88, QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"),
           e.portal);
    portal(QStringLiteral("rllEnderecoPortal"), 97, QStringLiteral("www.nfe.fazenda.gov.br/portal"), e.portal);
    portal(QStringLiteral("rllSiteSefaz"), 106, QStringLiteral("ou no site da Sefaz Autorizadora"), e.portalSefaz);

    // The two rows below.
    const double topo = AlturaCaixasEmitente;
    // Two rows of m_linha each, with one extra unit for the rule between them. The second row
    // therefore starts at topo + m_linha + 1, which the rule and the second campos() call both
    // use.
    b.adicionar(caixa(QStringLiteral("rliDadosEmitente"), QRectF(0, topo, LarguraCaixa, 2 * m_linha + 1)));
    b.adicionar(linha(QStringLiteral("rliDadosEmitente1"), 0, topo + m_linha + 1, LarguraCaixa, topo + m_linha + 1));
    campos(b, QStringLiteral("rliNatureza"), topo,
           {{QStringLiteral("rllTituloNatOp"), QStringLiteral("NATUREZA DE OPERAÇÃO"), QStringLiteral("rllNatOperacao"),
             NFe.Ide.natOp, 0, InicioChave},
            {QStringLiteral("rllTituloProtocolo"), e.tituloProtocolo, QStringLiteral("rllProtocolo"), e.protocolo,
             InicioChave, LarguraChave, Qt::AlignHCenter}});
    if (!e.protocoloVisivel) {
        // Relies on the protocol's title and value being the last two items added. Anything added
        // between campos() and this test, or a field placed after the protocol, would be hidden
        // instead.
        b.itens[b.itens.size() - 2].visivel = false;
        b.itens.last().visivel = false;
    }
    // Columns start at 0, 247 and 494; the last one takes whatever is left up to LarguraCaixa.
    const double terco = 247;
    campos(b, QStringLiteral("rliInscricao"), topo + m_linha + 1,
           {{QStringLiteral("rllTituloIE"), QStringLiteral("INSCRIÇÃO ESTADUAL"), QStringLiteral("rllInscricaoEstadual"),
             NFe.Emit.IE, 0, terco},
            {QStringLiteral("rllTituloIEST"), QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIB."),
             QStringLiteral("rllInscrEstSubst"), NFe.Emit.IEST, terco, terco},
            {QStringLiteral("rllTituloCNPJ"), QStringLiteral("CNPJ"), QStringLiteral("rllCNPJ"),
             FormatarCNPJouCPF(NFe.Emit.CNPJCPF), 2 * terco, LarguraCaixa - 2 * terco}});
    // The two rows with their rule, plus 2 of space below the box.
    b.altura = topo + 2 * m_linha + 1 + 2;

    // The bars last, over everything near them.
    if (e.codigoContingencia)
        b.adicionar(codigoBarras(QStringLiteral("rliBarCodeContingencia"), CodigoContingencia, e.chaveContingencia));
    b.adicionar(codigoBarras(QStringLiteral("rliBarCode"), CodigoChave, chave));
    return b;
}

// Gives no block at all when the document is not flagged, so no empty band takes up room. Only the
// flag counts: a cancelled cStat such as 101 gives the red text from estado() but not this band.
std::optional<Bloco> TfrlDANFeRLRetrato::blocoCancelada()
{
    if (!m_danfe.NFeCancelada)
        return std::nullopt;
    Bloco b;
    b.nome = QStringLiteral("rlbCancelada");
    b.altura = 32;
    Primitiva faixa = texto(QStringLiteral("rllCancelada"), 0, QRectF(0, 2, LarguraCaixa, 28),
                            QStringLiteral("NF-e CANCELADA"), fonte(0, 16, true), Qt::AlignCenter);
    faixa.cor = Qt::white;
    faixa.fundo = Qt::gray;
    b.adicionar(faixa);
    return b;
}

// Takes the state from the caller instead of working it out again, and uses only its notice flag
// and text. Without a notice there is no block.
std::optional<Bloco> TfrlDANFeRLRetrato::blocoAvisoContingencia(const Estado &estadoDocumento)
{
    if (!estadoDocumento.aviso)
        return std::nullopt;
    const TIde &ide = m_nfe->Ide;
    Bloco b;
    b.nome = QStringLiteral("rlbAvisoContingencia");
    b.altura = 30;
    b.adicionar(caixa(QStringLiteral("rliAvisoContingencia"), QRectF(0, 1, LarguraCaixa, 27)));
    b.adicionar(texto(QStringLiteral("rllContingencia"), 0, QRectF(0, 3, LarguraCaixa, 0), estadoDocumento.textoAviso,
                      fonte(0, 8, true), Qt::AlignHCenter | Qt::AlignTop));
    // Both the time and the justification are required. If either is missing, the line is printed
    // with a zeroed date and an empty reason, and the one that is present is not shown.
    const bool dados = ide.dhCont > 0 && !ide.xJust.isEmpty();
    const QString linhaContingencia =
        dados ? QStringLiteral("Data / Hora da entrada em contingência: ") + FormatarDataHora(ide.dhCont)
                    + QStringLiteral(" Motivo contingência: ") + ide.xJust
              : QStringLiteral("Data / Hora da entrada em contingência: 00/00/0000 00:00:00  Motivo: ");
    b.adicionar(texto(QStringLiteral("rllDadosContingencia"), 0, QRectF(4, 15, LarguraCaixa - 8, 0), linhaContingencia,
                      fonte(0, 7), Qt::AlignHCenter | Qt::AlignTop));
    return b;
}
