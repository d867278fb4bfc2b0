/*
 * Lays a report template and its datasets out as finished pages of positioned items. The template
 * is first compiled, with aliases and fields resolved to indexes and hidden parts dropped; then
 * each section's rows are walked, and every band is measured with the current rows before it is
 * written to the current page. Sources' current rows, the page number, the vertical position and
 * the open groups are shared state that evaluation reads, so they must be set before a band is
 * measured. The page count is filled in at the end, when all pages exist.
 */
#include "montadorrelatorio.h"

#include "codigobarras.h"
#include "dinheiro.h"
#include "excecaorelatorio.h"
#include "expressaotexto.h"
#include "formatovalor.h"
#include "medidortexto.h"

#include <QFileInfo>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

// Stands for the page count until every page exists.
constexpr QChar MarcaTotalPaginas(0xE000);
// Millimetres; absorbs the rounding of added heights, so a band that fits exactly is not sent to
// the next page.
constexpr double Folga = 1e-6;

// A dataset the template uses, with its current row. imprimirSecao() moves the row and avaliar()
// reads it, so a field takes its value from wherever the row stands when its band is measured.
struct Fonte
{
    QString alias;
    const IDadosRelatorio *dados = nullptr;
    // The row that a field names outside its own detail band shows.
    int linha = 0;
};

// A resolved "alias.CAMPO": an index into m_fontes and a field index in that dataset. Resolving
// once at compile time spares a search by name for each row.
struct Referencia
{
    int fonte = -1;
    // -1: the rows themselves (CONTAGEM(alias)).
    int campo = -1;
};

// One piece of a text after compiling; only the members its type uses are filled in.
struct Segmento
{
    SegmentoTexto::Tipo tipo = SegmentoTexto::Tipo::Literal;
    QString literal;
    Referencia referencia;
    FuncaoAgregada funcao = FuncaoAgregada::Soma;
    EscopoAgregado escopo = EscopoAgregado::Relatorio;
};

// Points into the caller's template, which must therefore stay alive and unchanged while the
// report is laid out.
struct ElementoCompilado
{
    const ElementoRelatorio *modelo = nullptr;
    QList<Segmento> segmentos;
    QFont fonte;
    double alturaLinha = 0;
    Referencia imagem;
};

struct BandaCompilada
{
    const BandaRelatorio *modelo = nullptr;
    QList<ElementoCompilado> elementos;
    // Level of the group whose rows a group aggregate covers; -1 for none.
    int nivelGrupo = -1;
    // At least one visible text grows; without one, medir() skips the work of shifting elements.
    bool estica = false;
    // Its texts change with the page (number, page aggregates).
    bool dependeDaPagina = false;
};

struct GrupoCompilado
{
    const GrupoRelatorio *modelo = nullptr;
    // campo -1: all rows are one group.
    Referencia campo;
    std::optional<BandaCompilada> cabecalho;
    std::optional<BandaCompilada> rodape;
};

// The detail is optional here, unlike in the template: a hidden one leaves the rows to be walked
// for their groups and totals without printing them.
struct SecaoCompilada
{
    const SecaoDados *modelo = nullptr;
    int fonte = -1;
    std::optional<BandaCompilada> cabecalho;
    QList<GrupoCompilado> grupos;
    std::optional<BandaCompilada> detalhe;
    std::optional<BandaCompilada> rodape;
};

// An element with its content evaluated for the current row and page, still in the band's
// coordinates; emitir() moves it to the page.
struct ElementoMedido
{
    const ElementoCompilado *elemento = nullptr;
    // In the band, after stretching and shifting.
    QRectF retangulo;
    QStringList linhas;
    // The lines hold the page count mark, to be replaced once the last page is finished.
    bool totalPaginas = false;
    // A barcode whose data cannot be drawn as bars shows its text.
    bool codigoComoTexto = false;
    QString dadosCodigo;
    QImage imagem;
};

struct BandaMedida
{
    const BandaCompilada *banda = nullptr;
    double altura = 0;
    QList<ElementoMedido> elementos;
};

// A total before it is written. With neither a value nor a count it is null, as the minimum of no
// values is.
struct Agregado
{
    std::optional<Dinheiro> valor;
    // An average is the sum over this many values, divided when it is shown
    // so that it is rounded once, to the decimals it is shown with.
    qint64 divisor = 1;
    std::optional<qint64> contagem;
};

// Builds one report: the result, page number and positions accumulate in the object, so montar()
// is meant to run once per instance.
class Montador final
{
public:
    Montador(const ModeloRelatorio &modelo, const QHash<QString, const IDadosRelatorio *> &dados);
    RelatorioPreparado montar();

private:
    [[noreturn]] void erro(const QString &onde, const QString &detalhe) const;
    int fonte(const QString &alias, const QString &onde);
    Referencia campo(int fonte, const QString &nome, const QString &onde);
    std::optional<BandaCompilada> compilar(const std::optional<BandaRelatorio> &banda, int nivelGrupo, int fonteGrupo);
    BandaCompilada compilar(const BandaRelatorio &banda, int nivelGrupo, int fonteGrupo);
    void compilarSecao(const SecaoDados &secao);

    QString avaliar(const ElementoCompilado &elemento, const BandaCompilada &banda, bool &totalPaginas);
    Agregado agregar(const Segmento &segmento, const BandaCompilada &banda);
    QString textoAgregado(const Agregado &agregado, const ElementoRelatorio &elemento) const;
    // What a null value prints: nothing, or 0 in the text's format.
    static QString textoNulo(const ElementoRelatorio &elemento);
    BandaMedida medir(const BandaCompilada &banda);

