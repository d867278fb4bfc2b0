// The DANFE component's jobs, caught before any device: which documents
// go out together, to which device, with how many copies, under which PDF
// file names; and the event report of each loaded event.

#include "cenariodanfe.h"
#include "orvikdfeutil.h"
#include "orviknfeexception.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Equal arguments give equal notes, so a test can load nota(102) and later get the same key from a
// fresh nota(102). The recipient must stay out of the key: eventosPelaChave loads 102 with another
// recipient and still expects a match on the key of the plain nota(102).
NotasTeste::Nota nota(int nNF, const QString &destinatario = QStringLiteral("Padaria São João da Várzea Ltda"))
{
    NotasTeste::Nota n;
    n.nNF = nNF;
    n.destinatario = destinatario;
    return n;
}

// A missing item comes back as a marker text rather than a null pointer, so a comparison fails
// with a readable value and an absent item stays distinct from one with empty text.
QString textoDe(const PaginaDanfe &pagina, QStringView nome)
{
    const Primitiva *p = pagina.item(nome);
    return p ? p->texto() : QStringLiteral("<ausente>");
}

// An empty result means that nothing was thrown, which is why the data rows below use an empty
// error for success. Other exception types are not caught here and go on up to the test.
QString mensagemDe(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const EOrvikNFeException &e) {
        return e.message();
    }
    return {};
}

} // namespace

// Qt Test runs the private slots in order of declaration, with initTestCase first. A slot with the
// suffix _data fills the rows for its namesake, which then runs once per row. The tests build
// their own CenarioDanfe, so settings, loaded notes and recorded jobs do not pass from one to the
// next. Q_OBJECT in a .cpp file is what makes the moc include at the end necessary.
class TstOrvikNFeDANFeRL final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tresDocumentosUmTrabalho();
    void umDocumentoSo();
    void nadaCarregadoNadaSai();
    void copias_data();
    void copias();
    void dispositivo_data();
    void dispositivo();
    void tiposDeDanfe_data();
    void tiposDeDanfe();
    void inutilizacaoNaoImplementada();
    void impressoraQueNaoExiste();
    void pdfDeCadaDocumento();
    void arquivoPdf_data();
    void arquivoPdf();
    void eventosPelaChave();
    void eventoSemNotas();
    void eventoEmPdf();
    void chaveDoEvento();
    void blocosPorTipoDeEvento_data();
    void blocosPorTipoDeEvento();
    void condicoesUmaClausulaPorLinha();
    void courierUmPontoMenor();
    void correcaoLongaContinuaSobOCabecalho();
};

// Has to come before arquivoPdf_data, which asks QStandardPaths for the application data folder
// while building its rows; Qt Test calls the data slots after initTestCase.
void TstOrvikNFeDANFeRL::initTestCase()
{
    // The user's data folder of the tests, not the real one.
    QStandardPaths::setTestModeEnabled(true);
}

void TstOrvikNFeDANFeRL::tresDocumentosUmTrabalho()
{
    CenarioDanfe c;
    // From here on the jobs are collected in c.trabalhos, where the checks read them. The call
    // must come before printing; impressoraQueNaoExiste leaves it out in order to reach the
    // device.
    c.gravarTrabalhos();
    c.danfe.MostrarPreview = false;
    c.danfe.Impressora = QStringLiteral("Expedição");
    // The keys are kept in loading order because the titles are later compared by index: document
    // 0 must be 101 and document 2 must be 103.
    QStringList chaves;
    for (int nNF : {101, 102, 103}) {
        c.carregar(nota(nNF));
        chaves << NotasTeste::chave(nota(nNF));
    }
    // A null pointer asks for all loaded notes, which share one print job. The PDF path splits
    // them instead, as pdfDeCadaDocumento expects.
    c.danfe.ImprimirDANFE(nullptr);
    QCOMPARE(c.trabalhos.size(), 1);
    const TrabalhoDanfe &t = c.trabalhos.first();
    QCOMPARE(t.destino, TrabalhoDanfe::Destino::Impressora);
    QCOMPARE(t.impressora, QStringLiteral("Expedição"));
    QVERIFY(!t.dialogoImpressao);
    QCOMPARE(t.documentos.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Each document numbers its own pages.
        QCOMPARE(t.documentos[i].paginas.size(), 1);
        // If the count ran over the whole job, the second document would read FL. 2/3; FL. 1/1 in
        // all three ties it to the document.
        QCOMPARE(textoDe(t.documentos[i].paginas.first(), u"rllPageNumber"), QStringLiteral("FL. 1/1"));
        QCOMPARE(t.documentos[i].titulo, chaves[i]);
    }
}

