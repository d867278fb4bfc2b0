/*
 * Exercises the server-backed dataset, mostly against a test server that is started once and
 * reached through the shared HTTP client. That client is pointed back at the server before each
 * test, since a test may change its host or password. Helpers open a query, write a group, or read
 * one back through a fresh dataset, so that claims about the server do not lean on the rows of the
 * dataset under test. Nothing here resets the server's data between tests, so they find their
 * records by key or by a text of their own. The conversion tests feed JSON straight in and mostly
 * work without the server.
 */
#include "uorvikclientdataset.h"

#include "conexaocompartilhada.h"
#include "servidorteste.h"
#include "untmetodosglobais.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QLocale>
#include <QTest>
#include <QUrl>

#include <functional>
#include <tuple>

namespace {

// The query that most tests open, in the class.method form that SetClasseMetodoServidor takes.
const QString Grupos = QStringLiteral("TBD_GruposPermissoes.SQLListaGrupoPermissoes");

// Sets the client shared by the whole process, so datasets already bound to it follow the change
// on their next request.
void usarServidor(const ServidorTeste &servidor)
{
    THTTPCliente &c = ClienteHTTPCompartilhado();
    c.Host = servidor.host();
    c.Port = QString::number(servidor.porta());
    c.BasicAuthentication = true;
    c.Username = servidor.usuario();
    c.Password = servidor.senha();
}

// Opens a query on the shared client. The default of -1 sends no CHAVE at all; 0 is sent like any
// other key, and callers use it to open a registration query before appending a new record.
std::unique_ptr<TOrvikClientDataSet> abrir(const QString &consulta, int chave = -1)
{
    auto ds = std::make_unique<TOrvikClientDataSet>();
    ds->SetIdHTTP(&ClienteHTTPCompartilhado());
    ds->SetClasseMetodoServidor(consulta);
    if (chave >= 0) {
        ds->Parametros().ParamByName(QStringLiteral("CHAVE")).DataType = ftInteger;
        ds->Parametros().ParamByName(QStringLiteral("CHAVE")).Value = chave;
    }
    ds->Open();
    return ds;
}

// A permission group written through the server, answering its key.
int novoGrupo(const QString &descricao)
{
    auto ds = abrir(Grupos);
    ds->Append();
    ds->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(descricao);
    ds->FieldByName(QStringLiteral("LCONTROLE_TOTAL"))->SetAsInteger(0);
    // This Post, unlike the base's, answers the key of the record it wrote.
    return ds->Post();
}

// Reads through a newly opened dataset, so the answer is what the server holds and not what a test
// has in its rows. An empty text means that the key was not found.
QString descricaoNoServidor(int chave)
{
    auto ds = abrir(Grupos);
    return ds->Locate(QStringLiteral("CHAVE"), chave) ? ds->GetStr(QStringLiteral("TDESCRICAO")) : QString();
}

enum class Recusa { ExclusaoComUsuario, InsercaoChaveRepetida, AtualizacaoDeRegistroExcluido };

// An operation that needs the dataset out of edit or insert; the server
// dataset's own Refresh when there is one.
using Operacao = std::function<void(TClientDataSet &dados, TOrvikClientDataSet *doServidor)>;

// Three records of local rows only, in the shape of the groups query.
std::unique_ptr<TClientDataSet> linhasLocais()
{
    auto ds = std::make_unique<TClientDataSet>();
    // The last member, Required, is left out and takes its default of false.
    ds->FieldDefs() = {{QStringLiteral("CHAVE"), ftInteger, 0}, {QStringLiteral("TDESCRICAO"), ftString, 60}};
    ds->CreateDataSet();
    for (int chave = 1; chave <= 3; ++chave) {
        ds->Append();
        ds->FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
        ds->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Linha %1").arg(chave));
        ds->Post();
    }
    return ds;
}

} // namespace

// Test table columns travel through QVariant, which needs these types declared. The macro
// specializes a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Recusa)
Q_DECLARE_METATYPE(Operacao)

class TstOrvikClientDataSet final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void classeMetodoServidor_data();
    void classeMetodoServidor();
    void urlDeGetDados();
    void parametrosJson();
    void insercaoRespondeChaveEFicaNoRegistro();
    void atualizacaoEnviaSoCamposAlterados();
    void gravacaoLocalNaoChegaAoServidor();
    void alteracoesLocaisEsperamODono();
    void edicaoPendenteNuncaSePerde_data();
    void edicaoPendenteNuncaSePerde();
    void recusaDoServidorLevantaErro_data();
    void recusaDoServidorLevantaErro();
    void exclusaoSemCampoChaveEnviaZero();
    void refreshMantemORegistro();
    void reabrirSoComOsNovosParametros();
    void credenciaisEServidorDeCadaRequisicao();
    void valoresBrasileirosEmOutroIdioma();
    void valorNuloECodigoDesconhecido();
    void listaDeBytes_data();
    void listaDeBytes();
    void blobPeloServidor();
    void conversaoParaJson();
    void leiturasTipadas_data();
    void leiturasTipadas();

private:
    // Created in initTestCase and kept for the whole run, so the tests share its data.
    std::unique_ptr<ServidorTeste> m_servidor;
};

void TstOrvikClientDataSet::initTestCase()
{
    // When a check fails in initTestCase, Qt Test runs none of the tests, which is right here as
    // most of them need the server.
    m_servidor = std::make_unique<ServidorTeste>();
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
}

// Qt Test calls this before each test function and each of its table rows, which undoes a changed
// password or host.
void TstOrvikClientDataSet::init()
{
    usarServidor(*m_servidor);
}

