#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <optional>

// A report template as the engine holds it once read (with its base
// template merged in). Lengths are millimetres, font sizes points. Every
// band, group, data section and element has a name unique in the template,
// through which a runner changes it before laying the report out.

enum class TipoElemento : std::uint8_t { Texto, Linha, Retangulo, Imagem, CodigoBarras };
enum class AlinhamentoHorizontal : std::uint8_t { Esquerda, Centro, Direita };
enum class AlinhamentoVertical : std::uint8_t { Topo, Meio, Base };
// How the values of a text's expressions are written; always pt-BR.
enum class FormatoValor : std::uint8_t { Nenhum, Moeda, Numero, Percentual, Data, DataHora };
enum class TipoCodigoBarras : std::uint8_t { Ean13, Code128, QrCode };

// Sides of an element's frame.
enum LadoMoldura : std::uint8_t {
    MolduraEsquerda = 1,
    MolduraTopo = 2,
    MolduraDireita = 4,
    MolduraBase = 8,
    MolduraTodas = 15,
};

struct ElementoRelatorio
{
    TipoElemento tipo = TipoElemento::Texto;
    QString nome;
    bool visivel = true;
    double x = 0, y = 0, largura = 0, altura = 0;

    // Text of a text element, or the data of a barcode; [alias.CAMPO] and the
    // other expressions are filled in when the report is laid out.
    QString texto;
    QString fonte = QStringLiteral("Arial");
    double tamanhoFonte = 10;
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    QColor cor = Qt::black;
    // Invalid: no background.
    QColor fundo;
    AlinhamentoHorizontal alinhamento = AlinhamentoHorizontal::Esquerda;
    AlinhamentoVertical alinhamentoVertical = AlinhamentoVertical::Topo;
    bool quebraLinha = false;
    // The element grows to show all of its text, and its band with it.
    bool estica = false;
    int moldura = 0;
    // Line, rectangle and frame width.
    double espessura = 0.2;
    FormatoValor formato = FormatoValor::Nenhum;
    int casasDecimais = 2;
    // A null value prints as 0 (in the text's format).
    bool nuloComoZero = false;

    // Image: from a field ("alias.CAMPO", bytes of a PNG or JPEG) or the
    // picture held here (embedded in the template or set by the runner).
    QString campoImagem;
    QImage imagem;
    bool manterProporcao = true;

    TipoCodigoBarras tipoCodigo = TipoCodigoBarras::Code128;
    bool textoLegivel = true;
};

enum class TipoBanda : std::uint8_t {
    Titulo,
    CabecalhoPagina,
    RodapePagina,
    Resumo,
    CabecalhoDados,
    Detalhe,
    RodapeDados,
    CabecalhoGrupo,
    RodapeGrupo,
};

struct BandaRelatorio
{
    TipoBanda tipo = TipoBanda::Detalhe;
    QString nome;
    bool visivel = true;
    double altura = 0;
    bool quebraPaginaAntes = false;
    // Column header: printed again at the top of each page its data fills.
    bool repetir = true;
    // Page header: also on the first page.
    bool primeiraPagina = true;
    QList<ElementoRelatorio> elementos;
};

struct GrupoRelatorio
{
    QString nome;
    // Hides the group's header and footer; the rows still print.
    bool visivel = true;
    // The field whose change starts a new group ("CAMPO" of the section's
    // dataset, or "alias.CAMPO"); empty: all rows are one group.
    QString campo;
    bool quebraPaginaDepois = false;
    // The header is printed again at the top of each page the group's rows
    // continue on, below the column header.
    bool repetirCabecalho = true;
    std::optional<BandaRelatorio> cabecalho;
    std::optional<BandaRelatorio> rodape;
};

// A data band with its headers and footers: one detail band per row of the
// dataset named by the alias. Groups are listed from the outermost in.
struct SecaoDados
{
    QString nome;
    bool visivel = true;
    QString alias;
    bool quebraPaginaAntes = false;
    std::optional<BandaRelatorio> cabecalho;
    QList<GrupoRelatorio> grupos;
    BandaRelatorio detalhe;
    std::optional<BandaRelatorio> rodape;
};

struct PaginaRelatorio
{
    // Portrait size; the landscape page turns it.
    QSizeF tamanho{210, 297};
    bool paisagem = false;
    double margemEsquerda = 10, margemDireita = 10, margemSuperior = 10, margemInferior = 10;
    // Detail bands fill the columns across, then down (labels).
    int colunas = 1;
    double espacoColunas = 0;

    QSizeF tamanhoOrientado() const { return paisagem ? tamanho.transposed() : tamanho; }
    double larguraUtil() const { return tamanhoOrientado().width() - margemEsquerda - margemDireita; }
    double larguraColuna() const { return (larguraUtil() - (colunas - 1) * espacoColunas) / colunas; }
};

struct ModeloRelatorio
{
    // The file read, for messages.
    QString arquivo;
    // What the report is called in the preview's window, the suggested
    // export name and the documents' titles; empty: the file's name.
    QString tituloDocumento;
    PaginaRelatorio pagina;
    std::optional<BandaRelatorio> titulo;
    std::optional<BandaRelatorio> cabecalhoPagina;
    std::optional<BandaRelatorio> rodapePagina;
    QList<SecaoDados> secoes;
    std::optional<BandaRelatorio> resumo;

    // By name; null when the template has none. The pointers stay valid
    // while the template's structure is not changed.
    ElementoRelatorio *elemento(const QString &nome);
    BandaRelatorio *banda(const QString &nome);
    GrupoRelatorio *grupo(const QString &nome);
    SecaoDados *secao(const QString &nome);

    // Every band in printing order of kind: title, page header and footer,
    // the sections' bands, summary.
    QList<BandaRelatorio *> bandas();
};
