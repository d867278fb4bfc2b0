/*
 * Reads an XML report template in one forward pass and builds a ModeloRelatorio from it. The
 * root's "base" attribute is handled first: it loads the base template with a nested reader, and
 * what follows in the file is merged into that model by name. The methods that read an element
 * start with the reader on its start tag and leave it on its end tag, which is what lets their
 * loops nest. A problem found on the way throws ERelatorio, so no half-built model is returned.
 */
#include "leitormodelo.h"

#include "excecaorelatorio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

#include <functional>

namespace {

// Deep enough for any sensible chain; a longer one is a loop in disguise.
constexpr int ProfundidadeMaximaHeranca = 8;
// Templates are small; a huge file in the reports folder is not one.
constexpr qint64 TamanhoMaximoArquivo = 16 * 1024 * 1024;
// Default upper limit of medida(); font size and line thickness pass narrower ones.
constexpr double MedidaMaxima = 5000;

// The detail is filled in last because it may quote the template: a "%1" in it would otherwise be
// taken for a placeholder by the next arg().
[[noreturn]] void falhar(const QString &arquivo, qint64 linha, const QString &detalhe)
{
    throw ERelatorio(QStringLiteral("O modelo de relatório \"%1\" tem um erro na linha %2: %3")
                         .arg(QFileInfo(arquivo).fileName())
                         .arg(linha)
                         .arg(detalhe));
}

// One object reads one file, once: ler() moves the model out at its end. A base template gets an
// object of its own that shares only the chain of paths, held by reference, so the caller's list
// has to outlive the reader.
class LeitorModelo final
{
public:
    LeitorModelo(const QString &arquivo, QStringList &cadeia) : m_arquivo(arquivo), m_cadeia(cadeia) {}

    ModeloRelatorio ler();

private:
    using Atributos = QHash<QString, std::function<void(const QString &valor)>>;

    // The line is where the reader stands now, so a check has to run before the reader moves on if
    // its message is to point at the right place. Errors inside a base name the base's file, since
    // each object has its own path and reader.
    [[noreturn]] void erro(const QString &detalhe) const { falhar(m_arquivo, m_xml.lineNumber(), detalhe); }
    void lerAtributos(const Atributos &atributos);
    // Advances to the next child element of the current one; false at its end.
    bool proximoFilho();

    void lerBase(const QString &base);
    void lerPagina();
    // A band the template has at most one of in its place: a new one, or
    // the base's, merged.
    void lerBandaOpcional(TipoBanda tipo, std::optional<BandaRelatorio> &banda);
    void lerSecao();
    void lerGrupo(SecaoDados &secao);
    // Reads the element's attributes and children into a band, new or of the base.
    void lerBanda(BandaRelatorio &banda, bool nova);
    void lerElemento(BandaRelatorio &banda, TipoElemento tipo);

    void exigirNomeNovo(const QString &nome);
    bool nomeUsado(const QString &nome);

    double medida(const QString &valor, double minimo = 0, double maximo = MedidaMaxima) const;
    int inteiro(const QString &valor, int minimo, int maximo) const;
    bool logico(const QString &valor) const;
    QColor cor(const QString &valor) const;
    template <typename T> T escolha(const QString &valor, const QList<std::pair<QString, T>> &opcoes) const;

