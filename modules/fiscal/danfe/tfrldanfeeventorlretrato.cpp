/*
 * Lays out the A4 report of an NF-e event, such as a correction letter or a cancellation, as pages
 * of positioned texts, lines, boxes and images. Montar is the entry point: it first stores the
 * event, the optional note and the logo in members, which the block builders then read, so none of
 * them may run before that. The blocks go to a PaginadorDanfe in reading order, and it spreads
 * them over pages with a repeated header. The watermark comes last, because its place depends on
 * where a block ended up on the first page.
 */
#include "tfrldanfeeventorlretrato.h"

#include "eventoexception.h"
#include "eventonfe.h"
#include "formatosdanfe.h"
#include "nfe.h"
#include "orvikdfeutil.h"
#include "orviknfedanferl.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// Marks the texts that show a field's value. In fonte this tag brings in the configured bold
// setting and the default size; other tags keep what the caller asked for.
constexpr int TagValor = 70;
// Used for values whose caller passes a size of zero or less.
constexpr double TamanhoValor = 8;
// Room for the title above a block's box; the boxes of the blocks below the header start at this
// height.
constexpr double AlturaTitulo = 12;
constexpr double AlturaLinhaCampos = 30;
// The header's box is drawn 2 shorter than this, which leaves a gap before the first block.
constexpr double AlturaCabecalho = 72;

// A text of the event that may be missing (a type without a code or a
// name): printed blank rather than stopping the report.
template <typename Funcao>
QString seHouver(Funcao funcao)
{
    // The getter is handed over as a function so that it runs inside this try; passing its result
    // would throw before the call. Exceptions of other types still go through and stop the report.
    try {
        return funcao();
    } catch (const EventoException &) {
        return {};
    }
}

} // namespace

TfrlDANFeEventoRLRetrato::TfrlDANFeEventoRLRetrato(const TOrvikNFeDANFeRL &danfe)
    : ConstrutorDanfe(TagValor, AlturaLinhaCampos), m_danfe(danfe)
{}

// Turns a tag and a size into the font to print. For value texts the caller's bold flag is
// overridden by the setting, and a size of zero or less becomes 8. Courier New is set one point
// smaller: fonte(TagValor, 0) gives 7 in Courier New and 8 in Arial or Times New Roman, the family
// used for any other setting.
QFont TfrlDANFeEventoRLRetrato::fonte(int tag, double pontos, bool negrito) const
{
    if (tag == TagValor) {
        if (pontos <= 0)
            pontos = TamanhoValor;
        negrito = m_danfe.Fonte.Negrito;
    }
    QString familia = QStringLiteral("Times New Roman");
    if (m_danfe.Fonte.Nome == nfCourierNew) {
        familia = QStringLiteral("Courier New");
        pontos -= 1;
    } else if (m_danfe.Fonte.Nome == nfArial) {
        familia = QStringLiteral("Arial");
    }
    // The lower limit keeps the size positive after the point taken off for Courier New.
    return MedidorDanfe::fonte(familia, std::max(pontos, 1.0), negrito);
}

Bloco TfrlDANFeEventoRLRetrato::blocoCabecalho(const QString &tituloRelatorio)
{
    Bloco b;
    b.nome = QStringLiteral("rlbCabecalho");
    b.altura = AlturaCabecalho;
    b.adicionar(caixa(QStringLiteral("rliCabecalho"), QRectF(0, 0, LarguraCaixa, AlturaCabecalho - 2)));
    const bool comLogo = QFileInfo(m_danfe.Logo).isFile();
    // With a logo the text starts further right and is narrower by the same 80, so its right edge
    // stays at 738 either way.
    const double x = comLogo ? 88 : 8;
    const double largura = comLogo ? 650 : 730;
    if (comLogo && !m_logo.isNull()) {
        Primitiva logo;
        logo.tipo = TipoPrimitiva::Imagem;
        logo.nome = QStringLiteral("rliLogo");
        logo.imagem = m_logo;
        QSizeF tamanho = m_logo.size();
        // Fits the logo into 100 by 66 without distorting it: an image of 200 by 100 becomes 100
        // by 50, and a smaller one is enlarged.
        tamanho.scale(100, 66, Qt::KeepAspectRatio);
        logo.retangulo = QRectF(QPointF(8, 2), tamanho);
        b.adicionar(logo);
    }
    b.adicionar(texto(QStringLiteral("rllTituloEvento"), 0, QRectF(x, 6, largura, 0), tituloRelatorio,
                      fonte(0, 14, true), Qt::AlignHCenter | Qt::AlignTop));
    b.adicionar(texto(QStringLiteral("rllMsg1"), 0, QRectF(x, 32, largura, 0),
                      QStringLiteral("Não possui valor fiscal. Simples representação do evento indicado abaixo."),
                      fonte(0, 8), Qt::AlignHCenter | Qt::AlignTop));
    b.adicionar(texto(QStringLiteral("rllMsg2"), 0, QRectF(x, 46, largura, 0),
                      QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."), fonte(0, 8, true),
                      Qt::AlignHCenter | Qt::AlignTop));
    return b;
}