    void novaPagina();
    // The headers a continuation page repeats: the section's column header,
    // then the open groups' headers from the outermost in.
    void repetirCabecalhos();
    void finalizarPagina();
    // alturaJunto is the height that must still fit below the band, or the band moves to a new
    // page along with what follows it.
    void colocar(const BandaCompilada &banda, double alturaJunto = 0);
    void colocarEmColunas(const BandaCompilada &banda);
    void fecharLinhaColunas();
    void emitir(const BandaMedida &medida, double x, double y, double alturaMaxima);
    void imprimirSecao(const SecaoCompilada &secao);
    double alturaProjetada(const std::optional<BandaCompilada> &banda) const;

    const ModeloRelatorio &m_modelo;
    QString m_nomeArquivo;
    MedidorTexto m_medidor;
    QList<Fonte> m_fontes;
    const QHash<QString, const IDadosRelatorio *> &m_dados;

    std::optional<BandaCompilada> m_titulo, m_cabecalhoPagina, m_rodapePagina, m_resumo;
    QList<SecaoCompilada> m_secoes;

    RelatorioPreparado m_resultado;
    // The page being filled; finalizarPagina() adds it to the result.
    PaginaPreparada m_pagina;
    bool m_temPagina = false;
    int m_numeroPagina = 0;
    // Top of the next band, in millimetres from the top of the page.
    double m_y = 0;
    // Where bands must end: above the bottom margin and the page footer.
    double m_limite = 0;
    // Nothing but the page's own headers yet: a band that does not fit here
    // will not fit anywhere, so it is cut instead of starting another page.
    bool m_paginaVazia = true;
    // Next column to fill; 0 means that no row of columns is open, and then m_y is up to date.
    int m_coluna = 0;
    // Top of the open row of columns; its height below is that of the tallest band placed in it so
    // far.
    double m_yLinhaColunas = 0;
    double m_alturaLinhaColunas = 0;
    // The section whose column header each new page repeats.
    const SecaoCompilada *m_secaoAtual = nullptr;
    // Row range of each group level open in the current section.
    QList<std::pair<int, int>> m_gruposAbertos;
    // Per group level: its header is printed and its footer not yet, so a
    // new page carries the header again.
    QList<bool> m_cabecalhosAbertos;
    // Rows of each source printed as details on the current page.
    QHash<int, QList<int>> m_linhasPagina;
    // Totals over a whole dataset, keyed by source, field and function, so that a total shown in
    // each row is summed once.
    QHash<QString, Agregado> m_agregadosRelatorio;
    // Page and item index of the texts that show the page count.
    QList<std::pair<int, int>> m_totaisPendentes;
};

Montador::Montador(const ModeloRelatorio &modelo, const QHash<QString, const IDadosRelatorio *> &dados)
    : m_modelo(modelo), m_nomeArquivo(QFileInfo(modelo.arquivo).fileName()), m_dados(dados)
{
}

void Montador::erro(const QString &onde, const QString &detalhe) const
{
    throw ERelatorio(QStringLiteral("Relatório \"%1\", %2: %3").arg(m_nomeArquivo, onde, detalhe));
}

// Returns the index of a source, registering it on first use. Aliases match in any case, but the
// lookup in m_dados uses the lower-case alias, so the caller's keys must be lower case. An index
// is returned because the list may still grow and move its entries.
int Montador::fonte(const QString &alias, const QString &onde)
{
    for (int i = 0; i < m_fontes.size(); ++i) {
        if (m_fontes[i].alias.compare(alias, Qt::CaseInsensitive) == 0)
            return i;
    }
    const IDadosRelatorio *dados = m_dados.value(alias.toLower());
    if (!dados)
        erro(onde, QStringLiteral("o conjunto de dados \"%1\" não foi informado.").arg(alias));
    m_fontes.append(Fonte{alias, dados, 0});
    return int(m_fontes.size()) - 1;
}

Referencia Montador::campo(int indiceFonte, const QString &nome, const QString &onde)
{
    const int indice = m_fontes[indiceFonte].dados->indiceCampo(nome);
    if (indice < 0)
        erro(onde, QStringLiteral("o campo \"%1\" não existe em \"%2\".").arg(nome, m_fontes[indiceFonte].alias));
    return Referencia{indiceFonte, indice};
}

std::optional<BandaCompilada> Montador::compilar(const std::optional<BandaRelatorio> &banda, int nivelGrupo,
                                                 int fonteGrupo)
{
    // A hidden band is dropped before its expressions are read, so an unknown alias or field in it
    // raises no error.
    if (!banda || !banda->visivel)
        return std::nullopt;
    return compilar(*banda, nivelGrupo, fonteGrupo);
}

