/*
 * Builds the fiscal area of the server's catalogue: declararFiscal fills one AreaCatalogo with
 * tables, class names, queries and a callable method, and the object at the end registers it. The
 * tables carry the conferir functions as hooks, which refuse a request by throwing ErroRequisicao:
 * 400 for a malformed code, 403 for a mark the client may not set, 409 for a clash with stored
 * rows. The Codigo arrays become SQL rows both for the fixed lists and for the joins that describe
 * a fiscal operation, so each description is written once. The checks on invoices and items read
 * the database each time, because nothing about a row is remembered here.
 */
#include "areacatalogo.h"
#include "sqlrelatorios.h"

#include "auditoria.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "gravacao.h"
#include "numeracaonotas.h"

#include <QRegularExpression>

// The fiscal tables that products and invoice lines point at (CFOP and NCM
// codes, fiscal operations, the per-state ICMS rates of a product), the
// layout's fixed code lists, and the invoices with their items. Each
// registry reads under its own key and writes under its own keys; the lists
// are read by any session, because other modules' editors show them. The
// server signs, transmits and cancels an invoice: the marks of those steps
// are its own, and an invoice it has signed or transmitted keeps its items.

using namespace Declarar;
using SqlRelatorios::comColunas;

namespace {

const char *const fiscal = "TPERMISSOES_FISCAL";

Direito permissao(const char *coluna)
{
    return Direito::permissao(fiscal, coluna);
}

// A registry read under "<radical>_ACESSAR", written under
// "<radical>_CADASTRAR_ALTERAR" and deleted under "<radical>_EXCLUIR".
DireitosTabela direitosRegistro(const char *radical)
{
    // For "LCFOP" the keys become LCFOP_ACESSAR, LCFOP_CADASTRAR_ALTERAR and LCFOP_EXCLUIR, so a
    // radical is only usable if all three exist as columns of TPERMISSOES_FISCAL.
    const QByteArray r(radical);
    const Direito gravar = permissao((r + "_CADASTRAR_ALTERAR").constData());
    // The order is reading, the two kinds of writing, then deleting. The same right fills both
    // writing places, since one key covers creating and changing.
    return {permissao((r + "_ACESSAR").constData()), gravar, gravar, permissao((r + "_EXCLUIR").constData())};
}

// Turns a list of names separated by spaces into money columns in the same order, which keeps long
// runs of equal columns short in the table definitions.
QList<Coluna> dinheiros(const char *nomesSeparadosPorEspaco)
{
    QList<Coluna> colunas;
    // Empty parts are skipped because the callers' strings are joined from several literals: a
    // doubled or trailing space would otherwise yield a column without a name.
    for (const QString &nome : QString::fromLatin1(nomesSeparadosPorEspaco).split(u' ', Qt::SkipEmptyParts))
        colunas.append(dinheiro(nome.toLatin1().constData()));
    return colunas;
}

// One entry of a fixed list. The code is held beside its text because the lists have gaps, so a
// position in the array can't stand for the code.
struct Codigo
{
    // The number stored in the row. The digits at the start of the description are only display
    // text and must be kept equal to it by hand.
    int codigo;
    const char *descricao;
};

// The layout's codes: goods origin, ICMS tax situation (CST) and its Simples
// Nacional counterpart (CSOSN), and how the ICMS and ICMS ST bases are found.
const Codigo origens[] = {
    {0, "0 - Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8"},
    {1, "1 - Estrangeira - Importação direta, exceto a indicada no código 6"},
    {2, "2 - Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7"},
    {3, "3 - Nacional, com Conteúdo de Importação superior a 40% e inferior ou igual a 70%"},
    {4, "4 - Nacional, produzida conforme os processos produtivos básicos"},
    {5, "5 - Nacional, com Conteúdo de Importação inferior ou igual a 40%"},
    {6, "6 - Estrangeira - Importação direta, sem similar nacional, constante em lista da CAMEX"},
    {7, "7 - Estrangeira - Adquirida no mercado interno, sem similar nacional, constante em lista da CAMEX"},
    {8, "8 - Nacional, com Conteúdo de Importação superior a 70%"},
};
// CST 00 is stored as plain 0, and only its description shows two digits. A column holding 0
// therefore means "Tributada integralmente", while an unset one is null; treating null as 0 would
// change the meaning.
const Codigo cstsIcms[] = {
    {0, "00 - Tributada integralmente"},
    {10, "10 - Tributada e com cobrança do ICMS por substituição tributária"},
    {20, "20 - Com redução de base de cálculo"},
    {30, "30 - Isenta ou não tributada e com cobrança do ICMS por substituição tributária"},
    {40, "40 - Isenta"},
    {41, "41 - Não tributada"},
    {50, "50 - Suspensão"},
    {51, "51 - Diferimento"},
    {60, "60 - ICMS cobrado anteriormente por substituição tributária"},
    {70, "70 - Com redução de base de cálculo e cobrança do ICMS por substituição tributária"},
    {90, "90 - Outras"},
};
// These codes start at 101 and the CST ones end at 90, so the two sets never overlap. They still
// live in separate columns, and each must be joined with its own list.
const Codigo csosns[] = {
    {101, "101 - Tributada pelo Simples Nacional com permissão de crédito"},
    {102, "102 - Tributada pelo Simples Nacional sem permissão de crédito"},
    {103, "103 - Isenção do ICMS no Simples Nacional para faixa de receita bruta"},
    {201, "201 - Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por ST"},
    {202, "202 - Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por ST"},
    {203, "203 - Isenção do ICMS no Simples Nacional para faixa de receita bruta e com cobrança do ICMS por ST"},
    {300, "300 - Imune"},
    {400, "400 - Não tributada pelo Simples Nacional"},
    {500, "500 - ICMS cobrado anteriormente por substituição tributária ou por antecipação"},
    {900, "900 - Outros"},
};
// This numbering is not the one of basesIcmsSt. The added-value margin is 0 here and 4 there, and
// the value of the operation is 3 here and 6 there, so a code copied from one column to the other
// changes its meaning.
const Codigo basesIcms[] = {
    {0, "0 - Margem Valor Agregado (%)"},
    {1, "1 - Pauta (valor)"},
    {2, "2 - Preço tabelado máximo (valor)"},
    {3, "3 - Valor da operação"},
};
const Codigo basesIcmsSt[] = {
    {0, "0 - Preço tabelado ou máximo sugerido"},
    {1, "1 - Lista negativa (valor)"},
    {2, "2 - Lista positiva (valor)"},
    {3, "3 - Lista neutra (valor)"},
    {4, "4 - Margem Valor Agregado (%)"},
    {5, "5 - Pauta (valor)"},
    {6, "6 - Valor da operação"},
};

// The invoice's own codes: its direction, how it was emitted, what it is for.
const Codigo tiposNota[] = {{0, "0 - Entrada"}, {1, "1 - Saída"}};
// There is no code 3: the third entry is code 4. Anything that reads these rows must use the code,
// not the position.
const Codigo tiposEmissao[] = {
    {1, "1 - Emissão normal"},
    {2, "2 - Contingência FS-IA"},
    {4, "4 - Contingência EPEC"},
    {5, "5 - Contingência FS-DA"},
    {6, "6 - Contingência SVC-AN"},
    {7, "7 - Contingência SVC-RS"},
};
const Codigo finalidades[] = {
    {1, "1 - NF-e normal"},
    {2, "2 - NF-e complementar"},
    {3, "3 - NF-e de ajuste"},
    {4, "4 - Devolução de mercadoria"},
};

// The array is taken by reference so that its length N is deduced and the loop covers every entry.
// Passing a plain pointer would not compile, so a list can't be cut short by a wrong count.
template <std::size_t N>
QList<std::pair<int, QString>> linhas(const Codigo (&codigos)[N])
{
    QList<std::pair<int, QString>> l;
    // The descriptions hold accented letters as UTF-8 bytes. Reading them as Latin-1, as is done
    // for the plain ASCII column names, would garble "código".
    for (const Codigo &c : codigos)
        l.append({c.codigo, QString::fromUtf8(c.descricao)});
    return l;
}

// Gives the list as SQL text to be placed in parentheses as a derived table; juncoesOperacoes
// joins to it by IINDICE_ITEM, the column that carries the code.
template <std::size_t N>
QString linhasDosCodigos(const Codigo (&codigos)[N])
{
    return SqlRelatorios::linhasFixas(linhas(codigos));
}

// Gives the same rows as linhasDosCodigos, but as a named query a client can ask for, attached to
// the given table.
template <std::size_t N>
Consulta listaDeCodigos(const char *nome, const char *tabela, const Codigo (&codigos)[N])
{
    return SqlRelatorios::listaFixa(nome, tabela, linhas(codigos));
}

// A code typed as the tax authority writes it, with or without its dots.
void conferirCodigo(const QVariantMap &valores, const char *coluna, const QRegularExpression &forma,
                    const QString &mensagem)
{
    const QVariant valor = valores.value(QLatin1String(coluna));
    // A column absent from the values is not being written and passes. One that is present but
    // null or empty reads as empty text, fails the pattern and is refused, so a save can't blank
    // the code.
    if (valores.contains(QLatin1String(coluna)) && !forma.match(valor.toString()).hasMatch())
        throw ErroRequisicao(400, mensagem.arg(valor.toString()));
}

// An input CFOP starts with 1, 2 or 3; an output one with 5, 6 or 7.
void conferirCfop(const QVariantMap &valores)
{
    // The bracket means 1, 2, 3 and the range 5 to 7. "5102" and "5.102" match; "4102" fails on
    // its first digit and "510" on its length. The pattern is static, so it is compiled on the
    // first call and reused.
    static const QRegularExpression forma(QStringLiteral("^[1235-7]\\.?[0-9]{3}$"));
    conferirCodigo(valores, "TCFOP", forma,
                   QStringLiteral("O CFOP \"%1\" não é válido: são quatro dígitos, o primeiro de 1 a 3 (entrada) "
                                  "ou de 5 a 7 (saída)."));
}

void conferirNcm(const QVariantMap &valores)
{
    // Each dot is optional by itself, so "84713012", "8471.30.12" and "8471.3012" all match, while
    // seven digits do not. The fully dotted form has ten characters, exactly the width of the TNCM
    // column.
    static const QRegularExpression forma(QStringLiteral("^[0-9]{4}\\.?[0-9]{2}\\.?[0-9]{2}$"));
    conferirCodigo(valores, "TNCM", forma, QStringLiteral("O NCM \"%1\" não é válido: são oito dígitos."));
}

// The columns a client may not fill in. They are ordinary columns of notasFiscais, so a new mark
// added there has to be named here too, or it is accepted like any other value.
const char *const marcasDoServidor[] = {"LASSINADA", "LTRANSMITIDA", "LCANCELADA", "TPROTOCOLO_CANCELAMENTO",
                                        "TCHAVE_ACESSO"};

// Judges only the values sent, without reading the stored invoice; whether that invoice may still
// be changed at all is decided by conferirNotaAberta.
void conferirValoresNota(const QVariantMap &valores)
{
    for (const char *coluna : marcasDoServidor) {
        const QVariant v = valores.value(QLatin1String(coluna));
        // Null, empty text and 0 mean "not marked" and pass, so an editor may send its whole form
        // for an invoice with no marks. A 1 in LASSINADA or some text in TCHAVE_ACESSO is refused.
        if (!v.isNull() && !v.toString().isEmpty() && v.toString() != u"0")
            throw ErroRequisicao(403, QStringLiteral("A assinatura, a transmissão, o cancelamento e a chave de acesso "
                                                     "de uma nota fiscal são registrados pelo servidor."));
    }
}

// An invoice the server has signed or transmitted is the document as sent.
void conferirNotaAberta(qint64 nota)
{
    // Marks never written are null and count as 0, so such an invoice is open.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COALESCE(LASSINADA, 0), COALESCE(LTRANSMITIDA, 0) FROM TNOTAS_FISCAIS WHERE CHAVE = :CHAVE"),
        {{QStringLiteral("CHAVE"), nota}});
    // Either mark is enough to refuse. A key with no row passes quietly, because this check is
    // about the marks and not about whether the invoice exists.
    if (q.next() && (q.value(0).toInt() == 1 || q.value(1).toInt() == 1))
        throw ErroRequisicao(409, QStringLiteral("A nota fiscal %1 já foi assinada ou transmitida: ela e os seus itens "
                                                 "não podem ser alterados.")
                                      .arg(nota));
}