void TstOrvikNFeDANFeRL::umDocumentoSo()
{
    CenarioDanfe c;
    c.gravarTrabalhos();
    c.carregar(nota(101));
    // The loaded note is singled out by its address, so the reference returned by carregar is
    // kept. Choosing the second note matters: printing the first one by mistake would give the
    // title of 101.
    const TNFe &segunda = c.carregar(nota(102));
    c.danfe.ImprimirDANFE(&segunda);
    QCOMPARE(c.trabalhos.size(), 1);
    QCOMPARE(c.trabalhos.first().documentos.size(), 1);
    QCOMPARE(c.trabalhos.first().documentos.first().titulo, NotasTeste::chave(nota(102)));
}

void TstOrvikNFeDANFeRL::nadaCarregadoNadaSai()
{
    CenarioDanfe c;
    c.gravarTrabalhos();
    // These calls are not wrapped in mensagemDe, so an exception would fail the test: with nothing
    // loaded they must return quietly as well as leave no job.
    c.danfe.ImprimirDANFE(nullptr);
    c.danfe.ImprimirDANFEPDF(nullptr);
    c.danfe.ImprimirEVENTO(nullptr);
    QVERIFY(c.trabalhos.isEmpty());
}

void TstOrvikNFeDANFeRL::copias_data()
{
    QTest::addColumn<int>("numCopias");
    QTest::addColumn<int>("copias");
    // One copy is the floor: 0 and -3 both give 1, while 2 passes through unchanged.
    QTest::newRow("zero imprime uma") << 0 << 1;
    QTest::newRow("negativo imprime uma") << -3 << 1;
    QTest::newRow("duas") << 2 << 2;
}

void TstOrvikNFeDANFeRL::copias()
{
    QFETCH(int, numCopias);
    QFETCH(int, copias);
    CenarioDanfe c;
    c.gravarTrabalhos();
    c.danfe.NumCopias = numCopias;
    c.carregar(nota(101));
    c.nfe.EventoNFe().LerXMLFromString(NotasTeste::evento(NotasTeste::chave(nota(101)), QStringLiteral("Correção")));
    c.danfe.ImprimirDANFE(nullptr);
    c.danfe.ImprimirEVENTO(nullptr);
    // One job comes from the DANFE and one from the event, so both paths are held to the same copy
    // rule. The size is checked first because the loop below would pass on an empty list.
    QCOMPARE(c.trabalhos.size(), 2);
    // The const view keeps the range-for from detaching Qt's implicitly shared list.
    for (const TrabalhoDanfe &t : std::as_const(c.trabalhos))
        QCOMPARE(t.copias, copias);
}

void TstOrvikNFeDANFeRL::dispositivo_data()
{
    QTest::addColumn<bool>("previa");
    QTest::addColumn<QString>("impressora");
    QTest::addColumn<int>("destino");
    QTest::addColumn<bool>("dialogo");
    QTest::newRow("prévia") << true << "" << int(TrabalhoDanfe::Destino::Previa) << false;
    // The preview wins over a named printer, yet the printer's name still travels in the job, as
    // the check on t.impressora demands.
    QTest::newRow("prévia na impressora nomeada") << true << "Balcão" << int(TrabalhoDanfe::Destino::Previa) << false;
    // Only with neither a preview nor a printer does the user choose one.
    QTest::newRow("sem prévia nem impressora") << false << "" << int(TrabalhoDanfe::Destino::Impressora) << true;
    QTest::newRow("impressora nomeada") << false << "Balcão" << int(TrabalhoDanfe::Destino::Impressora) << false;
}

