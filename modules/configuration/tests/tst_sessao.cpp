/*
 * Puts the configuration library's login and session through scenarios and checks the values they
 * report. main looks at ORVIK_TESTE_CENARIO: when it is set the process runs cenario and reports
 * named values through DizerAoPai, otherwise it runs the Qt tests. Each test calls executar, which
 * prepares the environment, launches a scenario and returns the reported values as a map keyed by
 * those names. A name used in cenario and the same name in a test slot therefore form a pair and
 * must change together. One server, started in initTestCase, serves all the slots, and some checks
 * read its log.
 */
#include "cenarioteste.h"
#include "conexaoteste.h"
#include "dmbelvane.h"
#include "fechadorcaixas.h"
#include "servidorteste.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjpermissoes.h"
#include "uobjusuario.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untmetodosglobais.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// The connection settings are read once per library, so each login scenario
// runs in a fresh copy of this program (acting as the launcher) with its own
// settings file; the parent starts the server and reads what the child saw.

namespace {
// Returns an owning copy, so the caller has to keep it in a variable for as long as a pointer from
// c_str() is in use.
std::u16string texto(const QString &s)
{
    return s.toStdU16String();
}


// Takes the library entry as a member pointer, so one helper serves every permission check with
// this signature, whichever module the key belongs to.
bool permissao(bool (*TMetodosConfiguracoes::*entrada)(TTexto), const QString &chave)
{
    // The named copy outlives the call below, which receives only a raw pointer into it.
    const std::u16string c = texto(chave);
    return (DllConfiguracoes()->*entrada)(c.c_str());
}


// Starts from key 0 and saves with Gravar. The access key is derived from the login, so "gerente"
// gets "senha-gerente", the very text the session scenario later passes to EntrarComo.
void criarUsuario(const QString &login, int grupo)
{
    TUsuario u(0);
    u.setDescricao(login);
    u.setAtivo(true);
    u.setGrupoPermissoes(grupo);
    u.setChaveAcesso(QStringLiteral("senha-") + login);
    u.Gravar();
}

// Grants a group one permission key, as the permission matrix does.
void conceder(const QString &classe, int grupo, const QString &chave)
{
    // The class name selects the module: "TPermissoesCadastros" becomes
    // "TPermissoesCadastros.SQLObterPermissoesGrupo". The code edits the row the query opens on
    // and adds none, so the group's permission rows are created with CriarRegistrosPermissoes
    // before this is called.
    TOrvikClientDataSet permissoes;
    TConexaoBanco::CriarConexaoDinamica(&permissoes);
    permissoes.SetClasseMetodoServidor(classe + QStringLiteral(".SQLObterPermissoesGrupo"));
    permissoes.Parametros().Add(AddParamInt(QStringLiteral("GRUPO"), grupo));
    permissoes.Open();
    permissoes.Edit();
    permissoes.FieldByName(chave)->SetAsBoolean(true);
    permissoes.Post();
}

// Child side of a test. The name picks one branch; a name that matches none reports just the
// "caixas" value at the end.
int cenario(const QString &nome)
{
    const QString senha = qEnvironmentVariable("ORVIK_TESTE_SENHA");
    // Lives for the whole scenario, because its list of boxes is reported last; it has to exist
    // before the first call that could show one.
    FechadorCaixas fechador;
    if (nome == QLatin1String("antesDoLogin")) {
        TMetodosConfiguracoes *c = DllConfiguracoes();
        DizerAoPai("senha", TextoRecebido(c->GetSenhaDigitada()));
        DizerAoPai("usuario", TextoRecebido(c->GetUsuarioLogado()));
        DizerAoPai("codigo", c->GetCodigoUsuario());
        DizerAoPai("indice", c->GetIndiceServidorAtivo());
    } else if (nome == QLatin1String("login")) {
        // The tests read this value as "1" for a login that worked and "0" for one that did not.
        DizerAoPai("resultado", EntrarComo(qEnvironmentVariable("ORVIK_TESTE_USUARIO"), senha));
        DizerAoPai("indice", DllConfiguracoes()->GetIndiceServidorAtivo());
        DizerAoPai("codigo", DllConfiguracoes()->GetCodigoUsuario());
        DizerAoPai("usuario", TextoRecebido(DllConfiguracoes()->GetUsuarioLogado()));
    } else if (nome == QLatin1String("sessao")) {
        DizerAoPai("resultado", EntrarComo(QStringLiteral("Master"), senha));
        // This program's own framework copy is another library: it takes
        // over the configuration library's session without a new login.
        new Tdm(TInstancia::CarregarInstancia);
        // The reads through dm start only after the Tdm above has been built; keep that order.
        DizerAoPai("indiceOutra", dm->IndiceServidorAtivo());
        DizerAoPai("loginOutra", dm->Instancia()->InformacoesUsuario()->Login());
        DizerAoPai("master", dm->Instancia()->UsuarioMasterLogado());
        DizerAoPai("empresa", dm->Instancia()->InformacoesEmpresa.NomeFantasia);
        DizerAoPai("endereco", dm->Instancia()->InformacoesEmpresa.Endereco);
        // The key is deliberately one that names no permission, and the test still expects "1":
        // the master user is granted whatever is asked.
        DizerAoPai("masterTudo", permissao(&TMetodosConfiguracoes::PermissoesFinanceiro, QStringLiteral("LNAO_EXISTE")));

        // Two groups that differ in how access is decided: this one has full control and gets no
        // permission rows, the other has no full control and gets rows with single keys switched
        // on.
        TGruposPermissoes total(0);
        total.setDescricao(QStringLiteral("Gerência"));
        total.setControleTotal(true);
        total.Gravar();
        TGruposPermissoes simples(0);
        simples.setDescricao(QStringLiteral("Balcão"));
        simples.setControleTotal(false);
        simples.Gravar();
        // The group was built with key 0, so chave() is used only after Gravar. The rows made here
        // are the ones conceder edits next.
        TGruposPermissoes::CriarRegistrosPermissoes(simples.chave());
        // What the services below need of the counter clerk.
        conceder(QStringLiteral("TPermissoesCadastros"), simples.chave(), QStringLiteral("LFERIADOS_CADASTRO"));
        conceder(QStringLiteral("TPermissoesConfiguracoes"), simples.chave(), QStringLiteral("LPERMISSOES_CRIAR_GRUPO"));
        criarUsuario(QStringLiteral("gerente"), total.chave());
        criarUsuario(QStringLiteral("balconista"), simples.chave());

        // Logs in over the open Master session, with no disconnection in between, so this also
        // exercises the change of user.
        DizerAoPai("gerente", EntrarComo(QStringLiteral("gerente"), QStringLiteral("senha-gerente")));
        DizerAoPai("gerenteControleTotal", DllConfiguracoes()->ControleTotalUsuario());
        DizerAoPai("gerenteContasReceber", permissao(&TMetodosConfiguracoes::PermissoesFinanceiro, QStringLiteral("LCONTASREC_ACESSAR")));
        DizerAoPai("balconista", EntrarComo(QStringLiteral("balconista"), QStringLiteral("senha-balconista")));
        DizerAoPai("balconistaControleTotal", DllConfiguracoes()->ControleTotalUsuario());
        // This key was not among those granted to the group, so "0" is expected here while the
        // manager, asking for the same key, gets "1".
        DizerAoPai("balconistaContasReceber", permissao(&TMetodosConfiguracoes::PermissoesFinanceiro, QStringLiteral("LCONTASREC_ACESSAR")));
        // A library loaded before the change of user answers the new user.
        DizerAoPai("loginOutraDepois", dm->Instancia()->InformacoesUsuario()->Login());
        DizerAoPai("versao", DllConfiguracoes()->ConsistirVersao());

        // The small server services, from this other library.
        const int chave1 = dm->ObterChave(QStringLiteral("TFERIADOS"));
        const int chave2 = dm->ObterChave(QStringLiteral("TFERIADOS"));
        // Keys must be positive and rising but need not be consecutive: 7 followed by 9 passes, 7
        // followed by 7 does not.
        DizerAoPai("chavesDistintas", chave1 > 0 && chave2 > chave1);
        DizerAoPai("tabelaEmpresa", dm->ObterNomeTabelaClasse(QStringLiteral("TBD_Empresa")));
        // Accepts a difference below two minutes in either direction, so 119 seconds passes and
        // 120 fails.
        DizerAoPai("horaServidor", qAbs(dm->DataHoraServidor().secsTo(QDateTime::currentDateTime())) < 120);
        DizerAoPai("versaoBanco", dm->VersaoBancoDados());
        DizerAoPai("ocupado", dm->AtualizandoBancoDados());
        // The three calls differ in key and text. A new record (key 0) may take an unused
        // description, may not take "Gerência", and the record that already owns "Gerência" may
        // keep it, since it is no duplicate of itself.
        DizerAoPai("descricaoLivre", dm->ValidarDescricaoRepetida(QStringLiteral("TGRUPOSPERMISSOES"), 0,
                                                             QStringLiteral("Nenhum grupo assim"), QStringLiteral("TDESCRICAO")));
        DizerAoPai("descricaoUsada", dm->ValidarDescricaoRepetida(QStringLiteral("TGRUPOSPERMISSOES"), 0,
                                                             QStringLiteral("Gerência"), QStringLiteral("TDESCRICAO")));
        DizerAoPai("descricaoPropria", dm->ValidarDescricaoRepetida(QStringLiteral("TGRUPOSPERMISSOES"), total.chave(),
                                                               QStringLiteral("Gerência"), QStringLiteral("TDESCRICAO")));

        // A setting is asked once per reader and session; the cache answers
        // the same name read as another type.
        TConfiguracoes &financeiro = dm->Instancia()->Configuracoes().Financeiro();
        const int casas = financeiro.AsInteger(QStringLiteral("NQTDCASASDECIMAIS"));
        DizerAoPai("casasDecimais", casas);
        DizerAoPai("casasDecimaisDeNovo", financeiro.AsInteger(QStringLiteral("NQTDCASASDECIMAIS")));

        // The search cache keeps only searches with columns.
        TCachePesquisa busca;
        // Stored while MatrizCampo is still empty, so the read that follows must find no columns.
        dm->SetCachePesquisa(QStringLiteral("TBD_Feriados.SQLPesquisa"), busca);
        DizerAoPai("cacheSemColunas", dm->GetCachePesquisa(QStringLiteral("TBD_Feriados.SQLPesquisa")).MatrizCampo.size());
        busca.MatrizCampo = {QStringLiteral("TDESCRICAO")};
        busca.Filtro1 = true;
        // Stores a search with one column and then an empty one under the same name. Reading
        // Filtro1 back as true shows that the empty one did not replace it.
        dm->SetCachePesquisa(QStringLiteral("TBD_Feriados.SQLPesquisa"), busca);
        dm->SetCachePesquisa(QStringLiteral("TBD_Feriados.SQLPesquisa"), TCachePesquisa());
        DizerAoPai("cacheGuardado", dm->GetCachePesquisa(QStringLiteral("TBD_Feriados.SQLPesquisa")).Filtro1);

        // Disconnecting from here reaches the configuration library and ends.
        EntradaForcarDesconexaoHTTP();
        // Reported only once the call above has returned; if it hung or crashed, the value would
        // be absent and the parent's comparison with "1" would fail.
        DizerAoPai("desconectou", 1);
    }
    // Delivers events still queued before the box list is read, so a box they bring up is counted
    // too.
    QApplication::processEvents();
    // One line per value: line breaks inside a box's text are written as "\n".
    DizerAoPai("caixas", fechador.caixas.join(QStringLiteral(" / ")).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    // The exit code is 0 whatever was reported: a failed login is a value for the parent to judge,
    // not a failure of the child.
    return 0;
}
}

// Qt Test runs initTestCase first and then the slots in the order they are declared.
class TstSessao final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void arquivoDeConexaoCriado();
    void senhaVaziaNaoEnviaNada();
    void senhaErrada();
    void servidor1RecusadoSemServidor2();
    void servidor2AssumeQuandoO1Recusa();
    void sessaoPermissoesETrocaDeUsuario();

private:
    // An empty servidor1 means that no settings file is written beforehand. A null senha stands
    // for the server's own password, while an empty one is passed on as it is.
    QMap<QString, QString> executar(const QString &nome, const QString &servidor1, const QString &servidor2,
                                    const QString &usuario = QStringLiteral("Master"), QString senha = QString());