// Two invoices saved at once may have been offered the same next number:
// the second save is refused. Checked after the write, inside its
// transaction, under the numbering's lock: the later save waits for the
// earlier one and then sees its row.
void conferirNumeroUnico()
{
    // This has to come before the query. A count taken first could miss the row of another save
    // not yet committed, and both would then pass.
    NumeracaoNotas::travar();
    // A number may repeat across companies, models or series: number 120 in series 1 and in series
    // 2 falls into two groups of one, but twice in series 1 of the same company and model gives a
    // count of 2. Invoices without a number are left out, since GROUP BY puts nulls together and
    // two unnumbered ones would look like a duplicate.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT NNUMERO, NSERIE FROM TNOTAS_FISCAIS WHERE NNUMERO IS NOT NULL GROUP BY NCHEMPRESA, "
                       "NMODELO, NSERIE, NNUMERO HAVING COUNT(*) > 1"));
    // No key is given to this hook, so the query covers the whole table and the message names the
    // first repeated number it returns.
    if (q.next())
        throw ErroRequisicao(409, QStringLiteral("O número %1 da série %2 já está em outra nota fiscal desta empresa. "
                                                 "Informe outro número e grave de novo.")
                                      .arg(q.value(0).toLongLong())
                                      .arg(q.value(1).toLongLong()));
}

