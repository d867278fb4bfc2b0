// The DANFE's text helpers and formats: what a number, a phone, a CNPJ or
// the referenced documents look like on paper, how the additional
// information breaks into lines, and where PDF files go.

#include "formatosdanfe.h"
#include "notasteste.h"
#include "orvikdfeutil.h"
#include "orviknfe.h"
#include "orviknfedanferl.h"
#include "orviknfeexception.h"
#include "quebralinhasdanfe.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using Preencher = std::function<void(TNFrefCollection &)>;
using Opcoes = std::function<void(TArquivosConfNFe &)>;
using Impressao = std::function<void(TOrvikNFeDANFEClass &)>;

// The two keys differ only at characters 20 and 21, counted from zero, which hold the document
// model: 55 in one, 65 in the other.
const QString Chave55 = QStringLiteral("35180611222333000181550010000012341123456781");
const QString Chave65 = QStringLiteral("35180611222333000181650010000012341123456781");

} // namespace

// QTest::addColumn and QFETCH pass values through QVariant, so each function type used as a column
// has to be declared as a metatype, and the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Preencher)
Q_DECLARE_METATYPE(Opcoes)
Q_DECLARE_METATYPE(Impressao)

class TstTextosDanfe final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test and calls a slot of the same name ending in _data
    // first to build its rows, so both names have to change together.
    void casasDecimaisForaDaFaixa();
    void quantidadesEValores_data();
    void quantidadesEValores();
    void documentosReferenciados_data();
    void documentosReferenciados();
    void pastaPdf_data();
    void pastaPdf();
    void telefones_data();
    void telefones();
    void cnpjCpfECep_data();
    void cnpjCpfECep();
    void quebraDeLinhas_data();
    void quebraDeLinhas();
    void quarentaLinhasCurtasNadaSePerde();
    void impressoesDaBaseNaoImplementadas_data();
    void impressoesDaBaseNaoImplementadas();
    void eanNuncaNoRetrato();
};

// A count of decimals outside the accepted range falls back to 2; it is neither clamped to the
// nearest limit nor ignored. Quantities accept 4 but not 5 or -1, unit values accept 10 but not
// 11.
void TstTextosDanfe::casasDecimaisForaDaFaixa()
{
    TCasasDecimais casas;
    casas.Set_qCom(5);
    QCOMPARE(casas._qCom(), 2);
    casas.Set_qCom(-1);
    QCOMPARE(casas._qCom(), 2);
    casas.Set_qCom(4);
    QCOMPARE(casas._qCom(), 4);
    casas.Set_vUnCom(10);
    QCOMPARE(casas._vUnCom(), 10);
    // The previous value is 10 here, so reading 2 afterwards shows that a rejected count replaces
    // the old one instead of leaving it in place.
    casas.Set_vUnCom(11);
    QCOMPARE(casas._vUnCom(), 2);
}

// The first column picks the method under test: true for FormatQuantidade, false for
// FormatValorUnitario. The latter takes no force flag, so "forcar" has no effect in the "unitário"
// rows.
void TstTextosDanfe::quantidadesEValores_data()
{
    QTest::addColumn<bool>("quantidade");
    QTest::addColumn<double>("valor");
    QTest::addColumn<bool>("forcar");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("texto");
    // A blank mask stands for the count of decimals (tdetInteger).
    QTest::newRow("inteiro sem forçar") << true << 3.0 << false << 2 << "" << "3";
    // Forcing turns the whole number 3 into "3,0000"; the row before it, unforced, drops the
    // decimals altogether.
    QTest::newRow("inteiro forçado, quatro casas") << true << 3.0 << true << 4 << "" << "3,0000";
    QTest::newRow("milhar e quatro casas") << true << 1234.5 << true << 4 << "" << "1.234,5000";
    QTest::newRow("fração sem forçar usa as casas") << true << 2.5 << false << 2 << "" << "2,50";
    // A negative fraction that isn't forced keeps its short form: -1.5 gives "-1,5", while 2.5
    // with the same two decimals gives "2,50".
    QTest::newRow("negativo com fração, forma simples") << true << -1.5 << false << 2 << "" << "-1,5";
    // With zero decimals the value is rounded, 1234.6 to 1235, and the thousands dot disappears as
    // well.
    QTest::newRow("zero casas, sem milhar") << true << 1234.6 << true << 0 << "" << "1235";
    // The mask wins over the count of decimals: four are set, yet the two of the mask are printed.
    QTest::newRow("máscara do módulo") << true << 1234.5 << true << 4 << "###,###,###,##0.00" << "1.234,50";
    QTest::newRow("máscara de vírgula") << true << 1234.5 << true << 4 << ",0.000" << "1.234,500";
    QTest::newRow("unitário com dez casas") << false << 4.123456789 << true << 10 << "" << "4,1234567890";
    QTest::newRow("unitário com duas casas") << false << 10.5 << true << 2 << "" << "10,50";
    QTest::newRow("unitário pela máscara") << false << 1234567.891 << true << 2 << "###,###,###,##0.00"
                                           << "1.234.567,89";
}

