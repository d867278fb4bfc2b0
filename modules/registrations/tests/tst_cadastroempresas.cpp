/*
 * Drives the company form and its dialogs through their buttons, then compares the open form with
 * a separate query of the stored row. Most tests edit the default company, whose key initTestCase
 * reads once, so what one test saves is what the next one finds. The files picked on screen are
 * made in a temporary folder and given to the file dialog by escolherArquivo, whose watcher must
 * exist before the click that opens it. Question boxes are answered from respostaPerguntas, which
 * init sets back to yes. The last test builds the link dialog directly, with callbacks of its own.
 */
#include "dialogoarquivo.h"
#include "interfaceusuario.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastroempresas.h"
#include "tfrmtelavinculos.h"
#include "uobjmetodosrest.h"
#include "usuariosteste.h"
#include "vigiajanelamodal.h"

#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace {

using Tela = TelaCadastro<TfrmCadastroEmpresas>;

// The same value protects the files made here, is typed in the form and is searched for in the
// recorded answers at the end.
const QString pin = QStringLiteral("Pin#Teste77");

// A PKCS#12 file made here: a throw-away key and a self-signed certificate
// of that serial number, protected by that PIN.
QString criarPkcs12(const QString &caminho, const QString &senha, quint64 serie)
{
    EVP_PKEY *chave = EVP_EC_gen("P-256");
    X509 *certificado = X509_new();
    // The field counts from zero, so 2 stands for an X.509 version 3 certificate.
    X509_set_version(certificado, 2);
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificado), serie);
    X509_gmtime_adj(X509_getm_notBefore(certificado), 0);
    // Valid from now for 3600 seconds, one hour, which is ample for a file made afresh by each
    // test.
    X509_gmtime_adj(X509_getm_notAfter(certificado), 3600);
    X509_set_pubkey(certificado, chave);
    // This name belongs to the certificate and is changed in place, so it is not freed below.
    X509_NAME *nome = X509_get_subject_name(certificado);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("Empresa de Teste"), -1,
                               -1, 0);
    X509_set_issuer_name(certificado, nome);
    // Signing comes last, because the signature covers the serial, dates, key and names set above.
    // The issuer equals the subject and the key is the certificate's own, which makes it
    // self-signed.
    X509_sign(certificado, chave, EVP_sha256());
    const QByteArray senhaUtf8 = senha.toUtf8();
    // The null adds no further certificates, and the zeros leave the ciphers, iteration counts and
    // key type to the library's defaults.
    PKCS12 *pacote = PKCS12_create(senhaUtf8.constData(), "Empresa de Teste", chave, certificado, nullptr, 0, 0, 0, 0, 0);
    BIO *saida = BIO_new_file(QFile::encodeName(caminho).constData(), "wb");
    i2d_PKCS12_bio(saida, pacote);
    // Frees the stream and closes the file, so its content is complete before the path is returned
    // to a caller that will open it.
    BIO_free(saida);
    PKCS12_free(pacote);
    X509_free(certificado);
    EVP_PKEY_free(chave);
    return caminho;
}

// Answers the next file dialog with that file.
std::unique_ptr<VigiaJanelaModal> escolherArquivo(const QString &arquivo)
{
    // The lambda keeps its own copy of the path. A QVERIFY that fails inside it marks the test as
    // failed but returns from the lambda alone; the test body goes on to its own checks.
    return std::make_unique<VigiaJanelaModal>([arquivo](QWidget *janela) {
        auto *dialogo = qobject_cast<QFileDialog *>(janela);
        QVERIFY(dialogo);
        EscolherArquivoNoDialogo(dialogo, arquivo);
        // A dialog still on screen would mean that the choice was not accepted.
        QVERIFY(!dialogo->isVisible());
    });
}

