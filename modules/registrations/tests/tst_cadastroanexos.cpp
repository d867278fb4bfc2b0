/*
 * Checks attachments in both directions against a test server: TAnexos::Anexar packs and uploads,
 * TAnexos::GravarAnexo unpacks and writes to disk, and the TfrmAnexos dialog offers both through
 * its buttons. Tests that use the server create their own person, so the attachment lists start
 * empty although the session is shared. Helpers that call the server methods directly prepare or
 * inspect records without going through the dialog. A modal window is answered by a
 * VigiaJanelaModal set up before the click that opens it, while message boxes are gathered by the
 * session and taken with tirarCaixas. Tests that change the signed-in user or the connection
 * settings put them back through scope guards.
 */
#include "apoioregistros.h"
#include "arquivoini.h"
#include "dialogoarquivo.h"
#include "dmbelvane.h"
#include "interfaceusuario.h"
#include "pacoteanexo.h"
#include "pacotebruto.h"
#include "sessaoteste.h"
#include "tfrmanexos.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "uobjanexos.h"
#include "uobjmetodosrest.h"
#include "vigiajanelamodal.h"

#include <QApplication>
#include <QFileDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>


namespace {

// The server keeps files of up to this size.
constexpr int limiteServidor = 3000;

// Returns the first column in display order, so comparisons check the order of the items as well
// as their names.
QStringList legendas(const QTreeWidget *lista)
{
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        r.append(lista->topLevelItem(i)->text(0));
    return r;
}

// The attachments of a person as the server lists them: key and name.
QList<QPair<int, QString>> anexosDe(int pessoa)
{
    // Keeps the order in which the server returns the rows. A person without attachments gives an
    // empty list, which acimaDoLimite uses to show that nothing was stored.
    const auto lista = MetodoConsulta(QStringLiteral("TBD_Anexos.SQLListaAnexos"),
                                      {AddParamInt(QStringLiteral("LOCAL"), laCadastroEntidades),
                                       AddParamInt(QStringLiteral("REGISTRO"), pessoa)});
    QList<QPair<int, QString>> r;
    TOrvikClientDataSet *cds = lista->CDS();
    for (cds->First(); !cds->Eof(); cds->Next())
        r.append({cds->GetInt(QStringLiteral("CHAVE")), cds->GetStr(QStringLiteral("TDESCRICAO"))});
    return r;
}

// Returns the package still in base64, the form GravarAnexo takes; pacoteDoArquivoATxt decodes it
// itself to look at the bytes.
QString pacoteDoServidor(int chave)
{
    return TMetodosRest::RestToStr(QStringLiteral("TdmServerAnexos/GetAnexoBase64"), {AddParamInt(chave)});
}

} // namespace

// Attachments from the client: the package it builds, the upload and the
// download under the progress window, the limits on both sides, the name a
// download proposes and the dialog's buttons by the user's rights. Against
// the stand-in server with its demo data.
class TstCadastroAnexos final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pacoteDoArquivoATxt();
    void arquivoVazioIdaEVolta();
    void pacoteDanificadoNaoGrava_data();
    void pacoteDanificadoNaoGrava();
    void acimaDoLimite_data();
    void acimaDoLimite();
    void dialogoAnexaExcluiESalva();
    void nomeSalvoSemPasta_data();
    void nomeSalvoSemPasta();
    void botoesPorDireitos_data();
    void botoesPorDireitos();
    void direitosPerguntadosACadaAtualizacao();
    void entradaDaBiblioteca();

private:
    QString arquivo(const QString &nome, const QByteArray &conteudo);
    // Stores an attachment under any display name, as another client could.
    void anexarComNome(int pessoa, const QString &nome, const QByteArray &conteudo);

    std::unique_ptr<SessaoTeste> m_sessao;
    // Holds the source files and one download; the folder is removed when the test object is
    // destroyed.
    QTemporaryDir m_pasta;
};