// Resolves the expressions of the band's visible elements and reports the first that cannot be
// resolved. nivelGrupo is the group whose rows a group total covers, and fonteGrupo the dataset
// that group belongs to; both are -1 for bands outside groups.
BandaCompilada Montador::compilar(const BandaRelatorio &banda, int nivelGrupo, int fonteGrupo)
{
    BandaCompilada c;
    c.modelo = &banda;
    c.nivelGrupo = nivelGrupo;
    const bool bandaDePagina = banda.tipo == TipoBanda::CabecalhoPagina || banda.tipo == TipoBanda::RodapePagina;
    for (const ElementoRelatorio &e : banda.elementos) {
        if (!e.visivel)
            continue;
        const QString onde = QStringLiteral("elemento \"%1\"").arg(e.nome);
        ElementoCompilado ec;
        ec.modelo = &e;
        if (e.tipo == TipoElemento::Texto || e.tipo == TipoElemento::CodigoBarras) {
            ec.fonte = MedidorTexto::fonte(e);
            ec.alturaLinha = m_medidor.alturaLinha(ec.fonte);
            QString invalida;
            const auto partes = AnalisarTexto(e.texto, &invalida);
            if (!partes)
                erro(onde, QStringLiteral("a expressão %1 não é válida.").arg(invalida));
            for (const SegmentoTexto &p : *partes) {
                Segmento s;
                s.tipo = p.tipo;
                s.literal = p.literal;
                s.funcao = p.funcao;
                if (p.tipo == SegmentoTexto::Tipo::Linha)
                    s.referencia = Referencia{fonte(p.alias, onde), -1};
                if (p.tipo == SegmentoTexto::Tipo::Campo || p.tipo == SegmentoTexto::Tipo::Agregado) {
                    const int f = fonte(p.alias, onde);
                    // No field name means the rows themselves, as in CONTAGEM(alias).
                    s.referencia = p.campo.isEmpty() ? Referencia{f, -1} : campo(f, p.campo, onde);
                }
                if (p.tipo == SegmentoTexto::Tipo::Agregado) {
                    s.escopo = p.escopo;
                    // A total without a stated scope covers what its band stands for: the group in
                    // a group header or footer, the page in a page header or footer, and the whole
                    // dataset elsewhere. A detail band has a group level too, but defaults to the
                    // whole dataset.
                    if (s.escopo == EscopoAgregado::Padrao)
                        s.escopo = nivelGrupo >= 0 && banda.tipo != TipoBanda::Detalhe ? EscopoAgregado::Grupo
                                   : bandaDePagina                                     ? EscopoAgregado::Pagina
                                                                                       : EscopoAgregado::Relatorio;
                    // A detail band in a section without groups has level -1, so it is refused
                    // here as well.
                    if (s.escopo == EscopoAgregado::Grupo && nivelGrupo < 0)
                        erro(onde, QStringLiteral("um total de grupo só vale numa banda de grupo ou de detalhe."));
                    // Open groups are kept as row ranges of the section's dataset; those row
                    // numbers mean nothing in another one.
                    if (s.escopo == EscopoAgregado::Grupo && s.referencia.fonte != fonteGrupo)
                        erro(onde, QStringLiteral("um total de grupo só soma o conjunto de dados do grupo."));
                }
                // The page count does not set this: its mark is the same on every page, so the
                // band need not be measured again after a break.
                if (p.tipo == SegmentoTexto::Tipo::Pagina ||
                    (p.tipo == SegmentoTexto::Tipo::Agregado && s.escopo == EscopoAgregado::Pagina))
                    c.dependeDaPagina = true;
                ec.segmentos.append(s);
            }
        } else if (e.tipo == TipoElemento::Imagem && !e.campoImagem.isEmpty()) {
            const qsizetype ponto = e.campoImagem.indexOf(u'.');
            // Refuses both a missing dot (-1) and an empty alias (0). In "foto.IMAGEM" the dot is
            // at 4, giving alias "foto" and field "IMAGEM".
            if (ponto <= 0)
                erro(onde, QStringLiteral("o campo da imagem deve ser \"alias.CAMPO\", não \"%1\".").arg(e.campoImagem));
            ec.imagem = campo(fonte(e.campoImagem.left(ponto), onde), e.campoImagem.mid(ponto + 1), onde);
        }
        c.estica = c.estica || (e.tipo == TipoElemento::Texto && e.estica);
        c.elementos.append(ec);
    }
    return c;
}

// Compiles a section with its groups numbered from 0, the outermost. Those numbers index
// alturaSeguinte, m_gruposAbertos and m_cabecalhosAbertos while it prints, so each group keeps its
// place in the list.
void Montador::compilarSecao(const SecaoDados &secao)
{
    if (!secao.visivel)
        return;
    SecaoCompilada c;
    c.modelo = &secao;
    const QString onde = QStringLiteral("seção \"%1\"").arg(secao.nome);
    c.fonte = fonte(secao.alias, onde);
    c.cabecalho = compilar(secao.cabecalho, -1, -1);
    for (int nivel = 0; nivel < secao.grupos.size(); ++nivel) {
        const GrupoRelatorio &g = secao.grupos[nivel];
        GrupoCompilado gc;
        gc.modelo = &g;
        const QString ondeGrupo = QStringLiteral("grupo \"%1\"").arg(g.nome);
        if (!g.campo.isEmpty()) {
            QString nomeCampo = g.campo;
            // The field may be written with its alias, but only the section's own: group changes
            // are found by comparing consecutive rows of that dataset.
            if (const qsizetype ponto = g.campo.indexOf(u'.'); ponto >= 0) {
                if (g.campo.left(ponto).compare(secao.alias, Qt::CaseInsensitive) != 0)
                    erro(ondeGrupo, QStringLiteral("o campo \"%1\" não é do conjunto de dados da seção.").arg(g.campo));
                nomeCampo = g.campo.mid(ponto + 1);
            }
            gc.campo = campo(c.fonte, nomeCampo, ondeGrupo);
        } else {
            gc.campo = Referencia{c.fonte, -1};
        }
        // A hidden group loses its bands but stays in the list, so it still divides the rows and
        // can still break the page after itself.
        if (g.visivel) {
            gc.cabecalho = compilar(g.cabecalho, nivel, c.fonte);
            gc.rodape = compilar(g.rodape, nivel, c.fonte);
        }
        c.grupos.append(gc);
    }
    // The detail belongs to the innermost group; with no groups this gives -1.
    if (secao.detalhe.visivel)
        c.detalhe = compilar(secao.detalhe, int(secao.grupos.size()) - 1, c.fonte);
    c.rodape = compilar(secao.rodape, -1, -1);
    m_secoes.append(c);
}

