/*
 * Answers permission questions for every area by one route. The public functions differ just in
 * the table they name; permissao finds the logged user and decides.
 */
#include "permissoesconfiguracoes.h"

#include "constantes.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "uobjinstancia.h"

namespace PermissoesConfiguracoes {

namespace {
// Denies when there is no session or no logged user. The master user and full control are tested
// before the table, so they are granted even a key that their group's row does not hold.
bool permissao(QLatin1StringView tabela, TTexto chave)
{
    const QString coluna = TextoRecebido(chave);
    return ExecutarEntrada([&] {
        TInstancia *sessao = dm->Instancia();
        TInformacoesUsuarioLogado *usuario = sessao ? sessao->InformacoesUsuario() : nullptr;
        if (!usuario)
            return false;
        if (sessao->UsuarioMasterLogado() || usuario->ControleTotal())
            return true;
        // Reached by ordinary users alone: the table, the column named by the key and the user's
        // code decide.
        return dm->Permissoes(tabela, coluna, usuario->Codigo());
    });
}
}

// Each area must keep its own table here, since the same key asked of another table is a different
// question.
bool Financeiro(TTexto chave) { return permissao(Ids::PermissoesFinanceiro, chave); }
bool Cadastros(TTexto chave) { return permissao(Ids::PermissoesCadastros, chave); }
bool Funcionarios(TTexto chave) { return permissao(Ids::PermissoesFuncionarios, chave); }
bool Frota(TTexto chave) { return permissao(Ids::PermissoesFrota, chave); }
bool Configuracoes(TTexto chave) { return permissao(Ids::PermissoesConfiguracoes, chave); }
bool Vendas(TTexto chave) { return permissao(Ids::PermissoesVendas, chave); }
bool Compras(TTexto chave) { return permissao(Ids::PermissoesCompras, chave); }
bool Estoque(TTexto chave) { return permissao(Ids::PermissoesEstoque, chave); }
bool Eventos(TTexto chave) { return permissao(Ids::PermissoesEventos, chave); }
bool Fiscal(TTexto chave) { return permissao(Ids::PermissoesFiscal, chave); }
bool Viagens(TTexto chave) { return permissao(Ids::PermissoesViagens, chave); }

} // namespace PermissoesConfiguracoes