void TstCadastroAnexos::initTestCase()
{
    // The limit holds for the whole session, so attachments meant to succeed in any test here have
    // to stay within 3000 bytes.
    m_sessao = std::make_unique<SessaoTeste>(QStringList{QStringLiteral("--max-anexo"), QString::number(limiteServidor)});
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // This user holds a single right, for the row of botoesPorDireitos in which only saving is
    // enabled.
    ApoioRegistros::criarUsuario(QStringLiteral("salvaanexos"), {QStringLiteral("LANEXOS_SALVAR")});
}

// Empties the list of boxes, since the tests compare it whole, and restores the yes answer that
// dialogoAnexaExcluiESalva switches off for a while.
void TstCadastroAnexos::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstCadastroAnexos::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// Opening with WriteOnly truncates, so a repeated name starts over with the new content, as
// "existente.txt" does for each damaged package. The QFile closes on return, which flushes the
// bytes before the caller uses the path. Empty content still creates the file.
QString TstCadastroAnexos::arquivo(const QString &nome, const QByteArray &conteudo)
{
    QDir().mkpath(m_pasta.filePath(QStringLiteral("origem")));
    const QString caminho = m_pasta.filePath(QStringLiteral("origem/") + nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
    return caminho;
}

// Sends the name exactly as given, both as a parameter and inside the package. Anexar takes the
// path of a real file, so it could not be given a name such as "../../x.txt". The icon is an empty
// string, which is why the dialog shows these items without a picture.
void TstCadastroAnexos::anexarComNome(int pessoa, const QString &nome, const QByteArray &conteudo)
{
    QVERIFY(TMetodosRest::RestToBln(
        QStringLiteral("TdmServerAnexos/AnexarArquivoBase64"),
        {AddParamStr(nome), AddParamInt(laCadastroEntidades), AddParamInt(pessoa),
         AddParamJSon(QJsonObject{{QStringLiteral("arquivo"), PacoteAnexo::base64(PacoteAnexo::montar(nome, conteudo))}}),
         AddParamJSon(QJsonObject{{QStringLiteral("icone"), QString()}})},
        true));
}

// The file "a.txt" travels as the layout says: 1, L = 5, the first five
// bytes of the name in UTF-16, N, the bytes and a final 0.
void TstCadastroAnexos::pacoteDoArquivoATxt()
{
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Com a.txt"));
    TAnexos::Anexar(laCadastroEntidades, pessoa, {arquivo(QStringLiteral("a.txt"), "oi\n")});
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto anexos = anexosDe(pessoa);
    // Stops the test when the list is empty, since indexing it below would be out of range.
    QCOMPARE(anexos.size(), 1);
    // In UTF-16 the name takes ten bytes and the package carries five of them, two and a half
    // characters, so the full name listed here cannot have come from the package.
    QCOMPARE(anexos[0].second, QStringLiteral("a.txt"));
    // Compares the decompressed bytes, so the result does not hang on how the compressor encoded
    // them; the spaced hex makes a difference easy to find. N is 3 for the bytes of "oi\n".
    QCOMPARE(PacoteBruto::descomprimir(DecodeBase64(pacoteDoServidor(anexos[0].first))).toHex(' '),
             PacoteBruto::aTxt(3, "oi\n").toHex(' '));
}

void TstCadastroAnexos::arquivoVazioIdaEVolta()
{
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Com arquivo vazio"));
    TAnexos::Anexar(laCadastroEntidades, pessoa, {arquivo(QStringLiteral("vazio.txt"), {})});
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const QString destino = m_pasta.filePath(QStringLiteral("vazio-salvo.txt"));
    // value(0) gives a default pair with key 0 if nothing was listed, where an index would be out
    // of range.
    TAnexos::GravarAnexo(pacoteDoServidor(anexosDe(pessoa).value(0).first), destino);
    // Existence is checked on its own because QFileInfo::size() also returns 0 for a missing file.
    QVERIFY(QFileInfo::exists(destino));
    QCOMPARE(QFileInfo(destino).size(), 0);
}

void TstCadastroAnexos::pacoteDanificadoNaoGrava_data()
{
    QTest::addColumn<QString>("base64");
    const QByteArray bom = PacoteAnexo::montar(QStringLiteral("a.txt"), QByteArray(2000, 'q'));
    // The cut is made in the finished package before the base64 encoding, so the text still
    // decodes and the damage is met inside the package.
    QTest::newRow("cortado") << PacoteAnexo::base64(bom.left(bom.size() / 2));
    // An honest header with a file past the end of the stream.
    QTest::newRow("N além do fim") << PacoteAnexo::base64(PacoteBruto::comprimir(PacoteBruto::aTxt(900, "oi")));
}

// A damaged package raises its error and leaves the chosen file as it was.
void TstCadastroAnexos::pacoteDanificadoNaoGrava()
{
    QFETCH(QString, base64);
    // The destination already holds "antes", so a write that began before the package was checked
    // would show.
    const QString destino = arquivo(QStringLiteral("existente.txt"), "antes");
    QVERIFY_THROWS_EXCEPTION(PacoteAnexo::EPacoteAnexo, TAnexos::GravarAnexo(base64, destino));
    QFile f(destino);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("antes"));
    // Also shows that no temporary file stays beside the destination; hidden files are included
    // because such names may begin with a dot. The filter is needed because other tests write to
    // the same folder.
    QCOMPARE(QDir(QFileInfo(destino).path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("existente")),
             QStringList{QStringLiteral("existente.txt")});
}