// Computes a total over the rows of its scope. One pass gathers the sum, extremes and counts, and
// the function then picks what it needs. Group and page scopes depend on the state at the moment
// of the call.
Agregado Montador::agregar(const Segmento &s, const BandaCompilada &banda)
{
    const Fonte &f = m_fontes[s.referencia.fonte];
    const QString chave = QStringLiteral("%1:%2:%3").arg(s.referencia.fonte).arg(s.referencia.campo).arg(int(s.funcao));
    if (s.escopo == EscopoAgregado::Relatorio) {
        if (const auto it = m_agregadosRelatorio.constFind(chave); it != m_agregadosRelatorio.constEnd())
            return *it;
    }
    qint64 valores = 0;
    qint64 linhas = 0;
    Dinheiro soma;
    std::optional<Dinheiro> minimo, maximo;
    const auto somar = [&](int linha) {
        ++linhas;
        if (s.referencia.campo < 0)
            return;
        // What gives no decimal value counts as a row but not as a value, so it weighs neither on
        // the average nor on the extremes.
        const auto v = Dinheiro::deValor(f.dados->valor(linha, s.referencia.campo));
        if (!v)
            return;
        ++valores;
        soma += *v;
        if (!minimo || *v < *minimo)
            minimo = v;
        if (!maximo || *maximo < *v)
            maximo = v;
    };
    switch (s.escopo) {
    case EscopoAgregado::Grupo: {
        // The range excludes its end: {5, 8} covers rows 5, 6 and 7. A level that is not open
        // yields an empty range.
        const auto [inicio, fim] = m_gruposAbertos.value(banda.nivelGrupo, {0, 0});
        for (int linha = inicio; linha < fim; ++linha)
            somar(linha);
        break;
    }
    case EscopoAgregado::Pagina:
        // Rows are recorded after their detail is placed, so a footer written because a row did
        // not fit leaves that row to the next page.
        for (int linha : m_linhasPagina.value(s.referencia.fonte))
            somar(linha);
        break;
    default:
        for (int linha = 0, n = f.dados->quantidadeLinhas(); linha < n; ++linha)
            somar(linha);
        break;
    }

    Agregado a;
    switch (s.funcao) {
    case FuncaoAgregada::Soma:
        // A sum over no values is still a value, not null, so it is written in the element's
        // format even without nuloComoZero.
        a.valor = soma;
        break;
    case FuncaoAgregada::Contagem:
        // Over three rows with one null field, CONTAGEM of the alias gives 3 and CONTAGEM of the
        // field gives 2.
        a.contagem = s.referencia.campo < 0 ? linhas : valores;
        break;
    case FuncaoAgregada::Media:
        // With no values the average stays null, which also avoids dividing by zero. Values 10 and
        // 5 with a null between them give a sum of 15 and a divisor of 2, shown as 7.5.
        if (valores > 0) {
            a.valor = soma;
            a.divisor = valores;
        }
        break;
    case FuncaoAgregada::Minimo:
        a.valor = minimo;
        break;
    case FuncaoAgregada::Maximo:
        a.valor = maximo;
        break;
    }
    // Group and page totals change as the report advances, so they are computed again each time.
    if (s.escopo == EscopoAgregado::Relatorio)
        m_agregadosRelatorio.insert(chave, a);
    return a;
}

QString Montador::textoAgregado(const Agregado &a, const ElementoRelatorio &e) const
{
    // A count is written as a plain integer; the element's format and decimals do not apply to it.
    if (a.contagem)
        return QString::number(*a.contagem);
    if (a.valor)
        return FormatarDecimalRelatorio(*a.valor, e.formato, e.casasDecimais, a.divisor);
    return textoNulo(e);
}

QString Montador::textoNulo(const ElementoRelatorio &e)
{
    return e.nuloComoZero ? FormatarDecimalRelatorio(Dinheiro(), e.formato, e.casasDecimais) : QString();
}

// Joins the pieces of a text with the values of this moment: current rows, page number and open
// groups. It sets totalPaginas when the text holds the page count mark and otherwise leaves it
// alone.
QString Montador::avaliar(const ElementoCompilado &elemento, const BandaCompilada &banda, bool &totalPaginas)
{
    const ElementoRelatorio &e = *elemento.modelo;
    QString texto;
    for (const Segmento &s : elemento.segmentos) {
        switch (s.tipo) {
        case SegmentoTexto::Tipo::Literal:
            texto += s.literal;
            break;
        case SegmentoTexto::Tipo::Pagina:
            texto += QString::number(m_numeroPagina);
            break;
        case SegmentoTexto::Tipo::TotalPaginas:
            texto += MarcaTotalPaginas;
            totalPaginas = true;
            break;
        case SegmentoTexto::Tipo::Campo: {
            const Fonte &f = m_fontes[s.referencia.fonte];
            // A source without rows keeps its row at 0, which is past its end; the field then
            // reads as null instead of asking for a row that does not exist.
            const QVariant valor = f.linha < f.dados->quantidadeLinhas() ? f.dados->valor(f.linha, s.referencia.campo)
                                                                        : QVariant();
            texto += valor.isNull() ? textoNulo(e) : FormatarValorRelatorio(valor, e.formato, e.casasDecimais);
            break;
        }
        case SegmentoTexto::Tipo::Agregado:
            texto += textoAgregado(agregar(s, banda), e);
            break;
        case SegmentoTexto::Tipo::Linha:
            texto += QString::number(m_fontes[s.referencia.fonte].linha + 1);
            break;
        }
    }
    // Lines are split at '\n' alone. The pair must be replaced first, or each "\r\n" would become
    // two line breaks.
    if (texto.contains(u'\r')) {
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        texto.replace(u'\r', u'\n');
    }
    return texto;
}