void TstOrvikClientDataSet::classeMetodoServidor_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("metodo");
    // The leading T of a client class becomes TBD_, and the dot parts class from method. A name
    // that already has TBD_ must not get it twice, as the next row checks.
    QTest::newRow("client class name") << "TEmpresa.SQLEmpresaPadrao" << "TBD_Empresa.SQLEmpresaPadrao"
                                       << "TBD_Empresa" << "SQLEmpresaPadrao";
    QTest::newRow("server name kept") << "TBD_Empresa.SQLEmpresaPadrao" << "TBD_Empresa.SQLEmpresaPadrao"
                                      << "TBD_Empresa" << "SQLEmpresaPadrao";
    QTest::newRow("blank unbinds") << "  " << "" << "" << "";
}

void TstOrvikClientDataSet::classeMetodoServidor()
{
    QFETCH(QString, valor);
    QFETCH(QString, consulta);
    QFETCH(QString, classe);
    QFETCH(QString, metodo);
    TOrvikClientDataSet ds;
    ds.SetURL(QStringLiteral("http://exemplo.invalid/lista"));
    ds.SetClasseMetodoServidor(valor);
    QCOMPARE(ds.ClasseMetodoServidor(), consulta);
    QCOMPARE(ds.ClasseServidor(), classe);
    QCOMPARE(ds.MetodoClasseServidor(), metodo);
    // A query replaces an external URL; a blank name leaves it alone.
    QCOMPARE(ds.URLExterna(), consulta.isEmpty());
}

void TstOrvikClientDataSet::urlDeGetDados()
{
    TOrvikClientDataSet ds;
    ds.SetClasseMetodoServidor(QStringLiteral("TEmpresa.SQLCadastro"));
    ds.Parametros().ParamByName(QStringLiteral("CHAVE")) = TParam(QStringLiteral("CHAVE"), ftInteger, 5);
    // The integer 5 travels as text, in an array whose second element depends on the type;
    // parametrosJson shows the other types.
    const QString json = QStringLiteral(R"([{"CHAVE":["5",0,0]}])");
    // The path is the query, the percent-encoded parameters, then three settings that stand at
    // False, 0 and False until they are set.
    QCOMPARE(ds.MontarUrlGetDados(false),
             UrlBaseRest() + QStringLiteral("TServerMethods/GetDados/TBD_Empresa.SQLCadastro/")
                 + QString::fromLatin1(QUrl::toPercentEncoding(json)) + QStringLiteral("/False/0/False"));
    ds.SetQuantidadeRegistrosURL(50);
    ds.SetInverterOrdemRegistrosURL(true);
    // The record count goes between the two flags, which are written as the words True and False.
    QVERIFY(ds.MontarUrlGetDados(true).endsWith(QStringLiteral("/True/50/True")));
    // A raw quote would mean that the parameters' JSON went into the path without encoding.
    QVERIFY(!ds.MontarUrlGetDados(false).contains(QLatin1Char('"')));
}

void TstOrvikClientDataSet::parametrosJson()
{
    const QLocale anterior;
    // Dates and decimals below must still come out in the Brazilian form, whatever the default
    // locale says.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TParametros p;
    p.ParamByName(QStringLiteral("CHAVE")) = TParam(QStringLiteral("CHAVE"), ftInteger, 5);
    // Only the value is set here and for ATIVO, so the type written, 3 for the date and 7 for the
    // boolean, has to come from the value itself.
    p.ParamByName(QStringLiteral("DATA")).Value = QDate(2024, 4, 3);
    p.ParamByName(QStringLiteral("VALOR")) = TParam(QStringLiteral("VALOR"), ftFloat, QStringLiteral("1234,5"));
    p.ParamByName(QStringLiteral("ATIVO")).Value = true;
    // A null is written as null but keeps the second element of its declared type, 0 for the
    // integer.
    p.ParamByName(QStringLiteral("NADA")) = TParam(QStringLiteral("NADA"), ftInteger, QVariant());
    // A parameter without a name is written under its 0-based position, "5" after the five above.
    // The JSON mark makes its text go in as an array instead of a quoted string.
    TParam lista(QString(), ftString, QStringLiteral("[1,2,3]"));
    lista.NativeStr = QStringLiteral("JSON");
    p.Add(lista);
    QCOMPARE(TOrvikClientDataSet::MontarJSonParametros(p),
             QByteArray(R"([{"CHAVE":["5",0,0],"DATA":["03/04/2024",3,0],"VALOR":["1234,5",2,0],)"
                        R"("ATIVO":[1,7,0],"NADA":[null,0,0],"5":[[1,2,3],1,0]}])"));
    QLocale::setDefault(anterior);
}