void TstTextosDanfe::quantidadesEValores()
{
    QFETCH(bool, quantidade);
    QFETCH(double, valor);
    QFETCH(bool, forcar);
    QFETCH(int, casas);
    QFETCH(QString, mascara);
    QFETCH(QString, texto);
    TOrvikNFeDANFEClass danfe;
    TCasasDecimais &c = danfe.CasasDecimais();
    // Both setters get the same count, although their ranges differ. In the row with ten decimals
    // Set_qCom falls back to 2, which doesn't matter because that row reads only the unit value.
    c.Set_qCom(casas);
    c.Set_vUnCom(casas);
    // Without a mask Formato keeps its initial value, so the count of decimals set above decides
    // the text.
    if (!mascara.isEmpty()) {
        c.Formato = tdetMascara;
        c._Mask_qCom = mascara;
        c._Mask_vUnCom = mascara;
    }
    QCOMPARE(quantidade ? danfe.FormatQuantidade(valor, forcar) : danfe.FormatValorUnitario(valor), texto);
}

void TstTextosDanfe::documentosReferenciados_data()
{
    QTest::addColumn<bool>("imprimir");
    QTest::addColumn<Preencher>("preencher");
    QTest::addColumn<QString>("texto");
    // The grouped key comes from the formatting helper itself, so these rows check the titles and
    // separators around the key, not how its digits are grouped.
    const QString grupos = FormatarChaveAcesso(Chave55);
    QTest::newRow("nenhum") << true << Preencher([](TNFrefCollection &) {}) << "";
    QTest::newRow("desligado") << false << Preencher([](TNFrefCollection &r) { r.Add().refNFe = Chave55; }) << "";
    // Neighbouring references of one kind share a title: the second key follows after a comma
    // without repeating "NFe Ref.:".
    QTest::newRow("duas NF-e sob um título")
        << true << Preencher([](TNFrefCollection &r) {
               r.Add().refNFe = Chave55;
               r.Add().refNFe = Chave55;
           })
        << "NFe Ref.:(" + grupos + "), (" + grupos + ")|";
    // The key is stored in refNFe as for an NF-e; only the model 65 inside it changes the title to
    // "NFCe Ref.:".
    QTest::newRow("NFC-e pelo modelo da chave")
        << true << Preencher([](TNFrefCollection &r) { r.Add().refNFe = Chave65; })
        << "NFCe Ref.:(" + FormatarChaveAcesso(Chave65) + ")|";
    // A change of kind opens a new title after the comma. The CT-e is recognised by the field that
    // was filled, since the key used here carries model 55.
    QTest::newRow("NF-e e CT-e lado a lado") << true << Preencher([](TNFrefCollection &r) {
        r.Add().refNFe = Chave55;
        r.Add().refCTe = Chave55;
    }) << "NFe Ref.:(" + grupos + "), CTe Ref.:(" + grupos + ")|";
    QTest::newRow("nota de papel") << true << Preencher([](TNFrefCollection &r) {
        // Bound by reference, so that the assignments below reach the item inside the collection
        // and not a copy.
        TRefNF &nf = r.Add().RefNF;
        nf.CNPJ = QStringLiteral("11222333000181");
        nf.serie = 1;
        nf.nNF = 55;
        nf.modelo = 1;
    }) << "NF Ref.:(série: 1 número: 55 emit: 11.222.333/0001-81 modelo: 1)|";
    QTest::newRow("nota de produtor") << true << Preencher([](TNFrefCollection &r) {
        TRefNFP &nfp = r.Add().RefNFP;
        // The state's numeric code is printed as its abbreviation, 41 as PR, and the eleven digits
        // of CNPJCPF take the CPF punctuation.
        nfp.cUF = 41;
        nfp.CNPJCPF = QStringLiteral("12345678909");
        nfp.IE = QStringLiteral("ISENTO");
        nfp.modelo = QStringLiteral("04");
        nfp.serie = 2;
        nfp.nNF = 7;
    }) << "NFP Ref.:(série: 2 número: 7 modelo: 04 emit: 123.456.789-09 IE: ISENTO UF: PR)|";
    QTest::newRow("cupom fiscal") << true << Preencher([](TNFrefCollection &r) {
        TRefECF &ecf = r.Add().RefECF;
        ecf.modelo = ECFModRef2D;
        ecf.nECF = QStringLiteral("001");
        ecf.nCOO = QStringLiteral("000123");
    }) << "ECF Ref.:(modelo: 2D ECF: 001 COO: 000123)|";
}