void TstOrvikNFeDANFeRL::dispositivo()
{
    QFETCH(bool, previa);
    QFETCH(QString, impressora);
    QFETCH(int, destino);
    QFETCH(bool, dialogo);
    CenarioDanfe c;
    c.gravarTrabalhos();
    c.danfe.MostrarPreview = previa;
    c.danfe.Impressora = impressora;
    c.carregar(nota(101));
    c.danfe.ImprimirDANFE(nullptr);
    const TrabalhoDanfe &t = c.trabalhos.first();
    // The table holds the destination as an int, so the job's enum value is cast to the same type
    // before the two are compared.
    QCOMPARE(int(t.destino), destino);
    QCOMPARE(t.dialogoImpressao, dialogo);
    QCOMPARE(t.impressora, impressora);
    QCOMPARE(t.tituloJanela, QStringLiteral("DANFe"));
}

void TstOrvikNFeDANFeRL::tiposDeDanfe_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("erro");
    QTest::newRow("retrato") << int(tiRetrato) << "";
    QTest::newRow("sem geração") << int(tiSemGeracao) << "";
    QTest::newRow("NFC-e") << int(tiNFCe) << "";
    QTest::newRow("mensagem eletrônica") << int(tiMsgEletronica) << "";
    // The two types from here on are refused with a message of their own; the four above are
    // accepted and come out in the portrait layout.
    QTest::newRow("paisagem") << int(tiPaisagem) << "DANFE em paisagem não implementado.";
    QTest::newRow("simplificado") << int(tiSimplificado) << "DANFE simplificado não implementado.";
}

void TstOrvikNFeDANFeRL::tiposDeDanfe()
{
    QFETCH(int, tipo);
    QFETCH(QString, erro);
    CenarioDanfe c;
    c.gravarTrabalhos();
    // The type goes through the setter before either output is requested, since one setting
    // governs both the printed and the PDF route.
    c.danfe.SetTipoDANFE(TdfTipoImpressao(tipo));
    c.carregar(nota(101));
    QCOMPARE(mensagemDe([&] { c.danfe.ImprimirDANFE(nullptr); }), erro);
    QCOMPARE(mensagemDe([&] { c.danfe.ImprimirDANFEPDF(nullptr); }), erro);
    // The portrait layout, or nothing at all.
    for (const TrabalhoDanfe &t : std::as_const(c.trabalhos))
        QVERIFY(t.documentos.first().paginas.first().banda(u"rlbEmitente"));
    // An accepted type leaves two jobs, one printed and one PDF. A refused type leaves none, so
    // the exception has to come before a job is handed over. This count also covers the loop
    // above, which checks nothing when the list is empty.
    QCOMPARE(c.trabalhos.size(), erro.isEmpty() ? 2 : 0);
}

void TstOrvikNFeDANFeRL::inutilizacaoNaoImplementada()
{
    CenarioDanfe c;
    c.gravarTrabalhos();
    // The same message is expected from the DANFE component and from the call through c.nfe, so
    // the outer call must let the exception through unchanged.
    const QString esperado = QStringLiteral("Relatório de inutilização de numeração não implementado.");
    QCOMPARE(mensagemDe([&] { c.danfe.ImprimirINUTILIZACAO(nullptr); }), esperado);
    QCOMPARE(mensagemDe([&] { c.nfe.ImprimirInutilizacaoPDF(); }), esperado);
    QVERIFY(c.trabalhos.isEmpty());
}

void TstOrvikNFeDANFeRL::impressoraQueNaoExiste()
{
    // Through the real device: a printer that is not there is said, not
    // taken for a printed DANFE.
    CenarioDanfe c;
    // With the preview on, the job would go to the preview rather than to the printer, and the
    // missing printer might not be noticed.
    c.danfe.MostrarPreview = false;
    // The test holds only while no printer of this name is installed on the machine that runs it.
    c.danfe.Impressora = QStringLiteral("Impressora que não existe 7F3C");
    c.carregar(nota(101));
    QCOMPARE(mensagemDe([&] { c.danfe.ImprimirDANFE(nullptr); }),
             QStringLiteral("A impressora \"Impressora que não existe 7F3C\" não está disponível."));
}