std::unique_ptr<TConsulta> empresa(int chave)
{
    // Reads the row by its key in a new query, so a test can tell what was stored from what the
    // form still shows.
    return MetodoConsulta(QStringLiteral("TBD_Empresa.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), chave)});
}

QStringList valores(TOrvikClientDataSet *cds, const QString &campo)
{
    QStringList lista;
    // Walks the dataset itself and leaves it past the last row: a caller that needs the current
    // row must read it before, or locate it again after.
    for (cds->First(); !cds->Eof(); cds->Next())
        lista.append(cds->GetStr(campo));
    return lista;
}

} // namespace

// The companies registry: the logo, the address and its map text, the
// postal-code lookup, the digital certificate read from a PKCS#12 file and
// the CNAE link dialog. Every answer passes a relay that keeps it: none may
// hold the certificate's PIN.
class TstCadastroEmpresas final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void logoPorExtensao_data();
    void logoPorExtensao();
    void excluirLogoPergunta();
    void tipoDeEnderecoObrigatorioETextoDoMapa();
    void consultaDoCepPreencheOsLugares();
    void certificadoLidoDoArquivo();
    void certificadoRecusado_data();
    void certificadoRecusado();
    void cnaesVinculadosEDesvinculados();
    void semDesvincularOBotaoFicaDesligado();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
    QTemporaryDir m_pasta;
    // Zero until initTestCase has read the default company; the tests count on a key above zero.
    int m_empresa = 0;
};

void TstCadastroEmpresas::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>(QStringList{}, true);
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_empresa = MetodoToInt(QStringLiteral("TBD_Empresa.SQLEmpresaPadrao"));
    QVERIFY(m_empresa > 0);
}

void TstCadastroEmpresas::init()
{
    m_sessao->tirarCaixas();
    // excluirLogoPergunta turns this to no for a while; setting it here keeps that answer from
    // reaching a later test if that one stops halfway.
    m_sessao->respostaPerguntas = true;
}

void TstCadastroEmpresas::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstCadastroEmpresas::cleanupTestCase()
{
    const QByteArray respostas = m_sessao->retransmissor()->respostas();
    // Shows that answers with the certificate's columns were recorded, without which the absences
    // below would prove nothing.
    QVERIFY(respostas.contains("TSENHA_CERTIFICADO"));
    QVERIFY(!respostas.contains(pin.toUtf8()));
    QVERIFY(!respostas.contains("selado:"));
}

void TstCadastroEmpresas::logoPorExtensao_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QByteArray>("formato");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("png") << "logo.png" << QByteArray("PNG") << false;
    // The capitals must not matter: "JPG" is accepted as "jpg" would be.
    QTest::newRow("JPG maiúsculo") << "logo.JPG" << QByteArray("JPEG") << true;
    QTest::newRow("jpeg") << "logo.jpeg" << QByteArray("JPEG") << true;
    QTest::newRow("bmp") << "logo.bmp" << QByteArray("BMP") << true;
    // The content is a real JPEG, but "JP" is just the start of an allowed extension. A search for
    // the text inside the list of extensions would let it pass, so the whole extension must match.
    QTest::newRow("parte de uma extensão") << "logo.JP" << QByteArray("JPEG") << false;
}

void TstCadastroEmpresas::logoPorExtensao()
{
    QFETCH(QString, arquivo);
    QFETCH(QByteArray, formato);
    QFETCH(bool, aceito);
    const QString caminho = m_pasta.filePath(arquivo);
    QImage imagem(24, 16, QImage::Format_RGB32);
    imagem.fill(Qt::darkBlue);
    // The format is given by name because the suffix can't always tell it: "logo.JP" must still be
    // written as a JPEG.
    QVERIFY(imagem.save(caminho, formato.constData()));
    QFile lido(caminho);
    QVERIFY(lido.open(QIODevice::ReadOnly));
    const QByteArray conteudo = lido.readAll();

    Tela t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), m_empresa));
    // The button works while the record is being changed, not while it is just viewed.
    QVERIFY(!t.controle("btnAdicionarLogo")->isEnabled());
    t.clicar("btnAlterar");
    // Taken before the choice, because a refused file must leave the logo exactly as it was,
    // whether empty or set by an earlier row.
    const QByteArray antes = t.dados()->FieldByName(QStringLiteral("MLOGO"))->AsBytes();
    {
        const auto vigia = escolherArquivo(caminho);
        t.clicar("btnAdicionarLogo");
        // Proves that the dialog did open; without it, a button that does nothing could pass for a
        // refusal until the messages are compared.
        QVERIFY(vigia->agiu());
    }
    if (!aceito) {
        QCOMPARE(m_sessao->tirarCaixas(),
                 QStringList({QStringLiteral("Ops! | Extensão não suportada. \nExtenções permitidas: JPEG, JPG, BMP.")}));
        QCOMPARE(t.dados()->FieldByName(QStringLiteral("MLOGO"))->AsBytes(), antes);
        t.clicar("btnCancelar");
        return;
    }
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QVERIFY(!t.controle<QLabel>("imgLogo")->pixmap().isNull());
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The stored logo equals the file byte for byte, so it is kept as chosen and not encoded
    // again.
    QCOMPARE(empresa(m_empresa)->CDS()->FieldByName(QStringLiteral("MLOGO"))->AsBytes(), conteudo);
}