// Evaluates a band and finds its final height without placing anything, so a caller can measure,
// decide on a page break and measure again.
BandaMedida Montador::medir(const BandaCompilada &banda)
{
    BandaMedida m;
    m.banda = &banda;
    m.altura = banda.modelo->altura;
    QList<double> crescimento;
    for (const ElementoCompilado &ec : banda.elementos) {
        const ElementoRelatorio &e = *ec.modelo;
        ElementoMedido em;
        em.elemento = &ec;
        em.retangulo = QRectF(e.x, e.y, e.largura, e.altura);
        double cresce = 0;
        if (e.tipo == TipoElemento::Texto) {
            const QString texto = avaliar(ec, banda, em.totalPaginas);
            if (e.quebraLinha)
                em.linhas = m_medidor.quebrar(ec.fonte, texto, e.largura - 2 * MargemInternaTexto);
            else
                em.linhas = texto.split(u'\n');
            // Three lines of 4 mm in an element 5 mm high grow it by 7 mm. An element taller than
            // its text does not shrink.
            if (e.estica)
                cresce = std::max(0.0, em.linhas.size() * ec.alturaLinha - e.altura);
        } else if (e.tipo == TipoElemento::CodigoBarras) {
            bool total = false;
            // Surrounding blanks would otherwise become part of the encoded data.
            em.dadosCodigo = avaliar(ec, banda, total).trimmed();
            em.codigoComoTexto = !em.dadosCodigo.isEmpty() && !CodigoBarrasValido(e.tipoCodigo, em.dadosCodigo);
        } else if (e.tipo == TipoElemento::Imagem) {
            if (ec.imagem.fonte >= 0) {
                const Fonte &f = m_fontes[ec.imagem.fonte];
                if (f.linha < f.dados->quantidadeLinhas()) {
                    const QVariant bytes = f.dados->valor(f.linha, ec.imagem.campo);
                    // A null field, or bytes that are not a readable picture, leaves the image
                    // null.
                    if (!bytes.isNull())
                        em.imagem.loadFromData(bytes.toByteArray());
                }
            } else {
                em.imagem = e.imagem;
            }
        }
        m.elementos.append(em);
        crescimento.append(cresce);
    }
    if (!banda.estica)
        return m;

    // An element that grows pushes down what lies wholly below it, and what
    // it pushes pushes on in turn.
    QList<int> ordem(m.elementos.size());
    // From the top down, so that when an element is reached, the shifts of those above it are
    // already final.
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](int a, int b) { return m.elementos[a].retangulo.y() < m.elementos[b].retangulo.y(); });
    QList<double> deslocamento(m.elementos.size(), 0);
    for (int i : ordem) {
        const QRectF original = m.elementos[i].retangulo;
        for (int j : ordem) {
            if (j == i)
                break;
            const QRectF acima = m.elementos[j].retangulo;
            if (crescimento[j] > 0 || deslocamento[j] > 0) {
                // Compares the template positions, since no rectangle has been moved yet. If a
                // text at 0 to 5 mm grows by 7, a line at 5 moves by 7, while a text beside it
                // starting at 2 stays. The largest push counts, not the sum, so two neighbours
                // that both grow do not push twice.
                if (original.y() >= acima.y() + acima.height() - Folga)
                    deslocamento[i] = std::max(deslocamento[i], deslocamento[j] + crescimento[j]);
            }
        }
    }
    for (int i = 0; i < m.elementos.size(); ++i) {
        QRectF &r = m.elementos[i].retangulo;
        // What was free below the element stays free below it (the rule
        // under a title that wrapped keeps its distance to the next band).
        const double folgaAbaixo = std::max(0.0, banda.modelo->altura - r.bottom());
        // In a band 10 mm high, a text ending at 5 that grows by 7 ends at 12; with the 5 mm free
        // below it the band becomes 17 high.
        r.translate(0, deslocamento[i]);
        r.setHeight(r.height() + crescimento[i]);
        m.altura = std::max(m.altura, r.bottom() + folgaAbaixo);
    }
    return m;
}

