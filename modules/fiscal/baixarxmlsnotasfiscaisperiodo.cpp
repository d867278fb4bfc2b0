#include "baixarxmlsnotasfiscaisperiodo.h"

#include "impressaonotafiscal.h"

#include "compactararquivos.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "excecoes.h"
#include "ufrmatualizacao.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {

const QString membroProtocolo = QStringLiteral("protocolo_cancelamento");

// The XML texts of the period, one entry per text, in the answer's order.
struct Arquivos
{
    // The bytes each file holds: the text in UTF-8, the encoding its
    // declaration names.
    QList<QByteArray> conteudos;
    // "<key>_<n>.xml", n counting the invoice's texts from 1.
    QStringList nomes;
    // The invoice's cancellation protocol, empty when it is not cancelled.
    QStringList protocolos;
};

// The server's answer as the lists; an answer that names an invoice by
// anything but its access key ends the export before any file is written.
Arquivos lerResposta(const QJsonArray &resposta)
{
    static const QRegularExpression chaveAcesso(QStringLiteral("^[0-9]{44}$"));
    Arquivos a;
    for (const QJsonValue &valor : resposta) {
        const QJsonObject nota = valor.toObject();
        QString radical;
        QJsonArray textos;
        // The object keeps no order: the stem is the member whose value is
        // the list of texts.
        for (auto it = nota.constBegin(); it != nota.constEnd(); ++it) {
            if (it.value().isArray()) {
                radical = it.key();
                textos = it.value().toArray();
            }
        }
        if (!chaveAcesso.match(radical).hasMatch())
            TMensagens::Abortar(QStringLiteral("O servidor identificou uma nota fiscal por \"%1\", que não é uma chave "
                                               "de acesso de 44 dígitos. Nenhum arquivo foi gravado.")
                                    .arg(radical));
        const QString protocolo = nota.value(membroProtocolo).toString();
        int ordem = 0;
        for (const QJsonValue &texto : textos) {
            a.conteudos.append(texto.toString().toUtf8());
            a.nomes.append(QStringLiteral("%1_%2.xml").arg(radical).arg(++ordem));
            a.protocolos.append(protocolo);
        }
    }
    return a;
}

// The server's answer: its result, the array of invoices, sent as JSON or
// as the JSON text of it.
QJsonArray periodo(const QDate &de, const QDate &ate)
{
    const QJsonValue resultado =
        TMetodosRest::RestToJSONArray(QStringLiteral("TdmServerNotaFiscal/XMLsNotasFiscaisPeriodo"),
                                      {AddParamInt(dm->Instancia()->InformacoesEmpresa.Codigo), AddParamDt(de),
                                       AddParamDt(ate)})
            .at(0);
    if (resultado.isString())
        return QJsonDocument::fromJson(resultado.toString().toUtf8()).array();
    return resultado.toArray();
}

QString nomeArquivo(const QString &prefixo, const QDate &de, const QDate &ate)
{
    return prefixo + de.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('_') + ate.toString(QStringLiteral("ddMMyyyy"))
           + QStringLiteral(".zip");
}

// Zips the PDF files written in this run; deletes them only once the
// archive is there, and otherwise says where they stayed.
void compactarPDFs(const QStringList &pdfs, const QDate &de, const QDate &ate)
{
    QString arquivo = nomeArquivo(QStringLiteral("PDFs_NFe_"), de, ate);
    if (!SalvarArquivo(arquivo, QStringLiteral("zip")))
        return;
    IncrementarProgresso(QStringLiteral("Compactando arquivos PDF"));
    QString detalhe;
    try {
        CompactarArquivos(pdfs, arquivo);
    } catch (const Exception &e) {
        detalhe = e.Message();
    }
    if (!detalhe.isEmpty() || !QFileInfo(arquivo).isFile()) {
        TMensagens::Erro(QStringLiteral("Ocorreu um erro ao compactar o(s) arquivo(s) PDF.\n%1\nOs arquivos PDF foram "
                                        "mantidos em \"%2\".")
                             .arg(detalhe, QFileInfo(pdfs.constFirst()).absolutePath()));
        return;
    }
    for (const QString &pdf : pdfs)
        QFile::remove(pdf);
    TMensagens::Avisar(QStringLiteral("Compactação dos PDFs efetuada com sucesso."));
}

void exportar()
{
    QDate de;
    QDate ate;
    if (!FiltroPeriodo(QApplication::activeWindow(), de, ate, QStringLiteral("Período de emissão das notas")))
        return;
    const Arquivos arquivos = lerResposta(periodo(de, ate));
    if (arquivos.nomes.isEmpty()) {
        TMensagens::Avisar(QStringLiteral("Nenhum XML encontrado dentro do período selecionado."));
        return;
    }

    QString arquivoXML = nomeArquivo(QStringLiteral("XMLs_NFe_"), de, ate);
    if (!SalvarArquivo(arquivoXML, QStringLiteral("zip")))
        return;
    try {
        CompactarArquivos(arquivos.conteudos, arquivos.nomes, arquivoXML);
    } catch (const Exception &e) {
        TMensagens::Erro(QStringLiteral("Ocorreu um erro ao compactar o(s) arquivo(s) XML.\n") + e.Message());
        return;
    }
    if (!QFileInfo(arquivoXML).isFile()) {
        TMensagens::Erro(QStringLiteral("Ocorreu um erro ao compactar o(s) arquivo(s) XML."));
        return;
    }
    if (!TMensagens::Questionar(QStringLiteral("Compactação dos XMLs efetuada com sucesso.\n\n"
                                               "Deseja gerar os arquivos PDF?")))
        return;

    IniciarBarraProgresso(int(arquivos.nomes.size()) + 1, QStringLiteral("Gerando Arquivos PDF"));
    const auto concluir = qScopeGuard([] { FinalizarBarraProgresso(QStringLiteral("Concluído!")); });
    const QString pasta = QFileInfo(arquivoXML).absolutePath();
    QStringList pdfs;
    for (qsizetype i = 0; i < arquivos.nomes.size(); ++i) {
        IncrementarProgresso(QStringLiteral("Gerando arquivos PDF"));
        // The invoice itself, not the events that follow it.
        if (!arquivos.nomes[i].toLower().contains(QStringLiteral("_1.xml")))
            continue;
        pdfs.append(GerarPDFNotaFiscal(arquivos.conteudos[i], arquivos.nomes[i].section(QLatin1Char('_'), 0, 0),
                             arquivos.protocolos[i], pasta));
    }
    if (!pdfs.isEmpty())
        compactarPDFs(pdfs, de, ate);
}

} // namespace

void BaixarXMLsNotasFiscaisPeriodo()
{
    ExecutarEntrada([] { exportar(); });
}