    QString m_arquivo;
    // Canonical paths from the requested template down to the file being read, used to detect
    // loops and to limit depth.
    QStringList &m_cadeia;
    QXmlStreamReader m_xml;
    // Empty for a template with no base; otherwise replaced whole by the base's model before any
    // child element is read.
    ModeloRelatorio m_modelo;
};

// Finds the root, applies its attributes, reads its children and then reads on to the end of the
// document, so that an error after the closing root tag is reported too.
ModeloRelatorio LeitorModelo::ler()
{
    QFile arquivo(m_arquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ERelatorio(QStringLiteral("Não foi possível abrir o modelo de relatório \"%1\".")
                             .arg(QFileInfo(m_arquivo).fileName()));
    if (arquivo.size() > TamanhoMaximoArquivo)
        throw ERelatorio(QStringLiteral("O modelo de relatório \"%1\" é grande demais.")
                             .arg(QFileInfo(m_arquivo).fileName()));
    // The XML reader keeps only a pointer to the local file, so all reading has to happen before
    // this method returns.
    m_xml.setDevice(&arquivo);

    bool raiz = false;
    while (!m_xml.atEnd() && !raiz) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::DTD:
            // Entities could pull in files or blow up; templates need none.
            erro(QStringLiteral("declarações DTD não são aceitas."));
        case QXmlStreamReader::StartElement:
            raiz = true;
            break;
        default:
            break;
        }
    }
    // An empty file, or one with nothing but comments, ends prematurely; it gets the message about
    // the missing root rather than the one about malformed XML.
    if (!raiz) {
        if (m_xml.hasError() && m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            erro(QStringLiteral("o XML está malformado (coluna %1).").arg(m_xml.columnNumber()));
        erro(QStringLiteral("o arquivo não tem o elemento <relatorio>."));
    }
    if (m_xml.name() != u"relatorio")
        erro(QStringLiteral("o elemento raiz deve ser <relatorio>, não <%1>.").arg(m_xml.name()));
    // Has to come before the children, because loading a base overwrites the whole model, and
    // anything read earlier would be lost.
    lerAtributos({{QStringLiteral("base"), [this](const QString &v) { lerBase(v); }}});
    // Set after the attributes, since a base's model arrives carrying the base's own path.
    m_modelo.arquivo = m_arquivo;

    // Counts only this file's elements, so a template may still adjust the page it inherits.
    bool temPagina = false;
    while (proximoFilho()) {
        // A view into the reader, good only until the next read; each branch finishes its
        // comparisons before it reads further.
        const QStringView nome = m_xml.name();
        if (nome == u"pagina") {
            if (temPagina)
                erro(QStringLiteral("o elemento <pagina> aparece mais de uma vez."));
            temPagina = true;
            lerPagina();
        } else if (nome == u"titulo") {
            lerBandaOpcional(TipoBanda::Titulo, m_modelo.titulo);
        } else if (nome == u"cabecalho-pagina") {
            lerBandaOpcional(TipoBanda::CabecalhoPagina, m_modelo.cabecalhoPagina);
        } else if (nome == u"rodape-pagina") {
            lerBandaOpcional(TipoBanda::RodapePagina, m_modelo.rodapePagina);
        } else if (nome == u"resumo") {
            lerBandaOpcional(TipoBanda::Resumo, m_modelo.resumo);
        } else if (nome == u"dados") {
            lerSecao();
        } else {
            erro(QStringLiteral("o elemento <%1> não é conhecido em <relatorio>.").arg(nome));
        }
    }
    // Only comments and blanks may follow the root.
    while (!m_xml.atEnd())
        m_xml.readNext();
    if (m_xml.hasError())
        erro(QStringLiteral("o XML está malformado (coluna %1).").arg(m_xml.columnNumber()));
    // A member is not moved on return by itself; without the explicit move the whole model would
    // be copied at each level of inheritance.
    return std::move(m_modelo);
}

// Works only if the previous child was read through to its end tag. For
// <grupo><cabecalho/></grupo>, the first call stops at <cabecalho>, lerBanda() uses up its end tag
// through a call of its own, and the next call here meets </grupo> and answers false. Comments are
// skipped, while text other than blanks is an error.
bool LeitorModelo::proximoFilho()
{
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
            return false;
        case QXmlStreamReader::Characters:
            if (!m_xml.isWhitespace())
                erro(QStringLiteral("texto fora de um elemento: \"%1\".").arg(m_xml.text().trimmed().left(40)));
            break;
        case QXmlStreamReader::Invalid:
            erro(QStringLiteral("o XML está malformado (coluna %1).").arg(m_xml.columnNumber()));
        default:
            break;
        }
    }
    if (m_xml.hasError())
        erro(QStringLiteral("o XML está malformado (coluna %1).").arg(m_xml.columnNumber()));
    return false;
}

// Handlers run in the order the attributes are written in the file, so when two of them set the
// same value the later one wins. An attribute without a handler is an error, which makes the
// caller's table the full list of what an element accepts.
void LeitorModelo::lerAtributos(const Atributos &atributos)
{
    for (const QXmlStreamAttribute &a : m_xml.attributes()) {
        const QString nome = a.qualifiedName().toString();
        const auto tratador = atributos.constFind(nome);
        if (tratador == atributos.constEnd())
            erro(QStringLiteral("o atributo \"%1\" não é conhecido em <%2>.").arg(nome, m_xml.name()));
        (*tratador)(a.value().toString());
    }
}