void TstOrvikClientDataSet::insercaoRespondeChaveEFicaNoRegistro()
{
    // Gives the list a record that sorts after "Alfa inserção", which the position check at the
    // end needs.
    novoGrupo(QStringLiteral("Zeta inserção"));
    auto ds = abrir(Grupos);
    int depoisDeGravar = 0;
    int chaveNoEvento = 0;
    QString noServidorDuranteEvento;
    // Reads the server from inside the event: by the time AfterPost runs, the record must be
    // stored there and its new key must be in the local field.
    ds->AfterPost = [&](TClientDataSet &d) {
        ++depoisDeGravar;
        chaveNoEvento = d.FieldByName(QStringLiteral("CHAVE"))->AsInteger();
        noServidorDuranteEvento = descricaoNoServidor(chaveNoEvento);
    };
    ds->Append();
    ds->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Alfa inserção"));
    ds->FieldByName(QStringLiteral("LCONTROLE_TOTAL"))->SetAsInteger(1);
    const int chave = ds->Post();
    QVERIFY(chave > 0);
    // Saving takes a local post and a server write, yet the event may run only once.
    QCOMPARE(depoisDeGravar, 1);
    QCOMPARE(chaveNoEvento, chave);
    QCOMPARE(noServidorDuranteEvento, QStringLiteral("Alfa inserção"));
    QCOMPARE(ds->GetInt(QStringLiteral("CHAVE")), chave);
    QCOMPARE(ds->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Alfa inserção"));
    QVERIFY(ds->GetBln(QStringLiteral("LCONTROLE_TOTAL")));
    // The server has the record, so the log must not keep it as a change still to be sent.
    QCOMPARE(ds->ChangeCount(), 0);
    QCOMPARE(ds->State(), dsBrowse);
    // The list is ordered by description: the new record is not the last.
    QVERIFY(ds->RecNo() < ds->RecordCount());
}

void TstOrvikClientDataSet::atualizacaoEnviaSoCamposAlterados()
{
    const int chave = novoGrupo(QStringLiteral("Grupo partilhado"));
    // Both datasets read the group before either writes, so the second keeps the old description
    // in its rows.
    auto primeiro = abrir(Grupos);
    auto segundo = abrir(Grupos);
    QVERIFY(primeiro->Locate(QStringLiteral("CHAVE"), chave));
    QVERIFY(segundo->Locate(QStringLiteral("CHAVE"), chave));

    primeiro->Edit();
    primeiro->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Grupo renomeado"));
    QCOMPARE(primeiro->Post(), chave);

    segundo->Edit();
    segundo->FieldByName(QStringLiteral("LCONTROLE_TOTAL"))->SetAsInteger(1);
    // Post is not virtual, so calling it through the base type stores the change in the local rows
    // only. That leaves the delta in the log, where the next check can look at it before it is
    // sent.
    static_cast<TClientDataSet &>(*segundo).Post();
    // The delta names the server class and the one column that changed; the untouched description
    // is not in it.
    QCOMPARE(segundo->MontarJSonDelta(segundo->ClasseServidor(), true),
             QByteArray(R"([{"ClasseServidor":"TBD_GruposPermissoes"},{"LCONTROLE_TOTAL":[1,0,0]}])"));
    segundo->Edit();
    // Nothing was typed in this second edit: what goes out is the change already waiting in the
    // log.
    QCOMPARE(segundo->Post(), chave);

    // The second write carried only its own field: the first one's rename
    // survives although the second dataset still held the old description.
    auto conferencia = abrir(Grupos);
    QVERIFY(conferencia->Locate(QStringLiteral("CHAVE"), chave));
    QCOMPARE(conferencia->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Grupo renomeado"));
    QCOMPARE(conferencia->GetInt(QStringLiteral("LCONTROLE_TOTAL")), 1);
}

void TstOrvikClientDataSet::gravacaoLocalNaoChegaAoServidor()
{
    const int chave = novoGrupo(QStringLiteral("Só local"));
    auto ds = abrir(Grupos);
    QVERIFY(ds->Locate(QStringLiteral("CHAVE"), chave));
    // Through this reference Edit and Post are the base's own, which know nothing of the server.
    TClientDataSet &comoBase = *ds;
    comoBase.Edit();
    ds->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Alterado só aqui"));
    comoBase.Post();
    QCOMPARE(ds->ChangeCount(), 1);
    QCOMPARE(descricaoNoServidor(chave), QStringLiteral("Só local"));
}

// A detail list saved with its master keeps its rows' changes until its
// owner sends them: its Post and a move away from an edited row post only
// here, and the change log holds both rows.
void TstOrvikClientDataSet::alteracoesLocaisEsperamODono()
{
    const int primeira = novoGrupo(QStringLiteral("Lista 1"));
    const int segunda = novoGrupo(QStringLiteral("Lista 2"));
    auto ds = abrir(Grupos);
    // From here on even the dataset's own Post stops at the local rows and leaves the change in
    // the log.
    ds->SetAlteracoesLocais(true);
    QVERIFY(ds->Locate(QStringLiteral("CHAVE"), primeira));
    ds->Edit();
    ds->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Lista 1 editada"));
    // Locate finds the first row still in edit and posts it locally before moving. Without
    // SetAlteracoesLocais a server dataset would refuse the move, as the table below expects.
    QVERIFY(ds->Locate(QStringLiteral("CHAVE"), segunda));
    ds->Edit();
    ds->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Lista 2 editada"));
    ds->Post();
    QCOMPARE(ds->State(), dsBrowse);
    QCOMPARE(ds->ChangeCount(), 2);
    // Neither the move nor the Post may have reached the server.
    QCOMPARE(descricaoNoServidor(primeira), QStringLiteral("Lista 1"));
    QCOMPARE(descricaoNoServidor(segunda), QStringLiteral("Lista 2"));
}

void TstOrvikClientDataSet::edicaoPendenteNuncaSePerde_data()
{
    QTest::addColumn<Operacao>("operacao");
    QTest::addColumn<bool>("noServidor");
    QTest::addColumn<bool>("inserindo");
    // Whether the operation refuses (else it posts the record locally).
    QTest::addColumn<bool>("recusa");

    // Each operation receives the dataset as its base type, as these calls act the same way for
    // both kinds. Refresh needs the second argument: the server dataset has its own, which a call
    // through the base would not reach.
    const QList<std::tuple<const char *, Operacao, bool>> operacoes = {
        // name, operation, whether local rows refuse it too
        {"First", [](TClientDataSet &d, TOrvikClientDataSet *) { d.First(); }, false},
        {"Last", [](TClientDataSet &d, TOrvikClientDataSet *) { d.Last(); }, false},
        {"Next", [](TClientDataSet &d, TOrvikClientDataSet *) { d.Next(); }, false},
        {"Prior", [](TClientDataSet &d, TOrvikClientDataSet *) { d.Prior(); }, false},
        {"MoveBy", [](TClientDataSet &d, TOrvikClientDataSet *) { d.MoveBy(-1); }, false},
        {"SetRecNo", [](TClientDataSet &d, TOrvikClientDataSet *) { d.SetRecNo(1); }, false},
        {"Locate", [](TClientDataSet &d, TOrvikClientDataSet *) { d.Locate(QStringLiteral("TDESCRICAO"), QString()); }, false},
        {"GotoBookmark", [](TClientDataSet &d, TOrvikClientDataSet *) { d.GotoBookmark(0); }, false},
        {"Append", [](TClientDataSet &d, TOrvikClientDataSet *) { d.Append(); }, false},
        {"Insert", [](TClientDataSet &d, TOrvikClientDataSet *) { d.Insert(); }, false},
        {"SetFiltered", [](TClientDataSet &d, TOrvikClientDataSet *) { d.SetFiltered(!d.Filtered()); }, false},
        {"Refresh",
         [](TClientDataSet &d, TOrvikClientDataSet *s) { s ? s->Refresh() : d.Refresh(); }, false},
        {"Close", [](TClientDataSet &d, TOrvikClientDataSet *) { d.Close(); }, true},
        {"SetActive", [](TClientDataSet &d, TOrvikClientDataSet *) { d.SetActive(false); }, true},
        {"SetData", [](TClientDataSet &d, TOrvikClientDataSet *) { d.SetData(d.Data()); }, true},
        {"EmptyDataSet", [](TClientDataSet &d, TOrvikClientDataSet *) { d.EmptyDataSet(); }, true},
    };
    for (const auto &[nome, operacao, recusaLocal] : operacoes) {
        // Crosses the 16 operations with local or server rows and with edit or insert, 64 rows in
        // all. A server dataset refuses each of the operations; local rows refuse only the four
        // that would drop them.
        for (const bool noServidor : {false, true}) {
            for (const bool inserindo : {false, true}) {
                QTest::addRow("%s %s %s", nome, noServidor ? "server" : "local", inserindo ? "insert" : "edit")
                    << operacao << noServidor << inserindo << (noServidor || recusaLocal);
            }
        }
    }
}

void TstOrvikClientDataSet::edicaoPendenteNuncaSePerde()
{
    QFETCH(Operacao, operacao);
    QFETCH(bool, noServidor);
    QFETCH(bool, inserindo);
    QFETCH(bool, recusa);
    // The row's tag makes the text unique, so finding it later proves that this very record was
    // kept and not one left by another row.
    const QString digitado = QStringLiteral("Digitado %1").arg(QTest::currentDataTag());
    std::unique_ptr<TOrvikClientDataSet> servidor;
    std::unique_ptr<TClientDataSet> local;
    if (noServidor) {
        // Makes sure that there is a record 2 to stand on, even if this is the first test to write
        // groups.
        for (int i = 0; i < 3; ++i)
            novoGrupo(QStringLiteral("Vizinho %1").arg(i));
        servidor = abrir(Grupos);
    } else {
        local = linhasLocais();
    }
    // Lets the same steps drive both kinds. A Post through this reference would be the local one,
    // so the server check below goes through servidor instead.
    TClientDataSet &dados = servidor ? static_cast<TClientDataSet &>(*servidor) : *local;
    dados.SetRecNo(2);
    if (inserindo) {
        dados.Append();
        if (servidor)
            dados.FieldByName(QStringLiteral("LCONTROLE_TOTAL"))->SetAsInteger(0);
    } else {
        dados.Edit();
    }
    const TDataSetState estado = dados.State();
    dados.FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(digitado);

    bool recusou = false;
    // Only the pending-edit refusal is caught; any other exception fails the row.
    try {
        operacao(dados, servidor.get());
    } catch (const EEdicaoPendente &e) {
        recusou = true;
        QVERIFY2(e.Message().startsWith(QStringLiteral("Grave ou cancele o registro em edição antes de ")),
                 qPrintable(e.Message()));
    }
    QCOMPARE(recusou, recusa);
    if (recusou) {
        // Nothing moved: the record waits as typed, and saving it keeps it.
        QCOMPARE(dados.State(), estado);
        QCOMPARE(dados.FieldByName(QStringLiteral("TDESCRICAO"))->AsString(), digitado);
        if (servidor) {
            // Post answers the key, which is used to read the text back from the server. The local
            // search at the end is not needed after that.
            QCOMPARE(descricaoNoServidor(servidor->Post()), digitado);
            return;
        }
        dados.Post();
    }
    // Posted to the rows it lives in.
    if (dados.State() == dsInsert)
        dados.Cancel();
    // An Append or Insert posts the typed record and then opens a blank one, which was cancelled
    // just above, so the search runs from browse for each of the operations.
    QVERIFY(dados.Locate(QStringLiteral("TDESCRICAO"), digitado));
}

void TstOrvikClientDataSet::recusaDoServidorLevantaErro_data()
{
    // The second column is the server method that the error message must name.
    QTest::addColumn<Recusa>("recusa");
    QTest::addColumn<QString>("metodo");
    QTest::newRow("delete of a group that a user refers to") << Recusa::ExclusaoComUsuario << "CancelDadosCds";
    QTest::newRow("insert with a key in use") << Recusa::InsercaoChaveRepetida << "InsertDadosCds";
    QTest::newRow("update of a record deleted meanwhile") << Recusa::AtualizacaoDeRegistroExcluido << "UpdateDadosCds";
}

void TstOrvikClientDataSet::recusaDoServidorLevantaErro()
{
    QFETCH(Recusa, recusa);
    QFETCH(QString, metodo);
    // The number of the case goes into the description, so the later checks can tell this record
    // from those of the other rows.
    const int chave = novoGrupo(QStringLiteral("Grupo recusado %1").arg(int(recusa)));
    auto ds = abrir(Grupos);
    QVERIFY(ds->Locate(QStringLiteral("CHAVE"), chave));
    int depoisDeGravar = 0;
    ds->AfterPost = [&depoisDeGravar](TClientDataSet &) { ++depoisDeGravar; };

    // Each case prepares what will make the server refuse and leaves the refused step itself for
    // the try block below.
    std::function<void()> operacao;
    switch (recusa) {
    case Recusa::ExclusaoComUsuario: {
        // A user that refers to the group is what makes the server refuse the deletion.
        auto usuarios = abrir(QStringLiteral("TBD_Usuario.SQLCadastro"), 0);
        usuarios->Append();
        usuarios->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("usuario%1").arg(chave));
        usuarios->FieldByName(QStringLiteral("NCHGRUPOPERMISSOES"))->SetAsInteger(chave);
        QVERIFY(usuarios->Post() > 0);
        // The reference capture uses only ds, which outlives the switch; usuarios is gone when
        // this case ends.
        operacao = [&] { ds->Delete(); };
        break;
    }
    case Recusa::InsercaoChaveRepetida:
        operacao = [&] {
            ds->Append();
            // Typing a key that is already taken makes the insertion collide on the server.
            ds->FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
            ds->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Duplicado"));
            ds->Post();
        };
        break;
    case Recusa::AtualizacaoDeRegistroExcluido: {
        // A second dataset deletes the record while ds still shows it, so the update of ds finds
        // nothing to change.
        auto outro = abrir(Grupos);
        QVERIFY(outro->Locate(QStringLiteral("CHAVE"), chave));
        outro->Delete();
        operacao = [&] {
            ds->Edit();
            ds->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Tarde demais"));
            ds->Post();
        };
        break;
    }
    }

    // Stays empty if nothing is raised, which makes the check on its beginning fail.
    QString mensagem;
    try {
        operacao();
    } catch (const EMetodoExterno &e) {
        mensagem = e.Message();
    }
    QVERIFY2(mensagem.startsWith(QStringLiteral("Ocorreu um erro ao executar o método externo '%1'.\n").arg(metodo)),
             qPrintable(mensagem));
    QVERIFY(mensagem.contains(QStringLiteral("Classe: TBD_GruposPermissoes\nMétodo: SQLListaGrupoPermissoes")));
    // The server's own words close the message, not the JSON they came in.
    QVERIFY2(!mensagem.contains(QStringLiteral("{\"erro\"")), qPrintable(mensagem));
    if (recusa == Recusa::ExclusaoComUsuario)
        QVERIFY(mensagem.endsWith(QStringLiteral("relacionado a outro registro.")));
    // AfterPost announces a stored record, so a refusal must not run it, and no entry may stay in
    // the log to be sent later.
    QCOMPARE(depoisDeGravar, 0);
    QCOMPARE(ds->ChangeCount(), 0);
    const bool aindaExiste = recusa != Recusa::AtualizacaoDeRegistroExcluido;
    // Only in the update case is the group gone, removed by the other dataset; after the other two
    // refusals the server must still hold it.
    QCOMPARE(descricaoNoServidor(chave).isEmpty(), !aindaExiste);
    if (recusa == Recusa::ExclusaoComUsuario) {
        // The rows were read again: they show what the server keeps.
        QCOMPARE(ds->State(), dsBrowse);
        QVERIFY(ds->Locate(QStringLiteral("CHAVE"), chave));
        QCOMPARE(ds->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Grupo recusado %1").arg(int(recusa)));
        // A deletion leaves no edit to go back to, so the checks below do not apply.
        return;
    }
    // A refused save leaves the record in the edit it was in, with what was
    // typed, for another try or a cancel; nothing of it reached the rows.
    const bool insercao = recusa == Recusa::InsercaoChaveRepetida;
    QCOMPARE(ds->State(), insercao ? dsInsert : dsEdit);
    QCOMPARE(ds->GetStr(QStringLiteral("TDESCRICAO")), insercao ? QStringLiteral("Duplicado") : QStringLiteral("Tarde demais"));
    ds->Cancel();
    QCOMPARE(ds->State(), dsBrowse);
    QCOMPARE(ds->ChangeCount(), 0);
    QVERIFY(ds->Locate(QStringLiteral("CHAVE"), chave));
    // Cancel shows the row as it was read, even for the record that the server no longer has:
    // nothing reloaded the list.
    QCOMPARE(ds->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Grupo recusado %1").arg(int(recusa)));
    QVERIFY(!ds->Locate(QStringLiteral("TDESCRICAO"), QStringLiteral("Duplicado")));
}

void TstOrvikClientDataSet::exclusaoSemCampoChaveEnviaZero()
{
    // Puts a real record on the server with the same description as the local row below; a
    // deletion matched by anything but the key could hit it.
    auto paises = abrir(QStringLiteral("TBD_Paises.SQLCadastro"), 0);
    paises->Append();
    paises->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Brasil"));
    const int chave = paises->Post();

    auto ds = std::make_unique<TOrvikClientDataSet>();
    ds->SetClasseMetodoServidor(QStringLiteral("TBD_Paises.SQLCadastro"));
    // Loads one row by hand from a packet of column descriptions followed by rows. CHAVE is left
    // out, so the dataset has no key to send when it deletes.
    TOrvikClientDataSet::JSonToOrvikClientDataSet(QByteArrayLiteral(R"([{"TDESCRICAO":[1,60]},[["Brasil"]]])"), *ds);
    QCOMPARE(ds->RecordCount(), 1);
    // Key 0 names no record, and deleting what is not there is no refusal.
    ds->Delete();
    QVERIFY(ds->IsEmpty());
    // The record written at the start must have survived the deletion sent with key 0.
    QCOMPARE(abrir(QStringLiteral("TBD_Paises.SQLCadastro"), chave)->RecordCount(), 1);
}

void TstOrvikClientDataSet::refreshMantemORegistro()
{
    const int chave = novoGrupo(QStringLiteral("Mu refresh"));
    auto ds = abrir(Grupos);
    QVERIFY(ds->Locate(QStringLiteral("CHAVE"), chave));
    const int antes = ds->RecordCount();
    // Sorts ahead of the current record, so the same position would now hold another group; only a
    // search by key finds the old one again.
    novoGrupo(QStringLiteral("Aaa antes de todos"));
    ds->Refresh();
    QCOMPARE(ds->RecordCount(), antes + 1);
    QCOMPARE(ds->GetInt(QStringLiteral("CHAVE")), chave);

    // Without a key column the position is kept.
    auto semChave = std::make_unique<TOrvikClientDataSet>();
    semChave->SetClasseMetodoServidor(QStringLiteral("TBD_Usuario.SQLListaUsuarios"));
    semChave->Open();
    // Hides the only key, and the refresh then has to fall back on the position, as for a query
    // without one.
    semChave->FieldByName(QStringLiteral("CHAVE"))->SetVisible(false);
    QVERIFY(semChave->RecordCount() >= 1);
    semChave->Last();
    const int posicao = semChave->RecNo();
    // The free function is used here instead of the member; it must leave the cursor on the same
    // record number.
    RefreshDataSet(semChave.get(), true);
    QCOMPARE(semChave->RecNo(), posicao);
}

// A list read again for its filter asks only what the filter now says: a
// parameter of the last read left behind would still narrow the rows; and a
// record in edit refuses it without losing what was typed or the parameters
// its rows were read with.
void TstOrvikClientDataSet::reabrirSoComOsNovosParametros()
{
    const QString usuario = QStringLiteral("USUARIO");
    const QList<TParam> doLogin{AddParamStr(usuario, m_servidor->usuario())};
    TOrvikClientDataSet ds;
    ds.SetClasseMetodoServidor(QStringLiteral("TBD_Usuario.SQLObterChaveUsuario"));
    // Opens the dataset too, so no Open is needed before it.
    ds.Reabrir(doLogin);
    QCOMPARE(ds.RecordCount(), 1);
    const int chave = ds.GetInt(QStringLiteral("CHAVE"));

    // The extra parameter leaves no rows. If the next call kept it, the count would stay 0 instead
    // of going back to 1.
    ds.Reabrir({AddParamStr(usuario, m_servidor->usuario()), AddParamInt(QStringLiteral("CHAVE"), chave)});
    QCOMPARE(ds.RecordCount(), 0);
    ds.Reabrir(doLogin);
    QCOMPARE(ds.RecordCount(), 1);
    QCOMPARE(ds.Parametros().Count(), 1);

    ds.Edit();
    ds.FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(chave + 1);
    // The refusal has to come before the parameters are replaced: the checks below still find the
    // one parameter with the login that the rows were read with.
    QVERIFY_THROWS_EXCEPTION(EEdicaoPendente, ds.Reabrir({AddParamStr(usuario, QStringLiteral("outro"))}));
    QCOMPARE(ds.State(), dsEdit);
    QCOMPARE(ds.GetInt(QStringLiteral("CHAVE")), chave + 1);
    QCOMPARE(ds.Parametros().Count(), 1);
    QCOMPARE(ds.Parametros()[0].Value.toString(), m_servidor->usuario());
}

void TstOrvikClientDataSet::credenciaisEServidorDeCadaRequisicao()
{
    auto ds = abrir(Grupos);
    const int chave = novoGrupo(QStringLiteral("Só no primeiro servidor"));
    // The group was written after ds had read its rows, so ds has to read them again to find it.
    ds->Refresh();
    QVERIFY(ds->Locate(QStringLiteral("CHAVE"), chave));

    // The session changed user after the dataset was bound.
    ClienteHTTPCompartilhado().Password = QStringLiteral("outra senha");
    try {
        // The dataset was bound while the password was right. Credentials are taken from the
        // client at each request, so this one must be refused with 403.
        ds->Refresh();
        QFAIL("the old password was still sent");
    } catch (const EIdHTTPProtocolException &e) {
        QCOMPARE(e.ErrorCode(), 403);
    }

    // The session moved to the second server.
    ServidorTeste segundo;
    QVERIFY2(segundo.iniciado(), qPrintable(segundo.erro()));
    // Also puts a valid password back. The second server ends with this test, and init points the
    // client at the first one again.
    usarServidor(segundo);
    RefreshDataSet(ds.get(), true);
    // The group exists only on the first server, so its absence shows that the refresh asked the
    // second.
    QVERIFY(!ds->Locate(QStringLiteral("CHAVE"), chave));
}

void TstOrvikClientDataSet::valoresBrasileirosEmOutroIdioma()
{
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto pessoa = abrir(QStringLiteral("TBD_CadastroEntidade.SQLCadastro"), 0);
    pessoa->Append();
    pessoa->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Pessoa de abril"));
    // With 3 April, a swap of day and month would still be a valid date, 4 March, and would show
    // in the comparison.
    pessoa->FieldByName(QStringLiteral("DDATANASCIMENTO"))->SetValue(QDate(2024, 4, 3));
    const int chavePessoa = pessoa->Post();
    // The dataset was opened with key 0. The new key makes Refresh read the stored record from the
    // server, so the check does not just see the value still held locally.
    pessoa->Parametros().ParamByName(QStringLiteral("CHAVE")).Value = chavePessoa;
    pessoa->Refresh();
    QCOMPARE(pessoa->GetData(QStringLiteral("DDATANASCIMENTO")), QDate(2024, 4, 3));

    auto cidade = abrir(QStringLiteral("TBD_Cidades.SQLCadastro"), 0);
    cidade->Append();
    cidade->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Pedágio"));
    cidade->FieldByName(QStringLiteral("NVALOR_PEDAGIO"))->SetAsString(QStringLiteral("1234,5"));
    const int chaveCidade = cidade->Post();
    cidade->Parametros().ParamByName(QStringLiteral("CHAVE")).Value = chaveCidade;
    cidade->Refresh();
    QCOMPARE(cidade->GetExt(QStringLiteral("NVALOR_PEDAGIO")), 1234.5);
    // The number is read as 1234.5 and its text still uses the comma under the American locale.
    QCOMPARE(cidade->GetStr(QStringLiteral("NVALOR_PEDAGIO")), QStringLiteral("1234,5"));
    QLocale::setDefault(anterior);
}

void TstOrvikClientDataSet::valorNuloECodigoDesconhecido()
{
    // XFUTURO has a type code that the dataset does not know. Its column is left out together with
    // its values, and those after it keep their place: "Ana" goes to TNOME, not "novo tipo".
    const auto ds = TOrvikClientDataSet::JSonToOrvikClientDataSet(QByteArrayLiteral(
        R"([{"CHAVE":[0,0],"XFUTURO":[9,0],"TNOME":[1,20],"LATIVO":[7,0],"HENTRADA":[8,0]},)"
        R"([[1,"novo tipo","Ana",1,"08:05:09"],[2,"ignorado",null,null,null]]])"));
    QCOMPARE(ds->FieldNames(), (QStringList{"CHAVE", "TNOME", "LATIVO", "HENTRADA"}));
    // Code 7 is held as an integer, not as a type of its own.
    QCOMPARE(ds->FieldByName(QStringLiteral("LATIVO"))->DataType(), ftInteger);
    QCOMPARE(ds->GetHora(QStringLiteral("HENTRADA")), QTime(8, 5, 9));
    ds->Next();
    QVERIFY(ds->FieldByName(QStringLiteral("TNOME"))->IsNull());
    QVERIFY(ds->FieldByName(QStringLiteral("LATIVO"))->IsNull());

    // From the server: a column left null comes back null.
    auto cidade = abrir(QStringLiteral("TBD_Cidades.SQLCadastro"), 0);
    cidade->Append();
    cidade->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Sem pedágio"));
    const int chave = cidade->Post();
    auto lida = abrir(QStringLiteral("TBD_Cidades.SQLCadastro"), chave);
    QCOMPARE(lida->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Sem pedágio"));
    QVERIFY(lida->FieldByName(QStringLiteral("NVALOR_PEDAGIO"))->IsNull());

    // A value in another format does not open.
    QVERIFY_THROWS_EXCEPTION(EConvertError, TOrvikClientDataSet::JSonToOrvikClientDataSet(
                                                QByteArrayLiteral(R"([{"DDATA":[3,0]},[["2024-04-03"]]])")));
}

void TstOrvikClientDataSet::listaDeBytes_data()
{
    // Bytes come as a pair, a text of decimal numbers parted by commas and a count; the count
    // decides how many of them are taken.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("all bytes") << QByteArray(R"(["1, 2, 255", 3])") << QByteArray("\x01\x02\xff", 3);
    QTest::newRow("count keeps the first") << QByteArray(R"(["1, 2, 255", 2])") << QByteArray("\x01\x02", 2);
    QTest::newRow("empty") << QByteArray(R"(["", 0])") << QByteArray();
}

void TstOrvikClientDataSet::listaDeBytes()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, bytes);
    // The pair is pasted into the packet as raw JSON, as the only value of a single row.
    const auto ds = TOrvikClientDataSet::JSonToOrvikClientDataSet(R"([{"MARQUIVO":[6,0]},[[)" + json + "]]]");
    QCOMPARE(ds->FieldByName(QStringLiteral("MARQUIVO"))->AsBytes(), bytes);
    // QJsonDocument parses a whole document, so the pair is wrapped in one more array and taken
    // out of it again as a value.
    const QJsonValue lista = QJsonDocument::fromJson("[" + json + "]").array().at(0);
    QCOMPARE(TOrvikClientDataSet::JSonToArquivo(lista), bytes);
    QBuffer arquivo;
    arquivo.setData(bytes);
    arquivo.open(QIODevice::ReadOnly);
    // Goes the other way too: the bytes written from a device must read back the same.
    QCOMPARE(TOrvikClientDataSet::JSonToArquivo(TOrvikClientDataSet::ArquivoToJson(arquivo)), bytes);
}

void TstOrvikClientDataSet::blobPeloServidor()
{
    // A picture's bytes: a zero and bytes that are no UTF-8 must come back.
    const QByteArray logo = QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x80\xC3", 14);
    auto empresa = abrir(QStringLiteral("TEmpresa.SQLCadastro"), 0);
    empresa->Append();
    empresa->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Empresa com logo"));
    empresa->FieldByName(QStringLiteral("MLOGO"))->SetAsBytes(logo);
    const int chave = empresa->Post();
    // A second dataset reads the record, so the bytes compared have been through the server both
    // ways.
    auto lida = abrir(QStringLiteral("TEmpresa.SQLCadastro"), chave);
    QCOMPARE(lida->FieldByName(QStringLiteral("MLOGO"))->DataType(), ftBlob);
    QCOMPARE(lida->FieldByName(QStringLiteral("MLOGO"))->AsBytes(), logo);
}

void TstOrvikClientDataSet::conversaoParaJson()
{
    const QByteArray origem = R"([{"CHAVE":[0,0],"TNOME":[1,20],"NVALOR":[2,0],"DDATA":[3,0]},)"
                              R"([[1,"Ana",1.5,"03/04/2024"],[2,"Bia",null,null],[3,"Caio",2,"31/12/2023"]]])";
    auto ds = std::make_unique<TOrvikClientDataSet>();
    // Calculated fields are not data: they stay out of the JSON.
    ds->AddField(QStringLiteral("CALCULADO"), ftString, 10, fkCalculated);
    TOrvikClientDataSet::JSonToOrvikClientDataSet(origem, *ds);
    // Compared byte for byte: the order of the columns, the sizes, the nulls and the date form
    // must all survive the round trip.
    QCOMPARE(TOrvikClientDataSet::OrvikClientDataSetToJson(*ds), origem);
    const QByteArray metadados = R"([{"CHAVE":[0,0],"TNOME":[1,20],"NVALOR":[2,0],"DDATA":[3,0]},)";
    // Asks for two records in reverse, so the output starts with the last one, Caio, then Bia, and
    // stops before Ana.
    QCOMPARE(TOrvikClientDataSet::OrvikClientDataSetToJson(*ds, QString(), 2, true),
             metadados + R"([[3,"Caio",2,"31/12/2023"],[2,"Bia",null,null]]])");
    ds->OnFilterRecord = [](TClientDataSet &d) { return d.FieldByName(QStringLiteral("NVALOR"))->IsNull(); };
    ds->SetFiltered(true);
    // Only the records seen are written, so the filter leaves Bia alone, the one with a null
    // NVALOR.
    QCOMPARE(TOrvikClientDataSet::OrvikClientDataSetToJson(*ds), metadados + R"([[2,"Bia",null,null]]])");
    // Bia is the only record seen and so the current one. Her values come as a plain array in
    // column order, with nulls as JSON nulls.
    QCOMPARE(ds->MontarJSonRegistroAtual(), (QJsonArray{2, QStringLiteral("Bia"), QJsonValue(), QJsonValue()}));
}

void TstOrvikClientDataSet::leiturasTipadas_data()
{
    QTest::addColumn<QByteArray>("metadado");
    QTest::addColumn<QByteArray>("valor");
    QTest::addColumn<bool>("logico");
    QTest::newRow("text T") << QByteArray("[1,1]") << QByteArray(R"("T")") << true;
    QTest::newRow("text S") << QByteArray("[1,1]") << QByteArray(R"("S")") << true;
    // For a text field only a letter such as T or S counts as true; the digit 1 does so in an
    // integer field, and there 2 does not.
    QTest::newRow("text 1 is not true") << QByteArray("[1,1]") << QByteArray(R"("1")") << false;
    QTest::newRow("integer 1") << QByteArray("[0,0]") << QByteArray("1") << true;
    QTest::newRow("integer 2 is not true") << QByteArray("[0,0]") << QByteArray("2") << false;
    QTest::newRow("logical code 0") << QByteArray("[7,0]") << QByteArray("0") << false;
}

void TstOrvikClientDataSet::leiturasTipadas()
{
    QFETCH(QByteArray, metadado);
    QFETCH(QByteArray, valor);
    QFETCH(bool, logico);
    // Builds a one-row packet around the description and the value under test, and adds a fixed
    // date-time column that the typed reads below share.
    const auto ds = TOrvikClientDataSet::JSonToOrvikClientDataSet(R"([{"L":)" + metadado + R"(,"D":[4,0]},[[)" + valor
                                                                  + R"(,"17/05/2024 08:05:09"]]])");
    QCOMPARE(ds->GetBln(QStringLiteral("L")), logico);
    QCOMPARE(ds->GetDH(QStringLiteral("D")), QDateTime(QDate(2024, 5, 17), QTime(8, 5, 9)));
    // One stored date-time answers three reads: whole, its date alone and its time alone.
    QCOMPARE(ds->GetData(QStringLiteral("D")), QDate(2024, 5, 17));
    QCOMPARE(ds->GetHora(QStringLiteral("D")), QTime(8, 5, 9));
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(TstOrvikClientDataSet)
#include "tst_orvikclientdataset.moc"
