/*
 * Connects a library to the server: reads the connection settings, points the shared HTTP client
 * at server 1 or 2, and sends small service calls through TMetodosRest. The constructor publishes
 * itself in `dm`, reads the settings and, outside the configuration library, registers a session
 * refresh and takes over the session open there. In the configuration library,
 * EstabelecerConexaoServidor logs in on server 1 and then, if needed, on server 2. The active
 * server index ties these steps together: it must be set before apontarCliente, which derives the
 * host from it.
 */
#include "dmbelvane.h"

#include "arquivoini.h"
#include "conexaocompartilhada.h"
#include "constantes.h"
#include "entradasegura.h"
#include "modulo.h"
#include "untdll.h"
#include "untmetodosglobais.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>

Tdm *dm = nullptr;

namespace {
const QString secaoConexao = Ids::SecaoConexao;

// Outside the configuration library every request takes the session's
// current user, password and server from that library, so a library loaded
// before a change of user never sends the previous user's credentials.
void atualizarDaSessaoDeConfiguracoes(THTTPCliente &cliente)
{
    if (!dm)
        return;
    // Bound once: libraries stay loaded until the process ends, and this
    // runs before every request.
    static TMetodosConfiguracoes *const configuracoes = DllConfiguracoes();
    if (!configuracoes || !configuracoes->GetUsuarioLogado || !configuracoes->GetSenhaDigitada
        || !configuracoes->GetIndiceServidorAtivo)
        return;
    const int indice = configuracoes->GetIndiceServidorAtivo();
    if (indice == 0)
        return;
    // TextoRecebido copies each text before the next call, because a returned text lasts only
    // until the next call into that library.
    cliente.Username = TextoRecebido(configuracoes->GetUsuarioLogado());
    cliente.Password = TextoRecebido(configuracoes->GetSenhaDigitada());
    cliente.Host = indice == 2 ? dm->Servidor2() : dm->Servidor1();
    cliente.Port = dm->PortaHTTP();
}
}

Tdm::Tdm(CarregadorSessao carregarSessao) : m_carregarSessao(std::move(carregarSessao))
{
    // The session is loaded while the module is built, and that code reaches
    // the module through the global.
    dm = this;
    // A module that fails half-built (no server at a library's first entry)
    // is freed by its creator: the global must not outlive it, so that the
    // next entry builds the module again instead of using freed memory.
    auto esquecer = qScopeGuard([this] {
        if (dm == this)
            dm = nullptr;
    });
    lerArquivoConexao();
    if (!NaBibliotecaDeConfiguracoes()) {
        DefinirProvedorSessao(atualizarDaSessaoDeConfiguracoes);
        TMetodosConfiguracoes *configuracoes = DllConfiguracoes();
        if (configuracoes && configuracoes->GetUsuarioLogado && configuracoes->GetSenhaDigitada)
            EstabelecerConexaoServidor(TextoRecebido(configuracoes->GetUsuarioLogado()),
                                       TextoRecebido(configuracoes->GetSenhaDigitada()));
    }
    // From here on the destructor clears `dm`; it would not run for a constructor that throws,
    // which is why the guard exists.
    esquecer.dismiss();
}

Tdm::~Tdm()
{
    if (dm == this)
        dm = nullptr;
}

QString Tdm::CaminhoArquivoConexao()
{
    const QString escolhido = qEnvironmentVariable("ORVIK_CONEXAO_INI");
    return escolhido.isEmpty() ? PastaPrograma() + QLatin1String(NomeArquivoConexao) : escolhido;
}

void Tdm::lerArquivoConexao()
{
    const QString caminho = CaminhoArquivoConexao();
    TArquivoIni ini;
    // Defaults go into `ini` itself, so the reads below work the same with or without a file. The
    // file is written only when none exists, so an unreadable one is not overwritten; every
    // library may create it, but only the configuration library shows the warning.
    if (!ini.Ler(caminho)) {
        ini.EscreverTexto(secaoConexao, QStringLiteral("servidor"), QStringLiteral("localhost"));
        ini.EscreverTexto(secaoConexao, QStringLiteral("servidor2"), QStringLiteral("localhost"));
        ini.EscreverTexto(secaoConexao, QStringLiteral("porta proxy"), QStringLiteral("8888"));
        ini.EscreverTexto(secaoConexao, QStringLiteral("porta"), QStringLiteral("211"));
        ini.EscreverTexto(secaoConexao, QStringLiteral("porta http"), QStringLiteral("8080"));
        ini.EscreverTexto(secaoConexao, QStringLiteral("desativar rest"), QStringLiteral("false"));
        QString erro;
        // A folder the user cannot write to must not stop the program: the
        // defaults just written into memory are used and the user is told once.
        if (!QFileInfo::exists(caminho) && !ini.Gravar(caminho, &erro) && NaBibliotecaDeConfiguracoes())
            TMensagens::Alertar(QStringLiteral("Não foi possível criar o arquivo de configuração \"%s\" (%s).\n"
                                               "Serão usados os valores padrão de conexão."),
                                {caminho, erro});
    }
    m_servidor1 = ini.LerTexto(secaoConexao, QStringLiteral("servidor"), QStringLiteral("localhost"));
    // A file that lacks this key gives an empty name, which turns off the second login attempt; a
    // freshly created file names localhost and so keeps it on.
    m_servidor2 = ini.LerTexto(secaoConexao, QStringLiteral("servidor2"), QString());
    m_portaHTTP = ini.LerTexto(secaoConexao, QStringLiteral("porta http"), QStringLiteral("8080"));
    m_timeOut = ini.LerInteiro(secaoConexao, QStringLiteral("timeout"), 0);
}