// Resolves the name in the folder of the current file, reads that template in full, its own bases
// included, and takes the result as the starting model.
void LeitorModelo::lerBase(const QString &base)
{
    // Only the file name counts: a stored path from another machine, or one
    // that climbs out of the reports folder, is ignored.
    QString nome = base.trimmed();
    // With no separator both searches give -1 and the name is kept from position 0. In
    // "..\comum\padrao" the last one is at 8, leaving "padrao", which then becomes "padrao.xml".
    nome = nome.mid(qMax(nome.lastIndexOf(u'/'), nome.lastIndexOf(u'\\')) + 1);
    if (nome.isEmpty() || nome == u"." || nome == u"..")
        erro(QStringLiteral("o modelo base \"%1\" não é um nome de arquivo.").arg(base));
    if (QFileInfo(nome).suffix().isEmpty())
        nome += QStringLiteral(".xml");
    const QString caminho = QFileInfo(m_arquivo).dir().filePath(nome);
    // Canonical paths resolve links and relative parts, so one file reached by two spellings
    // compares equal in the chain. The result is empty when the file does not exist.
    const QString canonico = QFileInfo(caminho).canonicalFilePath();
    if (canonico.isEmpty())
        erro(QStringLiteral("o modelo base \"%1\" não foi encontrado.").arg(nome));
    if (m_cadeia.contains(canonico))
        erro(QStringLiteral("o modelo base \"%1\" herda deste modelo (herança circular).").arg(nome));
    // The chain already holds the requested template, so a limit of 8 allows that one and seven
    // bases.
    if (m_cadeia.size() >= ProfundidadeMaximaHeranca)
        erro(QStringLiteral("a cadeia de modelos base é longa demais."));
    // The path is in the chain only while its file is being read. An exception skips the removal,
    // which does no harm because it ends the whole read.
    m_cadeia.append(canonico);
    m_modelo = LeitorModelo(caminho, m_cadeia).ler();
    m_cadeia.removeLast();
}

// The attributes are written over the inherited page, so those left out keep the base's values.
void LeitorModelo::lerPagina()
{
    // Width by height in millimetres, upright; orientation is a separate attribute.
    static const QList<std::pair<QString, QSizeF>> tamanhos{
        {QStringLiteral("A3"), {297, 420}}, {QStringLiteral("A4"), {210, 297}}, {QStringLiteral("A5"), {148, 210}},
        {QStringLiteral("Carta"), {215.9, 279.4}}, {QStringLiteral("Oficio"), {215.9, 355.6}}};
    PaginaRelatorio &p = m_modelo.pagina;
    lerAtributos({
        {QStringLiteral("tamanho"), [&](const QString &v) { p.tamanho = escolha(v, tamanhos); }},
        {QStringLiteral("largura"), [&](const QString &v) { p.tamanho.setWidth(medida(v, 10)); }},
        {QStringLiteral("altura"), [&](const QString &v) { p.tamanho.setHeight(medida(v, 10)); }},
        {QStringLiteral("orientacao"),
         [&](const QString &v) {
             p.paisagem = escolha<bool>(v, {{QStringLiteral("retrato"), false}, {QStringLiteral("paisagem"), true}});
         }},
        {QStringLiteral("margens"),
         [&](const QString &v) {
             // Order matters here: margens="10" followed by margem-esquerda="20" gives 20 on the
             // left and 10 elsewhere, while the reverse order gives 10 on all sides.
             p.margemEsquerda = p.margemDireita = p.margemSuperior = p.margemInferior = medida(v);
         }},
        {QStringLiteral("margem-esquerda"), [&](const QString &v) { p.margemEsquerda = medida(v); }},
        {QStringLiteral("margem-direita"), [&](const QString &v) { p.margemDireita = medida(v); }},
        {QStringLiteral("margem-superior"), [&](const QString &v) { p.margemSuperior = medida(v); }},
        {QStringLiteral("margem-inferior"), [&](const QString &v) { p.margemInferior = medida(v); }},
        {QStringLiteral("colunas"), [&](const QString &v) { p.colunas = inteiro(v, 1, 50); }},
        {QStringLiteral("espaco-colunas"), [&](const QString &v) { p.espacoColunas = medida(v); }},
    });
    // Checked only now because size, orientation, margins and columns depend on each other, and
    // some may come from the base. Margins that add up to exactly the page's width or height are
    // refused too.
    const QSizeF tamanho = p.tamanhoOrientado();
    if (p.margemEsquerda + p.margemDireita >= tamanho.width() || p.margemSuperior + p.margemInferior >= tamanho.height())
        erro(QStringLiteral("as margens não deixam espaço na página."));
    if (p.larguraColuna() <= 0)
        erro(QStringLiteral("as colunas não cabem na largura da página."));
    // The call is needed even though no child is allowed: it moves the reader to the end tag,
    // where the loop in ler() expects it.
    if (proximoFilho())
        erro(QStringLiteral("o elemento <%1> não é conhecido em <pagina>.").arg(m_xml.name()));
}