// Checks the invoice the stored item belongs to now. Together with conferirValoresItem it covers
// both ends of a move: taking an item out of a signed invoice is stopped here, putting one into a
// signed invoice is stopped there.
void conferirItemDeNotaAberta(Operacao, qint64 item)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT NCHNOTA_FISCAL FROM TITENS_NOTA_FISCAL WHERE CHAVE = :CHAVE"),
        {{QStringLiteral("CHAVE"), item}});
    // An item key without a row gives no invoice to check, so it passes.
    if (q.next())
        conferirNotaAberta(q.value(0).toLongLong());
}

// Checks the invoice named in the values being written, which is the only one known for a new item
// and the destination for a moved one.
void conferirValoresItem(const QVariantMap &valores)
{
    const QVariant nota = valores.value(QStringLiteral("NCHNOTA_FISCAL"));
    // Without NCHNOTA_FISCAL in the values the item stays where it is, and
    // conferirItemDeNotaAberta looks at that invoice by the item's key.
    if (!nota.isNull())
        conferirNotaAberta(nota.toLongLong());
}

// The invoice holds names, documents and addresses of both parties as its own text beside the
// references to their registries. A later change in those registries thus leaves the text in the
// invoice as it was.
Tabela notasFiscais()
{
    QList<Coluna> colunas{
        texto("TCHAVE_ACESSO", 44), inteiro("NTIPO_NOTA_FISCAL"), inteiro("NMODELO"), inteiro("NSERIE"),
        inteiro("NNUMERO"), texto("TNATUREZA_OPERACAO", 60), dataHora("DDATA_HORA_EMISSAO"), inteiro("NTIPO_EMISSAO"),
        inteiro("NFINALIDADE"), referencia("NCHESTADO", "TESTADOS"), texto("TCODIGO_MUNICIPIO", 7)};
    // The literals are joined without a separator, so each piece but the last must end in a space;
    // without it the last name of one line and the first of the next would merge into one column.
    colunas += dinheiros("NVALOR_TOTAL_PRODUTOS NVALOR_DESCONTO NVALOR_FRETE NVALOR_SEGURO NVALOR_OUTROS "
                         "NBASE_CALCULO_ICMS NVALOR_ICMS NBASE_CALCULO_ST NVALOR_ST NVALOR_II NVALOR_IPI NVALOR_PIS "
                         "NVALOR_COFINS NVALOR_TOTAL_TRIBUTOS NVALOR_TOTAL");
    colunas += {memo("MINFO_COMPLEMENTARES"), memo("MINFO_ADICIONAIS_FISCO"),
                referencia("NCHEMPRESA", "TEMPRESAS"), texto("TEMIT_NOME", 100), texto("TEMIT_FANTASIA", 100),
                texto("TEMIT_CNPJ", 18), texto("TEMIT_IE", 20), texto("TEMIT_IM", 20), texto("TEMIT_CNAE", 10),
                inteiro("NEMIT_REGIME"), texto("TEMIT_TELEFONE", 20), inteiro("NEMIT_TIPO_LOGRADOURO"),
                texto("TEMIT_LOGRADOURO", 100), texto("TEMIT_NUMERO", 10), texto("TEMIT_COMPLEMENTO", 60),
                texto("TEMIT_CEP", 9), referencia("NCHPAIS_EMIT", "TPAISES"), referencia("NCHESTADO_EMIT", "TESTADOS"),
                referencia("NCHCIDADE_EMIT", "TCIDADES"), referencia("NCHBAIRRO_EMIT", "TBAIRROS"),
                texto("TEMIT_CODIGO_MUNICIPIO", 7), texto("TEMIT_CODIGO_PAIS", 4),
                referencia("NCHENTIDADE_DEST", "TENTIDADES"), texto("TDEST_NOME", 100), inteiro("NDEST_TIPO_PESSOA"),
                texto("TDEST_CPF_CNPJ", 18), texto("TDEST_IE", 20), texto("TDEST_INSCRICAO_SUFRAMA", 9),
                texto("TDEST_EMAIL", 100), texto("TDEST_TELEFONE", 20), inteiro("NDEST_TIPO_LOGRADOURO"),
                texto("TDEST_LOGRADOURO", 100), texto("TDEST_NUMERO", 10), texto("TDEST_COMPLEMENTO", 60),
                texto("TDEST_CEP", 9), referencia("NCHPAIS_DEST", "TPAISES"), referencia("NCHESTADO_DEST", "TESTADOS"),
                referencia("NCHCIDADE_DEST", "TCIDADES"), referencia("NCHBAIRRO_DEST", "TBAIRROS"),
                texto("TDEST_CODIGO_MUNICIPIO", 7), texto("TDEST_CODIGO_PAIS", 4), texto("TNFE_REFERENCIADA", 44),
                logico("LASSINADA"), logico("LTRANSMITIDA"), logico("LCANCELADA"),
                texto("TPROTOCOLO_CANCELAMENTO", 20)};
    // A single key is named for the whole table, unlike the registries built by direitosRegistro,
    // which have separate keys for reading, writing and deleting.
    Tabela t = tabela("TNOTAS_FISCAIS", colunas, DireitosTabela::unico(fiscal, "LNOTA_FISCAL_ACESSAR"));
    // The three hooks divide the work: this one sees the values sent, conferirRegistro sees the
    // key of the row concerned, and aposGravar looks at the table once the row is written.
    t.conferirValores = conferirValoresNota;
    t.conferirRegistro = [](Operacao, qint64 chave) { conferirNotaAberta(chave); };
    t.aposGravar = conferirNumeroUnico;
    // The first index has the columns of the GROUP BY in conferirNumeroUnico, which runs after a
    // write; the second follows the ORDER BY of the invoice search.
    t.indices = {QStringLiteral("NCHEMPRESA, NMODELO, NSERIE, NNUMERO"), QStringLiteral("NNUMERO, CHAVE")};
    return t;
}