QString Tdm::GetServidorAtivo() const
{
    // Any index but 2, 0 included, gives server 1.
    return m_indiceServidorAtivo == 2 ? m_servidor2 : m_servidor1;
}

void Tdm::prepararCliente(const QString &AUsuario, const QString &ASenha)
{
    THTTPCliente &c = ClienteHTTPCompartilhado();
    c.ConnectTimeout = m_timeOut;
    c.HandleRedirects = true;
    c.ContentType = QStringLiteral("application/json");
    c.BasicAuthentication = true;
    c.Username = AUsuario;
    c.Password = ASenha;
}

void Tdm::apontarCliente()
{
    THTTPCliente &c = ClienteHTTPCompartilhado();
    c.Host = GetServidorAtivo();
    c.Port = m_portaHTTP;
}

// One login attempt on server 1 or 2; answers the user key, or -1 when the
// server could not be reached and server 2 may still be tried.
int Tdm::autenticarNoServidor(int indice)
{
    // apontarCliente reads the index to choose the host, so it is set before the attempt and put
    // back to 0 when a connection or protocol error is caught.
    m_indiceServidorAtivo = indice;
    apontarCliente();
    try {
        return TMetodosRest::RestToInt(QStringLiteral("TServerMethods/GetIdUsuarioAutenticado"));
    } catch (const EIdSocketError &e) {
        m_indiceServidorAtivo = 0;
        // Only server 1 can answer -1, and only when a second server is named. With `servidor2`
        // blank the failure is final at once: message, exit request and 0.
        if (indice == 1 && !m_servidor2.trimmed().isEmpty())
            return -1;
        TMensagens::Erro(e.ClassName() + QStringLiteral(" - Ocorreu um erro ao tentar se conectar no servidor %1: ").arg(indice)
                         + QLatin1Char('\n') + e.Message());
        // The HTTP library's own words stay out of the box, on the error
        // output for whoever looks into it.
        if (!e.Detalhe().isEmpty())
            qWarning("%s", qUtf8Printable(e.Detalhe()));
        m_encerramentoSolicitado = true;
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
        return 0;
    } catch (const EIdHTTPProtocolException &e) {
        m_indiceServidorAtivo = 0;
        // A 403 is the server's refusal of the credentials, so the second server is not tried; any
        // other status goes to the caller.
        if (e.ErrorCode() != 403)
            throw;
        TMensagens::Erro(QStringLiteral("Usuário e senha não conferem."));
        return 0;
    }
}

int Tdm::EstabelecerConexaoServidor(const QString &AUsuario, const QString &ASenha)
{
    // Runs before the empty check, so empty credentials also replace those left in the client.
    prepararCliente(AUsuario, ASenha);
    if (AUsuario.isEmpty() || ASenha.isEmpty())
        return 0;

    int chave = 0;
    if (NaBibliotecaDeConfiguracoes()) {
        chave = autenticarNoServidor(1);
        if (chave < 0)
            chave = autenticarNoServidor(2);
        // The index tells failure from success, not the key: after a failed attempt it is 0. For
        // example, server 1 unreachable gives -1, server 2 then answers key 7, and the index is 2.
        if (m_indiceServidorAtivo == 0)
            return 0;
    } else {
        // No second login here: the configuration library has already authenticated, so its index
        // and user key are taken over, with 0 where an entry is not offered.
        TMetodosConfiguracoes *configuracoes = DllConfiguracoes();
        m_indiceServidorAtivo = configuracoes->GetIndiceServidorAtivo ? configuracoes->GetIndiceServidorAtivo() : 0;
        chave = m_indiceServidorAtivo != 0 && configuracoes->GetCodigoUsuario ? configuracoes->GetCodigoUsuario() : 0;
    }

    // Outside the configuration library nothing above has set the host, and the request below
    // needs it.
    apontarCliente();
    m_senhaDigitada = ASenha;

    if (AtualizandoBancoDados()) {
        TMensagens::Avisar(QStringLiteral("O sistema está sendo atualizado. Favor tentar mais tarde."));
        return 0;
    }
    if (!NaBibliotecaDeConfiguracoes() && m_carregarSessao)
        m_carregarSessao(chave);
    return chave;
}