// Fills the fields from the access key alone, so this block also prints when there is no note. A
// key 3518 06..., with 55 001 000001234 from position 20, shows model 55, series 001, number
// 000.001.234 and emission 06/18. Parts beyond the end of a shorter key come out empty, because
// mid never fails.
Bloco TfrlDANFeEventoRLRetrato::blocoNFe(const QString &chave)
{
    Bloco b;
    b.nome = QStringLiteral("rlbNFe");
    b.adicionar(titulo(QStringLiteral("rllTituloNFe"), QStringLiteral("NOTA FISCAL ELETRÔNICA")));
    // One row of fields plus 48 for the bar code, which starts 5 below the row and is 40 high,
    // leaving 3 under it.
    const double alturaCaixa = m_linha + 48;
    b.adicionar(caixa(QStringLiteral("rliNFe"), QRectF(0, AlturaTitulo, LarguraCaixa, alturaCaixa)));
    b.adicionar(linha(QStringLiteral("rliNFe1"), 0, AlturaTitulo + m_linha + 1, LarguraCaixa,
                      AlturaTitulo + m_linha + 1));
    // The key's parts by their positions.
    campos(b, QStringLiteral("rliNFeDivisor"), AlturaTitulo,
           {{QStringLiteral("rllTituloModelo"), QStringLiteral("MODELO"), QStringLiteral("rllModelo"), chave.mid(20, 2),
             0, 60, Qt::AlignHCenter},
            {QStringLiteral("rllTituloSerie"), QStringLiteral("SÉRIE"), QStringLiteral("rllSerie"), chave.mid(22, 3), 60,
             60, Qt::AlignHCenter},
            {QStringLiteral("rllTituloNumNFe"), QStringLiteral("NÚMERO"), QStringLiteral("rllNumNFe"),
             chave.mid(25, 3) + u'.' + chave.mid(28, 3) + u'.' + chave.mid(31, 3), 120, 110, Qt::AlignHCenter},
            {QStringLiteral("rllTituloEmissao"), QStringLiteral("MÊS / ANO DA EMISSÃO"), QStringLiteral("rllEmissao"),
             chave.mid(4, 2) + u'/' + chave.mid(2, 2), 230, 120, Qt::AlignHCenter},
            {QStringLiteral("rllTituloChave"), QStringLiteral("CHAVE DE ACESSO"), QStringLiteral("rllChave"),
             FormatarChaveAcesso(chave), 350, LarguraCaixa - 350, Qt::AlignHCenter}});
    Primitiva barras;
    barras.tipo = TipoPrimitiva::CodigoBarras;
    barras.nome = QStringLiteral("rliBarCode");
    // The field columns in the other blocks add up to 740; 222 + 296 + 222 centres the bars in
    // that width.
    barras.retangulo = QRectF(222, AlturaTitulo + m_linha + 5, 296, 40);
    barras.dadosCodigo = chave;
    b.adicionar(barras);
    b.altura = AlturaTitulo + alturaCaixa + 2;
    return b;
}

