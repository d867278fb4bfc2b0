/*
 * Cuts nested groups out of a flat document by their tags and turns the text between a field's
 * tags into typed values. SetArquivo() indexes the text, Extrair() takes it as level 0, cuts level
 * `nivel` out of the level above and makes the result the current group, and rCampo() and
 * rAtributo() read from that group. Levels therefore have to be cut from the top down. Groups
 * share the document's text and index, and each new stretch gets a generation number, by which a
 * cursor knows whether its saved position still belongs to the same parent.
 */
#include "leitor.h"

#include "arquivotexto.h"
#include "filtrostextoxml.h"
#include "indicemarcas.h"
#include "orvikdfeexception.h"
#include "rotinastexto.h"
#include "tdatetime.h"

#include <QIODevice>

#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// Without leading and trailing blanks and control characters.
QStringView aparar(QStringView texto)
{
    qsizetype a = 0;
    qsizetype b = texto.size();
    while (a < b && texto[a].unicode() <= u' ')
        ++a;
    while (b > a && texto[b - 1].unicode() <= u' ')
        --b;
    return texto.sliced(a, b - a);
}

// Leaves the start alone, so that Extrair() can work out the group's end in the document as its
// start plus the trimmed length.
QStringView trimRight(QStringView texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto[fim - 1].unicode() <= u' ')
        --fim;
    return texto.first(fim);
}

// The part of `texto` from 1-based position `inicio`, `tamanho` characters
// long or fewer where it ends: the empty text past its end.
QStringView copia(QStringView texto, qsizetype inicio, qsizetype tamanho)
{
    const qsizetype de = inicio - 1;
    if (de < 0 || de >= texto.size() || tamanho <= 0)
        return {};
    return texto.sliced(de, qMin(tamanho, texto.size() - de));
}

// On "2024-05-17", position 6 and length 2 give "05" and so 5. A text too short to reach the
// position gives an empty part, which toInt() refuses, so it throws instead of reading 0.
int componente(QStringView texto, qsizetype inicio, qsizetype tamanho)
{
    const QStringView parte = copia(texto, inicio, tamanho);
    bool ok = false;
    const int valor = parte.toInt(&ok);
    if (!ok)
        throw EOrvikDFeException(
            QStringLiteral("'%1' não é um valor inteiro válido").arg(parte.toString()));
    return valor;
}

double data(QStringView c, int pAno, int pMes, int pDia)
{
    return EncodeDate(componente(c, pAno, 4), componente(c, pMes, 2), componente(c, pDia, 2));
}

// Positions are 1-based: in "2024-05-17T10:30:00" the hour, minute and second stand at 12, 15 and
// 18.
double hora(QStringView c, int pHora, int pMinuto, int pSegundo)
{
    return EncodeTime(componente(c, pHora, 2), componente(c, pMinuto, 2),
                      componente(c, pSegundo, 2));
}

// The digits alone, whatever surrounds them; 0 beyond a 32-bit integer.
int inteiro(QStringView conteudo)
{
    qint64 valor = 0;
    bool algum = false;
    for (const QChar c : conteudo) {
        if (c < u'0' || c > u'9')
            continue;
        algum = true;
        valor = valor * 10 + (c.unicode() - u'0');
        // Testing after each digit keeps `valor` far from overflowing 64 bits, however many digits
        // follow: "2147483647" is read and "2147483648" gives 0.
        if (valor > INT_MAX)
            return 0;
    }
    return algum ? int(valor) : 0;
}

bool caractereDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.';
}

// Where the construct opening at `p` ("<![CDATA[" or "<!--") ends, its
// closing marker included; -1 when `p` opens neither.
qsizetype fimDeTextoLiteral(QStringView texto, qsizetype p)
{
    if (p + 1 >= texto.size() || texto[p + 1] != u'!')
        return -1;
    for (const auto &[abre, fecha] : {std::pair<QStringView, QStringView>(u"<![CDATA[", u"]]>"),
                                      std::pair<QStringView, QStringView>(u"<!--", u"-->")}) {
        if (texto.sliced(p).startsWith(abre)) {
            const qsizetype fim = texto.indexOf(fecha, p + abre.size());
            return fim < 0 ? texto.size() : fim + fecha.size();
        }
    }
    return -1;
}

} // namespace