// An item belongs to its invoice (dependente) and only points at the product, the codes and the
// unit (referencia). It keeps its own code and description texts beside the product reference.
Tabela itensNotaFiscal()
{
    QList<Coluna> colunas{
        dependente("NCHNOTA_FISCAL", "TNOTAS_FISCAIS"), inteiro("NITEM"), texto("TCODIGO_PRODUTO", 60),
        texto("TDESCRICAO", 120), referencia("NCHPRODUTO", "TPRODUTOS"), texto("TCODIGO_BARRAS", 20),
        referencia("NCHNCM", "TNCM"), texto("TEX_TIPI", 3), inteiro("NORIGEM_MERCADORIA"),
        referencia("NCHCFOP", "TCFOP"), inteiro("NCST_ICMS"), inteiro("NCSOSN"), dinheiro("NVALOR_UNITARIO"),
        real("NQUANTIDADE"), referencia("NCHUNIDADE_MEDIDA", "TUNIDADES_MEDIDA")};
    colunas += dinheiros("NVALOR_DESCONTO NVALOR_FRETE NVALOR_SEGURO NVALOR_OUTROS");
    colunas += {inteiro("NDETERMINACAO_BASE_ICMS"), real("NALIQUOTA_ICMS"), dinheiro("NBASE_CALCULO_ICMS"),
                real("NPERC_RED_BASE_CALCULO_ICMS"), dinheiro("NVALOR_ICMS"), inteiro("NDETERMINACAO_BASE_ICMS_ST"),
                real("NMVA_ST"), dinheiro("NBASE_CALCULO_ST"), real("NPERC_RED_BASE_CALCULO_ST"),
                real("NALIQUOTA_ICMS_ST"), dinheiro("NVALOR_ICMS_ST"), dinheiro("NVALOR_IPI"), dinheiro("NVALOR_II"),
                dinheiro("NVALOR_TOTAL"), memo("MINFO_ADICIONAIS")};
    Tabela t = tabela("TITENS_NOTA_FISCAL", colunas, DireitosTabela::unico(fiscal, "LNOTA_FISCAL_ACESSAR"));
    // Both hooks are needed, because the invoice in the values and the invoice of the stored row
    // can differ.
    t.conferirValores = conferirValoresItem;
    t.conferirRegistro = conferirItemDeNotaAberta;
    return t;
}

// What the lists of fiscal operations show of one (the alias O): the
// descriptions of its codes and its CFOPs, and the joins that give them.
QString colunasOperacoes()
{
    // The prefixes OM, CE, CS, CST_ENTRADA and so on are the join aliases of juncoesOperacoes, so
    // neither text works without the other. The names after AS must also match those in
    // colunasDescritasOperacoes.
    return QStringLiteral(
        "OM.TDESCRICAO AS ORIGEM_MERCADORIA, CE.TCFOP AS CFOP_ENTRADA, CST_ENTRADA.TDESCRICAO AS CST_ICMS_ENTRADA, "
        "CSOSN_ENTRADA.TDESCRICAO AS CSOSN_ICMS_ENTRADA, CS.TCFOP AS CFOP_SAIDA, CST_SAIDA.TDESCRICAO AS "
        "CST_ICMS_SAIDA, CSOSN_SAIDA.TDESCRICAO AS CSOSN_ICMS_SAIDA");
}