void TstTextosDanfe::documentosReferenciados()
{
    QFETCH(bool, imprimir);
    QFETCH(Preencher, preencher);
    QFETCH(QString, texto);
    TNFe nfe;
    preencher(nfe.Ide.NFref);
    TOrvikNFeDANFEClass danfe;
    // The last argument closes the text: each filled result ends in "|", while an empty list or a
    // disabled option gives an empty string without it.
    QCOMPARE(danfe.ManterDocreferenciados(nfe, imprimir, QStringLiteral("|")), texto);
}

// "criada" tells whether the folder must exist on disk after the path has been read. That needs
// both an attached component and a loaded note; lacking either, the plain base path comes back and
// nothing is created.
void TstTextosDanfe::pastaPdf_data()
{
    QTest::addColumn<bool>("ligada");
    QTest::addColumn<bool>("comNota");
    QTest::addColumn<Opcoes>("opcoes");
    QTest::addColumn<QString>("subpasta");
    QTest::addColumn<bool>("criada");
    const auto nenhuma = [](TArquivosConfNFe &) {};
    QTest::newRow("sem componente") << false << false << Opcoes(nenhuma) << ""
                                    << false;
    QTest::newRow("sem nota carregada") << true << false << Opcoes(nenhuma) << ""
                                        << false;
    QTest::newRow("opções desligadas") << true << true << Opcoes(nenhuma) << ""
                                       << true;
    // Each enabled option adds one level, the CNPJ before the literal: 11222333000181/NFe/.
    QTest::newRow("CNPJ e modelo") << true << true << Opcoes([](TArquivosConfNFe &a) {
        a.SetSepararPorCNPJ(true);
        a.SetAdicionarLiteral(true);
    }) << "11222333000181/NFe/" << true;
    // The expected folders are fixed, 2018 and then 06, so they have to come from the note's
    // emission date and not from the day the test runs.
    QTest::newRow("data de emissão") << true << true
                                     << Opcoes([](TArquivosConfNFe &a) {
                                            a.SetEmissaoPathNFe(true);
                                            a.SetSepararPorAno(true);
                                            a.SetSepararPorMes(true);
                                        })
                                     << "2018/06/" << true;
}

void TstTextosDanfe::pastaPdf()
{
    QFETCH(bool, ligada);
    QFETCH(bool, comNota);
    QFETCH(Opcoes, opcoes);
    QFETCH(QString, subpasta);
    QFETCH(bool, criada);
    QTemporaryDir raiz;
    // Only the temporary root exists at this point. "pdf" is left uncreated so that its presence
    // can be checked at the end.
    const QString base = raiz.filePath(QStringLiteral("pdf"));
    // Declared before danfe, and so destroyed after it, because danfe is given its address below.
    TOrvikNFe nfe;
    opcoes(nfe.Configuracoes().Arquivos());
    TOrvikNFeDANFeRL danfe;
    danfe.SetPathPDF(base);
    if (ligada)
        danfe.SetOrvikNFe(&nfe);
    if (comNota)
        QVERIFY(nfe.NotasFiscais().LoadFromString(NotasTeste::xml(NotasTeste::Nota())));
    // The path ends in a slash even when no subfolder is added.
    QCOMPARE(danfe.PathPDF(), base + u'/' + subpasta);
    QCOMPARE(QDir(danfe.PathPDF()).exists(), criada);
}