void TstOrvikNFeDANFeRL::pdfDeCadaDocumento()
{
    QTemporaryDir pasta;
    CenarioDanfe c;
    c.gravarTrabalhos();
    c.danfe.SetPathPDF(pasta.path());
    c.carregar(nota(1234));
    c.carregar(nota(1235, QStringLiteral("Mercearia Bom Preço Ltda")));
    c.nfe.NotasFiscais().ImprimirPDF();
    // Two notes give two PDF jobs, where ImprimirDANFE would put them into one, because the file
    // name, title and keywords belong to a single note.
    QCOMPARE(c.trabalhos.size(), 2);
    const TrabalhoDanfe &t = c.trabalhos.first();
    QCOMPARE(t.destino, TrabalhoDanfe::Destino::Pdf);
    QCOMPARE(t.arquivo, pasta.filePath(NotasTeste::chave(nota(1234)) + QStringLiteral("-nfe.pdf")));
    // The number is filled with zeros to nine digits and grouped in threes: 1234 becomes
    // 000.001.234.
    QCOMPARE(t.titulo, QStringLiteral("DANFE - Nota fiscal nº 000.001.234"));
    // The date, tax number and total are not set in this test. They come from the defaults of
    // NotasTeste::Nota, so a change to those defaults must be carried over here.
    QCOMPARE(t.palavrasChave, QStringLiteral("Número:000.001.234; Data de emissão: 15/06/2018; Destinatário: Padaria "
                                             "São João da Várzea Ltda; CNPJ: 44555666000181; Valor total: 63,00"));
    QVERIFY(!t.autor.isEmpty());
    QCOMPARE(c.trabalhos[1].arquivo, pasta.filePath(NotasTeste::chave(nota(1235)) + QStringLiteral("-nfe.pdf")));
    // The second job must describe its own recipient, which shows that the keywords are built anew
    // for each note.
    QVERIFY(c.trabalhos[1].palavrasChave.contains(QStringLiteral("Destinatário: Mercearia Bom Preço Ltda")));
}

void TstOrvikNFeDANFeRL::arquivoPdf_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("erro");
    // Asked for here, after initTestCase has switched the test mode on, so the expected folder is
    // the one that the code under test also gets.
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QTest::newRow("vazio") << "" << "" << "Erro ao gerar PDF. Arquivo não informado";
    // A name of blanks alone counts as no name and gets the same message as an empty one.
    QTest::newRow("brancos") << "   " << "" << "Erro ao gerar PDF. Arquivo não informado";
    // Not beside the program, which the user often cannot write to.
    QTest::newRow("nome sem pasta") << "danfe.pdf" << dados + "/danfe.pdf" << "";
    QTest::newRow("pastas criadas") << "<tmp>/a/b/danfe.pdf" << "<tmp>/a/b/danfe.pdf" << "";
    // The parent in this path is a regular file, so no folder of that name can be created. The
    // message names the folder, not the PDF.
    QTest::newRow("pasta impossível") << "<tmp>/arquivo.txt/danfe.pdf" << ""
                                      << "Erro ao gerar PDF. Diretório: <tmp>/arquivo.txt não pode ser criado";
}

void TstOrvikNFeDANFeRL::arquivoPdf()
{
    QFETCH(QString, nome);
    QFETCH(QString, arquivo);
    QFETCH(QString, erro);
    // A new folder per row, so that a/b does not exist beforehand and its creation is really put
    // to the test.
    QTemporaryDir pasta;
    // Opening the file for writing creates it, and it then occupies the name that the impossible
    // row needs as a folder.
    QFile ocupado(pasta.filePath(QStringLiteral("arquivo.txt")));
    QVERIFY(ocupado.open(QIODevice::WriteOnly));
    // The temporary path is not known while the rows are built, so it is swapped in here, in the
    // name, the expected file and the expected message alike. Rows without the marker stay as they
    // are.
    nome.replace(QStringLiteral("<tmp>"), pasta.path());
    arquivo.replace(QStringLiteral("<tmp>"), pasta.path());
    erro.replace(QStringLiteral("<tmp>"), pasta.path());
    CenarioDanfe c;
    c.gravarTrabalhos();
    const TNFe &nfe = c.carregar(nota(1234));
    QCOMPARE(mensagemDe([&] { c.danfe.SalvarPDF(nfe, nome); }), erro);
    QCOMPARE(c.trabalhos.size(), erro.isEmpty() ? 1 : 0);
    // Failed rows have no job, so the calls to first() below must not be reached.
    if (!erro.isEmpty())
        return;
    QCOMPARE(c.trabalhos.first().arquivo, arquivo);
    // The job is only recorded and no PDF is written, so the folder must have been created before
    // the job was handed over.
    QVERIFY(QFileInfo(arquivo).absoluteDir().exists());
}

