/*
 * Runs the export of a period's invoice XML files and DANFE PDFs through its dialogs and checks
 * the archives, message boxes and loose files it leaves. A timer answers the period form and the
 * save dialogs while BaixarXMLsNotasFiscaisPeriodo runs, so a test only lists the paths to pick.
 * initTestCase must first set the session, the direct database connection and the emission day,
 * which later tests share. Invoices of earlier tests fall on that same day, so the checks look up
 * the access keys of their own invoices instead of counting archive entries.
 */
#include "apoiofiscal.h"
#include "baixarxmlsnotasfiscaisperiodo.h"

#include "bancodireto.h"
#include "dialogoarquivo.h"
#include "dmbelvane.h"
#include "leiturazip.h"
#include "principalteste.h"
#include "tfrmfiltroperiodo.h"
#include "ufrmatualizacao.h"
#include "uobjinstancia.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// From dmnfe.h, whose NF-e settings class shares its name with the
// session's: creates the library's NF-e data module once.
void CriarDmNFe();

namespace {

// Serves as the correction letter's text and as the cancellation reason. Its 47 characters exceed
// the 15 the server asks of a letter, and its accents pass through the request encoding.
const QString textoValido = QStringLiteral("Correção do endereço de entrega do destinatário");

// Answers the export's dialogs as a user would: the period, then each save
// dialog with the next path of the list (an empty one cancels it).
class Respondedor final
{
public:
    // The paths are used in the order the save dialogs open: first the archive of XML files, then
    // the one of PDFs.
    Respondedor(const QDate &de, const QDate &ate, QStringList caminhos)
        : m_de(de), m_ate(ate), m_caminhos(std::move(caminhos))
    {
        // The lambda holds this, so the object must outlive the export it answers. A timer is used
        // because it also fires inside the event loops that modal dialogs run, while the code that
        // opened them is still waiting.
        QObject::connect(&m_relogio, &QTimer::timeout, &m_relogio, [this] { responder(); });
        m_relogio.start(10);
    }
    // The name each save dialog proposed, in opening order. It is read before the answer changes
    // the selection, so the tests can check the suggestion itself.
    QStringList dialogosArquivo;

private:
    // Answers at most one dialog per tick. Answering closes a window and lets the export go on, so
    // the list being walked may no longer match the windows that exist; the next tick takes a new
    // one.
    void responder()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // A dialog already answered can still exist while hidden. Without this test it would
            // be answered twice and use up the path meant for the next dialog.
            if (!w->isVisible())
                continue;
            if (auto *periodo = qobject_cast<TfrmFiltroPeriodo *>(w)) {
                periodo->findChild<QDateEdit *>(QStringLiteral("dtpDataDe"))->setDate(m_de);
                periodo->findChild<QDateEdit *>(QStringLiteral("dtpDataAte"))->setDate(m_ate);
                periodo->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
                return;
            }
            if (auto *arquivo = qobject_cast<QFileDialog *>(w)) {
                // value(0) yields an empty string when nothing is selected, so the dialog is still
                // counted.
                dialogosArquivo.append(arquivo->selectedFiles().value(0));
                // Once the list is used up, further dialogs get an empty path and are cancelled.
                // An unexpected extra dialog therefore shows up in dialogosArquivo instead of
                // leaving the test waiting.
                const QString caminho = m_caminhos.isEmpty() ? QString() : m_caminhos.takeFirst();
                if (caminho.isEmpty())
                    arquivo->reject();
                else
                    EscolherArquivoNoDialogo(arquivo, caminho);
                return;
            }
        }
    }

    QDate m_de;
    QDate m_ate;
    QStringList m_caminhos;
    QTimer m_relogio;
};

// The entries of a zip archive by name.
QMap<QString, QByteArray> lerZip(const QString &arquivo)
{
    QMap<QString, QByteArray> entradas;
    // An archive that can't be read gives an empty map, so a later lookup returns empty content
    // and the comparison fails there. If two entries share a name, the last one stays.
    for (const EntradaZip &e : LerZip(arquivo).value_or(QList<EntradaZip>{}))
        entradas.insert(e.nome, e.conteudo);
    return entradas;
}

// Extracts the text by writing the bytes to a temporary file and running pdftotext on it, with "-"
// sending the result to standard output. The tool must be on the path; if it can't start, the
// result is an empty string.
QString textoDoPdf(const QByteArray &pdf)
{
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("nota.pdf")));
    arquivo.open(QIODevice::WriteOnly);
    arquivo.write(pdf);
    // Closing flushes the buffered bytes to disk before the other process opens the file.
    arquivo.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {arquivo.fileName(), QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Lists files only, sorted by name, so a result can be compared with a literal list. Subfolders
// don't appear.
QStringList arquivosDa(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files, QDir::Name);
}

} // namespace