// Writes a measured band to the current page with its top left corner at x, y. A maximum height
// below the measured one cuts the band: elements past the cut are left out and those crossing it
// are shortened.
void Montador::emitir(const BandaMedida &medida, double x, double y, double alturaMaxima)
{
    const BandaRelatorio &banda = *medida.banda->modelo;
    const int indice = int(m_pagina.bandas.size());
    m_pagina.bandas.append(BandaImpressa{banda.tipo, banda.nome});
    const double fim = y + alturaMaxima;
    for (const ElementoMedido &em : medida.elementos) {
        const ElementoRelatorio &e = *em.elemento->modelo;
        QRectF r = em.retangulo.translated(x, y);
        // What starts below a cut band is not printed.
        if (r.top() > fim + Folga || (r.top() >= fim - Folga && r.height() > 0))
            continue;
        const bool cortado = r.bottom() > fim + Folga;
        if (cortado)
            r.setBottom(fim);

        ItemPagina item;
        item.banda = indice;
        item.elemento = e.nome;
        item.retangulo = r;
        item.cor = e.cor;
        item.espessura = e.espessura;
        switch (e.tipo) {
        case TipoElemento::Texto:
        case TipoElemento::CodigoBarras:
            if (e.tipo == TipoElemento::CodigoBarras && !em.codigoComoTexto) {
                // Leaves the switch and moves on to the next element: a barcode without data adds
                // no item.
                if (em.dadosCodigo.isEmpty())
                    continue;
                item.tipo = TipoItem::CodigoBarras;
                item.tipoCodigo = e.tipoCodigo;
                item.dadosCodigo = em.dadosCodigo;
                item.textoLegivel = e.textoLegivel;
                item.fonte = em.elemento->fonte;
                break;
            }
            item.tipo = TipoItem::Texto;
            item.fundo = e.fundo;
            item.moldura = e.moldura;
            item.fonte = em.elemento->fonte;
            item.alturaLinha = em.elemento->alturaLinha;
            if (e.tipo == TipoElemento::CodigoBarras) {
                item.linhas = QStringList{em.dadosCodigo};
                item.alinhamento = AlinhamentoHorizontal::Centro;
                // Taken from the uncut rectangle, so the text keeps its position when the band is
                // cut.
                item.topoTexto = (em.retangulo.height() - item.alturaLinha) / 2;
            } else {
                item.linhas = em.linhas;
                item.alinhamento = e.alinhamento;
                item.quebraLinha = e.quebraLinha;
                const double ocupado = em.linhas.size() * item.alturaLinha;
                // In a height of 10, two lines of 4 leave 2: the text starts at 1 for Meio and at
                // 2 for Base. When the text is taller than the element this is negative and the
                // text starts above it, which the clipping below takes care of.
                const double folga = em.retangulo.height() - ocupado;
                item.topoTexto = e.alinhamentoVertical == AlinhamentoVertical::Meio   ? folga / 2
                                 : e.alinhamentoVertical == AlinhamentoVertical::Base ? folga
                                                                                      : 0;
            }
            item.recortar = cortado || item.topoTexto < -Folga ||
                            item.topoTexto + item.linhas.size() * item.alturaLinha > r.height() + Folga;
            // The current page is not in the result yet, nor this item in the page, so both sizes
            // are the indexes they are about to get. This must stay ahead of the append.
            if (em.totalPaginas)
                m_totaisPendentes.append({int(m_resultado.paginas.size()), int(m_pagina.itens.size())});
            break;
        case TipoElemento::Linha:
            item.tipo = TipoItem::Linha;
            break;
        case TipoElemento::Retangulo:
            item.tipo = TipoItem::Retangulo;
            item.fundo = e.fundo;
            break;
        case TipoElemento::Imagem: {
            item.moldura = e.moldura;
            item.tipo = TipoItem::Imagem;
            item.imagem = em.imagem;
            if (!em.imagem.isNull() && e.manterProporcao) {
                // The picture's own proportions, centred in its place.
                QSizeF tamanho = QSizeF(em.imagem.size()).scaled(em.retangulo.size(), Qt::KeepAspectRatio);
                QRectF ajustado(QPointF(), tamanho);
                ajustado.moveCenter(em.retangulo.translated(x, y).center());
                item.retangulo = ajustado.intersected(r);
            }
            break;
        }
        }
        m_pagina.itens.append(item);
    }
}

// Closes the current page and opens the next with its headers. The old page must be finished
// first, while the page number and the recorded rows its footer shows are still its own.
void Montador::novaPagina()
{
    if (m_temPagina)
        finalizarPagina();
    m_temPagina = true;
    ++m_numeroPagina;
    m_pagina = PaginaPreparada();
    const PaginaRelatorio &p = m_modelo.pagina;
    m_pagina.tamanho = p.tamanhoOrientado();
    m_y = p.margemSuperior;
    // A portrait A4 page with a 10 mm margin and a 15 mm footer gives 297 - 10 - 15 = 272.
    m_limite = m_pagina.tamanho.height() - p.margemInferior - alturaProjetada(m_rodapePagina);
    m_linhasPagina.clear();
    m_coluna = 0;
    m_paginaVazia = true;

    // The title comes above the page header. The page is still marked empty, so colocar() cannot
    // ask for another page from here.
    if (m_numeroPagina == 1 && m_titulo)
        colocar(*m_titulo);
    if (m_cabecalhoPagina && (m_numeroPagina > 1 || m_cabecalhoPagina->modelo->primeiraPagina)) {
        // Written directly instead of through colocar(), which would mark the page as used; a band
        // too tall for any page would then keep asking for new ones.
        const BandaMedida m = medir(*m_cabecalhoPagina);
        const double altura = std::min(m.altura, std::max(0.0, m_limite - m_y));
        emitir(m, p.margemEsquerda, m_y, altura);
        m_y += altura;
    }
    repetirCabecalhos();
}