void TstCadastroEmpresas::excluirLogoPergunta()
{
    Tela t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), m_empresa));
    // Needs the logo left by logoPorExtensao. Its rows run in order and the last one is refused
    // and cancelled, so what is stored here is the BMP.
    QVERIFY(!t.dados()->FieldByName(QStringLiteral("MLOGO"))->IsNull());
    t.clicar("btnAlterar");
    // The first answer is no and must change nothing; the second, on the same open record, is yes
    // and must empty both the field and the picture.
    m_sessao->respostaPerguntas = false;
    t.clicar("btnExcluirLogo");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral(" | Você deseja excluir o logo?")}));
    QVERIFY(!t.dados()->FieldByName(QStringLiteral("MLOGO"))->IsNull());
    m_sessao->respostaPerguntas = true;
    t.clicar("btnExcluirLogo");
    // Takes the second question off the list, so that the save below can be checked for no boxes
    // at all.
    m_sessao->tirarCaixas();
    QVERIFY(t.dados()->FieldByName(QStringLiteral("MLOGO"))->IsNull());
    QVERIFY(t.controle<QLabel>("imgLogo")->pixmap().isNull());
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QVERIFY(empresa(m_empresa)->CDS()->FieldByName(QStringLiteral("MLOGO"))->IsNull());
}