// The export of a period's XML files and DANFE PDFs against the stand-in:
// what the archives hold, byte for byte; what is kept when the PDF archive
// fails or is cancelled; and answers that would make a path.
class TstExportacaoXmls final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void periodoSemNotas();
    void xmlsEPdfsDoPeriodo();
    void semPdfsSoOZipDosXmls();
    void pdfsMantidosSemOArquivo_data();
    void pdfsMantidosSemOArquivo();
    void radicalQueNaoEChaveRecusado_data();
    void radicalQueNaoEChaveRecusado();

private:
    int notaTransmitida();
    QString chaveDe(int nota);
    // Exports the single day m_dia. The dialogos pointer may be null when the proposed names don't
    // matter.
    void exportar(const QStringList &caminhos, QStringList *dialogos = nullptr);

    // Declared before m_direto, so on destruction the direct connection goes first and the session
    // after it.
    std::unique_ptr<SessaoTeste> m_sessao;
    std::unique_ptr<BancoDireto> m_direto;
    QTemporaryDir m_pasta;
    QDate m_dia;
    // Raised before each use, so the first invoice gets 701. It isn't reset between tests, which
    // keeps the numbers distinct.
    int m_numero = 700;
};

void TstExportacaoXmls::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // Reaches the server's database without its methods: the tests read access keys through it,
    // and one of them replaces a key with a value the export must refuse.
    m_direto = std::make_unique<BancoDireto>(m_sessao->servidor().banco(), QStringLiteral("exportacao"));
    CriarDmNFe();
    // The day the server emits on, read from an invoice it transmitted.
    const int nota = notaTransmitida();
    TOrvikClientDataSet dados;
    TConexaoBanco::CriarConexaoDinamica(&dados);
    dados.SetClasseMetodoServidor(QStringLiteral("TBD_NotaFiscal.SQLCadastro"));
    dados.Parametros().Add(AddParamInt(QStringLiteral("CHAVE"), nota));
    dados.Open();
    m_dia = dados.FieldByName(QStringLiteral("DDATA_HORA_EMISSAO"))->AsDateTime().date();
    // Later tests build their periods from this date, and a failure here makes QtTest skip them.
    QVERIFY(m_dia.isValid());
}

void TstExportacaoXmls::init()
{
    // Drops the message boxes left by earlier work, so each test counts only its own.
    m_sessao->tirarCaixas();
    // Questions are answered yes unless a test says otherwise. semPdfsSoOZipDosXmls sets this to
    // false, so it has to be restored before each test.
    m_sessao->respostaPerguntas = true;
}

void TstExportacaoXmls::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
    // The progress window never stays open.
    QVERIFY(!frmAtualizacao());
}

// Returns the key of a new transmitted invoice, or 0 when the server refuses it.
int TstExportacaoXmls::notaTransmitida()
{
    const int nota = NovaNotaFiscal(++m_numero);
    if (!TMetodosRest::RestToBln(QStringLiteral("TdmServerNotaFiscal\\TransmitirNotaFiscal"), {AddParamInt(nota)}, true))
        return 0;
    return nota;
}

// Reads the access key straight from the table, so the entry names in the archives are checked
// against a source other than the export itself.
QString TstExportacaoXmls::chaveDe(int nota)
{
    return m_direto->valor(QStringLiteral("SELECT TCHAVE_ACESSO FROM TNOTAS_FISCAIS WHERE CHAVE = %1").arg(nota)).toString();
}

void TstExportacaoXmls::exportar(const QStringList &caminhos, QStringList *dialogos)
{
    Respondedor respondedor(m_dia, m_dia, caminhos);
    BaixarXMLsNotasFiscaisPeriodo();
    // Copied here because the responder, and its list with it, ends with this method.
    if (dialogos)
        *dialogos = respondedor.dialogosArquivo;
}

// Uses a responder of its own because the period differs: it starts 30 years before m_dia and ends
// 30 days later. A path is on offer, yet the empty dialog list shows that the warning comes before
// any save dialog opens.
void TstExportacaoXmls::periodoSemNotas()
{
    QTemporaryDir pasta;
    Respondedor respondedor(m_dia.addYears(-30), m_dia.addYears(-30).addDays(30),
                            {pasta.filePath(QStringLiteral("x.zip"))});
    BaixarXMLsNotasFiscaisPeriodo();
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList{QStringLiteral("Aviso | Nenhum XML encontrado dentro do período selecionado.")});
    QCOMPARE(respondedor.dialogosArquivo, QStringList());
    QCOMPARE(arquivosDa(pasta.path()), QStringList());
}