void Montador::repetirCabecalhos()
{
    // Between sections, as for the title and the summary, there is nothing to repeat.
    if (!m_secaoAtual)
        return;
    const auto repetir = [this](const BandaCompilada &banda) {
        const BandaMedida m = medir(banda);
        const double altura = std::min(m.altura, std::max(0.0, m_limite - m_y));
        emitir(m, m_modelo.pagina.margemEsquerda, m_y, altura);
        m_y += altura;
    };
    if (m_secaoAtual->cabecalho && m_secaoAtual->cabecalho->modelo->repetir)
        repetir(*m_secaoAtual->cabecalho);
    Fonte &f = m_fontes[m_secaoAtual->fonte];
    // The break may come in the middle of a group, with a detail still waiting to print its own
    // row, so the row is put back afterwards. For a group starting at row 5 and broken at row 12,
    // the header is evaluated at 5 and the detail goes on at 12.
    const int linhaAtual = f.linha;
    for (int nivel = 0; nivel < m_cabecalhosAbertos.size(); ++nivel) {
        const GrupoCompilado &grupo = m_secaoAtual->grupos[nivel];
        // A level whose header is being placed right now is not marked open yet, so it is not
        // printed twice.
        if (!m_cabecalhosAbertos[nivel] || !grupo.cabecalho || !grupo.modelo->repetirCabecalho)
            continue;
        // A group header shows the group's first row, wherever the page broke.
        f.linha = m_gruposAbertos[nivel].first;
        repetir(*grupo.cabecalho);
    }
    f.linha = linhaAtual;
}

// Closes any open row of columns, writes the footer against the bottom margin and stores the page.
// The footer gets its template height, the same that m_limite set aside for it, and is cut if its
// text grows beyond that.
void Montador::finalizarPagina()
{
    fecharLinhaColunas();
    if (m_rodapePagina) {
        const PaginaRelatorio &p = m_modelo.pagina;
        const double altura = alturaProjetada(m_rodapePagina);
        emitir(medir(*m_rodapePagina), p.margemEsquerda, m_pagina.tamanho.height() - p.margemInferior - altura, altura);
    }
    m_resultado.paginas.append(m_pagina);
}

// The height in the template, before any growth; 0 for a band that is absent or hidden.
double Montador::alturaProjetada(const std::optional<BandaCompilada> &banda) const
{
    return banda ? banda->modelo->altura : 0;
}

// Places a band across the page at m_y, starting a new page when it does not fit together with
// alturaJunto. On an empty page it is placed regardless and cut at the limit, which is what keeps
// a band that is too tall from breaking pages without end.
void Montador::colocar(const BandaCompilada &banda, double alturaJunto)
{
    fecharLinhaColunas();
    // On a page that is still empty the requested break would only leave a blank page behind.
    if (banda.modelo->quebraPaginaAntes && !m_paginaVazia)
        novaPagina();
    BandaMedida m = medir(banda);
    if (m_y + m.altura + alturaJunto > m_limite + Folga && !m_paginaVazia) {
        novaPagina();
        // The first measure used the old page's number and rows; other texts are unaffected by the
        // break.
        if (banda.dependeDaPagina)
            m = medir(banda);
    }
    const double altura = std::min(m.altura, std::max(0.0, m_limite - m_y));
    emitir(m, m_modelo.pagina.margemEsquerda, m_y, altura);
    m_y += altura;
    m_paginaVazia = false;
}

// Places a detail in the next column. Only the first column decides whether the row fits on the
// page; the others share its top, and one that is taller than the space left is cut at the limit.
void Montador::colocarEmColunas(const BandaCompilada &banda)
{
    const PaginaRelatorio &p = m_modelo.pagina;
    BandaMedida m = medir(banda);
    if (m_coluna == 0) {
        if (m_y + m.altura > m_limite + Folga && !m_paginaVazia) {
            novaPagina();
            if (banda.dependeDaPagina)
                m = medir(banda);
        }
        m_yLinhaColunas = m_y;
        m_alturaLinhaColunas = 0;
    }
    const double altura = std::min(m.altura, std::max(0.0, m_limite - m_yLinhaColunas));
    // With 190 mm of usable width, three columns and a gap of 5, each column is (190 - 10) / 3 =
    // 60 wide; from a margin of 10 they start at 10, 75 and 140.
    emitir(m, p.margemEsquerda + m_coluna * (p.larguraColuna() + p.espacoColunas), m_yLinhaColunas, altura);
    m_alturaLinhaColunas = std::max(m_alturaLinhaColunas, altura);
    m_paginaVazia = false;
    if (++m_coluna == p.colunas)
        fecharLinhaColunas();
}

// Moves m_y below the tallest band of the open row. It does nothing when no row is open, so it can
// be called before any band that takes the full width.
void Montador::fecharLinhaColunas()
{
    if (m_coluna == 0)
        return;
    m_y = m_yLinhaColunas + m_alturaLinhaColunas;
    m_coluna = 0;
}