QString juncoesOperacoes()
{
    // Every join is a left one, so an operation with an empty CFOP or code is still listed, with a
    // null description. The CST and CSOSN lists are each joined twice, once for input and once for
    // output, hence the repeated %2 and %3.
    return QStringLiteral(
               "LEFT JOIN (%1) OM ON OM.IINDICE_ITEM = O.NORIGEM_MERCADORIA "
               "LEFT JOIN TCFOP CE ON CE.CHAVE = O.NCHCFOP_ENTRADA LEFT JOIN TCFOP CS ON CS.CHAVE = O.NCHCFOP_SAIDA "
               "LEFT JOIN (%2) CST_ENTRADA ON CST_ENTRADA.IINDICE_ITEM = O.NCST_ICMS_ENTRADA "
               "LEFT JOIN (%2) CST_SAIDA ON CST_SAIDA.IINDICE_ITEM = O.NCST_ICMS_SAIDA "
               "LEFT JOIN (%3) CSOSN_ENTRADA ON CSOSN_ENTRADA.IINDICE_ITEM = O.NCSOSN_ENTRADA "
               "LEFT JOIN (%3) CSOSN_SAIDA ON CSOSN_SAIDA.IINDICE_ITEM = O.NCSOSN_SAIDA")
        .arg(linhasDosCodigos(origens), linhasDosCodigos(cstsIcms), linhasDosCodigos(csosns));
}

// Declares the columns that colunasOperacoes computes, which are not columns of the table of
// either query that uses them. A column added there needs its entry here under the same name.
QList<Coluna> colunasDescritasOperacoes()
{
    return {texto("ORIGEM_MERCADORIA", 120), texto("CFOP_ENTRADA", 10), texto("CST_ICMS_ENTRADA", 120),
            texto("CSOSN_ICMS_ENTRADA", 120), texto("CFOP_SAIDA", 10), texto("CST_ICMS_SAIDA", 120),
            texto("CSOSN_ICMS_SAIDA", 120)};
}

// The search of the fiscal operations. With ADICIONAR, only those that the
// product PRODUTO is not linked to yet, which the products registry offers
// to link; the products registry's users search them too.
Consulta pesquisaOperacoes(const Direito &produtos)
{
    // With operations 1 to 5 and product 12 linked to 3, ADICIONAR 1 and PRODUTO 12 leave 1, 2, 4
    // and 5. With ADICIONAR null or 0 the first condition is already true, so all five are
    // candidates and PRODUTO doesn't matter.
    const QString sql =
        QStringLiteral("SELECT O.CHAVE, %1 FROM TOPERACOES_FISCAIS O %2 WHERE (COALESCE(:ADICIONAR, 0) = 0 OR NOT "
                       "EXISTS (SELECT 1 FROM TVINCULO_PRODUTOS_OPERACOES_FISCAIS V WHERE V.NCHOPERACAO_FISCAL = O.CHAVE "
                       "AND V.NCHPRODUTO = :PRODUTO)) AND {PESQUISA} ORDER BY O.CHAVE")
            .arg(colunasOperacoes(), juncoesOperacoes());
    // The searched columns are given by their sources (CE.TCFOP) and not by their output names
    // (CFOP_ENTRADA), because standard SQL doesn't let a WHERE clause use the names given in the
    // SELECT.
    return comColunas(
        consulta("TBD_OperacoesFiscais.SQLPesquisa", "TOPERACOES_FISCAIS", sql, Direito::daTabela(Operacao::Ver) | produtos,
                 QStringLiteral("O.CHAVE, OM.TDESCRICAO, CE.TCFOP, CST_ENTRADA.TDESCRICAO, CSOSN_ENTRADA.TDESCRICAO, "
                                "CS.TCFOP, CST_SAIDA.TDESCRICAO, CSOSN_SAIDA.TDESCRICAO")),
        colunasDescritasOperacoes());
}

// The operations a product is linked to; CHAVE is the link's (deleting that
// row unlinks the operation).
Consulta operacoesDoProduto()
{
    // The query is tied to the link table although its name carries the operations' class. Reading
    // that table is already open to the products registry's users, so unlike in pesquisaOperacoes
    // their right isn't added here.
    return comColunas(
        consulta("TBD_OperacoesFiscais.SQLOperacoesFiscaisProduto", "TVINCULO_PRODUTOS_OPERACOES_FISCAIS",
                 QStringLiteral("SELECT V.CHAVE, V.NCHOPERACAO_FISCAL, %1 FROM TVINCULO_PRODUTOS_OPERACOES_FISCAIS V "
                                "JOIN TOPERACOES_FISCAIS O ON O.CHAVE = V.NCHOPERACAO_FISCAL %2 "
                                "WHERE V.NCHPRODUTO = :PRODUTO ORDER BY O.CHAVE, V.CHAVE")
                     .arg(colunasOperacoes(), juncoesOperacoes()),
                 Direito::daTabela(Operacao::Ver)),
        colunasDescritasOperacoes());
}