bool RetirarPrefixos(QString &documento)
{
    QString resultado;
    qsizetype copiado = 0;
    for (qsizetype p = documento.indexOf(u'<'); p >= 0 && p < documento.size();
         p = documento.indexOf(u'<', p + 1)) {
        if (const qsizetype fim = fimDeTextoLiteral(documento, p); fim >= 0) {
            // One back, because the loop goes on from p + 1, which is then the first character
            // after the section or comment.
            p = fim - 1;
            continue;
        }
        const qsizetype nome = p + 1 + (p + 1 < documento.size() && documento[p + 1] == u'/');
        qsizetype q = nome;
        while (q < documento.size() && caractereDeNome(documento[q]))
            ++q;
        if (q == nome || q + 1 >= documento.size() || documento[q] != u':'
            || !caractereDeNome(documento[q + 1]))
            continue;
        if (resultado.isEmpty())
            resultado.reserve(documento.size());
        // Copies what lies between the last dropped prefix and this name. For "<nfe:det>" that is
        // "<", and `copiado` becomes 5, so "det>" follows with the next piece. A slash lies before
        // `nome` and is kept.
        resultado.append(QStringView(documento).sliced(copiado, nome - copiado));
        copiado = q + 1;
    }
    if (copiado == 0)
        return false;
    resultado.append(QStringView(documento).sliced(copiado));
    documento = resultado;
    return true;
}

TLeitor::TLeitor() = default;

bool TLeitor::CarregarArquivo(const QString &caminhoArquivo)
{
    QString texto = LerArquivoUtf8<EOrvikDFeException>(caminhoArquivo);
    // Lines joined again as a line list gives them: "\r\n" after each one.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Comes after the "\r\n" pairs are reduced, or each pair would turn into two line ends. "a\rb"
    // ends up as "a\r\nb\r\n".
    texto.replace(u'\r', u'\n');
    if (!texto.isEmpty() && !texto.endsWith(u'\n'))
        texto.append(u'\n');
    texto.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    SetArquivo(texto);
    return true;
}

bool TLeitor::CarregarArquivo(QIODevice &stream)
{
    SetArquivo(DecodificarUtf8(stream.readAll()));
    return true;
}

TLeitor::Trecho TLeitor::indexar(const QString &texto)
{
    Trecho trecho;
    trecho.base = texto;
    trecho.fim = texto.size();
    // The index looks at the characters of `base`, not at a copy, and copies of a Trecho share
    // that buffer, so `base` must not be edited in place. An empty text has no index, which the
    // searches test for before using it.
    if (!texto.isEmpty())
        trecho.indice = std::make_shared<const IndiceMarcas>(trecho.base);
    trecho.geracao = m_proximaGeracao++;
    return trecho;
}

void TLeitor::SetArquivo(const QString &arquivo)
{
    m_arquivo = indexar(arquivo);
    m_arquivoTexto = arquivo;
    m_arquivoTextoFeito = true;
}

// Positions are relative to the other reader's stretch: if that starts at 100, [20, 50) becomes
// [120, 150) in the shared text. The generation comes from this reader's own counter, so its
// cursors do not take the new stretch for an earlier parent.
void TLeitor::SetArquivo(const TLeitor &documento, qsizetype inicio, qsizetype fim)
{
    m_arquivo = documento.m_arquivo;
    m_arquivo.inicio = documento.m_arquivo.inicio + inicio;
    m_arquivo.fim = documento.m_arquivo.inicio + fim;
    m_arquivo.geracao = m_proximaGeracao++;
    m_arquivoTextoFeito = false;
}

void TLeitor::SemPrefixos()
{
    // The flag covers the whole indexed text, while this reader may hold a stretch of it without
    // prefixes; so RetirarPrefixos() has the last word. When it drops any, the text is indexed
    // anew and earlier positions no longer apply.
    if (!m_arquivo.indice || !m_arquivo.indice->temPrefixo())
        return;
    QString texto = Arquivo();
    if (RetirarPrefixos(texto))
        SetArquivo(texto);
}