void TstCadastroEmpresas::tipoDeEnderecoObrigatorioETextoDoMapa()
{
    Tela t;
    t.clicar("btnNovo");
    // Everything the save asks for except the type of address, so that the one message expected
    // below can come from nothing else.
    const QList<std::pair<const char *, const char *>> digitados{
        {"edtDescricao", "Filial Centro Ltda"}, {"edtNomeFantasia", "Filial Centro"}, {"edtCNPJ", "11.444.777/0001-61"},
        {"edtIE", "123.456.789.110"},          {"edtTelefone", "1932320000"},       {"edtLogradouro", "Paulista"},
        {"edtNumero", "1000"},                 {"edtCEP", "13010-000"},             {"edtAliquotaPIS", "0,65"},
        {"edtAliquotaCOFINS", "3"}};
    for (const auto &[edicao, texto] : digitados)
        t.digitar(edicao, QString::fromUtf8(texto));
    t.escolher("cboPais", QStringLiteral("Brasil"));
    t.escolher("cboEstado", QStringLiteral("SP"));
    t.escolher("cboCidade", QStringLiteral("Campinas"));
    t.escolher("cboBairro", QStringLiteral("Centro"));
    t.escolher("cboCRT", QStringLiteral("Regime Normal"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Ops! | Favor informar o tipo de endereço")}));
    QCOMPARE(QApplication::focusWidget(), t.controle("cboTipoEndereco"));
    QCOMPARE(t.dados()->State(), dsInsert);

    t.escolher("cboTipoEndereco", QStringLiteral("Avenida"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The record is new, so its key is known after the save and is asked of the form.
    const int chave = t.form.ChaveCadastro();
    // Kept for the whole test, since the dataset pointer below is reached through it.
    const auto lida = empresa(chave);
    TOrvikClientDataSet *gravada = lida->CDS();
    // Built from the type and street, then district, city, state and country. The number 1000 and
    // the postal code are typed too but don't enter the text.
    QCOMPARE(gravada->GetStr(QStringLiteral("TENDERECO_GOOGLE_MAPS")),
             QStringLiteral("Avenida Paulista, Centro, Campinas, SP, Brasil"));
    QCOMPARE(gravada->GetInt(QStringLiteral("NTIPOENDERECO")), 1);
    // Typed as "0,65" with a decimal comma and read back as the number 0.65.
    QCOMPARE(gravada->GetExt(QStringLiteral("NALIQUOTA_PIS")), 0.65);
    // The list shows "Regime Normal" while the row keeps its number, 3; the type of address above
    // is kept as a number in the same way.
    QCOMPARE(gravada->GetInt(QStringLiteral("NREGIME")), 3);

    // A typed map text stays.
    t.clicar("btnAlterar");
    t.digitar("edtEnderecoGoogleMaps", QStringLiteral("Av. Paulista 1000, Campinas"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(empresa(chave)->CDS()->GetStr(QStringLiteral("TENDERECO_GOOGLE_MAPS")),
             QStringLiteral("Av. Paulista 1000, Campinas"));
}

void TstCadastroEmpresas::consultaDoCepPreencheOsLugares()
{
    Tela t;
    QVERIFY(!t.controle("btnCEP")->isEnabled());
    t.clicar("btnNovo");
    t.clicar("btnCEP");
    // With no postal code typed, the button asks for one and moves the focus there.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Ops! | Favor informar o CEP antes de consultar.")}));
    QCOMPARE(QApplication::focusWidget(), t.controle("edtCEP"));
    // A code the service has: a city and a district the database lacks.
    t.digitar("edtLogradouro", QStringLiteral("digitada antes"));
    t.digitar("edtCEP", QStringLiteral("01001000"));
    t.clicar("btnCEP");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The type and the street land in separate controls: "Praça" in the list and "da Sé" in the
    // edit. The city and district must also be selectable at once, although they were not in the
    // database before.
    QCOMPARE(t.controle<QComboBox>("cboTipoEndereco")->currentText(), QStringLiteral("Praça"));
    QCOMPARE(t.controle<QLineEdit>("edtLogradouro")->text(), QStringLiteral("da Sé"));
    QCOMPARE(t.controle<QComboBox>("cboEstado")->currentText(), QStringLiteral("SP"));
    QCOMPARE(t.controle<QComboBox>("cboCidade")->currentText(), QStringLiteral("São Paulo"));
    QCOMPARE(t.controle<QComboBox>("cboBairro")->currentText(), QStringLiteral("Sé"));
    // The lookup ends on the house number, which is left for the user to type.
    QCOMPARE(QApplication::focusWidget(), t.controle("edtNumero"));
    t.clicar("btnCancelar");
}

void TstCadastroEmpresas::certificadoLidoDoArquivo()
{
    // The serial needs more than 32 bits, so a reading cut to an int would show up. The form must
    // give it as hexadecimal digits in capitals, with no prefix: "1A2B3C4D5E".
    const QString arquivo = criarPkcs12(m_pasta.filePath(QStringLiteral("certificado.pfx")), pin, 0x1A2B3C4D5EULL);
    Tela t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), m_empresa));
    QVERIFY(!t.controle("btnSelecionarCertificado")->isEnabled());
    t.clicar("btnAlterar");
    QVERIFY(t.controle("btnSelecionarCertificado")->isEnabled());
    // The PIN comes before the file, since the choice is refused while the PIN is empty;
    // certificadoRecusado covers that case.
    t.digitar("edtSenhaCertificado", pin);
    {
        const auto vigia = escolherArquivo(arquivo);
        t.clicar("btnSelecionarCertificado");
    }
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The serial is in the dataset as soon as the file is chosen, before any save.
    QCOMPARE(t.dados()->GetStr(QStringLiteral("TNUMERO_SERIE_CERTIFICADO")), QStringLiteral("1A2B3C4D5E"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The serial is kept; the PIN is never read back, nor shown again.
    const auto lida = empresa(m_empresa);
    TOrvikClientDataSet *gravada = lida->CDS();
    QCOMPARE(gravada->GetStr(QStringLiteral("TNUMERO_SERIE_CERTIFICADO")), QStringLiteral("1A2B3C4D5E"));
    QVERIFY(gravada->FieldByName(QStringLiteral("TSENHA_CERTIFICADO"))->IsNull());
    QCOMPARE(t.controle<QLineEdit>("edtSenhaCertificado")->text(), QString());
    // Opening the record for change again must not bring the PIN back to the edit.
    t.clicar("btnAlterar");
    QCOMPARE(t.controle<QLineEdit>("edtSenhaCertificado")->text(), QString());
    t.clicar("btnCancelar");
}

void TstCadastroEmpresas::certificadoRecusado_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("pkcs12");
    QTest::addColumn<QString>("mensagem");
    // Each row spoils one thing: the PIN, its presence, or the file. The last row has the right
    // PIN, so the file alone can be the cause.
    QTest::newRow("PIN errado") << "Errado#1" << true
                                << "Ops! | O PIN informado não confere com o certificado digital escolhido.";
    QTest::newRow("sem PIN") << "" << true << "Ops! | Informe o PIN do certificado digital antes de selecioná-lo.";
    QTest::newRow("não é PKCS#12") << pin << false
                                   << "Ops! | O arquivo escolhido não é um certificado digital PKCS#12 (.pfx ou .p12) "
                                      "válido.";
}

void TstCadastroEmpresas::certificadoRecusado()
{
    QFETCH(QString, digitado);
    QFETCH(bool, pkcs12);
    QFETCH(QString, mensagem);
    // Each row writes this same path over again. The name ends in .p12 even when the content is
    // plain text, so the extension can't give the refusal away.
    QString arquivo = m_pasta.filePath(QStringLiteral("outro.p12"));
    if (pkcs12) {
        // The serial 77 differs from the one certificadoLidoDoArquivo stored, so a file taken by
        // mistake would change the field compared below.
        criarPkcs12(arquivo, pin, 77);
    } else {
        QFile texto(arquivo);
        QVERIFY(texto.open(QIODevice::WriteOnly));
        texto.write("não é um certificado\n");
    }
    Tela t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), m_empresa));
    const QString antes = t.dados()->GetStr(QStringLiteral("TNUMERO_SERIE_CERTIFICADO"));
    t.clicar("btnAlterar");
    t.digitar("edtSenhaCertificado", digitado);
    {
        const auto vigia = escolherArquivo(arquivo);
        t.clicar("btnSelecionarCertificado");
    }
    // Whether the file dialog opened is not checked here: the message and the unchanged serial
    // must hold even if the refusal comes before it.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({mensagem}));
    QCOMPARE(t.dados()->GetStr(QStringLiteral("TNUMERO_SERIE_CERTIFICADO")), antes);
    t.clicar("btnCancelar");
}

void TstCadastroEmpresas::cnaesVinculadosEDesvinculados()
{
    Tela t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), m_empresa));
    // Collects what the dialog shows at each step, to be compared in one go after it closes.
    // Declared before the watcher, whose lambda writes to it by reference.
    QStringList visto;
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        visto << janela->windowTitle() << janela->findChild<QLabel *>(QStringLiteral("lblOrigem"))->text()
              << janela->findChild<QLabel *>(QStringLiteral("lblDestino"))->text();
        auto *origem = janela->findChild<TOrvikClientDataSet *>(QStringLiteral("cdsOrigem"));
        auto *destino = janela->findChild<TOrvikClientDataSet *>(QStringLiteral("cdsDestino"));
        auto *grade = janela->findChild<QTableView *>(QStringLiteral("grdOrigem"));
        // Only the code shows, under its title.
        int visiveis = 0;
        // Counts the columns on view and notes their titles; the data may have more, such as the
        // key, as long as they stay hidden.
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            if (!grade->isColumnHidden(c)) {
                ++visiveis;
                visto << grade->model()->headerData(c, Qt::Horizontal).toString();
            }
        }
        visto << QString::number(visiveis);
        const QString codigo = QStringLiteral("4930-2/02");
        // The link button acts on the current row, so the code must be located first.
        QVERIFY(origem->Locate(QStringLiteral("TCNAE"), codigo));
        janela->findChild<QPushButton *>(QStringLiteral("btnVincular"))->click();
        // After the link the code is the current row on the right and is gone from the left, which
        // adds the code and "0" to the list.
        visto << destino->GetStr(QStringLiteral("TCNAE")) << QString::number(valores(origem, QStringLiteral("TCNAE")).contains(codigo));
        QVERIFY(destino->Locate(QStringLiteral("TCNAE"), codigo));
        // Undoes the link, so the company ends the test with the links it had, and checks the same
        // move in the other direction.
        janela->findChild<QPushButton *>(QStringLiteral("btnDesvincular"))->click();
        visto << origem->GetStr(QStringLiteral("TCNAE")) << QString::number(valores(destino, QStringLiteral("TCNAE")).contains(codigo));
        // Closes the dialog so that the click that opened it can return and the test can go on.
        janela->close();
    });
    t.clicar("btnCNAEsEmpresa");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Window title, the two captions, the one visible heading and its count come first; then the
    // code with "0" for the link and the same pair for the unlink.
    QCOMPARE(visto, QStringList({"CNAEs da Empresa", "Lista de CNAEs", "CNAEs vinculadas à empresa", "CNAE", "1",
                                 "4930-2/02", "0", "4930-2/02", "0"}));
}