// TdmServerFiscal/VincularOperacaoFiscalProduto(product, JSON array of
// fiscal-operation keys): links each operation the product is not linked to
// yet; every link or none.
QByteArray vincularOperacaoFiscalProduto(const Chamada &c)
{
    const qint64 produto = c.chave(0);
    const QList<qint64> operacoes =
        c.listaDeChaves(1, QStringLiteral("As operações fiscais devem ser uma lista JSON de códigos."));
    // Opened before the first check so that the checks and the inserts see the same work. An
    // exception on any operation leaves before confirmar, and the links inserted earlier in the
    // loop are dropped with it.
    BancoDados::Transacao transacao;
    if (!BancoDados::instancia().existe(QStringLiteral("TPRODUTOS"), produto))
        throw ErroRequisicao(404, QStringLiteral("O produto %1 não existe.").arg(produto));
    const Tabela &vinculos = Esquema::instancia().tabelaExigida(u"TVINCULO_PRODUTOS_OPERACOES_FISCAIS");
    for (const qint64 operacao : operacoes) {
        // With the list [5, 9] and no operation 9, the link to 5 has already been inserted when
        // this throws, and only the unconfirmed transaction keeps it from staying.
        if (!BancoDados::instancia().existe(QStringLiteral("TOPERACOES_FISCAIS"), operacao))
            throw ErroRequisicao(404, QStringLiteral("A operação fiscal %1 não existe.").arg(operacao));
        // The query also sees the links inserted earlier in this same call, so a key repeated in
        // the list is harmless: [5, 5, 9] gives one link to 5 and one to 9.
        const bool vinculada =
            BancoDados::instancia()
                .executar(QStringLiteral("SELECT 1 FROM TVINCULO_PRODUTOS_OPERACOES_FISCAIS WHERE NCHPRODUTO = :PRODUTO "
                                         "AND NCHOPERACAO_FISCAL = :OPERACAO"),
                          {{QStringLiteral("PRODUTO"), produto}, {QStringLiteral("OPERACAO"), operacao}})
                .next();
        // An existing link is passed over without an error or an audit entry, so repeating the
        // same call succeeds and adds nothing.
        if (vinculada)
            continue;
        const qint64 chave = Gravacao::inserirLinha(vinculos, {{QStringLiteral("NCHPRODUTO"), produto},
                                                               {QStringLiteral("NCHOPERACAO_FISCAL"), operacao}});
        // Each new link gets its own audit entry, with the key just returned by the insert. The
        // empty braces stand where an insertion has no earlier values to show.
        Auditoria::registrar(c.sessao(),
                             {laInsercao, c.sessao().endereco, vinculos.nome, chave,
                              Auditoria::descricaoTipo(laInsercao) + u' ' + vinculos.nome, {},
                              {{QStringLiteral("NCHPRODUTO"), QString::number(produto)},
                               {QStringLiteral("NCHOPERACAO_FISCAL"), QString::number(operacao)}}});
    }
    // Has to stay after the loop: confirming inside it would keep the first links when a later
    // operation fails.
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// Code, code column and description: the search of the CFOP and NCM registries.
Consulta pesquisaCodigo(const char *nome, const char *tabela, const char *colunaCodigo)
{
    // The names go into the SQL as text, since a table or column can't be a bound parameter, so
    // they must be constants as in the calls below. For the NCM registry the text becomes "SELECT
    // CHAVE, TNCM, TDESCRICAO FROM TNCM WHERE {PESQUISA} ORDER BY TNCM, CHAVE".
    return consulta(nome, tabela,
                    QStringLiteral("SELECT CHAVE, %2, TDESCRICAO FROM %1 WHERE {PESQUISA} ORDER BY %2, CHAVE")
                        .arg(QLatin1String(tabela), QLatin1String(colunaCodigo)),
                    Direito::daTabela(Operacao::Ver), QStringLiteral("CHAVE, %1, TDESCRICAO").arg(QLatin1String(colunaCodigo)));
}

// Gathers the whole area in one value. The names must agree across its parts: the queries name
// tables declared here, and the part of a query's name before the dot is one of the classes.
AreaCatalogo declararFiscal()
{
    AreaCatalogo a;
    // This right comes from the stock area's permissions, not from the fiscal ones. It opens the
    // link table, the operations search and the linking method to whoever may open products.
    const Direito produtos = Direito::permissao("TPERMISSOES_ESTOQUE", "LPRODUTOS_ACESSAR");
    // The CFOP and NCM tables are built as variables, and not directly in the list, because their
    // checks are set on them afterwards. They must be complete before a.tabelas copies them.
    Tabela cfop = tabela("TCFOP", {texto("TCFOP", 5), texto("TDESCRICAO", 255)}, direitosRegistro("LCFOP"));
    cfop.conferirValores = conferirCfop;
    cfop.umaLinhaPor = QStringLiteral("TCFOP");
    Tabela ncm = tabela("TNCM", {texto("TNCM", 10), texto("TDESCRICAO", 255)}, direitosRegistro("LNCM"));
    ncm.conferirValores = conferirNcm;
    ncm.umaLinhaPor = QStringLiteral("TNCM");
    // In the rights of the link table the fiscal key appears only in the first place, the reading
    // one. Someone with LOP_FISCAIS_ACESSAR alone sees which operations a product has but can't
    // link or unlink them.
    a.tabelas = {
        cfop,
        ncm,
        tabela("TOPERACOES_FISCAIS",
               {inteiro("NORIGEM_MERCADORIA"), referencia("NCHCFOP_ENTRADA", "TCFOP"),
                referencia("NCHCFOP_SAIDA", "TCFOP"), inteiro("NCST_ICMS_ENTRADA"), inteiro("NCST_ICMS_SAIDA"),
                inteiro("NCSOSN_ENTRADA"), inteiro("NCSOSN_SAIDA")},
               direitosRegistro("LOP_FISCAIS")),
        // The rates belong to their product; the registry asks no key.
        tabela("TALIQUOTAS_ESTADUAIS_PRODUTOS",
               {dependente("NCHPRODUTO", "TPRODUTOS"), referencia("NCHESTADO", "TESTADOS"),
                inteiro("NDETERMINACAO_BASE_ICMS"), inteiro("NDETERMINACAO_BASE_ICMS_ST"), real("NALIQUOTA_ICMS"),
                real("NMVA_ICMS")},
               DireitosTabela::todas(Direito::sessao())),
        notasFiscais(),
        itensNotaFiscal(),
        // The fiscal operations of a product; a link belongs to its product,
        // and an operation still linked is not deleted.
        tabela("TVINCULO_PRODUTOS_OPERACOES_FISCAIS",
               {dependente("NCHPRODUTO", "TPRODUTOS"), referencia("NCHOPERACAO_FISCAL", "TOPERACOES_FISCAIS")},
               {produtos | permissao("LOP_FISCAIS_ACESSAR"), produtos, produtos, produtos}),
    };
    // Maps each client class to the table behind it.
    a.classes = {{QStringLiteral("TBD_CFOP"), QStringLiteral("TCFOP")},
                 {QStringLiteral("TBD_NCM"), QStringLiteral("TNCM")},
                 {QStringLiteral("TBD_OperacoesFiscais"), QStringLiteral("TOPERACOES_FISCAIS")},
                 {QStringLiteral("TBD_AliquotasEstaduaisProdutos"), QStringLiteral("TALIQUOTAS_ESTADUAIS_PRODUTOS")},
                 {QStringLiteral("TBD_NotaFiscal"), QStringLiteral("TNOTAS_FISCAIS")},
                 {QStringLiteral("TBD_ItensNotaFiscal"), QStringLiteral("TITENS_NOTA_FISCAL")},
                 {QStringLiteral("TBD_VinculoProdutosOperacoesFiscais"),
                  QStringLiteral("TVINCULO_PRODUTOS_OPERACOES_FISCAIS")}};
    // The written-out queries end their ORDER BY with CHAVE, so rows that tie keep a fixed order.
    // A missing key is treated in two ways: "CHAVE = COALESCE(:CHAVE, CHAVE)" gives every row for
    // null but looks for key 0 when sent 0, while the invoice query takes null and 0 alike. In the
    // item list SUBTOTAL is price times quantity with nulls as 0: 2.50 times 4 gives 10.00,
    // whatever the discount.
    a.consultas = {
        cadastro("TBD_CFOP", "TCFOP"),
        cadastro("TBD_NCM", "TNCM"),
        cadastro("TBD_OperacoesFiscais", "TOPERACOES_FISCAIS"),
        // CHAVE 0 (or none): the invoices of the session's company (its
        // default company); a key: that invoice, whichever company's.
        consulta("TBD_NotaFiscal.SQLCadastro", "TNOTAS_FISCAIS",
                 QStringLiteral("SELECT {COLUNAS} FROM TNOTAS_FISCAIS WHERE COALESCE(:CHAVE, 0) <> 0 AND CHAVE = :CHAVE "
                                "UNION ALL SELECT {COLUNAS} FROM TNOTAS_FISCAIS WHERE COALESCE(:CHAVE, 0) = 0 "
                                "AND NCHEMPRESA = (SELECT E.CHAVE FROM TEMPRESAS E WHERE E.LPADRAO = 1 "
                                "ORDER BY E.CHAVE LIMIT 1) ORDER BY CHAVE"),
                 Direito::daTabela(Operacao::Ver)),
        consulta("TBD_NotaFiscal.SQLPesquisa", "TNOTAS_FISCAIS",
                 QStringLiteral("SELECT NF.CHAVE, NF.NMODELO, NF.NSERIE, NF.NNUMERO, NF.NCHENTIDADE_DEST, NF.TDEST_NOME, "
                                "NF.NVALOR_TOTAL, NF.TCHAVE_ACESSO FROM TNOTAS_FISCAIS NF WHERE {PESQUISA} "
                                "ORDER BY NF.NNUMERO, NF.CHAVE"),
                 Direito::daTabela(Operacao::Ver),
                 QStringLiteral("NF.CHAVE, NF.NMODELO, NF.NSERIE, NF.NNUMERO, NF.NCHENTIDADE_DEST, NF.TDEST_NOME, "
                                "NF.NVALOR_TOTAL, NF.TCHAVE_ACESSO")),
        listaDeCodigos("TBD_NotaFiscal.SQLListaTipoNotaFiscal", "TNOTAS_FISCAIS", tiposNota),
        listaDeCodigos("TBD_NotaFiscal.SQLListaTipoEmissao", "TNOTAS_FISCAIS", tiposEmissao),
        listaDeCodigos("TBD_NotaFiscal.SQLListaFinalidade", "TNOTAS_FISCAIS", finalidades),
        // The items of one invoice with the unit's abbreviation and the
        // amount before the discount.
        comColunas(consulta("TBD_ItensNotaFiscal.SQLListaItensNotaFiscal", "TITENS_NOTA_FISCAL",
                            QStringLiteral("SELECT I.CHAVE, I.NITEM, I.TCODIGO_PRODUTO, I.TDESCRICAO, I.NVALOR_UNITARIO, "
                                           "I.NQUANTIDADE, U.TUNIDADE AS TUNIDADE_MEDIDA, "
                                           "COALESCE(I.NVALOR_UNITARIO, 0) * COALESCE(I.NQUANTIDADE, 0) AS SUBTOTAL, "
                                           "I.NVALOR_DESCONTO, "
                                           "I.NVALOR_TOTAL FROM TITENS_NOTA_FISCAL I LEFT JOIN TUNIDADES_MEDIDA U "
                                           "ON U.CHAVE = I.NCHUNIDADE_MEDIDA WHERE I.NCHNOTA_FISCAL = :NOTA_FISCAL "
                                           "ORDER BY I.NITEM, I.CHAVE"),
                            Direito::daTabela(Operacao::Ver)),
                   {texto("TUNIDADE_MEDIDA", 6), dinheiro("SUBTOTAL")}),
        cadastro("TBD_VinculoProdutosOperacoesFiscais", "TVINCULO_PRODUTOS_OPERACOES_FISCAIS"),
        pesquisaCodigo("TBD_CFOP.SQLPesquisa", "TCFOP", "TCFOP"),
        pesquisaCodigo("TBD_NCM.SQLPesquisa", "TNCM", "TNCM"),
        pesquisaOperacoes(produtos),
        operacoesDoProduto(),
        // A product's rates by state (ESTADO 0: of every state).
        comColunas(consulta("TBD_AliquotasEstaduaisProdutos.SQLListaAliquotas", "TALIQUOTAS_ESTADUAIS_PRODUTOS",
                            QStringLiteral("SELECT A.CHAVE, E.TSIGLA AS UF, A.NDETERMINACAO_BASE_ICMS, A.NALIQUOTA_ICMS, "
                                           "A.NDETERMINACAO_BASE_ICMS_ST, A.NMVA_ICMS FROM TALIQUOTAS_ESTADUAIS_PRODUTOS A "
                                           "LEFT JOIN TESTADOS E ON E.CHAVE = A.NCHESTADO WHERE A.NCHPRODUTO = :PRODUTO "
                                           "AND (COALESCE(:ESTADO, 0) = 0 OR A.NCHESTADO = :ESTADO) "
                                           "ORDER BY E.TSIGLA, A.CHAVE"),
                            Direito::daTabela(Operacao::Ver)),
                   {texto("UF", 2)}),
        // ENTRADA 1: the input codes (1 to 3); otherwise the output ones (5 to 7).
        consulta("TBD_CFOP.SQLListaCFOP", "TCFOP",
                 QStringLiteral("SELECT CHAVE, TCFOP, TDESCRICAO FROM TCFOP WHERE CASE WHEN COALESCE(:ENTRADA, 0) = 1 "
                                "THEN SUBSTR(TCFOP, 1, 1) IN ('1', '2', '3') ELSE SUBSTR(TCFOP, 1, 1) IN ('5', '6', '7') "
                                "END ORDER BY TCFOP, CHAVE"),
                 Direito::sessao()),
        consulta("TBD_NCM.SQLListaNCM", "TNCM",
                 QStringLiteral("SELECT CHAVE, TNCM, TDESCRICAO FROM TNCM ORDER BY TNCM, CHAVE"), Direito::sessao()),
        listaDeCodigos("TBD_OperacoesFiscais.SQLListaOrigemMercadoria", "TOPERACOES_FISCAIS", origens),
        listaDeCodigos("TBD_OperacoesFiscais.SQLListaCSTICMS", "TOPERACOES_FISCAIS", cstsIcms),
        listaDeCodigos("TBD_OperacoesFiscais.SQLListaCSOSNICMS", "TOPERACOES_FISCAIS", csosns),
        listaDeCodigos("TBD_AliquotasEstaduaisProdutos.SQLListaDeterminacoesBaseICMS",
                       "TALIQUOTAS_ESTADUAIS_PRODUTOS", basesIcms),
        listaDeCodigos("TBD_AliquotasEstaduaisProdutos.SQLListaDeterminacoesBaseICMSST",
                       "TALIQUOTAS_ESTADUAIS_PRODUTOS", basesIcmsSt),
        consulta("TBD_AliquotasEstaduaisProdutos.SQLCadastro", "TALIQUOTAS_ESTADUAIS_PRODUTOS",
                 QStringLiteral("SELECT {COLUNAS} FROM TALIQUOTAS_ESTADUAIS_PRODUTOS WHERE NCHPRODUTO = :PRODUTO "
                                "AND CHAVE = COALESCE(:CHAVE, CHAVE) ORDER BY CHAVE"),
                 Direito::daTabela(Operacao::Ver)),
        // The items of the invoices of the session's company (its default
        // company), so that the item being opened is among them.
        consulta("TBD_ItensNotaFiscal.SQLCadastro", "TITENS_NOTA_FISCAL",
                 QStringLiteral("SELECT {COLUNAS} FROM TITENS_NOTA_FISCAL WHERE NCHNOTA_FISCAL IN (SELECT N.CHAVE FROM "
                                "TNOTAS_FISCAIS N WHERE N.NCHEMPRESA = (SELECT E.CHAVE FROM TEMPRESAS E WHERE "
                                "E.LPADRAO = 1 ORDER BY E.CHAVE LIMIT 1)) AND CHAVE = COALESCE(:CHAVE, CHAVE) "
                                "ORDER BY CHAVE"),
                 Direito::daTabela(Operacao::Ver)),
    };
    // The method asks for the same right as writing to the link table. It inserts the rows itself,
    // so this declaration is where that right is required for it.
    a.metodos = {metodo("TdmServerFiscal", "VincularOperacaoFiscalProduto", MetodosServidor::Get | MetodosServidor::Post,
                        vincularOperacaoFiscalProduto, produtos)};
    return a;
}

// Constructed during the program's static initialisation, and the only user of declararFiscal. The
// code arrays and name lists above are constant data, ready before any such object is constructed,
// so the function can rely on them however early it is called.
const AreaCatalogo::Registro registro("fiscal", declararFiscal);

} // namespace