const QString &TLeitor::Arquivo() const
{
    if (!m_arquivoTextoFeito) {
        m_arquivoTexto = m_arquivo.texto().toString();
        m_arquivoTextoFeito = true;
    }
    return m_arquivoTexto;
}

qsizetype TLeitor::PosicaoTag(QStringView nome, bool fechamento, qsizetype de) const
{
    if (!m_arquivo.indice)
        return -1;
    const IndiceMarcas &indice = *m_arquivo.indice;
    const qsizetype inicio = m_arquivo.inicio + qMax<qsizetype>(de, 0);
    const qsizetype p = indice.elemento(nome, fechamento, inicio, m_arquivo.fim);
    return p < 0 ? -1 : p - m_arquivo.inicio;
}

void TLeitor::SetGrupo(const QString &grupo)
{
    // The whole document, as callers set it to read from it, is indexed already.
    const bool documento = m_arquivo.inicio == 0 && m_arquivo.fim == m_arquivo.base.size()
                           && grupo.constData() == m_arquivo.base.constData()
                           && grupo.size() == m_arquivo.base.size();
    m_grupo = documento ? m_arquivo : indexar(grupo);
    m_grupoTexto = grupo;
    m_grupoTextoFeito = true;
}

const QString &TLeitor::Grupo() const
{
    if (!m_grupoTextoFeito) {
        m_grupoTexto = m_grupo.texto().toString();
        m_grupoTextoFeito = true;
    }
    return m_grupoTexto;
}

QString TLeitor::rExtrai(int nivel, QStringView tagInicio, QStringView tagFim, int item)
{
    return Extrair(nivel, tagInicio, tagFim, item) ? Grupo() : QString();
}

bool TLeitor::Extrair(int nivel, QStringView tagInicio, QStringView tagFim, int item)
{
    if (nivel < 1 || nivel > NumeroNiveis)
        throw std::out_of_range("TLeitor::rExtrai: level out of range");

    // Taken anew on each call, so a document set since the last one is used. The group is emptied
    // before the search, so that a return without a match leaves nothing of the previous group to
    // read.
    m_niveis[0] = m_arquivo;
    m_grupo = {};
    m_grupoTexto.clear();
    m_grupoTextoFeito = true;

    const QStringView inicio = tagInicio.trimmed();
    const QStringView fimTrim = tagFim.trimmed();
    const QStringView nome = fimTrim.isEmpty() ? inicio : fimTrim;
    const qsizetype L = nome.size();

    const Trecho &pai = m_niveis[nivel - 1];
    if (!pai.indice)
        return false;
    const IndiceMarcas &indice = *pai.indice;
    const bool nomeSimples = IndiceMarcas::servePrefixo(nome);

    // The end tag in [de, ate): "</name>", or else "</name:".
    const auto buscarFim = [&](qsizetype de, qsizetype ate) {
        const qsizetype p = indice.marca(nome, true, de, ate, Qt::CaseSensitive);
        if (p >= 0 || !nomeSimples)
            return p;
        return indice.prefixo(nome, true, u':', de, ate);
    };

    // Pass over the end tags of the groups before the wanted one, from where
    // the previous search of the same parent stopped when it asked for the
    // group just before.
    Cursor &cursor = m_cursores[nivel - 1];
    int pulados = 0;
    qsizetype base = pai.inicio;
    // After item 3 the cursor stands past the second end tag, so item 4 passes one more and item 3
    // again passes none. Item 2 lies behind it and is counted from the parent's start, as is a
    // request with another parent or end tag.
    if (cursor.geracaoPai == pai.geracao && cursor.tagFim == nome && cursor.item <= item
        && cursor.item >= 1) {
        pulados = cursor.item - 1;
        base = cursor.inicio;
    }
    for (; pulados < item - 1; ++pulados) {
        const qsizetype p = indice.marca(nome, true, base, pai.fim, Qt::CaseSensitive);
        // Without the end tag its length still goes, as the search did it.
        base = qMin(pai.fim, p >= 0 ? p + L + 3 : base + L + 2);
    }
    // Saved before the group is known to exist: the position depends on the end tags passed over,
    // not on `inicio` or on whether a start tag follows.
    cursor.geracaoPai = pai.geracao;
    if (cursor.tagFim != nome)
        cursor.tagFim = nome.toString();
    cursor.item = qMax(item, 1);
    cursor.inicio = base;

    // Through the wanted end tag and one character more.
    const qsizetype p = buscarFim(base, pai.fim);
    // With "</det>" at 40 the stretch ends at 47 at most. Limiting the start tag to it keeps a
    // later group from being taken for the wanted one.
    const qsizetype corte = qMin(pai.fim, p >= 0 ? p + L + 4 : base + L + 3);

    qsizetype abertura = indice.marca(inicio, false, base, corte, Qt::CaseSensitive);
    for (const QChar separador : {QChar(u' '), QChar(u':')}) {
        if (abertura >= 0)
            break;
        // `det nItem="3"` holds a blank and is not an indexed name, so its form with further
        // attributes is looked for in the text itself. Both branches give positions counted from
        // the start of `base`.
        if (IndiceMarcas::servePrefixo(inicio)) {
            abertura = indice.prefixo(inicio, false, separador, base, corte);
        } else {
            const QString marca = u'<' + inicio.toString() + separador;
            abertura = QStringView(pai.base).first(corte).indexOf(marca, base);
        }
    }
    if (abertura < 0)
        return false;

    const qsizetype c = buscarFim(abertura, corte);
    const qsizetype fim = qMin(corte, c >= 0 ? c + L + 3 : abertura + L + 2);
    const QStringView grupo = trimRight(QStringView(pai.base).sliced(abertura, fim - abertura));

    if (nivel >= NumeroNiveis)
        throw std::out_of_range("TLeitor::rExtrai: level out of range");
    // The new generation makes the cursor of the level below start over inside this group. Deeper
    // levels still hold their old groups until they are cut again.
    m_niveis[nivel] = {pai.base, pai.indice, abertura, abertura + grupo.size(), m_proximaGeracao++};
    m_grupo = m_niveis[nivel];
    m_grupoTextoFeito = false;
    return true;
}