// The split depends on how many digits remain once punctuation is gone: up to nine print without
// an area code, ten and eleven with one, twelve and thirteen with the country code too.
void TstTextosDanfe::telefones_data()
{
    QTest::addColumn<QString>("fone");
    QTest::addColumn<QString>("texto");
    QTest::newRow("vazio") << "" << "";
    QTest::newRow("zero") << "0" << "";
    // The hyphen falls after the fourth digit, so the short part is the last one: 3001-234.
    QTest::newRow("sete dígitos") << "3001234" << "3001-234";
    QTest::newRow("oito dígitos") << "30001234" << "3000-1234";
    QTest::newRow("nove dígitos") << "988887777" << "98888-7777";
    QTest::newRow("dez dígitos") << "1130000000" << "(11)3000-0000";
    // The leading zero is dropped before the digits are counted. Eleven digits become ten, and the
    // number splits as 3000-0000 and not as a nine digit one.
    QTest::newRow("zero à esquerda some") << "(011) 3000-0000" << "(11)3000-0000";
    // The exception to the rule above: 0800 numbers keep their zero and have their own grouping.
    QTest::newRow("0800") << "0800 123 4567" << "0800-123-4567";
    QTest::newRow("onze dígitos") << "41988887777" << "(41)98888-7777";
    QTest::newRow("doze dígitos") << "551130000000" << "+55(11)3000-0000";
    QTest::newRow("treze dígitos") << "+55 41 98888-7777" << "+55(41)98888-7777";
}

void TstTextosDanfe::telefones()
{
    QFETCH(QString, fone);
    QFETCH(QString, texto);
    QCOMPARE(FormatarFone(fone), texto);
}

void TstTextosDanfe::cnpjCpfECep_data()
{
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("texto");
    QTest::newRow("CNPJ") << "11222333000181" << "11.222.333/0001-81";
    QTest::newRow("CNPJ pontuado") << "11.222.333/0001-81" << "11.222.333/0001-81";
    QTest::newRow("CPF") << "12345678909" << "123.456.789-09";
    // Short input is filled with zeros on the left up to the eleven digits of a CPF: 12345 becomes
    // 00000012345 and prints as 000.000.123-45.
    QTest::newRow("CPF curto") << "12345" << "000.000.123-45";
    QTest::newRow("vazio") << "" << "";
}

void TstTextosDanfe::cnpjCpfECep()
{
    QFETCH(QString, documento);
    QFETCH(QString, texto);
    QCOMPARE(FormatarCNPJouCPF(documento), texto);
    // Independent of the row. The CEP is a number, so its leading zero is lost and has to be
    // restored: 1001000 prints as 01001-000.
    QCOMPARE(FormatarCEP(1001000), QStringLiteral("01001-000"));
}

// A semicolon ends a line and stays on it. Otherwise a line takes at most "largura" characters and
// breaks after the last blank among them, which stays at its end.
void TstTextosDanfe::quebraDeLinhas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QStringList>("linhas");
    QTest::newRow("ponto e vírgula força") << "ab;cd;ef" << 10 << QStringList{"ab;", "cd;", "ef"};
    // The first ten characters are "aaa bbbb c", so the line goes back to the blank after "bbbb"
    // and "cccc" moves down whole.
    QTest::newRow("quebra no último branco") << "aaa bbbb cccc dddd" << 10 << QStringList{"aaa bbbb ", "cccc dddd"};
    QTest::newRow("pedaço terminado em branco") << "aaaa bbbb cccc" << 10 << QStringList{"aaaa bbbb ", "cccc"};
    // With no blank to go back to, the word is cut at the width: 10, 10 and 6 characters.
    QTest::newRow("palavra longa") << "abcdefghijklmnopqrstuvwxyz" << 10
                                   << QStringList{"abcdefghij", "klmnopqrst", "uvwxyz"};
    // Only one blank is removed at the start of a line; the second of the two is kept.
    QTest::newRow("um branco inicial some") << "ab;  cd" << 10 << QStringList{"ab;", " cd"};
    QTest::newRow("texto curto") << "curto" << 81 << QStringList{"curto"};
    // Empty text gives an empty list, not a list holding one empty line.
    QTest::newRow("vazio") << "" << 81 << QStringList();
}

void TstTextosDanfe::quebraDeLinhas()
{
    QFETCH(QString, texto);
    QFETCH(int, largura);
    QFETCH(QStringList, linhas);
    QCOMPARE(QuebrarLinhasDanfe(texto, largura), linhas);
}