void TstOrvikNFeDANFeRL::eventosPelaChave()
{
    CenarioDanfe c;
    c.gravarTrabalhos();
    c.carregar(nota(101));
    c.carregar(nota(102, QStringLiteral("Mercearia Bom Preço Ltda")));
    // Its note is loaded second, so a match by position would show the first note's recipient;
    // only a match by key gives the Mercearia.
    c.nfe.EventoNFe().LerXMLFromString(NotasTeste::evento(NotasTeste::chave(nota(102)), QStringLiteral("Correção")));
    c.nfe.EventoNFe().LerXMLFromString(NotasTeste::evento(NotasTeste::chave(nota(999)), QStringLiteral("Outra")));
    c.nfe.ImprimirEvento();
    // One job per event.
    QCOMPARE(c.trabalhos.size(), 2);
    const PaginaDanfe &casada = c.trabalhos[0].documentos.first().paginas.first();
    QCOMPARE(textoDe(casada, u"rlbDestinatarioNome"), QStringLiteral("Mercearia Bom Preço Ltda"));
    QVERIFY(casada.banda(u"rlbEmitente"));
    const PaginaDanfe &avulsa = c.trabalhos[1].documentos.first().paginas.first();
    // Loaded notes do not stand in for a missing one: an event whose key matches none of them goes
    // out without the issuer and recipient blocks.
    QVERIFY(!avulsa.banda(u"rlbEmitente"));
    QVERIFY(!avulsa.banda(u"rlbDestinatario"));
    // Note 999 is not loaded, so its number can only have been taken from the key in the event.
    QCOMPARE(textoDe(avulsa, u"rllNumNFe"), QStringLiteral("000.000.999"));
}

void TstOrvikNFeDANFeRL::eventoSemNotas()
{
    CenarioDanfe c;
    c.gravarTrabalhos();
    c.nfe.EventoNFe().LerXMLFromString(NotasTeste::evento(NotasTeste::chave(nota(101)), QStringLiteral("Correção")));
    // The event is printed even though no note is loaded at all; the correction block, which needs
    // nothing but the event, remains.
    c.danfe.ImprimirEVENTO(nullptr);
    QCOMPARE(c.trabalhos.size(), 1);
    const PaginaDanfe &pagina = c.trabalhos.first().documentos.first().paginas.first();
    QVERIFY(!pagina.banda(u"rlbEmitente"));
    QVERIFY(!pagina.banda(u"rlbDestinatario"));
    QVERIFY(pagina.banda(u"rlbCorrecao"));
}

void TstOrvikNFeDANFeRL::eventoEmPdf()
{
    QTemporaryDir pasta;
    CenarioDanfe c;
    c.gravarTrabalhos();
    c.danfe.SetPathPDF(pasta.path());
    const QString chave = NotasTeste::chave(nota(101));
    c.nfe.EventoNFe().LerXMLFromString(NotasTeste::evento(chave, QStringLiteral("Correção")));
    c.nfe.ImprimirEventoPDF();
    QCOMPARE(c.trabalhos.size(), 1);
    QCOMPARE(c.trabalhos.first().destino, TrabalhoDanfe::Destino::Pdf);
    // The name is made up of the event type, the note's key, 01 and the suffix, in that order,
    // inside the PDF folder.
    QCOMPARE(c.trabalhos.first().arquivo,
             pasta.filePath(QStringLiteral("110110") + chave + QStringLiteral("01-procEventoNFe.pdf")));
}

