// The searches that several forms share: query, columns, captions, widths,
// starting column and filter of each, in one table.

#include "uobjpesquisa.h"

#include "untmetodosglobais.h"

namespace {

// One search of the catalogue. The entries below fill it by position, so a field added, removed or
// moved here must be changed in each of them. The pointers refer to string literals, which live as
// long as the program, so nothing is owned or freed.
struct EntradaCatalogo
{
    // Name of the server query, decoded as Latin-1 in pesquisar, so it must stay plain ASCII.
    const char *consulta;
    // Column expressions in one comma-separated string. A comma inside parentheses belongs to its
    // expression, which lets an entry use calls such as COALESCE(C.NVALOR, 1).
    const char *campos;
    // Captions, paired with campos by position. Each entry has as many captions as expressions,
    // and a caption may not contain a comma outside parentheses or the later ones would shift by
    // one.
    const char *legendas;
    // Widths, either one for each column or an empty string, which becomes an empty list and not a
    // list with one zero.
    const char *tamanhos;
    // Handed to TPesquisa::TelaPesquisa unchanged; the entries use values from -1 to 3. Reordering
    // campos means checking this number too.
    int inicio;
    // Name of the optional filter parameter. It and legendaFiltro are filled together or left
    // empty together.
    const char *parametroFiltro;
    // Caption of that filter, decoded as UTF-8 because some of these texts carry accents.
    const char *legendaFiltro;
};

// Decodes as UTF-8 before splitting, since the captions, and the 'Não' inside the expression of
// multas, are not ASCII.
TMatrizTexto dividir(const char *lista)
{
    return TPesquisa::DividirLista(QString::fromUtf8(lista));
}

// Turns "80, 80, 150" into the numbers 80, 80 and 150. DividirLista has already trimmed the parts;
// one that is not a number would become 0, because toInt is called without its success flag.
TMatrizInteiro tamanhos(const char *lista)
{
    TMatrizInteiro r;
    for (const QString &t : dividir(lista))
        r.append(t.toInt());
    return r;
}

// The single path from the table to the screen: each Pesquisar method picks an entry and its
// parameters, and this function splits the lists and returns the answer of TelaPesquisa untouched.
// A change here therefore reaches every search in the file.
TMatrizInteiro pesquisar(const EntradaCatalogo &e, TOrvikClientDataSet *ADataSet, const QList<TParam> &AParametros = {})
{
    // The argument order differs from this function's own: the parameters come before the dataset,
    // and the starting column comes last, after the widths.
    return TPesquisa::TelaPesquisa(QString::fromLatin1(e.consulta), AParametros, ADataSet, dividir(e.campos),
                                   dividir(e.legendas), QString::fromLatin1(e.parametroFiltro),
                                   QString::fromUtf8(e.legendaFiltro), tamanhos(e.tamanhos), e.inicio);
}

// Shared by itensDevolucoes and itensRecebimentoProdutos. The three constants describe the same
// seven columns in the same order, so a column must be added to or removed from all of them, and
// both searches change with it.
const char *const colunasItens = "CHAVE, NCHPRODUTO, TCODIGO_PRODUTO, TDESCRICAO, NQUANTIDADE, TUNIDADE_MEDIDA, NVALOR_TOTAL";
const char *const legendasItens = "Cód. item, Cód. produto, Cód. barras, Descrição, Quantidade, Unidade, Valor total";
const char *const tamanhosItens = "80, 80, 100, 1000, 100, 80, 150";

const EntradaCatalogo abatimentoDevolucao{"TBD_AbatimentoDevolucaoDocumento.SQLPesquisa",
                                          "CHAVE, NCHDEVOLUCAO, NVALOR_ABATIDO",
                                          "Cód. sistema, Nº devolução, Valor abatido", "80, 80, 150", 1, "", ""};
const EntradaCatalogo bairros{"TBD_Bairros.SQLPesquisa", "CHAVE, TDESCRICAO", "Cód. sistema, Bairro", "", 0, "", ""};
const EntradaCatalogo cfops{"TBD_CFOP.SQLPesquisa", "CHAVE, TCFOP, TDESCRICAO", "Código, CFOP, Descrição", "", 1, "", ""};
const EntradaCatalogo cnae{"TBD_CNAES.SQLPesquisa", "CHAVE, TCNAE, TDESCRICAO", "Código, CNAE, Descrição", "", 1, "", ""};
// The one entry that starts at -1; the others start at 0 or higher.
const EntradaCatalogo complementosEnderecos{"TBD_ComplementosEnderecos.SQLPesquisa", "CHAVE, TDESCRICAO",
                                            "Cód. sistema, Complemento", "", -1, "", ""};
// The quotation's timestamp is cast twice, to DATE and to TIME, so that one database column fills
// two grid columns. Those casts name the alias C, which the server query has to keep.
const EntradaCatalogo cotacoesMoedas{
    "TBD_CotacoesMoedas.SQLPesquisa",
    "CHAVE, CAST(C.DDATA_HORA_COTACAO AS DATE), CAST(C.DDATA_HORA_COTACAO AS TIME), CHAVE_MOEDA_BASE, MOEDA_BASE, "
    "CHAVE_MOEDA_COTACAO, MOEDA_COTACAO, NVALOR",
    "Código, Data da cot., hora da cot., Cód. Moeda Base, Moeda Base, Cód. Moeda Cot., Moeda Cotação, Valor",
    "80, 100, 100, 80, 80, 80, 80, 80", 1, "", ""};
const EntradaCatalogo custos{"TBD_Custos.SQLPesquisa", "CHAVE, TDESCRICAO", "Código, Descrição", "", 1, "", ""};
const EntradaCatalogo despesasPacotesViagens{
    "TBD_DespesasPacoteViagem.SQLPesquisa", "CHAVE, TDESCRICAO, CHAVE_FORNECEDOR, FORNECEDOR, MOEDA, NVALOR, DDATA_COTACAO",
    "Código, Descrição, Cód. Fornecedor, Fornecedor, Moeda, Valor, Data da cotação da moeda", "", 1, "", ""};
// Has the optional filter: NAO_FINALIZADOS goes to the search window together with its caption,
// while the Pesquisar method itself adds no parameter.
const EntradaCatalogo devolucoes{"TBD_Devolucoes.SQLPesquisa", "CHAVE, NCHCLIENTE, TDESCRICAO, DDATAHORA_DEVOLUCAO",
                                 "Nº devolução, Cód. cliente, Descrição, Data e hora", "80, 80, 1000, 150", 0,
                                 "NAO_FINALIZADOS", "Exibir apenas devolucões em aberto"};
// Five of the joined tables supply a TDESCRICAO, so the expressions carry their table alias.
// Street type and street name are joined with || into one column; in standard SQL a null in either
// makes the whole text null.
const EntradaCatalogo enderecos{
    "TBD_EnderecosEntidades.SQLPesquisa",
    "EE.CHAVE, TE.TDESCRICAO, TL.TDESCRICAO || ' ' || EE.TLOGRADOURO, EE.TNUMERO, EE.TCOMPLEMENTO, B.TDESCRICAO, "
    "C.TDESCRICAO, E.TSIGLA, P.TDESCRICAO, EE.TCEP, EE.TENDERECO_MAPA, EE.NVALOR_DESTINO_VIAGEM",
    "Cód. Endereço, Tipo de Endereço, Logradouro, Número, Complemento, Bairro, Cidade, UF, País, CEP, "
    "Endereco no Mapa, Valor da Viagem",
    "80, 100, 1000, 80, 200, 300, 300, 50, 200, 150, 1000, 100", 2, "", ""};
const EntradaCatalogo itensDevolucoes{"TBD_ItensDevolucao.SQLPesquisa", colunasItens, legendasItens, tamanhosItens, 3,
                                      "", ""};
const EntradaCatalogo itensPacotesViagens{"TBD_ItensPacotesViagens.SQLPesquisa", "CHAVE, TDESCRICAO",
                                          "Código, Descrição", "", 1, "", ""};
const EntradaCatalogo itensRecebimentoProdutos{"TBD_ItensRecebimentoProdutos.SQLPesquisa", colunasItens,
                                               legendasItens, tamanhosItens, 3, "", ""};
// The last expression multiplies the value by the quotation and takes a missing quotation as 1. A
// value of 200 shows 1000 with a quotation of 5, and stays 200 with none. The comma inside
// COALESCE does not split the list.
const EntradaCatalogo pacotesViagensItens{
    "TBD_PacotesViagensItens.SQLPesquisa",
    "PVI.CHAVE, PVI.TDESCRICAO, M.TSIMBOLO, PVI.NVALOR, PVI.NVALOR * COALESCE(C.NVALOR, 1)",
    "Código, Descrição, Moeda, Valor, Valor Atual", "80, 600, 80, 150, 150", 1, "", ""};
const EntradaCatalogo marcasVeiculos{"TBD_MarcasVeiculos.SQLPesquisa", "CHAVE, TDESCRICAO", "Código, Descrição", "", 1,
                                     "", ""};
const EntradaCatalogo modelosVeiculos{"TBD_ModelosVeiculos.SQLPesquisa", "CHAVE, TDESCRICAO", "Código, Descrição", "",
                                      1, "", ""};
const EntradaCatalogo moedas{"TBD_Moedas.SQLPesquisa", "CHAVE, TDESCRICAO, TSIMBOLO", "Código, Descrição, Moeda", "", 1,
                             "", ""};
// The last column turns a flag into text: 1 gives 'Sim', while 0, null or another number gives
// 'Não'. Its commas all lie inside the parentheses of DECODE, so the list still splits into eight
// expressions to match the eight captions and widths.
const EntradaCatalogo multas{
    "TBD_Multas.SQLPesquisa",
    "M.CHAVE, M.TDESCRICAO, TM.TDESCRICAO, M.TNUMERO_MULTA, M.DDATA_MULTA, M.NPONTUACAO_MULTA, M.NVALOR_MULTA, "
    "DECODE(COALESCE(M.LLANCADA_FINANCEIRO, 0), 1, 'Sim', 'Não')",
    "Cód. Multa, Descrição, Tipo da Multa, Nº da Multa, Data da Multa, Pontos, Valor da Multa, Lanç. Financeiro",
    "80, 1000, 1000, 80, 200, 300, 300, 80", 1, "", ""};
const EntradaCatalogo ncm{"TBD_NCM.SQLPesquisa", "CHAVE, TNCM, TDESCRICAO", "Código, NCM, Descrição", "", 1, "", ""};
const EntradaCatalogo notaFiscal{
    "TBD_NotaFiscal.SQLPesquisa",
    "NF.CHAVE, NF.NMODELO, NF.NSERIE, NF.NNUMERO, NF.NCHENTIDADE_DEST, NF.TDEST_NOME, NF.NVALOR_TOTAL, NF.TCHAVE_ACESSO",
    "Código, Modelo, Série, Nº da NF, Cód. Destin., Nome, Valor Total (R$), Chave de Acesso da NFe",
    "50, 50, 50, 70, 50, 250, 120, 200", 3, "", ""};
// TDESCRICAO comes from five aliases and TCFOP from two, so the alias alone tells the entry
// columns from the exit columns. The captions must keep exactly this order.
const EntradaCatalogo operacoesFiscais{
    "TBD_OperacoesFiscais.SQLPesquisa",
    "O.CHAVE, OM.TDESCRICAO, CE.TCFOP, CST_ENTRADA.TDESCRICAO, CSOSN_ENTRADA.TDESCRICAO, CS.TCFOP, "
    "CST_SAIDA.TDESCRICAO, CSOSN_SAIDA.TDESCRICAO",
    "Código, Origem da Mercadoria, CFOP de Entrada, CST ICMS de Entrada, CSOSN de Entrada, CFOP de Saída, "
    "CST ICMS de Saída, CSOSN de Saída",
    "", 1, "", ""};
const EntradaCatalogo pacotesViagens{"TBD_PacotesViagens.SQLPesquisa", "CHAVE, TDESCRICAO, DDATA_INICIO, DDATA_FIM",
                                     "Código, Descrição, Data inicial, Data final", "", 1, "", ""};
const EntradaCatalogo passaportesEntidade{"TNUMERO_PASSAPORTE.SQLPesquisa",
                                          "CHAVE, TNUMERO, DDATA_EXPEDICAO, DDATA_VENCIMENTO",
                                          "Código, Número do Passaporte, Data da Expedição, Data de Vencimento", "", 1,
                                          "", ""};
const EntradaCatalogo pedidosVenda{"TBD_PedidosVenda.SQLPesquisa",
                                   "CHAVE, NCHCLIENTE, TDESCRICAO, DDHPEDIDO_VENDA, NVALOR_TOTAL",
                                   "Nº do pedido, Cód. cliente, Descrição, Data e hora, Valor total",
                                   "70, 60, 300, 120, 100", 0, "NAO_FINALIZADOS", "Exibir apenas pedidos em aberto"};
// Date and time are stored apart; adding a DATE and a TIME gives one timestamp in Firebird, so
// each pair fills a single column. The parentheses keep each sum together as one expression.
const EntradaCatalogo periodoAmamentacao{
    "TBD_PeriodoAmamentacao.SQLPesquisa",
    "A.CHAVE, E.CHAVE, E.TDESCRICAO, (A.DDATA_INICIAL + A.HHORA_INICIAL), (A.DDATA_FINAL + A.HHORA_FINAL)",
    "Cód. sistema, Cód. Func., Nome do funcionário, Data inicial, Data final", "", 2, "", ""};
const EntradaCatalogo planilhasViagens{"TBD_PlanilhasViagens.SQLPesquisa",
                                       "P.CHAVE, P.TDESCRICAO, P.DDATA_PLANILHA, SITUACAO",
                                       "Cód. planilha, Descrição, Data da Planilha, Situação", "", 2, "ABERTO",
                                       "Apenas caixa aberto"};
const EntradaCatalogo previsoesCustosPacotesViagens{"TBD_PrevisaoCustosPacoteViagem.SQLPesquisa",
                                                    "CHAVE, TDESCRICAO, MOEDA, NVALOR", "Código, Descrição, Moeda, Valor",
                                                    "", 1, "", ""};
const EntradaCatalogo profissoesEntidades{"TBD_ProfissoesEntidades.SQLPesquisa", "CHAVE, TDESCRICAO",
                                          "Código, Descrição", "", 1, "", ""};
const EntradaCatalogo recebimentoProdutos{"TBD_RecebimentoProdutos.SQLPesquisa",
                                          "CHAVE, NCHFORNECEDOR, TDESCRICAO, DDHRECEBIMENTO, NVALOR_TOTAL",
                                          "Nº recebimento, Cód. fornecedor, Descrição, Data e hora, Valor total",
                                          "80, 80, 1000, 150, 150", 0, "NAO_FINALIZADOS",
                                          "Exibir apenas recebimentos em aberto"};
// Judging by its caption, this filter widens the list with inactive services, whereas those of
// devolucoes, pedidosVenda and recebimentoProdutos narrow it to open records.
const EntradaCatalogo servico{"TBD_Servicos.SQLPesquisa", "CHAVE, TCODIGO_SERVICO, TDESCRICAO, NVALOR_SERVICO",
                              "Código, Cód. Serviço, Descrição, Valor", "80, 100, 350, 100", 2, "INATIVOS",
                              "Exibir inativos"};
const EntradaCatalogo tiposMulta{"TBD_TiposMulta.SQLPesquisa", "TM.CHAVE, TM.TDESCRICAO",
                                 "Cód. Tipo de Multa, Descrição", "", 1, "", ""};
const EntradaCatalogo vendasPacotesViagens{
    "TBD_VendasPacotesViagens.SQLPesquisa",
    "VPV.CHAVE, VPV.TDESCRICAO, VPV.NCHCLIENTE, VPV.TNOME_CLIENTE, VPV.DDATA_VENDA, M.TSIMBOLO, VPV.NVALOR_PACOTE",
    "Código, Pacote, Cód. Cliente, Nome do Cliente, Data da Venda, Moeda, Valor do Pacote",
    "80, 500, 80, 1000, 150, 80, 150", 3, "", ""};

// Shortens the parameter lists below. The name has to match the one that the server query expects,
// letter for letter.
TParam inteiro(const char *nome, int valor)
{
    return AddParamInt(QString::fromLatin1(nome), valor);
}

} // namespace