void TstCadastroEmpresas::semDesvincularOBotaoFicaDesligado()
{
    const QList<TParam> parametros{AddParamInt(QStringLiteral("EMPRESA"), m_empresa)};
    int vinculos = 0;
    // The dialog is built with a link callback but an empty one for unlinking. That is the case
    // under test: without an action, the button must stay off.
    TfrmTelaVinculos dialogo(
        nullptr, QStringLiteral("CNAEs"), QStringLiteral("Lista"), QStringLiteral("Vinculadas"), {QStringLiteral("TCNAE")},
        {QStringLiteral("CNAE")}, QStringLiteral("TBD_VinculoEmpresaCNAES.SQLListaCNAEsNaoVinculadasEmpresa"), parametros,
        QStringLiteral("TBD_VinculoEmpresaCNAES.SQLListaCNAEsVinculadasEmpresa"), parametros,
        [&](TOrvikClientDataSet &origem, TOrvikClientDataSet &) {
            // Counts the calls, then links on the server the company and the key of the row
            // current on the left.
            ++vinculos;
            TMetodosRest::RestToBln(QStringLiteral("TdmServerFiscal\\VincularCNAEEmpresa"),
                                    {AddParamInt(m_empresa), AddParamInt(origem.GetInt(QStringLiteral("CHAVE")))});
        },
        {});
    // Shown without waiting for it to close, so the test can click its buttons directly and needs
    // no watcher.
    dialogo.show();
    auto *vincular = dialogo.findChild<QPushButton *>(QStringLiteral("btnVincular"));
    auto *desvincular = dialogo.findChild<QPushButton *>(QStringLiteral("btnDesvincular"));
    QVERIFY(vincular->isEnabled());
    QVERIFY(!desvincular->isEnabled());
    vincular->click();
    QCOMPARE(vinculos, 1);
    // Now there is a linked row to act on, so the button stays off for want of an action and not
    // because the list is empty.
    QVERIFY(!dialogo.findChild<TOrvikClientDataSet *>(QStringLiteral("cdsDestino"))->IsEmpty());
    QVERIFY(!desvincular->isEnabled());
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

int main(int argc, char *argv[])
{
    // The application object must exist before any widget is made, including those of the tests.
    QApplication aplicacao(argc, argv);
    InstalarInterfaceUsuario();
    TstCadastroEmpresas teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_cadastroempresas.moc"