void TstTextosDanfe::quarentaLinhasCurtasNadaSePerde()
{
    // Far more breaks than the length over the width: the tail was lost.
    QStringList esperadas;
    for (int i = 1; i <= 40; ++i)
        esperadas << QStringLiteral("linha %1;").arg(i, 2, 10, QLatin1Char('0'));
    // The joined text has 40 times 9, or 360 characters. At 81 per line that would fill only five
    // lines, so the result cannot be sized from the length.
    QCOMPARE(QuebrarLinhasDanfe(esperadas.join(QString()), 81), esperadas);
}

// Each row calls one print method of the base class and names the operation expected in its
// message. Some operations share a name, such as "Imprimir" for the DANFE, the event and the
// inutilização.
void TstTextosDanfe::impressoesDaBaseNaoImplementadas_data()
{
    QTest::addColumn<Impressao>("imprimir");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("DANFE") << Impressao([](TOrvikNFeDANFEClass &d) { d.ImprimirDANFE(nullptr); }) << "Imprimir";
    QTest::newRow("cancelado") << Impressao([](TOrvikNFeDANFEClass &d) { d.ImprimirDANFECancelado(nullptr); })
                               << "ImprimirCancelado";
    QTest::newRow("resumido") << Impressao([](TOrvikNFeDANFEClass &d) { d.ImprimirDANFEResumido(nullptr); })
                              << "ImprimirResumido";
    QTest::newRow("PDF") << Impressao([](TOrvikNFeDANFEClass &d) { d.ImprimirDANFEPDF(nullptr); }) << "ImprimirDANFEPDF";
    QTest::newRow("resumido PDF") << Impressao([](TOrvikNFeDANFEClass &d) { d.ImprimirDANFEResumidoPDF(nullptr); })
                                  << "ImprimirDANFEResumidoPDF";
    QTest::newRow("evento") << Impressao([](TOrvikNFeDANFEClass &d) { d.ImprimirEVENTO(nullptr); }) << "Imprimir";
    QTest::newRow("evento PDF") << Impressao([](TOrvikNFeDANFEClass &d) { d.ImprimirEVENTOPDF(nullptr); }) << "ImprimirPDF";
    QTest::newRow("inutilização") << Impressao([](TOrvikNFeDANFEClass &d) { d.ImprimirINUTILIZACAO(nullptr); })
                                  << "Imprimir";
    QTest::newRow("inutilização PDF") << Impressao([](TOrvikNFeDANFEClass &d) { d.ImprimirINUTILIZACAOPDF(nullptr); })
                                      << "ImprimirPDF";
}

void TstTextosDanfe::impressoesDaBaseNaoImplementadas()
{
    QFETCH(Impressao, imprimir);
    QFETCH(QString, mensagem);
    TOrvikNFeDANFEClass base;
    try {
        imprimir(base);
        // Reached only if the print returns normally. Without it a method that stopped throwing
        // would pass unnoticed.
        QFAIL("nenhuma exceção");
    } catch (const EOrvikNFeException &e) {
        QCOMPARE(e.message(), mensagem + QStringLiteral(" não implementado em: TOrvikNFeDANFEClass"));
    }
    // The portrait component keeps the base's summary prints, under its
    // own name.
    TOrvikNFeDANFeRL componente;
    try {
        componente.ImprimirDANFEResumido(nullptr);
        QFAIL("nenhuma exceção");
    } catch (const EOrvikNFeException &e) {
        QCOMPARE(e.message(), QStringLiteral("ImprimirResumido não implementado em: TOrvikNFeDANFeRL"));
    }
}

// The EAN option can be on only in landscape: a new component refuses it, and going back to
// portrait turns it off.
void TstTextosDanfe::eanNuncaNoRetrato()
{
    TOrvikNFeDANFeRL danfe;
    danfe.SetExibirEAN(true);
    QVERIFY(!danfe.ExibirEAN());
    danfe.SetTipoDANFE(tiPaisagem);
    danfe.SetExibirEAN(true);
    QVERIFY(danfe.ExibirEAN());
    danfe.SetTipoDANFE(tiRetrato);
    // No SetExibirEAN call comes before this check, so the change of orientation alone has to
    // clear the option.
    QVERIFY(!danfe.ExibirEAN());
}

// Runs on a QCoreApplication, so nothing tested here may depend on fonts, windows or a printer.
QTEST_GUILESS_MAIN(TstTextosDanfe)

#include "tst_textosdanfe.moc"
