#include "leitor.h"

#include "filtrostextoxml.h"
#include "orvikdfeexception.h"
#include "rotinastexto.h"
#include "tdatetime.h"

#include <QFile>
#include <QIODevice>
#include <QStringList>
#include <QStringDecoder>

#include <cmath>
#include <stdexcept>

namespace {

char16_t asciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

bool mesmoTexto(QStringView a, QStringView b, Qt::CaseSensitivity cs)
{
    if (cs == Qt::CaseSensitive)
        return a == b;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiUpper(a[i].unicode()) != asciiUpper(b[i].unicode()))
            return false;
    }
    return true;
}

// The first `marca` (which begins with "<") in `texto` at or after `de`;
// -1 when there is none. Jumps from one "<" to the next, so the cost is that
// of a character search over the text passed.
qsizetype indexOfMarca(QStringView texto, QStringView marca, qsizetype de = 0,
                       Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    while (de >= 0 && de + marca.size() <= texto.size()) {
        const qsizetype p = texto.indexOf(u'<', de);
        if (p < 0 || p + marca.size() > texto.size())
            return -1;
        if (mesmoTexto(texto.sliced(p, marca.size()), marca, cs))
            return p;
        de = p + 1;
    }
    return -1;
}

QStringView trimRight(QStringView texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto[fim - 1].unicode() <= u' ')
        --fim;
    return texto.first(fim);
}

QString decodeUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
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

double hora(QStringView c, int pHora, int pMinuto, int pSegundo)
{
    return EncodeTime(componente(c, pHora, 2), componente(c, pMinuto, 2),
                      componente(c, pSegundo, 2));
}

int inteiro(const QString &conteudo)
{
    bool ok = false;
    const int valor = SomenteNumeros(conteudo).toInt(&ok);
    return ok ? valor : 0;
}

// The field's text with every entity and character reference decoded once:
// an escaped escape ("&amp;lt;") reads as the entity's own text ("&lt;"),
// not as the character. The shared filter decodes "&amp;" before the other
// entities, so it runs on the parts between the "&amp;"s, each fenced by a
// sentinel that keeps its edge blanks from being trimmed.
QString decodificarTexto(const QString &conteudo)
{
    static const QString ampersand = QStringLiteral("&amp;");
    if (!conteudo.contains(ampersand))
        return ReverterFiltroTextoXML(conteudo);
    const QStringList partes = conteudo.split(ampersand);
    QString texto;
    texto.reserve(conteudo.size());
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i > 0)
            texto.append(u'&');
        const QString parte = ReverterFiltroTextoXML(u'|' + partes[i] + u'|');
        texto.append(QStringView(parte).sliced(1, parte.size() - 2));
    }
    return trimBlanksAndControls(texto);
}

} // namespace

TLeitor::TLeitor() = default;