QStringView TLeitor::conteudoCampo(QStringView tag, QStringView tagParada) const
{
    if (!m_grupo.indice)
        return {};
    const IndiceMarcas &indice = *m_grupo.indice;
    const QStringView nome = tag.trimmed();
    const qsizetype i = indice.marca(nome, false, m_grupo.inicio, m_grupo.fim, Qt::CaseInsensitive);
    if (i < 0)
        return {};

    const QStringView parada = tagParada.trimmed();
    if (!parada.isEmpty()) {
        const qsizetype s =
            indice.marca(parada, false, m_grupo.inicio, m_grupo.fim, Qt::CaseInsensitive);
        if (s >= 0 && s < i)
            return {};
    }

    const qsizetype de = i + nome.size() + 2;
    const qsizetype ate = indice.marca(nome, true, m_grupo.inicio, m_grupo.fim, Qt::CaseInsensitive);
    // Covers a missing end tag (-1), one that stands before the field, and an empty field:
    // "<xCpl></xCpl>" at 10 gives 16 for both. The end tag is searched from the group's start, not
    // from `de`.
    if (ate <= de)
        return {};
    return aparar(QStringView(m_grupo.base).sliced(de, ate - de));
}

QVariant TLeitor::rCampo(TdfTipoCampo tipo, QStringView tag, QStringView tagParada) const
{
    const QStringView c = conteudoCampo(tag, tagParada);

    switch (tipo) {
    case tcStr:
        return DecodificarTextoXML(c);
    case tcEsp:
        return c.toString();
    case tcInt:
        return inteiro(c);
    case tcDe2:
    case tcDe3:
    case tcDe4:
    case tcDe6:
    case tcDe10:
        return TextoParaDecimal(c);
    case tcBoolStr:
    case tcStrOrig:
        throw EOrvikDFeException(QStringLiteral("Tag <%1> com conteúdo inválido. %2")
                                     .arg(tag.trimmed().toString().toUpper(), c.toString()));
    default:
        break;
    }

    // The types left are dates and times, whose parts would throw on an empty text; the types
    // above have already dealt with it themselves.
    if (c.isEmpty())
        return 0.0;
    switch (tipo) {
    case tcDat:
        return data(c, 1, 6, 9);
    case tcDatHor:
        // Any UTC offset after the seconds is ignored: the time stays as written.
        return data(c, 1, 6, 9) + hora(c, 12, 15, 18);
    case tcHor:
        return hora(c, 1, 4, 7);
    case tcDatCFe:
        return data(c, 1, 5, 7);
    case tcHorCFe:
        return hora(c, 1, 3, 5);
    case tcDatVcto:
        // Day first, as in "17/05/2024": the year stands at 7, the month at 4 and the day at 1.
        return EncodeDate(componente(c, 7, 4), componente(c, 4, 2), componente(c, 1, 2));
    case tcDatHorCFe:
        return data(c, 1, 5, 7) + hora(c, 9, 11, 13);
    default:
        return 0.0;
    }
}