// The type is stored before lerBanda() runs, because it decides which attributes the band accepts.
void LeitorModelo::lerBandaOpcional(TipoBanda tipo, std::optional<BandaRelatorio> &banda)
{
    const bool nova = !banda;
    if (nova) {
        banda.emplace();
        banda->tipo = tipo;
    }
    lerBanda(*banda, nova);
}

// Attributes go straight into the band, except the name, which is held back until it has been
// checked. Elements are then added to the band or merged with those it already has.
void LeitorModelo::lerBanda(BandaRelatorio &banda, bool nova)
{
    const QString nomeAnterior = banda.nome;
    QString nome;
    Atributos atributos{
        {QStringLiteral("nome"), [&](const QString &v) { nome = v; }},
        {QStringLiteral("visivel"), [&](const QString &v) { banda.visivel = logico(v); }},
        {QStringLiteral("altura"), [&](const QString &v) { banda.altura = medida(v); }},
    };
    // Page headers and footers do not take this attribute, so writing it there is reported as
    // unknown.
    if (banda.tipo != TipoBanda::CabecalhoPagina && banda.tipo != TipoBanda::RodapePagina)
        atributos.insert(QStringLiteral("quebra-pagina-antes"),
                         [&](const QString &v) { banda.quebraPaginaAntes = logico(v); });
    if (banda.tipo == TipoBanda::CabecalhoDados)
        atributos.insert(QStringLiteral("repetir"), [&](const QString &v) { banda.repetir = logico(v); });
    if (banda.tipo == TipoBanda::CabecalhoPagina)
        atributos.insert(QStringLiteral("primeira-pagina"), [&](const QString &v) { banda.primeiraPagina = logico(v); });
    lerAtributos(atributos);
    // A new band must bring a name that is still free. An inherited one may leave the name out or
    // repeat it, but not change it.
    if (nova) {
        if (nome.isEmpty())
            erro(QStringLiteral("falta o atributo \"nome\" em <%1>.").arg(m_xml.name()));
        exigirNomeNovo(nome);
        banda.nome = nome;
    } else if (!nome.isEmpty() && nome != nomeAnterior) {
        erro(QStringLiteral("o modelo base já tem esta banda com o nome \"%1\".").arg(nomeAnterior));
    }

    static const QList<std::pair<QString, TipoElemento>> tipos{
        {QStringLiteral("texto"), TipoElemento::Texto},
        {QStringLiteral("linha"), TipoElemento::Linha},
        {QStringLiteral("retangulo"), TipoElemento::Retangulo},
        {QStringLiteral("imagem"), TipoElemento::Imagem},
        {QStringLiteral("codigo-barras"), TipoElemento::CodigoBarras},
    };
    while (proximoFilho()) {
        bool conhecido = false;
        for (const auto &[marca, tipo] : tipos) {
            if (m_xml.name() == marca) {
                conhecido = true;
                lerElemento(banda, tipo);
                break;
            }
        }
        if (!conhecido)
            erro(QStringLiteral("o elemento <%1> não é conhecido numa banda.").arg(m_xml.name()));
    }
}