// Prints a section by walking its rows: groups that start at a row open from the outermost in, the
// detail follows, and groups that end there close from the innermost out. A dataset without rows
// prints nothing, headers and footers included.
void Montador::imprimirSecao(const SecaoCompilada &secao)
{
    Fonte &f = m_fontes[secao.fonte];
    const IDadosRelatorio &dados = *f.dados;
    const int linhas = dados.quantidadeLinhas();
    if (linhas == 0)
        return;
    if (secao.modelo->quebraPaginaAntes && !m_paginaVazia) {
        fecharLinhaColunas();
        novaPagina();
    }
    const bool emColunas = m_modelo.pagina.colunas > 1;
    const int niveis = int(secao.grupos.size());
    // A header stays on the page of the first row it heads: what must
    // follow it on the same page, from each group level down.
    QList<double> alturaSeguinte(niveis + 1, alturaProjetada(secao.detalhe));
    // With a detail of 5 and headers of 8 (outer) and 6 (inner), this gives 19, 11 and 5: the
    // column header needs 19 below it, the outer header 11 and the inner one 5.
    for (int nivel = niveis - 1; nivel >= 0; --nivel)
        alturaSeguinte[nivel] = alturaSeguinte[nivel + 1] + alturaProjetada(secao.grupos[nivel].cabecalho);

    f.linha = 0;
    if (secao.cabecalho)
        colocar(*secao.cabecalho, alturaSeguinte[0]);
    // Set only after the column header is placed; earlier, a page break made for that header would
    // print it twice.
    m_secaoAtual = &secao;

    // The first group level whose value changes at each row.
    const auto nivelQueMuda = [&](int linha) {
        // The first row opens all levels.
        if (linha == 0)
            return 0;
        for (int nivel = 0; nivel < niveis; ++nivel) {
            const Referencia &r = secao.grupos[nivel].campo;
            // Only neighbouring rows are compared, so the dataset must come sorted by its groups:
            // a value that returns later starts a new group. A group without a field does not
            // change by itself, but starts again when an outer level changes.
            if (r.campo >= 0 && dados.valor(linha, r.campo) != dados.valor(linha - 1, r.campo))
                return nivel;
        }
        return niveis;
    };
    // With two levels, the rows A/x, A/x, A/y, B/y give 0, 2, 1, 0. The extra entry stands for the
    // end of the data and closes all groups after the last row.
    QList<int> mudanca(linhas + 1, 0);
    for (int linha = 0; linha < linhas; ++linha)
        mudanca[linha] = nivelQueMuda(linha);
    mudanca[linhas] = 0;

    m_gruposAbertos = QList<std::pair<int, int>>(niveis, {0, 0});
    m_cabecalhosAbertos = QList<bool>(niveis, false);
    for (int linha = 0; linha < linhas; ++linha) {
        f.linha = linha;
        for (int nivel = mudanca[linha]; nivel < niveis; ++nivel) {
            int fim = linha + 1;
            // The group runs until a row that changes at its own level or further out. With 0, 2,
            // 1, 0 the outer group from row 0 is {0, 3} and the inner one {0, 2}. The range is set
            // before the header is placed, so totals in the header already cover the whole group.
            while (fim < linhas && mudanca[fim] > nivel)
                ++fim;
            m_gruposAbertos[nivel] = {linha, fim};
            if (const auto &cabecalho = secao.grupos[nivel].cabecalho)
                colocar(*cabecalho, alturaSeguinte[nivel + 1]);
            // Marked after placing, so that a break caused by this header repeats the outer
            // headers but not this one.
            m_cabecalhosAbertos[nivel] = true;
        }
        if (secao.detalhe && emColunas)
            colocarEmColunas(*secao.detalhe);
        else if (secao.detalhe)
            colocar(*secao.detalhe);
        // Recorded even when the detail is hidden, and after any page break the detail caused, so
        // the row counts for the page it landed on.
        m_linhasPagina[secao.fonte].append(linha);
        // The current row is still the last one of the closing groups, so fields in their footers
        // show that row.
        for (int nivel = niveis - 1; nivel >= mudanca[linha + 1]; --nivel) {
            const GrupoCompilado &grupo = secao.grupos[nivel];
            if (grupo.rodape)
                colocar(*grupo.rodape);
            m_cabecalhosAbertos[nivel] = false;
            // No break follows the last group of the data. The level is closed first, so the new
            // page does not repeat the header of a group that has ended.
            if (grupo.modelo->quebraPaginaDepois && linha + 1 < linhas) {
                fecharLinhaColunas();
                novaPagina();
            }
        }
    }
    // Cleared before the footer: if the footer moves to a new page, no column or group header is
    // repeated above it.
    m_secaoAtual = nullptr;
    m_cabecalhosAbertos.clear();
    // Bands printed later, such as the summary, show this last row until another section walks the
    // same dataset.
    f.linha = linhas - 1;
    if (secao.rodape)
        colocar(*secao.rodape);
}

RelatorioPreparado Montador::montar()
{
    m_resultado.titulo =
        m_modelo.tituloDocumento.isEmpty() ? QFileInfo(m_modelo.arquivo).completeBaseName() : m_modelo.tituloDocumento;
    // All bands are compiled before the first page starts, so a wrong field in the summary raises
    // its error before any layout is done.
    m_titulo = compilar(m_modelo.titulo, -1, -1);
    m_cabecalhoPagina = compilar(m_modelo.cabecalhoPagina, -1, -1);
    m_rodapePagina = compilar(m_modelo.rodapePagina, -1, -1);
    for (const SecaoDados &secao : m_modelo.secoes)
        compilarSecao(secao);
    m_resumo = compilar(m_modelo.resumo, -1, -1);

    // Opened even when no section has rows, so the result has at least one page with its title,
    // header and footer.
    novaPagina();
    for (const SecaoCompilada &secao : m_secoes)
        imprimirSecao(secao);
    if (m_resumo)
        colocar(*m_resumo);
    finalizarPagina();

    // Second pass: the page count is known now.
    const QString total = QString::number(m_resultado.paginas.size());
    for (const auto &[pagina, item] : m_totaisPendentes) {
        // Lines are not broken again: they keep the breaks chosen while the one-character mark was
        // in place.
        for (QString &linha : m_resultado.paginas[pagina].itens[item].linhas)
            linha.replace(MarcaTotalPaginas, total);
    }
    return m_resultado;
}

} // namespace

RelatorioPreparado MontarRelatorio(const ModeloRelatorio &modelo, const QHash<QString, const IDadosRelatorio *> &dados)
{
    // The builder only holds references to both arguments, which is enough because it does not
    // outlive this call.
    return Montador(modelo, dados).montar();
}