void Tdm::ForcarDesconexaoHTTP()
{
    // The cascade comes back through the other libraries: answer it at once.
    static bool emAndamento = false;
    // The flag belongs to this library. Say Financeiro starts: it asks Cadastros, Cadastros asks
    // Financeiro back, and that second call returns here, so the round ends.
    if (emAndamento)
        return;
    emAndamento = true;
    ClienteHTTPCompartilhado().Disconnect();
    // TDllViagens is absent because its record has no disconnect entry; this library is skipped,
    // its client being closed already.
    for (TDlls modulo : {TDllFinanceiro, TDllCadastros, TDllFuncionarios, TDllFrota, TDllEventos, TDllEstoque,
                         TDllVendas, TDllCompras, TDllFiscal, TDllConfiguracoes}) {
        if (modulo != Modulo)
            DesconectarModuloCarregado(modulo);
    }
    emAndamento = false;
}

void Tdm::GravarAuditoria(TLogAuditoria ATipoLog, int AChaveTabela, const QString &ADetalhes)
{
    TMetodosRest::ExecRest(QStringLiteral("TServerMethods/GravarAuditoria"),
                           {AddParamStr(ObterNomeEstacao()), AddParamInt(ATipoLog), AddParamInt(AChaveTabela),
                            AddParamStr(ADetalhes)});
}

int Tdm::ObterChave(const QString &ANomeTabela)
{
    return TMetodosRest::RestToInt(QStringLiteral("TServerMethods/ObterChave"), {AddParamStr(ANomeTabela)});
}

QString Tdm::ObterNomeTabelaClasse(const QString &ANomeClasseServidor)
{
    return TMetodosRest::RestToStr(QStringLiteral("TServerMethods/ObterNomeTabelaClasse"), {AddParamStr(ANomeClasseServidor)});
}

bool Tdm::Permissoes(const QString &aTabelaPermissao, const QString &aCampoPermissao, int AUsuario)
{
    return TMetodosRest::RestToBln(QStringLiteral("TServerMethods/Permissoes"),
                                   {AddParamStr(aTabelaPermissao), AddParamStr(aCampoPermissao), AddParamInt(AUsuario)});
}

bool Tdm::ValidarDescricaoRepetida(const QString &aTabela, int aChave, const QString &aDescricao,
                                   const QString &aCampoDescricao)
{
    return TMetodosRest::RestToBln(QStringLiteral("TServerMethods/ValidarDescricaoRepetida"),
                                   {AddParamStr(aTabela), AddParamInt(aChave), AddParamStr(aDescricao),
                                    AddParamStr(aCampoDescricao)});
}

bool Tdm::ControlarExclusao(const QString &aNomeTabela, int aChaveIntegridade, bool excluirRelacionados,
                            bool ATransferirRelacionados, const QString &AClasseMetodoTransferir)
{
    int chaveDestino = 0;
    // Deleting the related records wins over transferring them: with both flags true no dialog
    // opens and the server gets key 0. With only the transfer asked for and record 42 chosen, it
    // gets false and 42. No installed dialog counts as not confirmed.
    if (!excluirRelacionados && ATransferirRelacionados) {
        const bool confirmado = m_escolherTransferencia && m_escolherTransferencia(AClasseMetodoTransferir, chaveDestino);
        if (!confirmado) {
            TMensagens::Avisar(QStringLiteral("O registro não foi excluido.."));
            return false;
        }
    }
    const bool pode = TMetodosRest::RestToBln(QStringLiteral("TServerMethods/ControlarExclusao"),
                                              {AddParamStr(aNomeTabela), AddParamInt(aChaveIntegridade),
                                               AddParamBln(excluirRelacionados), AddParamInt(chaveDestino)});
    if (!pode)
        TMensagens::Erro(QStringLiteral("Não foi possível excluir o registro porque o mesmo está relacionado a outro registro."));
    return pode;
}

QDateTime Tdm::DataHoraServidor()
{
    return TMetodosRest::RestToDtH(QStringLiteral("TServerMethods/DataHoraServidor"));
}

int Tdm::VersaoBancoDados()
{
    return TMetodosRest::RestToInt(QStringLiteral("TServerMethods/VersaoBancoDados"));
}

bool Tdm::AtualizandoBancoDados()
{
    return TMetodosRest::RestToBln(QStringLiteral("TServerMethods/AtualizandoBancoDados"));
}

TCachePesquisa Tdm::GetCachePesquisa(const QString &AClasse_MetodoPesquisa) const
{
    return m_listaCachePesquisa.value(AClasse_MetodoPesquisa);
}

void Tdm::SetCachePesquisa(const QString &AClasse_MetodoPesquisa, const TCachePesquisa &ACachePesquisa)
{
    // A search without fields is ignored, so the last stored one stays; otherwise the insert
    // replaces it.
    if (AClasse_MetodoPesquisa.isEmpty() || ACachePesquisa.MatrizCampo.isEmpty())
        return;
    m_listaCachePesquisa.insert(AClasse_MetodoPesquisa, ACachePesquisa);
}

void Tdm::DefinirInstancia(PonteiroInstancia instancia)
{
    // Replacing frees the previous instance with the deleter it came with; the initial null
    // pointer never calls its null deleter.
    m_instancia = std::move(instancia);
}

void EntradaForcarDesconexaoHTTP()
{
    // ExecutarEntrada first runs PrepararModulo, which creates `dm` if needed, so the pointer can
    // be used in the body.
    ExecutarEntrada([] { dm->ForcarDesconexaoHTTP(); });
}