// Values are collected as text first because they may come before the name that tells which
// section they belong to, as in <dados visivel="nao" nome="itens">. They are converted afterwards
// with the reader still on the start tag, so errors keep the right line.
void LeitorModelo::lerSecao()
{
    QString nome;
    QHash<QString, QString> valores;
    lerAtributos({
        {QStringLiteral("nome"), [&](const QString &v) { nome = v; }},
        {QStringLiteral("alias"), [&](const QString &v) { valores.insert(QStringLiteral("alias"), v); }},
        {QStringLiteral("visivel"), [&](const QString &v) { valores.insert(QStringLiteral("visivel"), v); }},
        {QStringLiteral("quebra-pagina-antes"),
         [&](const QString &v) { valores.insert(QStringLiteral("quebra"), v); }},
    });
    if (nome.isEmpty())
        erro(QStringLiteral("falta o atributo \"nome\" em <dados>."));
    SecaoDados *secao = m_modelo.secao(nome);
    // Only a section the base lacks must give an alias; an inherited one keeps its own unless the
    // attribute is present.
    if (!secao) {
        exigirNomeNovo(nome);
        if (valores.value(QStringLiteral("alias")).trimmed().isEmpty())
            erro(QStringLiteral("falta o atributo \"alias\" em <dados>."));
        m_modelo.secoes.append(SecaoDados{});
        // Points into the list, so no section may be appended while this one is being read. Groups
        // go into the section's own list and do not disturb it.
        secao = &m_modelo.secoes.last();
        secao->nome = nome;
        secao->detalhe.tipo = TipoBanda::Detalhe;
    }
    if (valores.contains(QStringLiteral("alias")))
        secao->alias = valores.value(QStringLiteral("alias")).trimmed();
    if (valores.contains(QStringLiteral("visivel")))
        secao->visivel = logico(valores.value(QStringLiteral("visivel")));
    if (valores.contains(QStringLiteral("quebra")))
        secao->quebraPaginaAntes = logico(valores.value(QStringLiteral("quebra")));

    while (proximoFilho()) {
        const QStringView filho = m_xml.name();
        if (filho == u"cabecalho") {
            lerBandaOpcional(TipoBanda::CabecalhoDados, secao->cabecalho);
        } else if (filho == u"grupo") {
            lerGrupo(*secao);
        } else if (filho == u"detalhe") {
            // The detail band is not optional in the structure, so an empty name is what marks it
            // as not read yet; lerBanda() never leaves a band without one.
            const bool nova = secao->detalhe.nome.isEmpty();
            lerBanda(secao->detalhe, nova);
        } else if (filho == u"rodape") {
            lerBandaOpcional(TipoBanda::RodapeDados, secao->rodape);
        } else {
            erro(QStringLiteral("o elemento <%1> não é conhecido em <dados>.").arg(filho));
        }
    }
    if (secao->detalhe.nome.isEmpty())
        erro(QStringLiteral("a seção de dados \"%1\" não tem a banda <detalhe>.").arg(nome));
}

// Collects its attributes before looking for the group, for the same reason as lerSecao(). A group
// the section does not have yet is appended after the inherited ones.
void LeitorModelo::lerGrupo(SecaoDados &secao)
{
    QString nome;
    QHash<QString, QString> valores;
    lerAtributos({
        {QStringLiteral("nome"), [&](const QString &v) { nome = v; }},
        {QStringLiteral("campo"), [&](const QString &v) { valores.insert(QStringLiteral("campo"), v); }},
        {QStringLiteral("visivel"), [&](const QString &v) { valores.insert(QStringLiteral("visivel"), v); }},
        {QStringLiteral("quebra-pagina-depois"),
         [&](const QString &v) { valores.insert(QStringLiteral("quebra"), v); }},
        {QStringLiteral("repetir-cabecalho"),
         [&](const QString &v) { valores.insert(QStringLiteral("repetir"), v); }},
    });
    if (nome.isEmpty())
        erro(QStringLiteral("falta o atributo \"nome\" em <grupo>."));
    // Searched only in this section. A name used elsewhere in the model is treated as new here and
    // left to exigirNomeNovo() to refuse.
    GrupoRelatorio *grupo = nullptr;
    for (GrupoRelatorio &g : secao.grupos) {
        if (g.nome == nome)
            grupo = &g;
    }
    if (!grupo) {
        exigirNomeNovo(nome);
        secao.grupos.append(GrupoRelatorio{});
        grupo = &secao.grupos.last();
        grupo->nome = nome;
    }
    // Only attributes actually written are applied, so an override that changes one setting leaves
    // the others as inherited.
    if (valores.contains(QStringLiteral("campo")))
        grupo->campo = valores.value(QStringLiteral("campo")).trimmed();
    if (valores.contains(QStringLiteral("visivel")))
        grupo->visivel = logico(valores.value(QStringLiteral("visivel")));
    if (valores.contains(QStringLiteral("quebra")))
        grupo->quebraPaginaDepois = logico(valores.value(QStringLiteral("quebra")));
    if (valores.contains(QStringLiteral("repetir")))
        grupo->repetirCabecalho = logico(valores.value(QStringLiteral("repetir")));
    while (proximoFilho()) {
        if (m_xml.name() == u"cabecalho")
            lerBandaOpcional(TipoBanda::CabecalhoGrupo, grupo->cabecalho);
        else if (m_xml.name() == u"rodape")
            lerBandaOpcional(TipoBanda::RodapeGrupo, grupo->rodape);
        else
            erro(QStringLiteral("o elemento <%1> não é conhecido em <grupo>.").arg(m_xml.name()));
    }
}