void TstCadastroAnexos::acimaDoLimite_data()
{
    QTest::addColumn<int>("limiteCliente");
    QTest::addColumn<qint64>("tamanho");
    QTest::addColumn<QString>("mensagem");
    // A sparse file of 64 MiB: refused from its size, never read.
    QTest::newRow("pelo cliente, antes de ler") << 1048576 << (qint64(64) << 20)
                                                << "Ops! | O arquivo \"grande.bin\" excede o tamanho máximo de um anexo "
                                                   "(1048576 bytes).";
    // A limiteCliente of 0 means the test writes no client limit. 3001 bytes is the smallest size
    // the server refuses.
    QTest::newRow("pelo servidor") << 0 << qint64(limiteServidor + 1)
                                   << "Ops! | O arquivo \"grande.bin\" excede o tamanho máximo de um anexo (3000 bytes).";
}

void TstCadastroAnexos::acimaDoLimite()
{
    QFETCH(int, limiteCliente);
    QFETCH(qint64, tamanho);
    QFETCH(QString, mensagem);
    const QString ini = Tdm::CaminhoArquivoConexao();
    TArquivoIni conexao;
    QVERIFY(conexao.Ler(ini));
    // Copied before any change and written back by the guard on every way out, including the early
    // return of a failed check. The guard is declared after the copy, so it runs while the copy
    // still exists.
    const TArquivoIni original = conexao;
    const auto restaurar = qScopeGuard([&] { original.Gravar(ini, nullptr); });
    if (limiteCliente > 0) {
        conexao.EscreverTexto(QStringLiteral("CONEXAO"), QStringLiteral("tamanho maximo anexo"), QString::number(limiteCliente));
        QVERIFY(conexao.Gravar(ini, nullptr));
    }
    const QString caminho = arquivo(QStringLiteral("grande.bin"), {});
    QFile f(caminho);
    // Growing the empty file sets its size without writing content, so even the 64 MiB row is
    // quick to prepare.
    QVERIFY(f.resize(tamanho));
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Com arquivo grande"));
    TAnexos::Anexar(laCadastroEntidades, pessoa, {caminho});
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{mensagem});
    QCOMPARE(anexosDe(pessoa).size(), 0);
}