    // Created in initTestCase and kept until the test object goes, so every slot talks to the same
    // server.
    std::unique_ptr<ServidorTeste> m_servidor;
};

void TstSessao::initTestCase()
{
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    // A failure here makes Qt Test skip the remaining slots, so they can use m_servidor without
    // checking it.
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
}

QMap<QString, QString> TstSessao::executar(const QString &nome, const QString &servidor1, const QString &servidor2,
                                           const QString &usuario, QString senha)
{
    // The folder is deleted when this method returns, so the settings file has to be read back
    // before that.
    QTemporaryDir pasta;
    // Without a first server this is just a path where no file exists yet, leaving it to the child
    // to create one.
    const QString ini = servidor1.isEmpty() ? pasta.filePath(QStringLiteral("conexao.ini"))
                                            : EscreverConexaoIni(pasta.path(), m_servidor->porta(), servidor1, servidor2);
    // A copy for the child alone: the parent's own environment does not gain the scenario name.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ORVIK_TESTE_CENARIO"), nome);
    ambiente.insert(QStringLiteral("ORVIK_CONEXAO_INI"), ini);
    ambiente.insert(QStringLiteral("ORVIK_TESTE_USUARIO"), usuario);
    // Tests isNull and not isEmpty, because QString() and "" mean different things here: the first
    // picks the server's password, the second is the empty password one of the tests needs.
    ambiente.insert(QStringLiteral("ORVIK_TESTE_SENHA"), senha.isNull() ? m_servidor->senha() : senha);
    QMap<QString, QString> r = ExecutarCenario(ambiente, 120000);
    // If the file cannot be opened, "arquivo" is left out of the map and a later value() gives an
    // empty string.
    if (!servidor1.isEmpty() || nome == QLatin1String("antesDoLogin")) {
        QFile criado(ini);
        if (criado.open(QIODevice::ReadOnly))
            r.insert(QStringLiteral("arquivo"), QString::fromUtf8(criado.readAll()));
    }
    return r;
}

