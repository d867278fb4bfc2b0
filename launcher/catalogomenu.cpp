/*
 * Holds the launcher's menu as two constant tables and turns each module entry into a pair of
 * plain functions that a tile can carry. Templates take a pointer to a field of a module's record
 * and derive from it which library is meant, whether the entry is there and how to call it. Small
 * builders then join band, caption, permission and entry into the rows of Itens(). Nothing here
 * asks a permission: a row only carries the question, and whoever reads the table must put it
 * before running the entry. Both tables live until the program ends, so pointers from
 * ItemPorNome() stay good.
 */
#include "catalogomenu.h"

#include "registromodulo.h"

#include <QDateTime>

namespace CatalogoMenu {

namespace {

// Recovers the record type from a pointer to one of its fields. The general template has no body,
// so a template argument that is not a pointer to member stops the build here.
template <typename T>
struct Campo;
// Matches any pointer to member. For &TMetodosCadastros::CadastroBairros, Registro becomes
// TMetodosCadastros and Tipo the type of that function pointer; only the record is needed below,
// so only Classe is published.
template <typename Registro, typename Tipo>
struct Campo<Tipo Registro::*>
{
    using Classe = Registro;
};

// A plain function without parameters, so that its address fits TEntradaMenu::disponivel. The
// field is a template argument, which gives every field a function of its own, and no state has to
// travel with the pointer.
template <auto campo>
bool disponivel()
{
    using Registro = typename Campo<decltype(campo)>::Classe;
    // The module code and the type of the cast both come from Registro. ModuloDoRegistro must keep
    // them paired: with another module's code, campo would be read from a record of the wrong
    // layout.
    const auto *registro = static_cast<const Registro *>(RegistroSemVincular(ModuloDoRegistro<Registro>::dll));
    // The null test must come first, as the field can be read only through a record. A missing
    // record and an empty entry both answer false, so the caller cannot tell them apart.
    return registro && registro->*campo;
}

// Calls the entry with arguments fixed at compile time:
// executar<&TMetodosCadastros::CadastroMarcasVeiculos, 0, false> ends in CadastroMarcasVeiculos(0,
// false). A call through a function pointer has no default arguments, so the table must spell out
// each one, and a wrong number of them does not compile. Whatever the entry returns is dropped.
template <auto campo, auto... argumentos>
void executar()
{
    using Registro = typename Campo<decltype(campo)>::Classe;
    // Unlike disponivel(), this takes the route that binds the library, so it belongs to the
    // moment a tile is used and not to the building of the menu.
    Registro *registro = MetodosDoModulo<Registro>();
    // An entry the library does not offer is skipped silently; a caller that wants to tell the
    // user has to ask disponivel() beforehand. The call needs its parentheses around
    // registro->*campo because a call binds more tightly than ->*.
    if (registro->*campo)
        (registro->*campo)(argumentos...);
}

// Builds the whole entry from one field, so that module code, test and call cannot speak of
// different functions. Only the addresses of the two instantiations are taken, so no library is
// touched while the table is built.
template <auto campo, auto... argumentos>
constexpr TEntradaMenu entrada()
{
    using Registro = typename Campo<decltype(campo)>::Classe;
    // The arguments go to executar alone: whether an entry exists does not depend on them, so
    // tiles that differ only in arguments share one disponivel.
    return {ModuloDoRegistro<Registro>::dll, &disponivel<campo>, &executar<campo, argumentos...>};
}

// The trip-sheet choice takes the workstation's current date and time, as
// a day count from 1899-12-30 with the time as the fraction.
void planilhaCaixa()
{
    // Written by hand because the argument is known only when the tile is used, while executar()
    // takes constants. The table pairs this function with disponivel<&R::PlanilhaCaixa>, so the
    // two must go on naming the same field.
    TMetodosFrota *frota = DllFrota();
    // The same rule as in executar(): without the entry, nothing happens.
    if (!frota->PlanilhaCaixa)
        return;
    // Read once, so that day and time belong to the same instant. Two readings around midnight
    // could join the old date to the new time and land almost a day early.
    const QDateTime agora = QDateTime::currentDateTime();
    // The days give the whole part and the clock time the fraction: 1 January 1900 at 18:00 gives
    // 2 + 64800000 / 86400000.0 = 2.75. The divisor, the milliseconds of a day, must stay a
    // floating-point number, since an integer division would make the fraction 0 at every hour.
    frota->PlanilhaCaixa(double(QDate(1899, 12, 30).daysTo(agora.date()))
                         + agora.time().msecsSinceStartOfDay() / 86400000.0);
}

// Its area is null, which marks a tile that needs no permission. Folders and Logoff use it.
constexpr TPermissaoMenu sempre{};

// Pairs an area with a column without asking anything. The area is a pointer to a field of the
// configuration record, so the question can be put only once that record is at hand, and building
// the table needs neither the library nor a logged user.
constexpr TPermissaoMenu permissao(bool (*TMetodosConfiguracoes::*area)(TTexto), const char16_t *chave)
{
    // Only the address of the text is kept, so chave must live as long as the table; the string
    // literals used below do.
    return {area, chave};
}

// Short names for the eleven permission areas. The area goes with the permission column and not
// with the band that shows the tile, so a row copied from its neighbour may need another one.
constexpr auto fin = &TMetodosConfiguracoes::PermissoesFinanceiro;
// Besides the Cadastros bands it guards Empresa, which stands under Configurações.
constexpr auto cad = &TMetodosConfiguracoes::PermissoesCadastros;
// Cadastro de Funcionários asks this area although its entry belongs to TMetodosCadastros: the
// permission and the library of a tile are chosen separately.
constexpr auto fun = &TMetodosConfiguracoes::PermissoesFuncionarios;
constexpr auto fro = &TMetodosConfiguracoes::PermissoesFrota;
// Also covers the tiles under Gerenciamento and Banco de dados.
constexpr auto cfg = &TMetodosConfiguracoes::PermissoesConfiguracoes;
constexpr auto ven = &TMetodosConfiguracoes::PermissoesVendas;
constexpr auto com = &TMetodosConfiguracoes::PermissoesCompras;
// Also guards the two price reports under Vendas, which ask for LPRODUTOS_ACESSAR just as the same
// reports under Estoque do.
constexpr auto est = &TMetodosConfiguracoes::PermissoesEstoque;
constexpr auto eve = &TMetodosConfiguracoes::PermissoesEventos;
constexpr auto fis = &TMetodosConfiguracoes::PermissoesFiscal;
constexpr auto via = &TMetodosConfiguracoes::PermissoesViagens;

// A tile that opens another band. The tiles of that band carry the title "banda > legenda":
// pasta(u"Cadastros", u"Pessoas") leads to the rows of "Cadastros > Pessoas". Renaming a folder
// therefore means renaming the band in all of its rows, and in the rows of folders nested in it.
TItemMenu pasta(const char16_t *banda, const char16_t *legenda)
{
    // The empty braces leave both function pointers null and modulo at its default, which says
    // nothing about the folder. Look at acao before using entrada. The folder itself asks no
    // permission; that is left to the tiles inside.
    return {banda, legenda, tiPasta, nullptr, sempre, TAcaoMenu::AbrirBanda, {}};
}

// The full form of a tile that calls a module, used directly when the tile has a picture of its
// own. The names given below, such as imgRota, are rows of the table in imagensmenu.cpp, and a new
// name needs a row there too.
TItemMenu item(const char16_t *banda, const char16_t *legenda, TTipoItem tipo, const char *imagem,
               TPermissaoMenu permissao, TEntradaMenu entrada)
{
    // In this body the parameter permissao hides the function of the same name, so the caller has
    // to build the permission.
    return {banda, legenda, tipo, imagem, permissao, TAcaoMenu::Entrada, entrada};
}

// For a form without a picture of its own: the null name leaves the choice to the tile's kind.
TItemMenu form(const char16_t *banda, const char16_t *legenda, TPermissaoMenu permissao, TEntradaMenu entrada)
{
    return item(banda, legenda, tiFormulario, nullptr, permissao, entrada);
}

// Differs from form() only in the kind, which also selects another default picture.
TItemMenu relatorio(const char16_t *banda, const char16_t *legenda, TPermissaoMenu permissao, TEntradaMenu entrada)
{
    return item(banda, legenda, tiRelatorio, nullptr, permissao, entrada);
}

} // namespace

// Each caption is also the title of a top-level band in Itens() and must be written identically in
// both places. If "Controle da Frota" changed only here, the module would no longer name the band
// that holds its tiles.
const QList<TModuloMenu> &Modulos()
{
    // Built at the first call, once even when two threads arrive together, and kept until the
    // program ends, so the reference handed out stays good. Being local, it does not depend on the
    // order in which the globals of other files are initialised.
    static const QList<TModuloMenu> modulos{
        {u"Configurações", "imgConfiguracoes", false},
        {u"Cadastros", "imgCadastros", false},
        {u"Vendas", "imgVendas", false},
        {u"Viagens", "imgViagens", false},
        {u"Compras", "imgCompras", false},
        {u"Estoque", "imgEstoque", false},
        {u"Financeiro", "imgFinanceiro", false},
        {u"Funcionários", "imgFuncionarios", false},
        {u"Controle da Frota", "imgFrota", false},
        {u"Eventos", "imgEventos", false},
        {u"Fiscal", "imgFiscal", false},
        {u"Gerenciamento", "imgGerenciamento", false},
        {u"Banco de dados", "imgBancoDados", true},
    };
    return modulos;
}

// The aliases name the record that owns an entry, and through it the library, whatever band shows
// the tile. Comissão Por Captação de viagens stands under Financeiro but uses R, so it is looked
// up and called in the module of TMetodosFrota.
const QList<TItemMenu> &Itens()
{
    using C = TMetodosCadastros;
    using F = TMetodosFinanceiro;
    using G = TMetodosConfiguracoes;
    using R = TMetodosFrota;
    using U = TMetodosFuncionarios;
    using E = TMetodosEstoque;
    using V = TMetodosVendas;
    using P = TMetodosViagens;
    using O = TMetodosCompras;
    using N = TMetodosEventos;
    using S = TMetodosFiscal;

    // Row order counts only among rows of the same band. In Financeiro, Cheques follows the folder
    // Controle Bancário although that folder's own rows lie between them. A folder row stands
    // where its tile should appear. Baixar Nova Versão and Logoff are written out in full because
    // the launcher itself carries them out: their acao is not Entrada and their entrada is empty.
    // One entry may serve several tiles, as RelatorioTabelaPrecoProdutos does under Vendas and
    // Estoque.
    static const QList<TItemMenu> itens{
        form(u"Configurações", u"Empresa", permissao(cad, u"LEMPRESAS_ACESSAR"), entrada<&C::CadastroEmpresas>()),
        form(u"Configurações", u"Configurações de Sistema", permissao(cfg, u"LCONFIG_ACESSAR"),
             entrada<&G::AbrirConfiguracoesGlobais>()),
        form(u"Configurações", u"Configurações de Impressoras Texto", permissao(cfg, u"LCONFIG_IMP_TEXTO_ACESSAR"),
             entrada<&G::ConfiguracoesImpressorasNF>()),
        form(u"Configurações", u"Permissões", permissao(cfg, u"LPERMISSOES_ACESSAR"), entrada<&G::ConfigurarPermissoes>()),
        form(u"Configurações", u"Auditoria", permissao(cfg, u"LCONSULTAAUDITORIA_ACESSAR"),
             entrada<&G::TelaAuditoriaGeral>()),
        {u"Configurações", u"Baixar Nova Versão", tiFormulario, nullptr, permissao(cfg, u"LATUALIZAR_SISTEMA"),
         TAcaoMenu::BaixarNovaVersao, {}},
        {u"Configurações", u"Logoff", tiLogoff, nullptr, sempre, TAcaoMenu::Logoff, {}},

        pasta(u"Cadastros", u"Pessoas"),
        form(u"Cadastros > Pessoas", u"Clientes", permissao(cad, u"LCLIENTES_ACESSAR"), entrada<&C::CadastroClientes>()),
        form(u"Cadastros > Pessoas", u"Fornecedores", permissao(cad, u"LFORNEC_ACESSAR"), entrada<&C::CadastroFornecedores>()),
        form(u"Cadastros > Pessoas", u"Vendedores", permissao(cad, u"LVENDEDORES_ACESSAR"), entrada<&C::CadastroVendedores>()),
        form(u"Cadastros > Pessoas", u"Fabricantes", permissao(cad, u"LFABRIC_ACESSAR"), entrada<&C::CadastroFabricantes>()),
        form(u"Cadastros > Pessoas", u"Sócios", permissao(cad, u"LSOCIO_ACESSAR"), entrada<&C::CadastroSocios>()),
        form(u"Cadastros > Pessoas", u"Autônomos", permissao(cad, u"LAUTONOMO_ACESSAR"), entrada<&C::CadastroAutonomos>()),
        pasta(u"Cadastros", u"Endereços"),
        form(u"Cadastros > Endereços", u"Bairros", permissao(cad, u"LBAIRROS_CADASTRO"), entrada<&C::CadastroBairros>()),
        form(u"Cadastros > Endereços", u"Cidades", permissao(cad, u"LCIDADES_CADASTRO"), entrada<&C::CadastroCidades>()),
        form(u"Cadastros > Endereços", u"Estados", permissao(cad, u"LESTADOS_CADASTRO"), entrada<&C::CadastroEstados>()),
        form(u"Cadastros > Endereços", u"Países", permissao(cad, u"LPAISES_CADASTRO"), entrada<&C::CadastroPaises>()),
        form(u"Cadastros > Endereços", u"Complementos de endereços", permissao(cad, u"LCOMPL_END_CADASTRO"),
             entrada<&C::CadastroComplementosEnderecos>()),
        form(u"Cadastros > Endereços", u"Atualização de Pedágios", permissao(cad, u"LCIDADES_CADASTRO"),
             entrada<&C::AtualizarPedagios>()),
        pasta(u"Cadastros", u"Gerais"),
        form(u"Cadastros > Gerais", u"Períodos", permissao(cad, u"LPERIODOS_CADASTRO"), entrada<&C::CadastroPeriodos>()),
        form(u"Cadastros > Gerais", u"Feriados", permissao(cad, u"LFERIADOS_CADASTRO"), entrada<&C::CadastroFeriados>()),
        form(u"Cadastros > Gerais", u"Tipos de Documentos", permissao(cad, u"LTIPOS_DOC_CADASTRO"),
             entrada<&C::CadastroTiposDocumentosPessoa>()),
        form(u"Cadastros > Gerais", u"Usuários do Sistema", permissao(cad, u"LUSUARIOS_ACESSAR"),
             entrada<&C::CadastroUsuarios>()),
        form(u"Cadastros > Gerais", u"Contas de E-mail", permissao(cad, u"LCONTAS_EMAIL_ACESSAR"),
             entrada<&C::CadastroContasEMail>()),
        form(u"Cadastros > Gerais", u"Tipos de Multas", permissao(cad, u"LTIPOS_MULTA_CADASTRO"),
             entrada<&C::CadastroTiposMulta>()),
        form(u"Cadastros > Gerais", u"Marcas de Veículos", permissao(cad, u"LMARCAS_VEIC_ACESSAR"),
             entrada<&C::CadastroMarcasVeiculos, 0, false>()),
        form(u"Cadastros > Gerais", u"Modelos de Veículos", permissao(cad, u"LMODELOS_VEIC_ACESSAR"),
             entrada<&C::CadastroModelosVeiculos, 0, false>()),
        form(u"Cadastros > Gerais", u"Profissões", permissao(cad, u"LPROFISSOES_ACESSAR"),
             entrada<&C::CadastroProfissoesEntidades, 0, false>()),

        form(u"Vendas", u"Pedido de venda", permissao(ven, u"LPEDIDOS_VENDA_ACESSAR"), entrada<&V::PedidoVenda>()),
        form(u"Vendas", u"Devoluções", permissao(ven, u"LDEVOLUCOES_ACESSAR"), entrada<&V::DevolucoesVenda>()),
        pasta(u"Vendas", u"Cadastros"),
        form(u"Vendas > Cadastros", u"Serviços", permissao(ven, u"LSERVICOS_ACESSAR"), entrada<&V::CadastroServicos, 0, false>()),
        form(u"Vendas > Cadastros", u"Tabelas de preços", permissao(ven, u"LTABELAS_PRECO_ACESSAR"),
             entrada<&V::CadastroTabelasPrecos>()),
        form(u"Vendas > Cadastros", u"Custos", permissao(ven, u"LCUSTOS_ACESSAR"), entrada<&V::CadastroCustos, 0, false>()),
        pasta(u"Vendas", u"Relatórios"),
        relatorio(u"Vendas > Relatórios", u"Tabela de Preços dos Produtos", permissao(est, u"LPRODUTOS_ACESSAR"),
                  entrada<&V::RelatorioTabelaPrecoProdutos>()),
        relatorio(u"Vendas > Relatórios", u"Tabela de Preços dos Produtos (Venda)", permissao(est, u"LPRODUTOS_ACESSAR"),
                  entrada<&V::RelatorioTabelaPrecoProdutosVenda>()),

        form(u"Viagens", u"Venda de Pacotes", permissao(via, u"LVENDA_PACOTES_ACESSAR"), entrada<&P::VendaPacotes, 0, false>()),
        pasta(u"Viagens", u"Cadastros"),
        form(u"Viagens > Cadastros", u"Pacotes de Viagens", permissao(via, u"LPACOTES_ACESSAR"),
             entrada<&P::CadastroPacotes, 0, false>()),
        form(u"Viagens > Cadastros", u"Itens de Pacotes", permissao(via, u"LITENS_PACOTES_ACESSAR"),
             entrada<&P::CadastroItensPacotes, 0, false>()),

        form(u"Compras", u"Recebimento de produtos", permissao(com, u"LRECEBIMENTO_PRODUTOS_ACESSAR"),
             entrada<&O::RecebimentoProdutos>()),

        pasta(u"Estoque", u"Cadastros"),
        item(u"Estoque > Cadastros", u"Produtos", tiFormulario, "imgProdutos", permissao(est, u"LPRODUTOS_ACESSAR"),
             entrada<&E::CadastroProdutos, 0>()),
        form(u"Estoque > Cadastros", u"Cadastro de Estoques", permissao(est, u"LESTOQUES_CADASTRAR"),
             entrada<&E::CadastroEstoques>()),
        form(u"Estoque > Cadastros", u"Cadastro de Grade de Produtos", permissao(est, u"LESTOQUES_CADASTRAR"),
             entrada<&E::GradeProdutos, 0>()),
        form(u"Estoque > Cadastros", u"Unidades de Medida", permissao(est, u"LUNID_MEDIDAS_CADASTRAR"),
             entrada<&E::CadastroUnidadesMedida>()),
        form(u"Estoque > Cadastros", u"Cadastro de Marcas", permissao(est, u"LMARCAR_CADASTRAR"), entrada<&E::CadastroMarcas>()),
        form(u"Estoque > Cadastros", u"Cadastro de Grupos de Produtos", permissao(est, u"LGRUPO_PRODUTOS_ACESSAR"),
             entrada<&E::CadastroGruposProdutos>()),
        form(u"Estoque", u"Inventário", permissao(est, u"LINVENTARIOS_ACESSAR"), entrada<&E::InventariarEstoque>()),
        pasta(u"Estoque", u"Relatórios"),
        relatorio(u"Estoque > Relatórios", u"Tabela de Preços dos Produtos", permissao(est, u"LPRODUTOS_ACESSAR"),
                  entrada<&V::RelatorioTabelaPrecoProdutos>()),
        relatorio(u"Estoque > Relatórios", u"Tabela de Preços dos Produtos (Venda)", permissao(est, u"LPRODUTOS_ACESSAR"),
                  entrada<&V::RelatorioTabelaPrecoProdutosVenda>()),
        relatorio(u"Estoque > Relatórios", u"Estoque dos Produtos", permissao(est, u"LPRODUTOS_ACESSAR"),
                  entrada<&E::EstoqueProdutos>()),

        form(u"Financeiro", u"Contas a Pagar", permissao(fin, u"LCONTASPAG_ACESSAR"), entrada<&F::AbrirContasPagar>()),
        form(u"Financeiro", u"Contas a Receber", permissao(fin, u"LCONTASREC_ACESSAR"), entrada<&F::AbrirContasReceber>()),
        pasta(u"Financeiro", u"Controle Bancário"),
        form(u"Financeiro > Controle Bancário", u"Movimentações", permissao(fin, u"LMOVIMENTACOES_BANCARIAS"),
             entrada<&F::AbrirMovimentacaoBancaria>()),
        form(u"Financeiro > Controle Bancário", u"Recebimentos/Pagamentos com Cartão", permissao(fin, u"LPAGAMENTOS_CARTAO"),
             entrada<&F::AbrirPagamentosCartao>()),
        form(u"Financeiro", u"Cheques", permissao(fin, u"LCHEQUES_ACESSAR"), entrada<&F::AbrirCheques>()),
        pasta(u"Financeiro", u"Cadastros"),
        form(u"Financeiro > Cadastros", u"Tipos de Pagamento", permissao(fin, u"LTIPOSPAG_ACESSAR"),
             entrada<&F::AbrirTiposPagamento>()),
        form(u"Financeiro > Cadastros", u"Condições de Pagamento", permissao(fin, u"LCOND_PGTO_ACESSAR"),
             entrada<&F::CondicoesPagamento>()),
        form(u"Financeiro > Cadastros", u"Grupo de Contas", permissao(fin, u"LGRUPOCONTAS_ACESSAR"),
             entrada<&F::AbrirGrupoContas>()),
        form(u"Financeiro > Cadastros", u"Centro de Custo", permissao(fin, u"LCENTROCUSTO_ACESSAR"),
             entrada<&F::AbrirCentroCusto>()),
        form(u"Financeiro > Cadastros", u"Operadoras de Cartão", permissao(fin, u"LOPERCARTAO_ACESSAR"),
             entrada<&F::OperadorasCartao>()),
        pasta(u"Financeiro > Cadastros", u"Controle Bancário"),
        form(u"Financeiro > Cadastros > Controle Bancário", u"Bancos", permissao(fin, u"LBANCOS_ACESSAR"),
             entrada<&F::AbrirBancos>()),
        form(u"Financeiro > Cadastros > Controle Bancário", u"Contas Bancárias", permissao(fin, u"LCONTASBANCARIAS_ACESSAR"),
             entrada<&F::AbrirContasBancarias>()),
        form(u"Financeiro > Cadastros > Controle Bancário", u"Operações Bancárias",
             permissao(fin, u"LOPERACOESBANCARIAS_ACESSAR"), entrada<&F::AbrirOperacoesBancarias>()),
        form(u"Financeiro > Cadastros", u"Faixa de Comissão", permissao(fin, u"LFAIXASCOMISSAO_ACESSAR"),
             entrada<&F::AbrirFaixaComissao>()),
        form(u"Financeiro > Cadastros", u"Comissões Avulsas", permissao(fin, u"LCOMISSAO_AVULSA_ACESSAR"),
             entrada<&F::ComissoesAvulsas>()),
        form(u"Financeiro > Cadastros", u"Cadastro de Moedas", permissao(fin, u"LMOEDAS_ACESSAR"),
             entrada<&F::CadastroMoedas, 0, false>()),
        form(u"Financeiro > Cadastros", u"Cotações de Moedas", permissao(fin, u"LCOT_MOEDAS_ACESSAR"),
             entrada<&F::CotacoesMoedas, 0, false>()),
        pasta(u"Financeiro", u"Relatórios"),
        relatorio(u"Financeiro > Relatórios", u"Contas", permissao(fin, u"LRELATORIO_CONTAS"), entrada<&F::RelatorioContas>()),
        relatorio(u"Financeiro > Relatórios", u"Cheques", permissao(fin, u"LRELATORIO_CHEQUES"), entrada<&F::RelatorioCheques>()),
        relatorio(u"Financeiro > Relatórios", u"Faixa De Comissão Por Motorista", permissao(fin, u"LRELATORIO_FAIXA_COMISSAO"),
                  entrada<&F::RelatorioFaixaComissaoMotoristas>()),
        relatorio(u"Financeiro > Relatórios", u"Desconto de Pedágio na Comissão", permissao(fin, u"LRELATORIO_FAIXA_COMISSAO"),
                  entrada<&F::RelatorioDescontoPedagioComissao>()),
        relatorio(u"Financeiro > Relatórios", u"Comissão Por Captação de viagens",
                  permissao(fin, u"LRELATORIO_COMISSAO_CAPTACAO"), entrada<&R::RelatorioComissaoCaptacaoFrota>()),
        relatorio(u"Financeiro > Relatórios", u"Comissão - Perc. fixo sobre viagens", permissao(fin, u"LREL_COMISSAO_FIXA_MOT"),
                  entrada<&R::RelatorioComissaoFixaFrota>()),

        form(u"Funcionários", u"Cadastro de Funcionários", permissao(fun, u"LFUNC_ACESSAR"),
             entrada<&C::CadastroFuncionarios>()),
        form(u"Funcionários", u"Lançamentos de Faltas", permissao(fun, u"LFALTAS_ACESSAR"),
             entrada<&U::CadastroFaltasFuncionarios>()),
        item(u"Funcionários", u"Importar Marcações de Ponto", tiFormulario, "imgImportarPontoFuncionario",
             permissao(fun, u"LIMPORT_PONTO_ACESSAR"), entrada<&U::ImportacaoPortaria1510>()),
        pasta(u"Funcionários", u"Cadastros"),
        form(u"Funcionários > Cadastros", u"Horários de Trabalho", permissao(fun, u"LHORARIOSTRABALHO_ACESSAR"),
             entrada<&U::CadastroHorariosTrabalho>()),
        form(u"Funcionários > Cadastros", u"Cadastro de Cargos", permissao(fun, u"LCARGO_ACESSAR"),
             entrada<&U::CadastroCargos, 0, false>()),
        form(u"Funcionários > Cadastros", u"Motivos de Falta", permissao(fun, u"LMOTIVOSFALTA_ACESSAR"),
             entrada<&U::CadastroMotivosFalta>()),
        form(u"Funcionários > Cadastros", u"Artigos da CLT", permissao(fun, u"LART_CLT_CADASTRAR"),
             entrada<&U::CadastroArtigosCLT>()),
        form(u"Funcionários > Cadastros", u"Motivos de Advertencia", permissao(fun, u"LMOTIVOS_ADVERT_CADASTRAR"),
             entrada<&U::CadastroMotivosAdvertencia>()),
        form(u"Funcionários > Cadastros", u"Período de Amamentação", permissao(fun, u"LPERIODO_AMAMENT_CADASTRO"),
             entrada<&U::CadastroPeriodoAmamentacao>()),
        pasta(u"Funcionários", u"Relatórios"),
        relatorio(u"Funcionários > Relatórios", u"Horas Trabalhadas", permissao(fun, u"LREL_HORAS_TRABALHADAS"),
                  entrada<&U::RelatorioTotaisHorasTrabalhadas>()),

        item(u"Controle da Frota", u"Mapa do Caminho", tiFormulario, "imgRota", permissao(fro, u"LMAPA"),
             entrada<&R::VisualizarMapa>()),
        item(u"Controle da Frota", u"Planilha de Caixa", tiFormulario, "imgPlanilhasViagens",
             permissao(fro, u"LPLANILHA_ACESSAR"),
             {TDllFrota, &disponivel<&R::PlanilhaCaixa>, &planilhaCaixa}),
        item(u"Controle da Frota", u"Agendamento de Passageiros", tiFormulario, "imgAgendamentoFrota",
             permissao(fro, u"LAGEND_PASSAGEIRO_ACESSAR"), entrada<&R::AgendamentosPassageiros>()),
        item(u"Controle da Frota", u"Manutenções da Frota", tiFormulario, "imgManutencaoFrota",
             permissao(fro, u"LMANUTENCAO_FROTA_ACESSAR"), entrada<&R::ManutencoesFrota>()),
        item(u"Controle da Frota", u"Localizar Viagem", tiFormulario, "imgLocalizarViagem",
             permissao(fro, u"LLOCALIZAR_VIAGEM"), entrada<&R::LocalizarViagem>()),
        item(u"Controle da Frota", u"Localizar Viagem pelo Voucher", tiFormulario, "imgLocalizarViagem",
             permissao(fro, u"LLOCALIZAR_VIAGEM"), entrada<&R::LocalizarViagemPeloNumeroVoucher>()),
        item(u"Controle da Frota", u"Controle de Vouchers", tiFormulario, "imgVouchers",
             permissao(fro, u"LCONTROLE_VOUCHERS"), entrada<&R::ControleVouchersViagensFrota>()),
        form(u"Controle da Frota", u"Lançamento de viagens", permissao(fro, u"LFROTA_ACESSAR_VIAGEM"),
             entrada<&R::LancamentoRapidoViagens>()),
        pasta(u"Controle da Frota", u"Cadastros"),
        form(u"Controle da Frota > Cadastros", u"Cadastro da frota", permissao(fro, u"LFROTA_ACESSAR"),
             entrada<&R::CadastroFrota>()),
        item(u"Controle da Frota > Cadastros", u"Cadastro de Planilhas", tiFormulario, "imgCadastrarPlanilhaViagens",
             permissao(fro, u"LPLANILHA_ACESSAR"), entrada<&R::CadastrarPlanilha, 0, false>()),
        form(u"Controle da Frota > Cadastros", u"Tipos de Apuração de Viagem", permissao(fro, u"LTIPOS_APURACAO_VIAGEM_CAD"),
             entrada<&R::CadastroTiposApuracaoViagem>()),
        form(u"Controle da Frota > Cadastros", u"Peças e Serviços de Manutenção", permissao(fro, u"LPECAS_SERV_ACESSAR"),
             entrada<&R::CadastroPecasServicosManutencaoFrota>()),
        form(u"Controle da Frota > Cadastros", u"Destinos Fixos", permissao(fro, u"LDESTINOS_FIXOS_CADASTRO"),
             entrada<&R::CadastroDestinoValorFixo>()),
        pasta(u"Controle da Frota", u"Relatórios"),
        relatorio(u"Controle da Frota > Relatórios", u"Média por Período", permissao(fro, u"LREL_MEDIA_PERIODO"),
                  entrada<&R::RelatorioFrotaMediaPorPeriodo>()),
        relatorio(u"Controle da Frota > Relatórios", u"Média por Dia", permissao(fro, u"LREL_MEDIA_DIA"),
                  entrada<&R::RelatorioFrotaMediaPorDia>()),
        relatorio(u"Controle da Frota > Relatórios", u"Relação de Veículos", permissao(fro, u"LREL_RELACAO_VEICULOS"),
                  entrada<&R::RelatorioRelacaoVeiculosFrota>()),
        relatorio(u"Controle da Frota > Relatórios", u"Financeiro dos Agendamentos", permissao(fro, u"LREL_AGEND_PERIODO"),
                  entrada<&R::RelatorioFinanceiroAgendamentos>()),
        relatorio(u"Controle da Frota > Relatórios", u"Agendamentos por Período", permissao(fro, u"LREL_AGEND_PERIODO"),
                  entrada<&R::RelatorioAgendamentosPorPeriodo>()),
        relatorio(u"Controle da Frota > Relatórios", u"Período Sem Carro", permissao(fro, u"LREL_PERIODO_SEM_CARRO"),
                  entrada<&R::RelatorioPeriodoSemCarro>()),
        relatorio(u"Controle da Frota > Relatórios", u"Viagens Perdidas", permissao(fro, u"LREL_VIAGENS_PERDIDAS"),
                  entrada<&R::RelatorioViagensPerdidas>()),
        relatorio(u"Controle da Frota > Relatórios", u"Viagens do Motorista", permissao(fro, u"LREL_VIAGENS_MOTORISTA"),
                  entrada<&R::RelatorioViagensMotorista>()),

        form(u"Eventos", u"Participantes", permissao(eve, u"LPARTICIPANTES_ACESSAR"),
             entrada<&N::CadastroParticipantesEventos>()),

        form(u"Fiscal", u"Nota Fiscal", permissao(fis, u"LNOTA_FISCAL_ACESSAR"), entrada<&S::NotaFiscal, 0, false>()),
        item(u"Fiscal", u"Exportar XMLs NFe", tiFormulario, "imgXML", permissao(fis, u"LNOTA_FISCAL_ACESSAR"),
             entrada<&S::BaixarXMLsNotasFiscaisPeriodo>()),
        pasta(u"Fiscal", u"Cadastros"),
        form(u"Fiscal > Cadastros", u"Cadastro de CFOP", permissao(fis, u"LCFOP_ACESSAR"), entrada<&S::CadastroCFOP, 0, false>()),
        form(u"Fiscal > Cadastros", u"Cadastro de NCM", permissao(fis, u"LNCM_ACESSAR"), entrada<&S::CadastroNCM, 0, false>()),
        form(u"Fiscal > Cadastros", u"Operações Fiscais", permissao(fis, u"LOP_FISCAIS_ACESSAR"),
             entrada<&S::CadastroOperacoesFiscais, 0, false>()),
        form(u"Fiscal > Cadastros", u"Cadastro de CNAE", permissao(fis, u"LCNAE_ACESSAR"), entrada<&S::CadastroCNAE, 0, false>()),

        form(u"Gerenciamento", u"Cubo BI", permissao(cfg, u"LRELATORIOBI_ACESSAR"), entrada<&G::RelatorioBI>()),

        form(u"Banco de dados", u"Cadastro de Scrips SQL", permissao(cfg, u"LSCRIPTS_ACESSAR"),
             entrada<&G::CadastroScriptsSQL, 0>()),
        form(u"Banco de dados", u"Consulta SQL", permissao(cfg, u"LCONSULTASQL_ACESSAR"), entrada<&G::TelaSQL>()),
    };
    // The list is constant once built, so its elements do not move and the address of a tile may
    // be kept.
    return itens;
}

// The name includes the band because a caption alone is ambiguous: Cheques stands both in
// "Financeiro" and in "Financeiro > Relatórios". The match is exact, down to case, accents and the
// spaces around the bar. The tiles of Modulos() are not searched, so "Módulos | Vendas" finds
// nothing.
const TItemMenu *ItemPorNome(const QString &bandaELegenda)
{
    // Taken by reference, since the address of i is returned and a copy would be gone by then.
    // Each call walks the list from its start and the first match wins, so a second row with the
    // same band and caption could never be found.
    for (const TItemMenu &i : Itens()) {
        // The name is joined anew for every row: "Fiscal" and "Nota Fiscal" become "Fiscal | Nota
        // Fiscal". Both texts are read up to their terminating zero, so neither may be null.
        if (QString::fromUtf16(i.banda) + QStringLiteral(" | ") + QString::fromUtf16(i.legenda) == bandaELegenda)
            return &i;
    }
    // Also the answer for an empty name, as every joined name holds at least the bar. Callers must
    // test for it.
    return nullptr;
}

} // namespace CatalogoMenu
