/*
 * Works out where documents, schemas and the service list live, and builds the folder a document
 * is saved in. The path getters fill a blank setting with its default and store it, so reading a
 * path can change the object. GetPath takes a base folder, adds one level for each entry of
 * m_ordenacaoPath, and creates the result on disk. That list is derived from the separation
 * switches when it is empty, and the setters keep the month and day switches consistent for the
 * date level.
 */
#include "arquivosconf.h"

#include "orvikdfe.h"
#include "rotinastexto.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

// Both delimiters count on any platform, so a folder typed with backslashes gets no second
// delimiter.
bool endsWithDelim(const QString &pasta)
{
    return pasta.endsWith(u'/') || pasta.endsWith(u'\\');
}

// The last level of a folder, its delimiters aside.
QString lastLevel(QString pasta)
{
    // Without this, a folder ending in a delimiter would have an empty last level: "docs/NFe/" has
    // to give "NFe".
    while (endsWithDelim(pasta))
        pasta.chop(1);
    // With no delimiter both searches give -1, and mid(0) then returns the whole text.
    const qsizetype corte = qMax(pasta.lastIndexOf(u'/'), pasta.lastIndexOf(u'\\'));
    return pasta.mid(corte + 1);
}

// The default of a blank folder setting, trimmed and with its delimiter.
QString folderOrDefault(QString &setting, const QString &padrao)
{
    // The setting comes by reference, so the default is stored in the field and later calls find
    // it filled.
    if (setting.trimmed().isEmpty())
        setting = padrao;
    setting = PathWithDelim(setting.trimmed());
    return setting;
}

} // namespace

QString PathWithDelim(const QString &pasta)
{
    // An empty folder would become "/", the root, so the callers here settle blank folders first.
    return endsWithDelim(pasta) ? pasta : pasta + u'/';
}

TArquivosConf::TArquivosConf(const TOrvikDFe &owner)
    : m_owner(owner)
{}

QString TArquivosConf::PathSalvar()
{
    return folderOrDefault(m_pathSalvar,
                           QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                               + QStringLiteral("/Docs"));
}

QString TArquivosConf::PathSchemas()
{
    return folderOrDefault(m_pathSchemas,
                           QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas"));
}

QString TArquivosConf::IniServicos()
{
    // The name is built once from the owner's web service settings and then kept; a name already
    // set is used as it is.
    if (m_iniServicos.trimmed().isEmpty())
        m_iniServicos = QCoreApplication::applicationDirPath() + u'/'
                        + m_owner.Configuracoes().WebServices().ResourceName()
                        + QStringLiteral(".ini");
    return m_iniServicos;
}

void TArquivosConf::Assign(const TArquivosConf &origem)
{
    // The fields are copied directly and not through the getters, so a blank setting stays blank
    // and gets its default here on first use. m_owner is not copied.
    m_pathSalvar = origem.m_pathSalvar;
    m_pathSchemas = origem.m_pathSchemas;
    m_iniServicos = origem.m_iniServicos;
    m_salvar = origem.m_salvar;
    m_adicionarLiteral = origem.m_adicionarLiteral;
    m_separarPorCNPJ = origem.m_separarPorCNPJ;
    m_separarPorModelo = origem.m_separarPorModelo;
    m_ordenacaoPath = origem.m_ordenacaoPath;
    m_separarPorAno = origem.m_separarPorAno;
    m_separarPorMes = origem.m_separarPorMes;
    m_separarPorDia = origem.m_separarPorDia;
}

void TArquivosConf::SetSepararPorMes(bool value)
{
    m_separarPorMes = value;
    // A day level makes sense just below a month, so turning months off turns days off, and
    // SetSepararPorDia turns months on.
    if (!value)
        m_separarPorDia = false;
}

void TArquivosConf::SetSepararPorDia(bool value)
{
    m_separarPorDia = value;
    if (value)
        m_separarPorMes = true;
}

void TArquivosConf::preencherOrdenacao()
{
    // The order of these tests is the order of the folder levels: CNPJ, model, date, literal.
    // Entries are appended, so a call on a filled list would double the levels.
    if (m_separarPorCNPJ)
        m_ordenacaoPath.append(TOrdenacaoPathItem {opCNPJ});
    if (m_separarPorModelo)
        m_ordenacaoPath.append(TOrdenacaoPathItem {opModelo});
    if (m_separarPorAno || m_separarPorMes || m_separarPorDia)
        m_ordenacaoPath.append(TOrdenacaoPathItem {opData});
    if (m_adicionarLiteral)
        m_ordenacaoPath.append(TOrdenacaoPathItem {opLiteral});
}

QString TArquivosConf::pastaData(const QDateTime &data) const
{
    // An invalid date falls back to today, so the document still gets a dated folder.
    const QDate dia = data.isValid() ? data.date() : QDate::currentDate();
    const QString ano = IntToStrZero(dia.year(), 4);
    const QString mes = IntToStrZero(dia.month(), 2);
    QStringList niveis;
    if (m_separarPorAno)
        niveis << ano;
    if (m_separarPorMes) {
        // Without a year level the month carries the year, or months of different years would mix.
        // For 5 March 2024, month and day give "202403/05", and with the year too "2024/03/05".
        niveis << (m_separarPorAno ? mes : ano + mes);
        if (m_separarPorDia)
            niveis << IntToStrZero(dia.day(), 2);
    }
    return niveis.join(u'/');
}

QString TArquivosConf::GetPath(const QString &APath, const QString &ALiteral, const QString &CNPJ,
                               const QDateTime &Data, const QString &ModeloDescr)
{
    QString pasta = APath.trimmed().isEmpty() ? PathSalvar() : APath.trimmed();
    if (m_ordenacaoPath.isEmpty())
        preencherOrdenacao();

    // Empty levels are skipped, so a missing CNPJ adds no empty folder. pasta is captured by
    // reference, which lets the literal case below see the levels added so far.
    const auto adicionar = [&pasta](const QString &nivel) {
        if (!nivel.isEmpty())
            pasta = PathWithDelim(pasta) + nivel;
    };
    for (const TOrdenacaoPathItem &item : std::as_const(m_ordenacaoPath)) {
        switch (item.Item) {
        case opCNPJ:
            // The signing certificate's CNPJ would come next; the client
            // holds no certificate.
            adicionar(SomenteNumeros(CNPJ));
            break;
        case opModelo:
            adicionar(ModeloDescr.isEmpty() ? m_owner.GetNomeModeloDFe() : ModeloDescr);
            break;
        case opData:
            adicionar(pastaData(Data));
            break;
        case opLiteral:
            // Keeps the literal from appearing twice in a row: a base of "docs/NFe" with the
            // literal "NFe" stays as it is. The comparison respects letter case.
            if (lastLevel(pasta) != ALiteral)
                adicionar(ALiteral);
            break;
        case opNenhum:
            break;
        }
    }

    // Creates missing parent folders too and accepts a folder that already exists.
    QDir().mkpath(pasta);
    // Once a level was added the path ends without a delimiter, but a bare base keeps its own, so
    // a file name should be joined through PathWithDelim.
    return pasta;
}