// Three rows of fields about the event and the answer to it. Montar must have set m_evento.
Bloco TfrlDANFeEventoRLRetrato::blocoEvento(const QString &tituloRelatorio)
{
    const TInfEvento &inf = m_evento->InfEvento;
    const TRetInfEvento &ret = m_evento->RetInfEvento;
    Bloco b;
    b.nome = QStringLiteral("rlbEvento");
    b.adicionar(titulo(QStringLiteral("rllTituloBlocoEvento"), tituloRelatorio));
    // The distance from one row to the next: the row itself plus 1 for the dividing line. With
    // rows of 30 they start at 12, 43 and 74.
    const double r = m_linha + 1;
    // Three rows and the two lines between them, 92 with rows of 30.
    b.adicionar(caixa(QStringLiteral("rliEvento"), QRectF(0, AlturaTitulo, LarguraCaixa, 3 * m_linha + 2)));
    for (int i = 1; i <= 2; ++i)
        b.adicionar(linha(QStringLiteral("rliEvento%1").arg(i), 0, AlturaTitulo + i * r, LarguraCaixa,
                          AlturaTitulo + i * r));
    // Each column starts where the previous one ends: 0 + 90, 90 + 240, 330 + 200, 530 + 210.
    // Changing one width means moving the columns after it. Any environment other than production
    // prints the notice that the document has no fiscal value.
    campos(b, QStringLiteral("rliEvento1_"), AlturaTitulo,
           {{QStringLiteral("rllTituloOrgao"), QStringLiteral("ORGAO"), QStringLiteral("rllOrgao"),
             seHouver([&] { return QString::number(inf.cOrgao()); }), 0, 90, Qt::AlignHCenter},
            {QStringLiteral("rllTituloAmbiente"), QStringLiteral("AMBIENTE"), QStringLiteral("rllAmbiente"),
             inf.tpAmb == taProducao ? QStringLiteral("PRODUÇÃO") : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"), 90,
             240},
            {QStringLiteral("rllTituloDataHoraEvento"), QStringLiteral("DATA / HORA DO EVENTO"),
             QStringLiteral("rllDataHoraEvento"), FormatarDataHora(inf.dhEvento), 330, 200, Qt::AlignHCenter},
            {QStringLiteral("rllTituloTipoEvento"), QStringLiteral("EVENTO"), QStringLiteral("rllTipoEvento"),
             seHouver([&] { return inf.TipoEvento(); }), 530, 210, Qt::AlignHCenter}});
    campos(b, QStringLiteral("rliEvento2_"), AlturaTitulo + r,
           {{QStringLiteral("rllTituloDescricaoEvento"), QStringLiteral("DESCRIÇÃO DO EVENTO"),
             QStringLiteral("rllDescricaoEvento"), seHouver([&] { return inf.DescEvento(); }), 0, 530},
            {QStringLiteral("rllTituloSequencia"), QStringLiteral("SEQUÊNCIA DO EVENTO"), QStringLiteral("rllSequencia"),
             QString::number(inf.nSeqEvento), 530, 110, Qt::AlignHCenter},
            {QStringLiteral("rllTituloVersaoEvento"), QStringLiteral("VERSÃO DO EVENTO"),
             QStringLiteral("rllVersaoEvento"), inf.versaoEvento, 640, 100, Qt::AlignHCenter}});
    // The status joins code and reason, so an empty reason still prints the code and the dash.
    campos(b, QStringLiteral("rliEvento3_"), AlturaTitulo + 2 * r,
           {{QStringLiteral("rllTituloStatus"), QStringLiteral("STATUS"), QStringLiteral("rllStatus"),
             QString::number(ret.cStat) + QStringLiteral(" - ") + ret.xMotivo, 0, 380},
            {QStringLiteral("rllTituloProtocolo"), QStringLiteral("PROTOCOLO"), QStringLiteral("rllProtocolo"), ret.nProt,
             380, 180, Qt::AlignHCenter},
            {QStringLiteral("rllTituloDataHoraRegistro"), QStringLiteral("DATA / HORA DO REGISTRO"),
             QStringLiteral("rllDataHoraRegistro"), FormatarDataHora(ret.dhRegEvento), 560, 180, Qt::AlignHCenter}});
    // The title, the box and 2 of space before the next block.
    b.altura = AlturaTitulo + 3 * m_linha + 2 + 2;
    return b;
}

