#include "permissoesconfiguracoes.h"

#include "dmbelvane.h"
#include "entradasegura.h"
#include "uobjinstancia.h"

namespace PermissoesConfiguracoes {

namespace {
bool permissao(const char *tabela, TTexto chave)
{
    const QString coluna = TextoRecebido(chave);
    return ExecutarEntrada([&] {
        TInstancia *sessao = dm->Instancia();
        TInformacoesUsuarioLogado *usuario = sessao ? sessao->InformacoesUsuario() : nullptr;
        if (!usuario)
            return false;
        if (sessao->UsuarioMasterLogado() || usuario->ControleTotal())
            return true;
        return dm->Permissoes(QString::fromLatin1(tabela), coluna, usuario->Codigo());
    });
}
}

bool Financeiro(TTexto chave) { return permissao("TPERMISSOES_FINANCEIRO", chave); }
bool Cadastros(TTexto chave) { return permissao("TPERMISSOES_CADASTROS", chave); }
bool Funcionarios(TTexto chave) { return permissao("TPERMISSOES_FUNCIONARIOS", chave); }
bool Frota(TTexto chave) { return permissao("TPERMISSOES_FROTA", chave); }
bool Configuracoes(TTexto chave) { return permissao("TPERMISSOES_CONFIG", chave); }
bool Vendas(TTexto chave) { return permissao("TPERMISSOES_VENDAS", chave); }
bool Compras(TTexto chave) { return permissao("TPERMISSOES_COMPRAS", chave); }
bool Estoque(TTexto chave) { return permissao("TPERMISSOES_ESTOQUE", chave); }
bool Eventos(TTexto chave) { return permissao("TPERMISSOES_EVENTOS", chave); }
bool Fiscal(TTexto chave) { return permissao("TPERMISSOES_FISCAL", chave); }
bool Viagens(TTexto chave) { return permissao("TPERMISSOES_VIAGENS", chave); }

} // namespace PermissoesConfiguracoes