void TstOrvikNFeDANFeRL::chaveDoEvento()
{
    CenarioDanfe c;
    c.gravarTrabalhos();
    // Issued in June 2018, model 55, series 1, number 1234.
    const QString chave = NotasTeste::chave(nota(1234));
    c.nfe.EventoNFe().LerXMLFromString(NotasTeste::evento(chave, QStringLiteral("Correção")));
    // No note is loaded here, so the model, series, number and issue month below must all be cut
    // out of the key. The key carries year and month but no day, hence 06/18.
    c.danfe.ImprimirEVENTO(nullptr);
    const PaginaDanfe &pagina = c.trabalhos.first().documentos.first().paginas.first();
    QCOMPARE(textoDe(pagina, u"rllModelo"), QStringLiteral("55"));
    QCOMPARE(textoDe(pagina, u"rllSerie"), QStringLiteral("001"));
    QCOMPARE(textoDe(pagina, u"rllNumNFe"), QStringLiteral("000.001.234"));
    QCOMPARE(textoDe(pagina, u"rllEmissao"), QStringLiteral("06/18"));
    QCOMPARE(textoDe(pagina, u"rllChave"), FormatarChaveAcesso(chave));
    // The bars carry the bare key, while the printed line above uses the grouped form from
    // FormatarChaveAcesso.
    QCOMPARE(pagina.item(u"rliBarCode")->dadosCodigo, chave);
    QCOMPARE(textoDe(pagina, u"rllStatus"), QStringLiteral("135 - Evento registrado e vinculado a NF-e"));
    QCOMPARE(textoDe(pagina, u"rllAmbiente"), QStringLiteral("PRODUÇÃO"));
}

void TstOrvikNFeDANFeRL::blocosPorTipoDeEvento_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("justificativa");
    QTest::addColumn<bool>("correcao");
    QTest::newRow("carta de correção") << "110110" << "CARTA DE CORREÇÃO ELETRÔNICA" << false << true;
    QTest::newRow("cancelamento") << "110111" << "CANCELAMENTO DE NF-E" << true << false;
    // Any other type keeps every block and the design title.
    QTest::newRow("ciência da operação") << "210210" << "NOME DO EVENTO" << true << true;
}

void TstOrvikNFeDANFeRL::blocosPorTipoDeEvento()
{
    QFETCH(QString, tipo);
    QFETCH(QString, titulo);
    QFETCH(bool, justificativa);
    QFETCH(bool, correcao);
    CenarioDanfe c;
    c.gravarTrabalhos();
    c.carregar(nota(1234));
    // The same text is given to the three event types, so the differences below come from the type
    // alone.
    c.nfe.EventoNFe().LerXMLFromString(
        NotasTeste::evento(NotasTeste::chave(nota(1234)), QStringLiteral("Pedido desfeito; sem entrega"), tipo));
    c.danfe.ImprimirEVENTO(nullptr);
    const PaginaDanfe &pagina = c.trabalhos.first().documentos.first().paginas.first();
    QCOMPARE(textoDe(pagina, u"rllTituloEvento"), titulo);
    QCOMPARE(textoDe(pagina, u"rllTituloBlocoEvento"), titulo);
    QCOMPARE(pagina.banda(u"rlbJustificativa") != nullptr, justificativa);
    QCOMPARE(pagina.banda(u"rlbCondUso") != nullptr, correcao);
    QCOMPARE(pagina.banda(u"rlbCorrecao") != nullptr, correcao);
    // A cancellation prints its text untouched, semicolon included.
    if (justificativa && tipo == u"110111")
        QCOMPARE(textoDe(pagina, u"rllJustificativa"), QStringLiteral("Pedido desfeito; sem entrega"));
    // In a correction the semicolon becomes a line break, and the blank after it is kept, so the
    // second line starts with a space.
    if (correcao && tipo == u"110110")
        QCOMPARE(textoDe(pagina, u"rllCorrecao"), QStringLiteral("Pedido desfeito\n sem entrega"));
    QVERIFY(pagina.banda(u"rlbEmitente"));
}