// Draws the issuer or the recipient on the same grid. "nome" is the prefix of each item's name,
// which keeps the two blocks apart. It dereferences m_nfe, so Montar calls it only when a note was
// given.
Bloco TfrlDANFeEventoRLRetrato::blocoParte(const QString &nome, const QString &tituloBloco, bool emitente)
{
    const TNFe &NFe = *m_nfe;
    // Both addresses are cast to a TEndereco reference so that the two branches have one type and
    // the address isn't copied.
    const TEndereco &e = emitente ? static_cast<const TEndereco &>(NFe.Emit.EnderEmit)
                                  : static_cast<const TEndereco &>(NFe.Dest.EnderDest);
    const QString xNome = emitente ? NFe.Emit.xNome : NFe.Dest.xNome;
    const QString documento = emitente ? NFe.Emit.CNPJCPF : NFe.Dest.CNPJCPF;
    const QString ie = emitente ? NFe.Emit.IE : NFe.Dest.IE;
    // Gives "street, number", followed by a blank and the complement only when there is one.
    QString endereco = e.xLgr + QStringLiteral(", ") + e.nro;
    if (!e.xCpl.isEmpty())
        endereco += u' ' + e.xCpl;
    Bloco b;
    b.nome = nome;
    b.adicionar(titulo(nome + QStringLiteral("Titulo"), tituloBloco));
    const double r = m_linha + 1;
    b.adicionar(caixa(nome + QStringLiteral("Caixa"), QRectF(0, AlturaTitulo, LarguraCaixa, 3 * m_linha + 2)));
    for (int i = 1; i <= 2; ++i)
        b.adicionar(linha(nome + QStringLiteral("Linha%1").arg(i), 0, AlturaTitulo + i * r, LarguraCaixa,
                          AlturaTitulo + i * r));
    campos(b, nome + QStringLiteral("Divisor1_"), AlturaTitulo,
           {{nome + QStringLiteral("TituloNome"), QStringLiteral("NOME / RAZÃO SOCIAL"), nome + QStringLiteral("Nome"),
             xNome, 0, 560},
            {nome + QStringLiteral("TituloCNPJ"), QStringLiteral("CNPJ / CPF"), nome + QStringLiteral("CNPJ"),
             FormatarCNPJouCPF(documento), 560, 180, Qt::AlignHCenter}});
    campos(b, nome + QStringLiteral("Divisor2_"), AlturaTitulo + r,
           {{nome + QStringLiteral("TituloEndereco"), QStringLiteral("ENDEREÇO"), nome + QStringLiteral("Endereco"),
             endereco, 0, 420},
            {nome + QStringLiteral("TituloBairro"), QStringLiteral("BAIRRO / DISTRITO"), nome + QStringLiteral("Bairro"),
             e.xBairro, 420, 200},
            {nome + QStringLiteral("TituloCEP"), QStringLiteral("CEP"), nome + QStringLiteral("CEP"), FormatarCEP(e.CEP),
             620, 120, Qt::AlignHCenter}});
    campos(b, nome + QStringLiteral("Divisor3_"), AlturaTitulo + 2 * r,
           {{nome + QStringLiteral("TituloMunicipio"), QStringLiteral("MUNICÍPIO"), nome + QStringLiteral("Municipio"),
             e.xMun, 0, 360},
            {nome + QStringLiteral("TituloFone"), QStringLiteral("FONE / FAX"), nome + QStringLiteral("Fone"),
             FormatarFone(e.fone), 360, 160, Qt::AlignHCenter},
            {nome + QStringLiteral("TituloUF"), QStringLiteral("UF"), nome + QStringLiteral("UF"), e.UF, 520, 40,
             Qt::AlignHCenter},
            {nome + QStringLiteral("TituloIE"), QStringLiteral("INSCRIÇÃO ESTADUAL"), nome + QStringLiteral("IE"), ie,
             560, 180, Qt::AlignHCenter}});
    b.altura = AlturaTitulo + 3 * m_linha + 2 + 2;
    return b;
}

