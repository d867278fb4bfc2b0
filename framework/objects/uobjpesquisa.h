#pragma once

#include "constanteswire.h"
#include "tcachepesquisa.h"
#include "unttipos.h"
#include "uobjparametros.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TConexaoBanco;
class TOrvikClientDataSet;

// Fills the calculated fields of the search dataset's current row.
using TMetodoCamposCalculadosPesquisa = std::function<void(TOrvikClientDataSet &dataSet)>;

// Everything a search dialog is opened with.
struct TDefinicaoPesquisa
{
    // The server search query, such as "TBD_Bairros.SQLPesquisa".
    QString AClasse_MetodoPesquisa;
    QList<TParam> AParametros;
    // Positioned on the first chosen record when the user confirms; may be null.
    TOrvikClientDataSet *AClientDataSet = nullptr;
    // Column expressions the filter compares, and their captions, by position.
    TMatrizTexto ACamposPesquisa;
    TMatrizTexto ALegendaCamposPesquisas;
    // Boolean filter parameters of the query and their check-box captions;
    // a parameter with an empty caption is always sent as true.
    QString ANomeParametroFiltro;
    QString ALegendaFiltro;
    QString ANomeParametroFiltro2;
    QString ALegendaFiltro2;
    TCamposCalculados ACamposCalculados;
    TMetodoCamposCalculadosPesquisa AMetodoCamposCalculados;
    TMatrizInteiro ATamanhoCampos;
    // Column chosen first; -1 (or any position outside the list) picks the
    // description column.
    int AIndiceCampoInicialPesquisa = -1;
    // Alias of the main table inside the query, to qualify "CHAVE".
    QString AAliasTabela;
};

// The search service: runs the filter rows of the search dialog on the
// server, remembers the last search of each query for this library, and
// answers the keys the user chose. Callers use the class operations; the
// dialog (in the widgets layer) owns the instance.
class TPesquisa final
{
public:
    TPesquisa();
    ~TPesquisa();
    TPesquisa(const TPesquisa &) = delete;
    TPesquisa &operator=(const TPesquisa &) = delete;

    std::unique_ptr<TConexaoBanco> conexaoPesquisa;
    TMatrizTexto AliasCampos;
    TOrvikClientDataSet *dataSetRececptor = nullptr;
    QString campoChave = Wire::CampoChave;
    TMatrizInteiro PesquisasSelecionadas;
    QString ParametroFiltro;
    QString ParametroFiltro2;
    TMatrizTexto camposPesquisa;
    TMatrizInteiro TamanhoCampos;
    QString AliasTabela;
    TCachePesquisa CachePesquisa;

    // Runs one search on the dialog's dataset with the rows (field names,
    // texts, column expressions, operators) and the filter states; answers
    // whether it found rows. Remembers CachePesquisa for the query first.
    bool Pesquisar(TOrvikClientDataSet *aDataSet, const TMatrizTexto &campoPesquisa, const TMatrizTexto &textoPesquisa,
                   const TMatrizTexto &tabelaCampoPesquisa, const TMatrizTexto &OperadorPesquisa, bool filtrar,
                   bool filtrar2);
    // Runs the remembered search of the dataset's query, when there is one.
    bool PesquisaCache(TOrvikClientDataSet *ADataSet);

    // Shows the search dialog and answers the chosen keys (empty when the
    // user cancels or nothing was found).
    static TMatrizInteiro TelaPesquisa(const TDefinicaoPesquisa &ADefinicao);
    // Who shows the search dialog: the widgets layer installs it
    // (InstalarInterfaceUsuario); without one nothing is chosen. Answers the
    // one it replaces.
    using TTelaPesquisa = std::function<TMatrizInteiro(const TDefinicaoPesquisa &ADefinicao)>;
    static TTelaPesquisa DefinirTelaPesquisa(TTelaPesquisa tela);
    static TMatrizInteiro TelaPesquisa(const QString &AClasse_MetodoPesquisa, const QList<TParam> &AParametros,
                                       TOrvikClientDataSet *AClientDataSet, const TMatrizTexto &ACamposPesquisa,
                                       const TMatrizTexto &ALegendaCamposPesquisas,
                                       const QString &ANomeParametroFiltro = {}, const QString &ALegendaFiltro = {},
                                       const TMatrizInteiro &ATamanhoCampos = {},
                                       int AIndiceCampoInicialPesquisa = -1);

    // The column the dialog starts on.
    static int IndiceCampoInicial(int quantidadeCampos, int AIndiceCampoInicialPesquisa);
    // A catalogue list ("CHAVE, COALESCE(C.NVALOR, 1)") split at the commas
    // outside parentheses, each piece trimmed.
    static TMatrizTexto DividirLista(const QString &lista);

    // The searches that several forms share.
    static TMatrizInteiro PesquisarAbatimentoDevolucao(TOrvikClientDataSet *ADataSet, const QList<TParam> &AParametros);
    static TMatrizInteiro PesquisarBairros(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarCFOPs(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarCNAE(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarComplementosEnderecos(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarCotacoesMoedas(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarCustos(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarDespesasPacotesViagens(TOrvikClientDataSet *ADataSet, int APacote);
    static TMatrizInteiro PesquisarDevolucoes(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarEnderecos(TOrvikClientDataSet *ADataSet, int AEntidade);
    static TMatrizInteiro PesquisarItensDevolucoes(TOrvikClientDataSet *ADataSet, const QList<TParam> &AParametros);
    static TMatrizInteiro PesquisarItensPacotesViagens(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarItensRecebimentoProdutos(TOrvikClientDataSet *ADataSet,
                                                            const QList<TParam> &AParametros);
    static TMatrizInteiro PesquisarPacotesViagensItens(TOrvikClientDataSet *ADataSet, int APacote);
    static TMatrizInteiro PesquisarMarcasVeiculos(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarModelosVeiculos(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarMoedas(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarMultas(TOrvikClientDataSet *ADataSet, int AEntidade);
    static TMatrizInteiro PesquisarNCM(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarNotaFiscal(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarOperacoesFiscais(TOrvikClientDataSet *ADataSet, int AProduto, bool AAdicionar);
    static TMatrizInteiro PesquisarPacotesViagens(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarPassaportesEntidade(TOrvikClientDataSet *ADataSet, int AEntidade);
    static TMatrizInteiro PesquisarPedidosVenda(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarPeriodoAmamentacao(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarPlanilhasViagens(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarPrevisoesCustosPacotesViagens(TOrvikClientDataSet *ADataSet, int APacote);
    static TMatrizInteiro PesquisarProfissoesEntidades(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarRecebimentoProdutos(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarServico(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarTiposMulta(TOrvikClientDataSet *ADataSet);
    static TMatrizInteiro PesquisarVendasPacotesViagens(TOrvikClientDataSet *ADataSet);
};
