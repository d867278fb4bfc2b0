#pragma once

// Support for the report engine's tests: datasets made from rows, the
// fixture folders, and what poppler and zbar read back from the outputs.

#include "relatorio.h"
#include "tclientdataset.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace ApoioRelatorios {

inline std::unique_ptr<TClientDataSet> conjunto(const QList<TFieldDef> &campos, const QList<QVariantList> &linhas)
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs() = campos;
    ds->CreateDataSet();
    for (const QVariantList &linha : linhas) {
        ds->Append();
        for (int i = 0; i < linha.size(); ++i)
            ds->Fields(i)->SetValue(linha[i]);
        ds->Post();
    }
    ds->MergeChangeLog();
    ds->First();
    return ds;
}

inline QString modelo(const QString &nome)
{
    return QDir(QStringLiteral(ORVIK_MODELOS_TESTE)).filePath(nome);
}

inline QString modeloPadrao(const QString &nome)
{
    return QDir(QStringLiteral(ORVIK_MODELOS_PADRAO)).filePath(nome);
}

// The sales fixture (modelos/vendas.xml): the fields of its sales, its
// one-row company dataset, and the report over both.
inline const QList<TFieldDef> &camposVendas()
{
    static const QList<TFieldDef> campos{{QStringLiteral("CLIENTE"), ftString, 300, false},
                                         {QStringLiteral("CIDADE"), ftString, 40, false},
                                         {QStringLiteral("DATA"), ftDate, 0, false},
                                         {QStringLiteral("QUANTIDADE"), ftInteger, 0, false},
                                         {QStringLiteral("VALOR"), ftFloat, 0, false},
                                         {QStringLiteral("PERCENTUAL"), ftFloat, 0, false}};
    return campos;
}

inline std::unique_ptr<TClientDataSet> empresa()
{
    return conjunto({{QStringLiteral("NOME"), ftString, 60, false}, {QStringLiteral("EMISSAO"), ftDateTime, 0, false}},
                    {{QStringLiteral("Empresa Teste"), QDateTime(QDate(2024, 3, 31), QTime(14, 5, 59))}});
}

inline Relatorio relatorioVendas(const TClientDataSet &vendas, const TClientDataSet &dadosEmpresa)
{
    Relatorio r;
    r.carregar(modelo(QStringLiteral("vendas.xml")));
    r.definirDados(QStringLiteral("frxDBVendas"), vendas);
    r.definirDados(QStringLiteral("FRXDBEMPRESA"), dadosEmpresa);
    return r;
}

// Copies templates into a folder (a base must sit beside its child).
inline bool copiar(const QStringList &arquivos, const QTemporaryDir &pasta)
{
    for (const QString &arquivo : arquivos) {
        if (!QFile::copy(arquivo, pasta.filePath(QFileInfo(arquivo).fileName())))
            return false;
    }
    return true;
}

// Runs a tool of poppler-utils or zbar-tools; its standard output, or a
// null string (with the reason in `erro`) when it is missing or fails.
inline QString executar(const QString &programa, const QStringList &argumentos, QString *erro = nullptr)
{
    const QString caminho = QStandardPaths::findExecutable(programa);
    if (caminho.isEmpty()) {
        if (erro)
            *erro = programa + QStringLiteral(" não está instalado (scripts/install-deps)");
        return QString();
    }
    QProcess processo;
    processo.start(caminho, argumentos);
    if (!processo.waitForFinished(120000) || processo.exitStatus() != QProcess::NormalExit) {
        if (erro)
            *erro = programa + QStringLiteral(" não terminou");
        return QString();
    }
    const QString saida = QString::fromUtf8(processo.readAllStandardOutput());
    if (processo.exitCode() != 0 && erro)
        *erro = programa + QStringLiteral(": ") + QString::fromUtf8(processo.readAllStandardError());
    return processo.exitCode() == 0 ? saida : QString();
}

// The text of a PDF as poppler reads it, page by page.
inline QStringList paginasPdf(const QString &pdf, QString *erro = nullptr)
{
    const QString texto = executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, erro);
    if (texto.isNull())
        return {};
    QStringList paginas = texto.split(u'\f');
    if (!paginas.isEmpty() && paginas.constLast().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

// Symbols zbar finds in a picture, as "TYPE:data" lines.
inline QStringList lerCodigos(const QString &imagem, QString *erro = nullptr)
{
    const QString saida = executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), imagem}, erro);
    return saida.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace ApoioRelatorios