void TstSessao::arquivoDeConexaoCriado()
{
    const auto r = executar(QStringLiteral("antesDoLogin"), QString(), QString());
    // Before any login the session accessors are safe and empty.
    QCOMPARE(r.value("usuario"), QString());
    // A name the child did not report also reads as empty, so it is the "0" values below that show
    // the scenario really ran.
    QCOMPARE(r.value("senha"), QString());
    QCOMPARE(r.value("codigo"), QStringLiteral("0"));
    QCOMPARE(r.value("indice"), QStringLiteral("0"));
    // The missing settings file was created with its six keys, in order.
    QCOMPARE(r.value("arquivo"), QStringLiteral("[CONEXAO]\nservidor=localhost\nservidor2=localhost\nporta proxy=8888\n"
                                                  "porta=211\nporta http=8080\ndesativar rest=false\n"));
}

void TstSessao::senhaVaziaNaoEnviaNada()
{
    // The log size is taken before the launch, as earlier slots may already have added entries; an
    // unchanged size afterwards shows that no request went out.
    const qsizetype antes = m_servidor->log().size();
    const auto r = executar(QStringLiteral("login"), QStringLiteral("127.0.0.1"), QString(), QStringLiteral("Master"),
                            QStringLiteral(""));
    QCOMPARE(r.value("resultado"), QStringLiteral("0"));
    QCOMPARE(r.value("caixas"), QString());
    QCOMPARE(m_servidor->log().size(), antes);
}