// Finds or creates the element by name, builds the table of attributes its type accepts, applies
// them and then reads the content. The name is taken ahead of the rest because the handlers write
// directly into the element.
void LeitorModelo::lerElemento(BandaRelatorio &banda, TipoElemento tipo)
{
    // Copied, since reading the content moves the reader before the later messages quote the tag.
    const QString marca = m_xml.name().toString();
    const QString nome = m_xml.attributes().value(QStringLiteral("nome")).toString();
    if (nome.isEmpty())
        erro(QStringLiteral("falta o atributo \"nome\" em <%1>.").arg(marca));
    ElementoRelatorio *e = nullptr;
    for (ElementoRelatorio &existente : banda.elementos) {
        if (existente.nome == nome)
            e = &existente;
    }
    // An override may change an element's settings but not its type, because the attributes and
    // content accepted depend on it.
    if (e) {
        if (e->tipo != tipo)
            erro(QStringLiteral("\"%1\" já é outro tipo de elemento no modelo base.").arg(nome));
    } else {
        // Checked before the append, so that the lookup cannot find the new element itself.
        exigirNomeNovo(nome);
        banda.elementos.append(ElementoRelatorio{});
        e = &banda.elementos.last();
        e->tipo = tipo;
        e->nome = nome;
    }

    // The name was already used above, yet it needs an entry that does nothing, or lerAtributos()
    // would report it as unknown.
    Atributos atributos{
        {QStringLiteral("nome"), [](const QString &) {}},
        {QStringLiteral("visivel"), [&](const QString &v) { e->visivel = logico(v); }},
        {QStringLiteral("x"), [&](const QString &v) { e->x = medida(v); }},
        {QStringLiteral("y"), [&](const QString &v) { e->y = medida(v); }},
        {QStringLiteral("largura"), [&](const QString &v) { e->largura = medida(v); }},
        {QStringLiteral("altura"), [&](const QString &v) { e->altura = medida(v); }},
    };
    const auto incluir = [&atributos](const QString &nomeAtributo, std::function<void(const QString &)> f) {
        atributos.insert(nomeAtributo, std::move(f));
    };
    // This helper and those below only register handlers; no value is read until lerAtributos()
    // runs. The handlers hold references to locals of this method and must not outlive it.
    const auto atributosFonte = [&] {
        incluir(QStringLiteral("fonte"), [&](const QString &v) {
            if (v.trimmed().isEmpty())
                erro(QStringLiteral("o nome da fonte está vazio."));
            e->fonte = v.trimmed();
        });
        incluir(QStringLiteral("tamanho"), [&](const QString &v) { e->tamanhoFonte = medida(v, 1, 200); });
        incluir(QStringLiteral("negrito"), [&](const QString &v) { e->negrito = logico(v); });
        incluir(QStringLiteral("italico"), [&](const QString &v) { e->italico = logico(v); });
        incluir(QStringLiteral("sublinhado"), [&](const QString &v) { e->sublinhado = logico(v); });
    };
    const auto atributoCor = [&] { incluir(QStringLiteral("cor"), [&](const QString &v) { e->cor = cor(v); }); };
    const auto atributoFundo = [&] {
        incluir(QStringLiteral("fundo"), [&](const QString &v) { e->fundo = cor(v); });
    };
    const auto atributoEspessura = [&] {
        incluir(QStringLiteral("espessura"), [&](const QString &v) { e->espessura = medida(v, 0, 20); });
    };
    const auto atributoMoldura = [&] {
        incluir(QStringLiteral("moldura"), [&](const QString &v) {
            static const QList<std::pair<QString, int>> lados{
                {QStringLiteral("nenhuma"), 0},
                {QStringLiteral("todas"), MolduraTodas},
                {QStringLiteral("esquerda"), MolduraEsquerda},
                {QStringLiteral("topo"), MolduraTopo},
                {QStringLiteral("direita"), MolduraDireita},
                {QStringLiteral("base"), MolduraBase},
            };
            // Cleared first, so a template replaces the inherited frame instead of adding sides to
            // it. "topo,base" sets those two bits, and an empty value leaves no frame.
            e->moldura = 0;
            for (const QString &lado : v.split(u',', Qt::SkipEmptyParts))
                e->moldura |= escolha(lado.trimmed(), lados);
        });
    };

    // Adds what each type accepts on top of the common attributes; "negrito" in a <linha>, for
    // example, is then an unknown attribute.
    switch (tipo) {
    case TipoElemento::Texto:
        atributosFonte();
        atributoCor();
        atributoFundo();
        atributoEspessura();
        atributoMoldura();
        incluir(QStringLiteral("alinhamento"), [&](const QString &v) {
            e->alinhamento = escolha<AlinhamentoHorizontal>(v, {{QStringLiteral("esquerda"), AlinhamentoHorizontal::Esquerda},
                                                                 {QStringLiteral("centro"), AlinhamentoHorizontal::Centro},
                                                                 {QStringLiteral("direita"), AlinhamentoHorizontal::Direita}});
        });
        incluir(QStringLiteral("vertical"), [&](const QString &v) {
            e->alinhamentoVertical = escolha<AlinhamentoVertical>(v, {{QStringLiteral("topo"), AlinhamentoVertical::Topo},
                                                                      {QStringLiteral("meio"), AlinhamentoVertical::Meio},
                                                                      {QStringLiteral("base"), AlinhamentoVertical::Base}});
        });
        incluir(QStringLiteral("quebra"), [&](const QString &v) { e->quebraLinha = logico(v); });
        incluir(QStringLiteral("estica"), [&](const QString &v) { e->estica = logico(v); });
        incluir(QStringLiteral("formato"), [&](const QString &v) {
            e->formato = escolha<FormatoValor>(v, {{QStringLiteral("nenhum"), FormatoValor::Nenhum},
                                                   {QStringLiteral("moeda"), FormatoValor::Moeda},
                                                   {QStringLiteral("numero"), FormatoValor::Numero},
                                                   {QStringLiteral("percentual"), FormatoValor::Percentual},
                                                   {QStringLiteral("data"), FormatoValor::Data},
                                                   {QStringLiteral("datahora"), FormatoValor::DataHora}});
        });
        incluir(QStringLiteral("casas"), [&](const QString &v) { e->casasDecimais = inteiro(v, 0, 9); });
        incluir(QStringLiteral("nulo-zero"), [&](const QString &v) { e->nuloComoZero = logico(v); });
        break;
    case TipoElemento::Linha:
        atributoCor();
        atributoEspessura();
        break;
    case TipoElemento::Retangulo:
        atributoCor();
        atributoFundo();
        atributoEspessura();
        break;
    case TipoElemento::Imagem:
        atributoEspessura();
        atributoMoldura();
        incluir(QStringLiteral("campo"), [&](const QString &v) { e->campoImagem = v.trimmed(); });
        incluir(QStringLiteral("proporcional"), [&](const QString &v) { e->manterProporcao = logico(v); });
        break;
    case TipoElemento::CodigoBarras:
        incluir(QStringLiteral("tipo"), [&](const QString &v) {
            e->tipoCodigo = escolha<TipoCodigoBarras>(v, {{QStringLiteral("ean13"), TipoCodigoBarras::Ean13},
                                                          {QStringLiteral("code128"), TipoCodigoBarras::Code128},
                                                          {QStringLiteral("qrcode"), TipoCodigoBarras::QrCode}});
        });
        incluir(QStringLiteral("texto-legivel"), [&](const QString &v) { e->textoLegivel = logico(v); });
        atributosFonte();
        atributoCor();
        break;
    }
    // Has to run before the content is read, as the attributes are available only while the reader
    // is on the start tag.
    lerAtributos(atributos);

    // Joins the text and leaves the reader on the end tag, which takes the place of a
    // proximoFilho() loop here. A child element puts the reader in error.
    const QString conteudo = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (m_xml.hasError())
        erro(QStringLiteral("<%1> aceita apenas texto como conteúdo.").arg(marca));
    switch (tipo) {
    case TipoElemento::Texto:
    case TipoElemento::CodigoBarras:
        // An empty override keeps the base's text.
        if (!conteudo.isEmpty())
            e->texto = conteudo;
        break;
    case TipoElemento::Imagem:
        // Blank content keeps the inherited picture. Decoding is strict: an invalid character is
        // an error instead of being skipped, and the element's picture changes only after the
        // bytes load as an image.
        if (!conteudo.trimmed().isEmpty()) {
            const auto bytes = QByteArray::fromBase64Encoding(conteudo.toLatin1(),
                                                              QByteArray::AbortOnBase64DecodingErrors);
            QImage imagem;
            if (!bytes || !imagem.loadFromData(*bytes))
                erro(QStringLiteral("a imagem embutida em \"%1\" não é uma imagem PNG ou JPEG em Base64.").arg(nome));
            e->imagem = imagem;
        }
        break;
    default:
        if (!conteudo.trimmed().isEmpty())
            erro(QStringLiteral("<%1> não aceita conteúdo.").arg(marca));
        break;
    }
}