// Compares two invoices in one export: one with a correction letter and a cancellation, expected
// as three XML entries, and one merely transmitted, expected as a single entry.
void TstExportacaoXmls::xmlsEPdfsDoPeriodo()
{
    const int cancelada = notaTransmitida();
    // The letter has to come before the cancellation, since a cancelled invoice no longer accepts
    // one.
    QVERIFY(TMetodosRest::RestToBln(QStringLiteral("TdmServerNotaFiscal\\CartaCorrecaoNotaFiscal"),
                                    {AddParamInt(cancelada), AddParamStr(textoValido)}, true));
    QVERIFY(TMetodosRest::RestToBln(QStringLiteral("TdmServerNotaFiscal\\CancelarNotaFiscal"),
                                    {AddParamInt(cancelada), AddParamStr(textoValido)}, true));
    const int normal = notaTransmitida();
    QVERIFY(cancelada > 0 && normal > 0);
    const QString chaveCancelada = chaveDe(cancelada);
    const QString chaveNormal = chaveDe(normal);

    QTemporaryDir pasta;
    const QString xmls = pasta.filePath(QStringLiteral("xmls.zip"));
    const QString pdfs = pasta.filePath(QStringLiteral("pdfs.zip"));
    QStringList dialogos;
    exportar({xmls, pdfs}, &dialogos);
    // The names proposed: the period's dates.
    QCOMPARE(dialogos.size(), 2);
    const QString periodo = m_dia.toString(QStringLiteral("ddMMyyyy"));
    // arg replaces both %1 marks with the same date, as the period is one day. For 5 March 2024
    // the ending would be XMLs_NFe_05032024_05032024.zip.
    QVERIFY2(dialogos[0].endsWith(QStringLiteral("XMLs_NFe_%1_%1.zip").arg(periodo)), qPrintable(dialogos[0]));
    QVERIFY2(dialogos[1].endsWith(QStringLiteral("PDFs_NFe_%1_%1.zip").arg(periodo)), qPrintable(dialogos[1]));
    QCOMPARE(m_sessao->tirarCaixas().constLast(), QStringLiteral("Aviso | Compactação dos PDFs efetuada com sucesso."));

    // Every text of the invoice, the invoice first, with the server's bytes.
    const auto entradas = lerZip(xmls);
    const QString xmlCancelada = TMetodosRest::RestToStr(QStringLiteral("TdmServerNotaFiscal\\XMLNFe"),
                                                         {AddParamInt(cancelada)});
    QCOMPARE(entradas.value(chaveCancelada + QStringLiteral("_1.xml")), xmlCancelada.toUtf8());
    // The accented words show that the encoding survived the way into the archive.
    QVERIFY(entradas.value(chaveCancelada + QStringLiteral("_1.xml")).contains("Devolução em consignação"));
    QVERIFY(entradas.value(chaveCancelada + QStringLiteral("_2.xml")).contains("procEventoNFe"));
    QVERIFY(entradas.value(chaveCancelada + QStringLiteral("_3.xml")).contains("procEventoNFe"));
    // Entry 1 is the invoice and entries 2 and 3 its two events, so a fourth would be a duplicate
    // or a foreign text.
    QVERIFY(!entradas.contains(chaveCancelada + QStringLiteral("_4.xml")));
    QVERIFY(entradas.contains(chaveNormal + QStringLiteral("_1.xml")));
    QVERIFY(!entradas.contains(chaveNormal + QStringLiteral("_2.xml")));

    // One PDF per invoice, zipped, then deleted; only the cancelled one says so.
    const auto pdfsLidos = lerZip(pdfs);
    const QString textoCancelada = textoDoPdf(pdfsLidos.value(chaveCancelada + QStringLiteral("-nfe.pdf")));
    const QString textoNormal = textoDoPdf(pdfsLidos.value(chaveNormal + QStringLiteral("-nfe.pdf")));
    QVERIFY2(textoCancelada.contains(QStringLiteral("NF-e CANCELADA")), qPrintable(textoCancelada.left(400)));
    // Must be checked before the next line: empty text, as from a missing entry, would pass a test
    // that only asks for the absence of a phrase.
    QVERIFY(!textoNormal.isEmpty());
    QVERIFY(!textoNormal.contains(QStringLiteral("NF-e CANCELADA")));
    QCOMPARE(arquivosDa(pasta.path()), (QStringList{QStringLiteral("pdfs.zip"), QStringLiteral("xmls.zip")}));
}

