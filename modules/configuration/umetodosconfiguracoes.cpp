// The entry record of the Pelmora library: the only thing it exports.

#include "dmbelvane.h"
#include "iniciomodulo.h"
#include "permissoesconfiguracoes.h"
#include "sessaoconfiguracoes.h"
#include "tfrmauditoriageral.h"
#include "tfrmbi.h"
#include "tfrmcadastroimpressorasnaofiscais.h"
#include "tfrmcadastroscriptssql.h"
#include "tfrmconfiguracoes.h"
#include "tfrmgraficopizza.h"
#include "tfrmgrupopermissoes.h"
#include "tfrmpermissoes.h"
#include "tfrmsql.h"
#include "untdll.h"
#include "versaoconfiguracoes.h"

ORVIK_EXPORTA TMetodosConfiguracoes metodos;
// The record starts empty, so no entry may be called before CarregarMetodosConfiguracoes has run.
TMetodosConfiguracoes metodos = {};

namespace {
// Fills the record member by member, by name, so the order of the lines carries no meaning. A new
// entry needs its member in TMetodosConfiguracoes and an assignment here; without the latter it
// stays empty. Nothing is called, only assigned.
void CarregarMetodosConfiguracoes()
{
    // Five permission areas are set here and the other six further down, from Vendas to Viagens.
    metodos.PermissoesFinanceiro = PermissoesConfiguracoes::Financeiro;
    metodos.PermissoesCadastros = PermissoesConfiguracoes::Cadastros;
    metodos.PermissoesFuncionarios = PermissoesConfiguracoes::Funcionarios;
    metodos.PermissoesFrota = PermissoesConfiguracoes::Frota;
    metodos.PermissoesConfiguracoes = PermissoesConfiguracoes::Configuracoes;
    metodos.GetSenhaDigitada = SessaoConfiguracoes::GetSenhaDigitada;
    metodos.GetUsuarioLogado = SessaoConfiguracoes::GetUsuarioLogado;
    metodos.GetCodigoUsuario = SessaoConfiguracoes::GetCodigoUsuario;
    metodos.GetIndiceServidorAtivo = SessaoConfiguracoes::GetIndiceServidorAtivo;
    // The console checks for the master user itself, so callers can offer this entry without
    // repeating the test.
    metodos.TelaSQL = TelaSQL;
    metodos.CadastroScriptsSQL = CadastroScriptsSQL;
    metodos.RelatorioBI = RelatorioBI;
    metodos.AutenticarUsuario = SessaoConfiguracoes::AutenticarUsuario;
    metodos.GravarAuditoria = SessaoConfiguracoes::GravarAuditoria;
    metodos.AcessoSistema = SessaoConfiguracoes::AcessoSistema;
    metodos.CadastrarUsuarioMaster = SessaoConfiguracoes::CadastrarUsuarioMaster;
    metodos.BaixarVersao = VersaoConfiguracoes::BaixarVersao;
    metodos.NomeUsuario = SessaoConfiguracoes::NomeUsuario;
    metodos.ConsistirVersao = SessaoConfiguracoes::ConsistirVersao;
    // The function behind this member carries the prefix Entrada; search for it under that name.
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
    metodos.CodigoUsuario = SessaoConfiguracoes::CodigoUsuario;
    metodos.GrupoPermissoesUsuario = SessaoConfiguracoes::GrupoPermissoesUsuario;
    metodos.ControleTotalUsuario = SessaoConfiguracoes::ControleTotalUsuario;
    metodos.PermissoesVendas = PermissoesConfiguracoes::Vendas;
    metodos.PermissoesCompras = PermissoesConfiguracoes::Compras;
    metodos.PermissoesEstoque = PermissoesConfiguracoes::Estoque;
    metodos.PermissoesEventos = PermissoesConfiguracoes::Eventos;
    metodos.PermissoesFiscal = PermissoesConfiguracoes::Fiscal;
    metodos.PermissoesViagens = PermissoesConfiguracoes::Viagens;
    metodos.ConfiguracoesImpressorasNF = ConfiguracoesImpressorasNF;
    metodos.AbrirConfiguracoesGlobais = AbrirConfiguracoesGlobais;
    metodos.TelaAuditoriaGeral = TelaAuditoriaGeral;
    // The permission matrix opens the group form through this entry, by way of DllConfiguracoes,
    // so a change of its arguments has to be made there too.
    metodos.CadastroGrupoPermissoes = CadastroGrupoPermissoes;
    metodos.ConfigurarPermissoes = ConfigurarPermissoes;
    metodos.GerarGraficoPizza = GerarGraficoPizza;
}
}

// Hands the filling function to the module's start-up. It is local to this unit, so nothing
// outside can call it by name.
ORVIK_INICIO_MODULO(CarregarMetodosConfiguracoes)