// Splits at the commas outside parentheses and trims each part: "A, COALESCE(B, 1), C" gives "A",
// "COALESCE(B, 1)" and "C". Quotes get no special treatment, so a comma or parenthesis inside a
// quoted text counts like any other.
TMatrizTexto TPesquisa::DividirLista(const QString &lista)
{
    TMatrizTexto partes;
    QString atual;
    // Depth of open parentheses. It must be back at 0 for a comma to split, so the parentheses of
    // a list have to balance.
    int nivel = 0;
    for (const QChar c : lista) {
        if (c == QLatin1Char('('))
            ++nivel;
        else if (c == QLatin1Char(')'))
            --nivel;
        // An empty part between two commas is kept as an empty string, so the later parts hold
        // their positions.
        if (c == QLatin1Char(',') && nivel == 0) {
            partes.append(atual.trimmed());
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last part has no comma after it and is added here. The test makes an empty or blank list
    // answer no parts, which the entries without widths rely on, and it ignores a trailing comma.
    if (!atual.trimmed().isEmpty())
        partes.append(atual.trimmed());
    return partes;
}

// The caller supplies the parameters whole, so it must know the names that the query uses.
TMatrizInteiro TPesquisa::PesquisarAbatimentoDevolucao(TOrvikClientDataSet *ADataSet, const QList<TParam> &AParametros)
{
    return pesquisar(abatimentoDevolucao, ADataSet, AParametros);
}

TMatrizInteiro TPesquisa::PesquisarBairros(TOrvikClientDataSet *ADataSet) { return pesquisar(bairros, ADataSet); }
TMatrizInteiro TPesquisa::PesquisarCFOPs(TOrvikClientDataSet *ADataSet) { return pesquisar(cfops, ADataSet); }
TMatrizInteiro TPesquisa::PesquisarCNAE(TOrvikClientDataSet *ADataSet) { return pesquisar(cnae, ADataSet); }

TMatrizInteiro TPesquisa::PesquisarComplementosEnderecos(TOrvikClientDataSet *ADataSet)
{
    return pesquisar(complementosEnderecos, ADataSet);
}

TMatrizInteiro TPesquisa::PesquisarCotacoesMoedas(TOrvikClientDataSet *ADataSet)
{
    return pesquisar(cotacoesMoedas, ADataSet);
}

TMatrizInteiro TPesquisa::PesquisarCustos(TOrvikClientDataSet *ADataSet) { return pesquisar(custos, ADataSet); }

// Limits the search to one package through the PACOTE parameter, as do the package items and the
// cost forecasts below.
TMatrizInteiro TPesquisa::PesquisarDespesasPacotesViagens(TOrvikClientDataSet *ADataSet, int APacote)
{
    return pesquisar(despesasPacotesViagens, ADataSet, {inteiro("PACOTE", APacote)});
}

TMatrizInteiro TPesquisa::PesquisarDevolucoes(TOrvikClientDataSet *ADataSet) { return pesquisar(devolucoes, ADataSet); }

// The owner of the addresses travels as ENTIDADE, the name that the passport search uses too.
TMatrizInteiro TPesquisa::PesquisarEnderecos(TOrvikClientDataSet *ADataSet, int AEntidade)
{
    return pesquisar(enderecos, ADataSet, {inteiro("ENTIDADE", AEntidade)});
}

// Uses the shared item columns; which items are listed depends on the parameters that the caller
// builds.
TMatrizInteiro TPesquisa::PesquisarItensDevolucoes(TOrvikClientDataSet *ADataSet, const QList<TParam> &AParametros)
{
    return pesquisar(itensDevolucoes, ADataSet, AParametros);
}

TMatrizInteiro TPesquisa::PesquisarItensPacotesViagens(TOrvikClientDataSet *ADataSet)
{
    return pesquisar(itensPacotesViagens, ADataSet);
}

TMatrizInteiro TPesquisa::PesquisarItensRecebimentoProdutos(TOrvikClientDataSet *ADataSet,
                                                            const QList<TParam> &AParametros)
{
    return pesquisar(itensRecebimentoProdutos, ADataSet, AParametros);
}

TMatrizInteiro TPesquisa::PesquisarPacotesViagensItens(TOrvikClientDataSet *ADataSet, int APacote)
{
    return pesquisar(pacotesViagensItens, ADataSet, {inteiro("PACOTE", APacote)});
}

TMatrizInteiro TPesquisa::PesquisarMarcasVeiculos(TOrvikClientDataSet *ADataSet)
{
    return pesquisar(marcasVeiculos, ADataSet);
}

TMatrizInteiro TPesquisa::PesquisarModelosVeiculos(TOrvikClientDataSet *ADataSet)
{
    return pesquisar(modelosVeiculos, ADataSet);
}

TMatrizInteiro TPesquisa::PesquisarMoedas(TOrvikClientDataSet *ADataSet) { return pesquisar(moedas, ADataSet); }

// The parameter is called CHAVE_ENTIDADE here, not ENTIDADE as in the address and passport
// searches, so the calls cannot be copied from one to the other.
TMatrizInteiro TPesquisa::PesquisarMultas(TOrvikClientDataSet *ADataSet, int AEntidade)
{
    return pesquisar(multas, ADataSet, {inteiro("CHAVE_ENTIDADE", AEntidade)});
}

TMatrizInteiro TPesquisa::PesquisarNCM(TOrvikClientDataSet *ADataSet) { return pesquisar(ncm, ADataSet); }
TMatrizInteiro TPesquisa::PesquisarNotaFiscal(TOrvikClientDataSet *ADataSet) { return pesquisar(notaFiscal, ADataSet); }

// The only search with two parameters of its own: the product key and the boolean ADICIONAR, which
// reaches the server query as given.
TMatrizInteiro TPesquisa::PesquisarOperacoesFiscais(TOrvikClientDataSet *ADataSet, int AProduto, bool AAdicionar)
{
    return pesquisar(operacoesFiscais, ADataSet,
                     {inteiro("PRODUTO", AProduto), AddParamBln(QStringLiteral("ADICIONAR"), AAdicionar)});
}

TMatrizInteiro TPesquisa::PesquisarPacotesViagens(TOrvikClientDataSet *ADataSet)
{
    return pesquisar(pacotesViagens, ADataSet);
}

TMatrizInteiro TPesquisa::PesquisarPassaportesEntidade(TOrvikClientDataSet *ADataSet, int AEntidade)
{
    return pesquisar(passaportesEntidade, ADataSet, {inteiro("ENTIDADE", AEntidade)});
}

TMatrizInteiro TPesquisa::PesquisarPedidosVenda(TOrvikClientDataSet *ADataSet) { return pesquisar(pedidosVenda, ADataSet); }

TMatrizInteiro TPesquisa::PesquisarPeriodoAmamentacao(TOrvikClientDataSet *ADataSet)
{
    return pesquisar(periodoAmamentacao, ADataSet);
}

TMatrizInteiro TPesquisa::PesquisarPlanilhasViagens(TOrvikClientDataSet *ADataSet)
{
    return pesquisar(planilhasViagens, ADataSet);
}

TMatrizInteiro TPesquisa::PesquisarPrevisoesCustosPacotesViagens(TOrvikClientDataSet *ADataSet, int APacote)
{
    return pesquisar(previsoesCustosPacotesViagens, ADataSet, {inteiro("PACOTE", APacote)});
}

TMatrizInteiro TPesquisa::PesquisarProfissoesEntidades(TOrvikClientDataSet *ADataSet)
{
    return pesquisar(profissoesEntidades, ADataSet);
}

TMatrizInteiro TPesquisa::PesquisarRecebimentoProdutos(TOrvikClientDataSet *ADataSet)
{
    return pesquisar(recebimentoProdutos, ADataSet);
}

TMatrizInteiro TPesquisa::PesquisarServico(TOrvikClientDataSet *ADataSet) { return pesquisar(servico, ADataSet); }
TMatrizInteiro TPesquisa::PesquisarTiposMulta(TOrvikClientDataSet *ADataSet) { return pesquisar(tiposMulta, ADataSet); }

TMatrizInteiro TPesquisa::PesquisarVendasPacotesViagens(TOrvikClientDataSet *ADataSet)
{
    return pesquisar(vendasPacotesViagens, ADataSet);
}