// Adds a titled box of free text as three details: title, body and a spacer of 4. "nome" must
// begin with a three letter prefix, which mid(3) replaces: "rlbCorrecao" yields
// "rllTituloCorrecao" and "rllCorrecao".
void TfrlDANFeEventoRLRetrato::adicionarTexto(PaginadorDanfe &paginador, const QString &nome,
                                              const QString &tituloBloco, const QString &conteudo)
{
    Bloco cabecalho;
    cabecalho.nome = nome + QStringLiteral("Titulo");
    // Keeps the title from being left alone at the foot of a page while its text starts on the
    // next.
    cabecalho.manterComProximo = true;
    cabecalho.adicionar(titulo(QStringLiteral("rllTitulo") + nome.mid(3), tituloBloco));
    cabecalho.altura = AlturaTitulo;
    paginador.adicionarDetalhe(std::move(cabecalho));

    const QFont f = fonte(TagValor, 0);
    CelulaTexto celula;
    celula.nome = QStringLiteral("rll") + nome.mid(3);
    celula.tag = TagValor;
    celula.x = 4;
    celula.largura = LarguraCaixa - 8;
    celula.fonte = f;
    // Wrapped with the very font that prints the text and with the cell's own width, 4 less than
    // the box on each side; measuring with another font would let lines run over the border.
    celula.linhas = m_medidor.quebrar(f, conteudo, celula.largura);
    // One clause per line: an empty text still shows its (empty) box.
    if (celula.linhas.isEmpty())
        celula.linhas << QString();
    LinhaTexto corpo(nome, m_medidor.alturaLinha(f), 3, 4);
    corpo.adicionar(std::move(celula));
    // The box takes its height from the piece it is given, not from the whole text, and goes first
    // in the list so that it lies under the text. "nome" is captured by value because the
    // paginator uses the body after this method has returned.
    corpo.setDecoracao([nome](Bloco &parte, bool, bool) {
        parte.itens.prepend(caixa(nome + QStringLiteral("Caixa"), QRectF(0, 0, LarguraCaixa, parte.altura)));
    });
    paginador.adicionarDetalhe(std::move(corpo));
    Bloco espaco;
    espaco.nome = nome + QStringLiteral("Fim");
    espaco.altura = 4;
    paginador.adicionarDetalhe(std::move(espaco));
}

// Both texts are placed even when their setting is empty and are only made invisible, so the
// block's height stays the same in each case.
Bloco TfrlDANFeEventoRLRetrato::blocoUsuario()
{
    Bloco b;
    b.nome = QStringLiteral("rlbUsuario");
    const QFont f = fonte(0, 6);
    b.adicionar(texto(QStringLiteral("rllSistema"), 0, QRectF(LarguraCaixa / 2, 2, LarguraCaixa / 2, 0),
                      m_danfe.Sistema, f, Qt::AlignRight | Qt::AlignTop))
        .visivel = !m_danfe.Sistema.isEmpty();
    // The time is read when the block is built. The date and the user form one text, so without a
    // user the date isn't shown either.
    const QString impressao = QStringLiteral("DATA / HORA DA IMPRESSÃO: ")
                              + FormatarDataHora(QDateTimeToDateTime(QDateTime::currentDateTime()))
                              + QStringLiteral(" - ") + m_danfe.Usuario;
    b.adicionar(texto(QStringLiteral("rllUsuario"), 0, QRectF(0, 2, LarguraCaixa / 2, 0), impressao, f)).visivel =
        !m_danfe.Usuario.isEmpty();
    b.altura = 4 + m_medidor.alturaLinha(f);
    return b;
}