QString TLeitor::rCampoCNPJCPF(QStringView tagParada) const
{
    const QString cnpj = rCampo(tcStr, u"CNPJ", tagParada).toString();
    if (!cnpj.trimmed().isEmpty())
        return cnpj;
    return rCampo(tcStr, u"CPF", tagParada).toString();
}

QString TLeitor::rAtributo(QStringView atributo, QStringView tag) const
{
    const QStringView nomeAtributo = atributo.trimmed();
    const QStringView nomeTag = tag.trimmed();
    if (nomeAtributo.isEmpty())
        return {};
    const QStringView grupo = m_grupo.texto();

    const qsizetype t = nomeTag.isEmpty() ? -1 : grupo.indexOf(nomeTag);
    qsizetype a = grupo.indexOf(nomeAtributo);
    // This is a plain text search, so the tag's name serves as a starting point: an attribute
    // found before it is looked for again from there.
    if (t >= 0 && a < t)
        a = grupo.indexOf(nomeAtributo, t);
    if (a < 0)
        return {};

    QStringView resto = grupo.sliced(a + nomeAtributo.size());
    while (!resto.isEmpty() && resto.front().unicode() <= u' ')
        resto = resto.sliced(1);
    const qsizetype aspas = resto.indexOf(u'"');
    const qsizetype apostrofo = resto.indexOf(u'\'');
    qsizetype abre = aspas;
    // The quote that comes first delimits the value, so the other kind may occur inside it, as in
    // 'a"b'.
    if (apostrofo >= 0 && (aspas < 0 || apostrofo < aspas))
        abre = apostrofo;
    if (abre < 0)
        return {};
    const QChar delimitador = resto[abre];

    resto = resto.sliced(abre + 1);
    while (!resto.isEmpty() && resto.front().unicode() <= u' ')
        resto = resto.sliced(1);
    const qsizetype fecha = resto.indexOf(delimitador);
    if (fecha <= 0)
        return {};
    return DecodificarTextoXML(resto.first(fecha));
}

int TLeitor::PosLast(QStringView subStr, QStringView s)
{
    if (subStr.isEmpty())
        return 0;
    // Adding 1 makes the position 1-based and turns the -1 of a failed search into 0.
    return int(s.lastIndexOf(subStr) + 1);
}

double TLeitor::TextoParaDecimal(QStringView texto, double padrao)
{
    // Plain ASCII from here on: anything else is no number.
    char numero[64] = {};
    qsizetype tamanho = 0;
    for (const QChar c : aparar(texto)) {
        if (c.unicode() > 127 || tamanho == qsizetype(sizeof numero))
            return padrao;
        // The comma becomes the point that from_chars() expects: "12,50" reads 12.5. "1.234,56"
        // becomes "1.234.56", where reading stops at the second point, and so answers `padrao`.
        numero[tamanho++] = c == u',' ? '.' : char(c.unicode());
    }
    const char *inicio = numero;
    const char *fim = numero + tamanho;
    // from_chars() takes a minus sign but not a plus, so the plus is stepped over here.
    if (inicio != fim && *inicio == '+')
        ++inicio;
    double valor = 0;
    const auto [parou, erro] = std::from_chars(inicio, fim, valor);
    // The number has to use up the whole text, and from_chars() also reads "inf" and "nan", which
    // isfinite() turns away.
    if (erro != std::errc() || parou != fim || inicio == fim || !std::isfinite(valor))
        return padrao;
    return valor;
}
