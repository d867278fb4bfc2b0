/*
 * Answers questions about the session and carries out the login, the audit entry, the creation of
 * the master user and the version check. Each entry runs its work inside ExecutarEntrada, and
 * texts cross the boundary through TextoRecebido and TextoRetornado. The state is shared through
 * `dm`: its instance holds the logged user, so the getters give 0, false or an empty text until
 * there is one.
 */
#include "sessaoconfiguracoes.h"

#include "constantes.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjusuario.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QFile>

namespace SessaoConfiguracoes {

namespace {
// Null both before an instance exists and when the instance has no user, so callers test the
// result before using it.
TInformacoesUsuarioLogado *usuario()
{
    return dm->Instancia() ? dm->Instancia()->InformacoesUsuario() : nullptr;
}

// The master user's first password is a deployment setting; no value is built in.
QString senhaInicialMaster()
{
    // The variable wins over the file and is taken as it stands, spaces included.
    const QString doAmbiente = qEnvironmentVariable("ORVIK_MASTER_PASSWORD");
    if (!doAmbiente.isEmpty())
        return doAmbiente;
    QFile arquivo(qEnvironmentVariable("ORVIK_MASTER_PASSWORD_FILE"));
    // Trimmed because a text file often ends in a line break, which would otherwise become part of
    // the password.
    if (!arquivo.fileName().isEmpty() && arquivo.open(QIODevice::ReadOnly))
        return QString::fromUtf8(arquivo.readAll()).trimmed();
    // Empty means that nothing was configured, and CadastrarUsuarioMaster then creates no user.
    return QString();
}
}

TTexto GetSenhaDigitada()
{
    return ExecutarEntrada([] { return TextoRetornado(dm->Instancia() ? dm->SenhaDigitada() : QString()); });
}

TTexto GetUsuarioLogado()
{
    return ExecutarEntrada([] { return TextoRetornado(usuario() ? usuario()->Login() : QString()); });
}

std::int32_t GetCodigoUsuario()
{
    return ExecutarEntrada([] { return usuario() ? usuario()->Codigo() : 0; });
}

std::int32_t GetIndiceServidorAtivo()
{
    return ExecutarEntrada([] { return dm->Instancia() ? dm->IndiceServidorAtivo() : 0; });
}

std::int32_t AutenticarUsuario(TTexto usuarioTexto, TTexto senha)
{
    // Both texts are converted before the entry runs, and the lambda borrows the local copies.
    const QString u = TextoRecebido(usuarioTexto);
    const QString s = TextoRecebido(senha);
    return ExecutarEntrada([&] { return dm->EstabelecerConexaoServidor(u, s); });
}

void GravarAuditoria(std::int32_t tipo, std::int32_t chave, TTexto detalhes)
{
    const QString d = TextoRecebido(detalhes);
    ExecutarEntrada([&] { dm->GravarAuditoria(static_cast<TLogAuditoria>(tipo), chave, d); });
}

bool AcessoSistema(TTexto usuarioTexto, TTexto senha)
{
    const QString u = TextoRecebido(usuarioTexto);
    const QString s = TextoRecebido(senha);
    return ExecutarEntrada([&] {
        // A key of 0 is a refused login: it returns before any instance is loaded or any entry is
        // audited.
        const int chave = dm->EstabelecerConexaoServidor(u, s);
        if (chave == 0)
            return false;
        TInstancia::CarregarInstancia(chave);
        dm->GravarAuditoria(laAcessoSistema, 0, QString());
        return true;
    });
}

void CadastrarUsuarioMaster()
{
    ExecutarEntrada([] {
        // A key other than 0 means the master user is already there, so calling this again changes
        // nothing.
        if (MetodoToInt(QStringLiteral("TBD_Usuario.SQLObterChaveUsuario"),
                        {AddParamStr(QStringLiteral("USUARIO"), QString(Ids::UsuarioMaster))}) != 0)
            return;
        const QString senha = senhaInicialMaster();
        if (senha.isEmpty())
            return;
        // Key 0 starts a new record, which is stored only by Gravar, after every field is set.
        TUsuario master(0);
        master.setDescricao(QString(Ids::UsuarioMaster));
        master.setAtivo(true);
        master.setDataHoraCadastro(QDateTime::currentDateTime());
        // The server keeps only a slow hash of the typed password.
        master.setChaveAcesso(senha);
        master.Gravar();
    });
}

TTexto NomeUsuario()
{
    return ExecutarEntrada([] { return TextoRetornado(usuario() ? usuario()->Login() : QString()); });
}

std::int32_t ConsistirVersao()
{
    return ExecutarEntrada([] {
        // Gives 0 when the versions match or the download is declined, 1 when it is accepted and 2
        // when the client is ahead. With the client at 3424, a server at 3425 asks the question,
        // while one at 3423 only warns and gives 2.
        const int servidor = dm->VersaoBancoDados();
        const int sistema = VersaoSistema;
        if (servidor > sistema)
            return TMensagens::Questionar(QStringLiteral("O sistema está desatualizado: \r\nVersão do servidor: %d\r\nVersão do "
                                                         "sistema: %d\r\n\r\nDeseja baixar a nova versão agora?"),
                                          {servidor, sistema}, QStringLiteral("Versão desatualizada"))
                       ? 1
                       : 0;
        if (servidor < sistema) {
            TMensagens::Alertar(QStringLiteral("A versão do servidor está desatualizada: \r\nVersão do servidor: %d\r\nVersão "
                                               "do sistema: %d"),
                                {servidor, sistema});
            return 2;
        }
        return 0;
    });
}

std::int32_t CodigoUsuario()
{
    return ExecutarEntrada([] { return usuario() ? usuario()->Codigo() : 0; });
}

std::int32_t GrupoPermissoesUsuario()
{
    return ExecutarEntrada([] { return usuario() ? usuario()->GrupoPermissoes() : 0; });
}

bool ControleTotalUsuario()
{
    return ExecutarEntrada([] { return usuario() && usuario()->ControleTotal(); });
}

} // namespace SessaoConfiguracoes