// Builds the whole document for one event. NFe may be null, and the issuer and recipient blocks
// are then left out.
DocumentoDanfe TfrlDANFeEventoRLRetrato::Montar(const TInfEventoCollectionItem &evento, const TNFe *NFe)
{
    // Only the addresses are kept, so both objects must stay alive while the document is being
    // built. Each call overwrites them, which lets one instance serve several events.
    m_evento = &evento;
    m_nfe = NFe;
    m_logo = carregarImagem(m_danfe.Logo, false);
    const QImage marcaDagua = carregarImagem(m_danfe.MarcadAgua, false);
    const TInfEvento &inf = evento.InfEvento;
    const TdfTpEvento tipo = inf.tpEvento;

    // The heading for types without a title of their own; their description still appears in the
    // event block.
    QString tituloRelatorio = QStringLiteral("NOME DO EVENTO");
    if (tipo == teCCe)
        tituloRelatorio = QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA");
    else if (tipo == teCancelamento)
        tituloRelatorio = QStringLiteral("CANCELAMENTO DE NF-E");

    // QMarginsF takes left, top, right and bottom in that order; the settings are in centimetres.
    const QMarginsF margens(CentimetrosEmPixels(m_danfe.MargemEsquerda), CentimetrosEmPixels(m_danfe.MargemSuperior),
                            CentimetrosEmPixels(m_danfe.MargemDireita), CentimetrosEmPixels(m_danfe.MargemInferior));
    PaginadorDanfe paginador(TamanhoA4Pixels(), margens);
    const Bloco cabecalho = blocoCabecalho(tituloRelatorio);
    // The header is built once and copied into the function, which returns the same block for each
    // page.
    paginador.setCabecalhoPagina([cabecalho](int) { return QList<Bloco>{cabecalho}; });
    const Bloco usuario = blocoUsuario();
    // Pages count from zero, so the line with system and user appears only at the foot of the
    // first.
    paginador.setRodapePagina([usuario](int pagina) { return pagina == 0 ? QList<Bloco>{usuario} : QList<Bloco>{}; });

    paginador.adicionarDetalhe(blocoNFe(inf.chNFe));
    paginador.adicionarDetalhe(blocoEvento(tituloRelatorio));
    // A correction letter has no justification and a cancellation has no conditions or correction;
    // other event types print all three.
    if (tipo != teCCe)
        adicionarTexto(paginador, QStringLiteral("rlbJustificativa"), QStringLiteral("JUSTIFICATIVA"),
                       inf.detEvento.xJust);
    if (m_nfe) {
        paginador.adicionarDetalhe(blocoParte(QStringLiteral("rlbEmitente"), QStringLiteral("EMITENTE"), true));
        paginador.adicionarDetalhe(
            blocoParte(QStringLiteral("rlbDestinatario"), QStringLiteral("DESTINATÁRIO / REMETENTE"), false));
    }
    if (tipo != teCancelamento) {
        // Each numbered clause of the conditions starts a line.
        QString condicoes = inf.detEvento.xCondUso();
        // Works on a local string before wrapping: "regra: I - a; II - b" becomes "regra:", "I -
        // a" and " II - b", the blank after the semicolon staying with the new line.
        condicoes.replace(u';', u'\n').replace(QStringLiteral(": I"), QStringLiteral(":\nI"));
        adicionarTexto(paginador, QStringLiteral("rlbCondUso"), QStringLiteral("CONDIÇÕES DE USO"), condicoes);
        // Copied first, because replace changes the string in place and the event is const.
        adicionarTexto(paginador, QStringLiteral("rlbCorrecao"), QStringLiteral("CORREÇÃO"),
                       QString(inf.detEvento.xCorrecao).replace(u';', u'\n'));
    }

    DocumentoDanfe documento;
    documento.titulo = QStringLiteral("Danfe Retrato");
    // Comes after the header, footer and details have been handed over, and before the watermark,
    // which needs the finished positions.
    documento.paginas = paginador.paginar();

    if (!marcaDagua.isNull()) {
        // Centred on the correction, or on the recipient of a cancellation.
        PaginaDanfe &pagina = documento.paginas.first();
        const QSizeF tamanho = marcaDagua.size();
        // The middle of the page is the fallback when the wanted block isn't on the first page,
        // for instance the recipient when no note was given.
        double meio = pagina.tamanho.height() / 2;
        const BandaImpressaDanfe *alvo = pagina.banda(tipo == teCCe ? u"rlbCorrecao" : u"rlbDestinatario");
        // The lookup above asks for the recipient for any type but a correction letter, so the
        // type is tested again here: other events keep the watermark at the middle of the page.
        if (alvo && (tipo == teCCe || tipo == teCancelamento))
            meio = alvo->retangulo.center().y();
        Primitiva marca;
        marca.tipo = TipoPrimitiva::Imagem;
        marca.nome = QStringLiteral("rliMarcaDagua");
        marca.imagem = marcaDagua;
        // The image keeps its own size and is placed by its centre: with a height of 100 and a
        // middle at 500 its top is at 450.
        marca.retangulo = QRectF(QPointF((pagina.tamanho.width() - tamanho.width()) / 2, meio - tamanho.height() / 2),
                                 tamanho);
        // Put before the page's other items so that it lies beneath them. Only the first page gets
        // it.
        pagina.itens.prepend(marca);
    }
    return documento;
}