bool TLeitor::CarregarArquivo(const QString &caminhoArquivo)
{
    QFile arquivo(caminhoArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EOrvikDFeException(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                                     .arg(caminhoArquivo, arquivo.errorString()));
    QString texto = decodeUtf8(arquivo.readAll());
    // Lines joined again as a line list gives them: "\r\n" after each one.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    if (!texto.isEmpty() && !texto.endsWith(u'\n'))
        texto.append(u'\n');
    texto.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    SetArquivo(texto);
    return true;
}

bool TLeitor::CarregarArquivo(QIODevice &stream)
{
    SetArquivo(decodeUtf8(stream.readAll()));
    return true;
}

void TLeitor::SetArquivo(const QString &arquivo)
{
    m_arquivo = arquivo;
    m_geracaoArquivo = m_proximaGeracao++;
}

QString TLeitor::rExtrai(int nivel, const QString &tagInicio, const QString &tagFim, int item)
{
    if (nivel < 1 || nivel > NumeroNiveis)
        throw std::out_of_range("TLeitor::rExtrai: level out of range");

    if (m_niveis[0].geracao != m_geracaoArquivo)
        m_niveis[0] = {m_arquivo, m_geracaoArquivo};

    const QString inicio = tagInicio.trimmed();
    const QString fimTrim = tagFim.trimmed();
    const QString nome = fimTrim.isEmpty() ? inicio : fimTrim;
    const qsizetype L = nome.size();
    const QString fechamento = QStringLiteral("</") + nome + u'>';
    const QString fechamentoPrefixo = QStringLiteral("</") + nome + u':';

    m_grupo.clear();
    const Nivel &pai = m_niveis[nivel - 1];
    const QStringView texto(pai.texto);

    // An end tag written as "</name:" also closes a group.
    const auto buscarFim = [&](QStringView w) {
        const qsizetype p = indexOfMarca(w, fechamento);
        return p >= 0 ? p : indexOfMarca(w, fechamentoPrefixo);
    };

    // Pass over the end tags of the groups before the wanted one, from where
    // the previous search of the same parent stopped when it asked for the
    // group just before.
    Cursor &cursor = m_cursores[nivel - 1];
    int pulados = 0;
    qsizetype base = 0;
    if (cursor.geracaoPai == pai.geracao && cursor.tagFim == nome && cursor.item <= item
        && cursor.item >= 1) {
        pulados = cursor.item - 1;
        base = cursor.inicio;
    }
    for (; pulados < item - 1; ++pulados) {
        const QStringView w = texto.sliced(base);
        const qsizetype p = indexOfMarca(w, fechamento);
        // Without the end tag its length still goes, as the search did it.
        base += p >= 0 ? p + L + 3 : L + 2;
        base = qMin(base, texto.size());
    }
    cursor = {pai.geracao, nome, qMax(item, 1), base};

    QStringView w = texto.sliced(base);
    // Through the wanted end tag and one character more.
    const qsizetype p = buscarFim(w);
    w = w.first(qMin(w.size(), p >= 0 ? p + L + 4 : L + 3));

    qsizetype abertura = indexOfMarca(w, QString(u'<' + inicio + u'>'));
    if (abertura < 0)
        abertura = indexOfMarca(w, QString(u'<' + inicio + u' '));
    if (abertura < 0)
        abertura = indexOfMarca(w, QString(u'<' + inicio + u':'));
    if (abertura < 0)
        return {};

    w = w.sliced(abertura);
    const qsizetype c = buscarFim(w);
    const QString grupo = trimRight(w.first(qMin(w.size(), c >= 0 ? c + L + 3 : L + 2)))
                              .toString();

    if (nivel >= NumeroNiveis)
        throw std::out_of_range("TLeitor::rExtrai: level out of range");
    m_niveis[nivel] = {grupo, m_proximaGeracao++};
    m_grupo = grupo;
    return grupo;
}

QString TLeitor::conteudoCampo(const QString &tag, const QString &tagParada) const
{
    const QString nome = tag.trimmed();
    const QStringView grupo(m_grupo);
    const qsizetype i = indexOfMarca(grupo, QString(u'<' + nome + u'>'), 0, Qt::CaseInsensitive);
    if (i < 0)
        return {};

    const QString parada = tagParada.trimmed();
    if (!parada.isEmpty()) {
        const qsizetype s = indexOfMarca(grupo, QString(u'<' + parada + u'>'), 0,
                                         Qt::CaseInsensitive);
        if (s >= 0 && s < i)
            return {};
    }

    const qsizetype de = i + nome.size() + 2;
    const qsizetype ate = indexOfMarca(grupo, QString(QStringLiteral("</") + nome + u'>'), 0,
                                       Qt::CaseInsensitive);
    if (ate <= de)
        return {};
    return trimBlanksAndControls(grupo.sliced(de, ate - de));
}

QVariant TLeitor::rCampo(TdfTipoCampo tipo, const QString &tag, const QString &tagParada) const
{
    const QString conteudo = conteudoCampo(tag, tagParada);

    switch (tipo) {
    case tcStr:
        return decodificarTexto(conteudo);
    case tcEsp:
        return conteudo;
    case tcInt:
        return inteiro(conteudo);
    case tcDe2:
    case tcDe3:
    case tcDe4:
    case tcDe6:
    case tcDe10:
        return TextoParaDecimal(conteudo);
    case tcBoolStr:
    case tcStrOrig:
        throw EOrvikDFeException(QStringLiteral("Tag <%1> com conteúdo inválido. %2")
                                     .arg(tag.trimmed().toUpper(), conteudo));
    default:
        break;
    }

    if (conteudo.isEmpty())
        return 0.0;
    const QStringView c(conteudo);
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
        return EncodeDate(componente(c, 7, 4), componente(c, 4, 2), componente(c, 1, 2));
    case tcDatHorCFe:
        return data(c, 1, 5, 7) + hora(c, 9, 11, 13);
    default:
        return 0.0;
    }
}

QString TLeitor::rCampoCNPJCPF(const QString &tagParada) const
{
    const QString cnpj = rCampo(tcStr, QStringLiteral("CNPJ"), tagParada).toString();
    if (!cnpj.trimmed().isEmpty())
        return cnpj;
    return rCampo(tcStr, QStringLiteral("CPF"), tagParada).toString();
}

QString TLeitor::rAtributo(const QString &atributo, const QString &tag) const
{
    const QString nomeAtributo = atributo.trimmed();
    const QString nomeTag = tag.trimmed();
    if (nomeAtributo.isEmpty())
        return {};
    const QStringView grupo(m_grupo);

    const qsizetype t = nomeTag.isEmpty() ? -1 : grupo.indexOf(nomeTag);
    qsizetype a = grupo.indexOf(nomeAtributo);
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
    return decodificarTexto(resto.first(fecha).toString());
}

int TLeitor::PosLast(QStringView subStr, QStringView s)
{
    if (subStr.isEmpty())
        return 0;
    return int(s.lastIndexOf(subStr) + 1);
}

double TLeitor::TextoParaDecimal(const QString &texto, double padrao)
{
    QString numero = trimBlanksAndControls(texto);
    numero.replace(u',', u'.');
    bool ok = false;
    const double valor = numero.toDouble(&ok);
    return ok && std::isfinite(valor) ? valor : padrao;
}