void TstSessao::senhaErrada()
{
    const auto r = executar(QStringLiteral("login"), QStringLiteral("127.0.0.1"), QString(), QStringLiteral("Master"),
                            QStringLiteral("errada"));
    QCOMPARE(r.value("resultado"), QStringLiteral("0"));
    // The server did answer, yet a refused login leaves no active server index.
    QCOMPARE(r.value("indice"), QStringLiteral("0"));
    QCOMPARE(r.value("caixas"), QStringLiteral("Ops! | Usuário e senha não conferem."));
}

void TstSessao::servidor1RecusadoSemServidor2()
{
    // Nothing listens on that loopback address: the connection is refused.
    const auto r = executar(QStringLiteral("login"), QStringLiteral("127.0.0.2"), QString());
    QCOMPARE(r.value("resultado"), QStringLiteral("0"));
    // Compares only the beginning, since the text after it is the connection error's own. The
    // doubled backslash matches the literal "\n" that cenario writes in place of a line break.
    QVERIFY2(r.value("caixas").startsWith(
                 QStringLiteral("Ops! | EIdSocketError - Ocorreu um erro ao tentar se conectar no servidor 1: \\n")),
             qPrintable(r.value("caixas")));
}

void TstSessao::servidor2AssumeQuandoO1Recusa()
{
    const auto r = executar(QStringLiteral("login"), QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.1"));
    QCOMPARE(r.value("resultado"), QStringLiteral("1"));
    // The index tells which server took the login, 2 being the fallback. The empty box list below
    // shows that the first refusal stays silent when the second server answers.
    QCOMPARE(r.value("indice"), QStringLiteral("2"));
    QCOMPARE(r.value("usuario"), QStringLiteral("Master"));
    QCOMPARE(r.value("caixas"), QString());
}

void TstSessao::sessaoPermissoesETrocaDeUsuario()
{
    const auto r = executar(QStringLiteral("sessao"), QStringLiteral("127.0.0.1"), QString());
    // Checked first because a failed check ends the slot: an unexpected box is then printed with
    // the child's error output, which explains more than a missing value would.
    QVERIFY2(r.value("caixas").isEmpty(), qPrintable(r.value("caixas") + r.value("saidaErros")));
    QCOMPARE(r.value("resultado"), QStringLiteral("1"));
    QCOMPARE(r.value("indiceOutra"), QStringLiteral("1"));
    QCOMPARE(r.value("loginOutra"), QStringLiteral("Master"));
    QCOMPARE(r.value("master"), QStringLiteral("1"));
    // Name and address are checked for presence and shape only, so different demonstration data
    // would pass as well.
    QVERIFY(!r.value("empresa").isEmpty());
    QVERIFY(r.value("endereco").contains(QStringLiteral(", Nº")));
    QCOMPARE(r.value("masterTudo"), QStringLiteral("1"));
    QCOMPARE(r.value("gerente"), QStringLiteral("1"));
    QCOMPARE(r.value("gerenteControleTotal"), QStringLiteral("1"));
    QCOMPARE(r.value("gerenteContasReceber"), QStringLiteral("1"));
    QCOMPARE(r.value("balconista"), QStringLiteral("1"));
    QCOMPARE(r.value("balconistaControleTotal"), QStringLiteral("0"));
    QCOMPARE(r.value("balconistaContasReceber"), QStringLiteral("0"));
    // The value comes from the dm built under Master, which now has to give the login of the user
    // who entered last.
    QCOMPARE(r.value("loginOutraDepois"), QStringLiteral("balconista"));
    QCOMPARE(r.value("versao"), QStringLiteral("0"));
    QCOMPARE(r.value("chavesDistintas"), QStringLiteral("1"));
    QCOMPARE(r.value("tabelaEmpresa"), QStringLiteral("TEMPRESAS"));
    QCOMPARE(r.value("horaServidor"), QStringLiteral("1"));
    QCOMPARE(r.value("versaoBanco"), QStringLiteral("3424"));
    QCOMPARE(r.value("ocupado"), QStringLiteral("0"));
    QCOMPARE(r.value("descricaoLivre"), QStringLiteral("1"));
    QCOMPARE(r.value("descricaoUsada"), QStringLiteral("0"));
    QCOMPARE(r.value("descricaoPropria"), QStringLiteral("1"));
    QCOMPARE(r.value("casasDecimais"), r.value("casasDecimaisDeNovo"));
    // The scenario reads the setting twice and the server must have been asked once. The count
    // covers the shared server's log, so a settings request added to an earlier slot could change
    // it too.
    QCOMPARE(m_servidor->log().count(QStringLiteral("GetConfiguracao")), 1);
    QCOMPARE(r.value("cacheSemColunas"), QStringLiteral("0"));
    QCOMPARE(r.value("cacheGuardado"), QStringLiteral("1"));
    QCOMPARE(r.value("desconectou"), QStringLiteral("1"));
    // The login's audit entry reached the server.
    QVERIFY(m_servidor->log().contains(QStringLiteral("GravarAuditoria")));
}

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    const QString nome = qEnvironmentVariable("ORVIK_TESTE_CENARIO");
    // The scenario role returns before Qt Test sees the arguments. An unset and an empty variable
    // both mean the parent role.
    if (!nome.isEmpty())
        return cenario(nome);
    TstSessao teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_sessao.moc"