void TstExportacaoXmls::semPdfsSoOZipDosXmls()
{
    QVERIFY(notaTransmitida() > 0);
    QTemporaryDir pasta;
    // Declines the offer of PDFs. It must be set before the export starts, because the question
    // comes up during it.
    m_sessao->respostaPerguntas = false;
    QStringList dialogos;
    exportar({pasta.filePath(QStringLiteral("xmls.zip"))}, &dialogos);
    QCOMPARE(dialogos.size(), 1);
    QCOMPARE(arquivosDa(pasta.path()), QStringList{QStringLiteral("xmls.zip")});
}

void TstExportacaoXmls::pdfsMantidosSemOArquivo_data()
{
    QTest::addColumn<QString>("arquivoPdfs");
    QTest::addColumn<QString>("caixa");

    // The PDF archive's dialog cancelled: nothing is zipped or deleted.
    QTest::newRow("cancelado") << QString() << QString();
    // The path is relative to the test's folder. Its parent folder doesn't exist, so the archive
    // can't be created there.
    QTest::newRow("pasta inexistente") << QStringLiteral("nao/existe/pdfs.zip")
                                       << QStringLiteral("Ocorreu um erro ao compactar o(s) arquivo(s) PDF.");
}

void TstExportacaoXmls::pdfsMantidosSemOArquivo()
{
    QFETCH(QString, arquivoPdfs);
    QFETCH(QString, caixa);

    const int nota = notaTransmitida();
    QTemporaryDir pasta;
    // The empty value must stay empty for the responder to cancel the dialog; filePath would turn
    // it into a real path.
    exportar({pasta.filePath(QStringLiteral("xmls.zip")), arquivoPdfs.isEmpty() ? QString() : pasta.filePath(arquivoPdfs)});
    const QStringList caixas = m_sessao->tirarCaixas();
    if (!caixa.isEmpty()) {
        QVERIFY2(caixas.constLast().contains(caixa), qPrintable(caixas.join(u'/')));
        // And where the PDFs stayed.
        QVERIFY2(caixas.constLast().contains(QDir(pasta.path()).absolutePath()), qPrintable(caixas.constLast()));
    }
    // Holds for both rows: the loose PDF stays, and the XML archive written earlier isn't undone.
    QVERIFY(arquivosDa(pasta.path()).contains(chaveDe(nota) + QStringLiteral("-nfe.pdf")));
    QVERIFY(arquivosDa(pasta.path()).contains(QStringLiteral("xmls.zip")));
}

void TstExportacaoXmls::radicalQueNaoEChaveRecusado_data()
{
    QTest::addColumn<QString>("radical");
    // Used in a file name, this value would lead out of the chosen folder.
    QTest::newRow("caminho") << QStringLiteral("../x");
    // One digit short of the 44 of an access key, so a check for digits alone would let it
    // through.
    QTest::newRow("43 dígitos") << QStringLiteral("3526121234567800019555001000000105110311085");
}

void TstExportacaoXmls::radicalQueNaoEChaveRecusado()
{
    QFETCH(QString, radical);

    const int nota = notaTransmitida();
    const QString chave = chaveDe(nota);
    m_direto->executar(QStringLiteral("UPDATE TNOTAS_FISCAIS SET TCHAVE_ACESSO = :R WHERE CHAVE = :N"),
                       {{QStringLiteral("R"), radical}, {QStringLiteral("N"), nota}});
    QTemporaryDir pasta;
    QStringList dialogos;
    exportar({pasta.filePath(QStringLiteral("xmls.zip")), pasta.filePath(QStringLiteral("pdfs.zip"))}, &dialogos);
    // The real key goes back before the first check. A failing check leaves the method at once,
    // and the bad key would then break other exports of the same day.
    m_direto->executar(QStringLiteral("UPDATE TNOTAS_FISCAIS SET TCHAVE_ACESSO = :R WHERE CHAVE = :N"),
                       {{QStringLiteral("R"), chave}, {QStringLiteral("N"), nota}});
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas.constFirst().contains(QStringLiteral("\"%1\"").arg(radical)), qPrintable(caixas.constFirst()));
    QVERIFY(caixas.constFirst().contains(QStringLiteral("Nenhum arquivo foi gravado.")));
    // No dialog was opened, so the refusal comes before the user is asked for a path and before
    // anything is written.
    QCOMPARE(dialogos, QStringList());
    QCOMPARE(arquivosDa(pasta.path()), QStringList());
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstExportacaoXmls>(argc, argv);
}

#include "tst_exportacaoxmls.moc"