// Elements, bands, groups and sections share one set of names, inherited items included, so a name
// identifies a single item of the model.
bool LeitorModelo::nomeUsado(const QString &nome)
{
    return m_modelo.elemento(nome) || m_modelo.banda(nome) || m_modelo.grupo(nome) || m_modelo.secao(nome);
}

// Call it before the new item gets its name; a band or an element already placed in the model
// under that name could be found as its own duplicate.
void LeitorModelo::exigirNomeNovo(const QString &nome)
{
    if (nomeUsado(nome))
        erro(QStringLiteral("o nome \"%1\" já é usado por outro item do modelo.").arg(nome));
}

// Numbers use a decimal point whatever the locale: "12.5" is read, "12,5" is refused. Both limits
// are themselves accepted.
double LeitorModelo::medida(const QString &valor, double minimo, double maximo) const
{
    bool ok = false;
    const double v = valor.trimmed().toDouble(&ok);
    // Written as a negated range so that "nan" fails as well: its comparisons are false, and
    // testing v < minimo or v > maximo would let it through.
    if (!ok || !(v >= minimo && v <= maximo))
        erro(QStringLiteral("o valor \"%1\" não é uma medida entre %2 e %3.").arg(valor).arg(minimo).arg(maximo));
    return v;
}

// Takes whole numbers only: "3.0" and values too large for an int fail the conversion and get the
// same message as those out of range.
int LeitorModelo::inteiro(const QString &valor, int minimo, int maximo) const
{
    bool ok = false;
    const int v = valor.trimmed().toInt(&ok);
    if (!ok || v < minimo || v > maximo)
        erro(QStringLiteral("o valor \"%1\" não é um número inteiro entre %2 e %3.").arg(valor).arg(minimo).arg(maximo));
    return v;
}