void TstOrvikNFeDANFeRL::condicoesUmaClausulaPorLinha()
{
    CenarioDanfe c;
    c.gravarTrabalhos();
    c.nfe.EventoNFe().LerXMLFromString(NotasTeste::evento(NotasTeste::chave(nota(1234)), QStringLiteral("Correção")));
    c.danfe.ImprimirEVENTO(nullptr);
    const QStringList linhas = c.trabalhos.first().documentos.first().paginas.first().item(u"rllCondUso")->linhas;
    QStringList clausulas;
    for (const QString &l : linhas) {
        // Picks the lines that open a clause and keeps their first two words, so a line starting
        // with "II - " yields "II -". Continuation lines are skipped as long as they do not begin
        // with a capital I.
        if (l.trimmed().startsWith(QStringLiteral("I")))
            clausulas << l.trimmed().section(u' ', 0, 1);
    }
    QCOMPARE(clausulas, (QStringList{"I -", "II -", "III -"}));
    // The semicolons are used up as line breaks, so none may be left in the printed lines.
    QVERIFY(!linhas.join(QString()).contains(u';'));
}

void TstOrvikNFeDANFeRL::courierUmPontoMenor()
{
    // The lambda returns a copy of the page, since the scenario and its jobs are destroyed when
    // the call ends.
    const auto pagina = [](TNomeFonte fonte) {
        CenarioDanfe c;
        c.gravarTrabalhos();
        c.danfe.Fonte.Nome = fonte;
        c.nfe.EventoNFe().LerXMLFromString(NotasTeste::evento(NotasTeste::chave(nota(1)), QStringLiteral("x")));
        c.danfe.ImprimirEVENTO(nullptr);
        return c.trabalhos.first().documentos.first().paginas.first();
    };
    const PaginaDanfe times = pagina(nfTimesNewRoman);
    const PaginaDanfe courier = pagina(nfCourierNew);
    for (const char *nome : {"rllTituloEvento", "rllMsg1", "rllTituloModelo", "rllModelo", "rllCorrecao"}) {
        const QString n = QString::fromLatin1(nome);
        QCOMPARE(courier.item(n)->fonte.family(), QStringLiteral("Courier New"));
        // The difference is measured against the Times page rather than a fixed size, so the
        // design sizes can change without breaking the test.
        QCOMPARE(courier.item(n)->fonte.pointSizeF(), times.item(n)->fonte.pointSizeF() - 1);
    }
}

void TstOrvikNFeDANFeRL::correcaoLongaContinuaSobOCabecalho()
{
    CenarioDanfe c;
    c.gravarTrabalhos();
    QStringList clausulas;
    for (int i = 1; i <= 150; ++i)
        clausulas << QStringLiteral("Item %1 corrigido").arg(i);
    // One semicolon between clauses, so the 150 items must become exactly 150 printed lines.
    c.nfe.EventoNFe().LerXMLFromString(NotasTeste::evento(NotasTeste::chave(nota(1)), clausulas.join(u';')));
    c.danfe.ImprimirEVENTO(nullptr);
    const DocumentoDanfe &documento = c.trabalhos.first().documentos.first();
    // A lower bound is enough, because the exact number of pages depends on the font metrics of
    // the machine.
    QVERIFY(documento.paginas.size() >= 2);
    QStringList impressas;
    for (const PaginaDanfe &pagina : documento.paginas) {
        QCOMPARE(pagina.bandas.first().nome, QStringLiteral("rlbCabecalho"));
        for (const Primitiva *p : pagina.todos(u"rllCorrecao"))
            impressas << p->linhas;
    }
    // Lines are gathered over all pages, so a clause lost at a page break would give fewer than
    // 150 and one printed twice would give more.
    QCOMPARE(impressas.size(), 150);
    QCOMPARE(impressas.last(), QStringLiteral("Item 150 corrigido"));
}

// QTEST_MAIN creates the application object that Qt needs before fonts can be used; a main without
// one would not do for these layouts.
QTEST_MAIN(TstOrvikNFeDANFeRL)

#include "tst_orviknfedanferl.moc"