// The dialog lists the record's files; "Anexar" goes through the file
// dialog, "Excluir" asks first and acts on the first item selected.
void TstCadastroAnexos::dialogoAnexaExcluiESalva()
{
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Dona dos anexos"));
    // Both are sent straight to the server, so the first listing is checked without relying on the
    // dialog's own upload.
    anexarComNome(pessoa, QStringLiteral("primeiro.txt"), "1");
    anexarComNome(pessoa, QStringLiteral("segundo.txt"), "2");
    TfrmAnexos dialogo(nullptr, pessoa, laCadastroEntidades);
    dialogo.show();
    auto *lista = dialogo.findChild<QTreeWidget *>(QStringLiteral("ltvAnexos"));
    auto *excluir = dialogo.findChild<QPushButton *>(QStringLiteral("btnExcluir"));
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Anexos"));
    QCOMPARE(legendas(lista), (QStringList{QStringLiteral("primeiro.txt"), QStringLiteral("segundo.txt")}));
    // No icon was sent: the items have no picture.
    QVERIFY(lista->topLevelItem(0)->icon(0).isNull());

    const QString novo = arquivo(QStringLiteral("terceiro.txt"), "3");
    // Set up before the click on btnAnexar, which does not return until the file dialog closes;
    // the callback closes it by choosing the file.
    const VigiaJanelaModal escolher([&](QWidget *janela) {
        auto *arquivos = qobject_cast<QFileDialog *>(janela);
        QVERIFY(arquivos);
        EscolherArquivoNoDialogo(arquivos, novo);
    });
    dialogo.findChild<QPushButton *>(QStringLiteral("btnAnexar"))->click();
    // Shows that the file dialog did open. Without this, a button that did nothing would be
    // noticed only through the list.
    QVERIFY(escolher.agiu());
    QCOMPARE(legendas(lista).size(), 3);
    QCOMPARE(legendas(lista).last(), QStringLiteral("terceiro.txt"));

    // Both later items selected, the last one first.
    lista->topLevelItem(2)->setSelected(true);
    // The order of selection does not count: the question names "segundo.txt", the upper of the
    // two, although it was selected last.
    lista->topLevelItem(1)->setSelected(true);
    QVERIFY(excluir->isEnabled());
    // The first click is answered no, so the question appears but the list keeps its three items.
    // The second, answered yes, asks again and then confirms.
    m_sessao->respostaPerguntas = false;
    excluir->click();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral(" | Você deseja excluir o anexo segundo.txt?")});
    QCOMPARE(legendas(lista).size(), 3);
    m_sessao->respostaPerguntas = true;
    excluir->click();
    QCOMPARE(m_sessao->tirarCaixas(), (QStringList{QStringLiteral(" | Você deseja excluir o anexo segundo.txt?"),
                                                   QStringLiteral("Aviso | Anexo excluído com sucesso.")}));
    QCOMPARE(legendas(lista), (QStringList{QStringLiteral("primeiro.txt"), QStringLiteral("terceiro.txt")}));
    // The list was read again: nothing is selected, so nothing can be deleted.
    QVERIFY(!excluir->isEnabled());
}

void TstCadastroAnexos::nomeSalvoSemPasta_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("proposto");
    QTest::addColumn<QString>("sufixo");
    // Only what follows the last separator is kept, so the two steps up disappear.
    QTest::newRow("subindo pastas") << "../../x.txt" << "x.txt" << "txt";
    // The backslash counts as a separator too, whatever system the client runs on.
    QTest::newRow("caminho do Windows") << "C:\\Users\\fulano\\nota.pdf" << "nota.pdf" << "pdf";
    // Nothing usable is left of "..", so the fixed name "anexo" is proposed, without a suffix.
    QTest::newRow("só pontos") << ".." << "anexo" << "";
}