// Accepts exactly "sim" and "nao", in lower case and without the accent.
bool LeitorModelo::logico(const QString &valor) const
{
    return escolha<bool>(valor, {{QStringLiteral("sim"), true}, {QStringLiteral("nao"), false}});
}

QColor LeitorModelo::cor(const QString &valor) const
{
    const QColor c = QColor::fromString(valor.trimmed());
    // QColor also understands names such as "red"; asking for the "#" keeps those out of
    // templates.
    if (!valor.trimmed().startsWith(u'#') || !c.isValid())
        erro(QStringLiteral("a cor \"%1\" não está no formato #RRGGBB.").arg(valor));
    return c;
}

// Ignores blanks around the value but compares case. The names passed over are gathered so that a
// failure can list all the options; nothing is returned after that because erro() always throws.
template <typename T> T LeitorModelo::escolha(const QString &valor, const QList<std::pair<QString, T>> &opcoes) const
{
    QStringList nomes;
    for (const auto &[nome, v] : opcoes) {
        if (nome == valor.trimmed())
            return v;
        nomes.append(nome);
    }
    // Both texts are filled in by one arg() call, so a "%2" inside the value is not replaced.
    erro(QStringLiteral("o valor \"%1\" não é um destes: %2.").arg(valor, nomes.join(QStringLiteral(", "))));
}

} // namespace

ModeloRelatorio LerModeloRelatorio(const QString &arquivo)
{
    // The chain starts with the requested file, so a base that leads back to it is caught as a
    // loop. For a missing file the path is empty, and ler() then throws when it tries to open it.
    QStringList cadeia{QFileInfo(arquivo).canonicalFilePath()};
    return LeitorModelo(arquivo, cadeia).ler();
}