// A stored name never leads the download out of the folder the user chose.
void TstCadastroAnexos::nomeSalvoSemPasta()
{
    QFETCH(QString, nome);
    QFETCH(QString, proposto);
    QFETCH(QString, sufixo);
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Nome estranho"));
    anexarComNome(pessoa, nome, "conteúdo");
    TfrmAnexos dialogo(nullptr, pessoa, laCadastroEntidades);
    dialogo.show();
    auto *lista = dialogo.findChild<QTreeWidget *>(QStringLiteral("ltvAnexos"));
    // The item has to be selected first, because btnSalvarAnexo is disabled without a selection
    // and click() on a disabled button does nothing.
    lista->topLevelItem(0)->setSelected(true);
    QTemporaryDir destino;
    QString propostoVisto;
    QString sufixoVisto;
    const VigiaJanelaModal salvar([&](QWidget *janela) {
        auto *arquivos = qobject_cast<QFileDialog *>(janela);
        QVERIFY(arquivos);
        // The name as the user sees it in the dialog.
        propostoVisto = arquivos->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        sufixoVisto = arquivos->defaultSuffix();
        // Accepts the proposed name inside a fresh folder, as a user would who only picks the
        // folder.
        EscolherArquivoNoDialogo(arquivos, destino.filePath(propostoVisto));
    });
    dialogo.findChild<QPushButton *>(QStringLiteral("btnSalvarAnexo"))->click();
    QVERIFY(salvar.agiu());
    QCOMPARE(propostoVisto, proposto);
    QCOMPARE(sufixoVisto, sufixo);
    // Opened under the expected name inside the chosen folder, so a download that landed elsewhere
    // fails here.
    QFile salvo(destino.filePath(proposto));
    QVERIFY(salvo.open(QIODevice::ReadOnly));
    QCOMPARE(salvo.readAll(), QByteArray("conteúdo"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// Attaching needs only the right, while deleting and saving need a selected item as well: the two
// Master rows differ only in the selection.
void TstCadastroAnexos::botoesPorDireitos_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<bool>("selecionado");
    QTest::addColumn<bool>("anexar");
    QTest::addColumn<bool>("excluir");
    QTest::addColumn<bool>("salvar");
    QTest::newRow("master sem seleção") << "Master" << false << true << false << false;
    QTest::newRow("master com seleção") << "Master" << true << true << true << true;
    // Nothing is listed for this user, so asking for a selection has no effect and all three
    // buttons stay disabled.
    QTest::newRow("vendas sem direitos") << "demo" << true << false << false << false;
    QTest::newRow("só salvar") << "salvaanexos" << true << false << false << true;
}

void TstCadastroAnexos::botoesPorDireitos()
{
    QFETCH(QString, usuario);
    QFETCH(bool, selecionado);
    QFETCH(bool, anexar);
    QFETCH(bool, excluir);
    QFETCH(bool, salvar);
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Com um anexo"));
    // Stored before the change of user, because the users under test may not have the right to
    // attach.
    anexarComNome(pessoa, QStringLiteral("a.txt"), "a");
    ServidorTeste &servidor = m_sessao->servidor();
    const QString senha = usuario == u"Master" ? servidor.senha()
                          : usuario == u"demo" ? servidor.senhaDemo()
                                               : QStringLiteral("senha-") + usuario;
    QVERIFY(EntrarComo(usuario, senha));
    // Signs the session's own user in again for the tests that follow. The dialog is declared
    // later and so is destroyed first, while the tested user is still signed in.
    const auto voltar = qScopeGuard([&] { EntrarComo(servidor.usuario(), servidor.senha()); });
    TfrmAnexos dialogo(nullptr, pessoa, laCadastroEntidades);
    dialogo.show();
    // Whoever holds no attachment right is told so, and nothing is listed.
    QCOMPARE(m_sessao->tirarCaixas(),
             usuario == u"demo" ? QStringList{QStringLiteral("Ops! | Você não possui permissão para acessar os anexos.")}
                                : QStringList());
    auto *lista = dialogo.findChild<QTreeWidget *>(QStringLiteral("ltvAnexos"));
    // The count is checked because the demo row has no item to select.
    if (selecionado && lista->topLevelItemCount() > 0)
        lista->topLevelItem(0)->setSelected(true);
    QCOMPARE(dialogo.findChild<QPushButton *>(QStringLiteral("btnAnexar"))->isEnabled(), anexar);
    QCOMPARE(dialogo.findChild<QPushButton *>(QStringLiteral("btnExcluir"))->isEnabled(), excluir);
    QCOMPARE(dialogo.findChild<QPushButton *>(QStringLiteral("btnSalvarAnexo"))->isEnabled(), salvar);
}

// The three rights are asked at each refresh of the buttons: one granted
// while the dialog is open counts at the next click in the list.
void TstCadastroAnexos::direitosPerguntadosACadaAtualizacao()
{
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Anexo a excluir depois"));
    anexarComNome(pessoa, QStringLiteral("b.txt"), "b");
    // A group and a user of its own, so the right granted further down does not change what other
    // tests see.
    const int grupo = CriarGrupo(QStringLiteral("Anexos depois"), {QStringLiteral("LANEXOS_SALVAR")});
    CriarUsuario(QStringLiteral("anexosdepois"), QStringLiteral("senha-anexosdepois"), grupo);
    ServidorTeste &servidor = m_sessao->servidor();
    QVERIFY(EntrarComo(QStringLiteral("anexosdepois"), QStringLiteral("senha-anexosdepois")));
    const auto voltar = qScopeGuard([&] { EntrarComo(servidor.usuario(), servidor.senha()); });
    TfrmAnexos dialogo(nullptr, pessoa, laCadastroEntidades);
    dialogo.show();
    auto *lista = dialogo.findChild<QTreeWidget *>(QStringLiteral("ltvAnexos"));
    auto *excluir = dialogo.findChild<QPushButton *>(QStringLiteral("btnExcluir"));
    lista->topLevelItem(0)->setSelected(true);
    // The item is selected, so the button can be disabled only for want of the right.
    QVERIFY(!excluir->isEnabled());

    // The right is granted as the session's own user, then the limited user signs in again; the
    // dialog stays open all the while.
    QVERIFY(EntrarComo(servidor.usuario(), servidor.senha()));
    const auto linha = MetodoConsulta(QStringLiteral("TBD_PermissoesCadastros.SQLObterPermissoesGrupo"),
                                      {AddParamInt(QStringLiteral("GRUPO"), grupo)});
    linha->CDS()->Edit();
    linha->CDS()->FieldByName(QStringLiteral("LANEXOS_EXCLUIR"))->SetAsBoolean(true);
    linha->CDS()->Post();
    QVERIFY(EntrarComo(QStringLiteral("anexosdepois"), QStringLiteral("senha-anexosdepois")));
    // Selecting an item that is already selected signals no change, so it is cleared first to make
    // the buttons refresh.
    lista->topLevelItem(0)->setSelected(false);
    lista->topLevelItem(0)->setSelected(true);
    QVERIFY(excluir->isEnabled());
}

void TstCadastroAnexos::entradaDaBiblioteca()
{
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Pela entrada"));
    anexarComNome(pessoa, QStringLiteral("pela-entrada.txt"), "e");
    QString titulo;
    QStringList itens;
    // The window is inspected while the call below is blocked in it, and closing it lets the call
    // return. If no window appeared, titulo would stay empty and the comparison would fail.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        titulo = janela->windowTitle();
        itens = legendas(janela->findChild<QTreeWidget *>(QStringLiteral("ltvAnexos")));
        janela->close();
    });
    DllCadastros()->Anexos(laCadastroEntidades, pessoa);
    QCOMPARE(titulo, QStringLiteral("Anexos"));
    QCOMPARE(itens, QStringList{QStringLiteral("pela-entrada.txt")});
}

// The test object is declared after the application, so its session and temporary folder are
// released while the application still exists.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    InstalarInterfaceUsuario();
    TstCadastroAnexos teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_cadastroanexos.moc"
