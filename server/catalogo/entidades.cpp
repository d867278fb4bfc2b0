/*
 * Declares to the catalogue what surrounds a person and carries the one call that saves a person.
 * declararEntidades gathers tables, class names, queries and the method GravarEntidade into one
 * AreaCatalogo, and the registro object at the end hands that function over. gravarEntidade checks
 * its arguments and the caller's right first, then opens a transaction in which the person is
 * written before its links, because the links need its key. The small functions between the two
 * each build one query together with the right that opens it.
 */
#include "pessoas.h"

#include "areacatalogo.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "catalogo.h"
#include "errorequisicao.h"
#include "gravacao.h"
#include "sqlrelatorios.h"

#include "deltajson.h"
#include "unttiposcadastro.h"

#include <QSet>

// What the people registry keeps around a person: contacts, passports, the
// choices of profession, address complement and how the person heard of the
// company, the lists its panels read, the documents a kind or a position
// requires, and the save of a person with its kinds as one transaction.

using namespace Declarar;
using SqlRelatorios::comColunas;

namespace {

const char *const cadastros = "TPERMISSOES_CADASTROS";
const char *const funcionarios = "TPERMISSOES_FUNCIONARIOS";
// The kinds are numbered from 0 to teAutonomos, so the last number plus one is their count. The
// count also fixes how many booleans GravarEntidade reads, so a change to it changes the arguments
// clients must send.
constexpr int quantidadeTipos = teAutonomos + 1;

// TdmServerEntidades/GravarEntidade(key (0 for a new person), kind of the
// registry, delta of TENTIDADES, then seven booleans in the order of the
// kinds): writes the person and makes its links to the kinds exactly the
// true ones, all or nothing. The registry's own kind stays linked. Answers
// the person's key.
QByteArray gravarEntidade(const Chamada &c)
{
    qint64 chave = c.chave(0);
    const qint64 tipo = c.inteiro(1);
    // This must come before the kind is used as an index into categorias; with seven kinds, 0 to 6
    // pass while -1 and 7 are refused.
    if (tipo < 0 || tipo >= quantidadeTipos)
        throw ErroRequisicao(400, QStringLiteral("O tipo de entidade %1 não existe.").arg(tipo));
    QString erro;
    const std::optional<Delta> delta = Delta::ler(c.texto(2).toUtf8(), &erro);
    if (!delta)
        throw ErroRequisicao(400, erro);
    const Tabela &entidades = Esquema::instancia().tabelaExigida(u"TENTIDADES");
    // The delta names its own class, so the class is resolved to its table and anything but
    // TENTIDADES is refused; otherwise this method could write a row of some other table. The
    // empty name is tested first and never reaches the lookup.
    if (delta->classeServidor.isEmpty() || Catalogo::instancia().tabelaDaClasse(delta->classeServidor).nome != entidades.nome)
        throw ErroRequisicao(400, QStringLiteral("Os dados enviados não são de uma entidade."));
    QList<bool> categorias;
    // The booleans follow the three leading arguments, so kind 0 is argument 3, kind 1 is argument
    // 4, and so on.
    for (int i = 0; i < quantidadeTipos; ++i)
        categorias.append(c.logico(3 + i));
    if (!categorias[tipo])
        throw ErroRequisicao(400, QStringLiteral("A entidade deve continuar relacionada ao tipo do seu cadastro."));
    // The right registered for the method in declararEntidades is the same whatever the kind. This
    // one depends on the kind and on whether the person is new, so it can only be asked for here,
    // once both are known.
    Autorizacao::exigir(c.sessao(), DireitosPessoas::doTipo(int(tipo), chave == 0 ? "CADASTRAR" : "ALTERAR"),
                        chave == 0 ? QStringLiteral("cadastrar esta entidade") : QStringLiteral("alterar esta entidade"));

    BancoDados &banco = BancoDados::instancia();
    // From here to confirmar the person and its links are one unit: an exception thrown in between
    // leaves the function before the confirmation, and no part of the save stays.
    BancoDados::Transacao transacao;
    // A new person gets its key here, and chave keeps it for the links below and for the answer.
    if (chave == 0)
        chave = Gravacao::inserirNaTransacao(c.sessao(), *delta);
    else
        Gravacao::atualizarNaTransacao(c.sessao(), chave, *delta);

    const Tabela &relacoes = Esquema::instancia().tabelaExigida(u"TRELACOESENTIDADES");
    // The order by key decides which of two links to the same kind survives: the older key is met
    // first and stays.
    QSqlQuery q = banco.executar(
        QStringLiteral("SELECT CHAVE, NTIPOENTIDADE FROM TRELACOESENTIDADES WHERE NCHENTIDADE = :ENTIDADE ORDER BY CHAVE"),
        {{QStringLiteral("ENTIDADE"), chave}});
    // The rows are copied out before anything is deleted, so the query is not still being read
    // while its own table changes.
    QList<QPair<qint64, qint64>> existentes;
    while (q.next())
        existentes.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
    QSet<qint64> relacionados;
    // With kinds 0 and 2 checked and the links (10, kind 0), (11, kind 0) and (12, kind 3), link
    // 10 stays, 11 goes as a repeat and 12 as unchecked; the next loop then adds kind 2. The range
    // tests stand before categorias[tipoRelacao] because a stored kind may lie outside the list.
    for (const auto &[relacao, tipoRelacao] : existentes) {
        // A kind unchecked, or a second link to one kind, goes.
        if (tipoRelacao < 0 || tipoRelacao >= quantidadeTipos || !categorias[tipoRelacao]
            || relacionados.contains(tipoRelacao))
            Gravacao::excluirNaTransacao(c.sessao(), relacoes, relacao);
        else
            relacionados.insert(tipoRelacao);
    }
    // Only the checked kinds without a surviving link are inserted, so saving again with the same
    // choices writes no link.
    for (int i = 0; i < quantidadeTipos; ++i) {
        if (categorias[i] && !relacionados.contains(i))
            Gravacao::inserirNaTransacao(c.sessao(), Delta{QStringLiteral("TBD_RelacionamentoEntidades"),
                                                           {{QStringLiteral("NCHENTIDADE"), tdpInteger, 0, qlonglong(chave), false},
                                                            {QStringLiteral("NTIPOENTIDADE"), tdpInteger, 0, i, false}}});
    }
    transacao.confirmar();
    return MetodosServidor::resposta(chave);
}

Consulta lista(const char *nome, const char *tabela, const Direito &direito)
{
    return consulta(nome, tabela,
                    QStringLiteral("SELECT CHAVE, TDESCRICAO FROM %1 ORDER BY TDESCRICAO, CHAVE").arg(QLatin1String(tabela)),
                    direito);
}

// The search of a person's passports names the number TNUMERO.
Consulta pesquisaPassaportes()
{
    Consulta c = comColunas(
        consulta("TBD_NUMERO_PASSAPORTE.SQLPesquisa", "TPASSAPORTES_ENTIDADE",
                 QStringLiteral("SELECT CHAVE, TNUMERO_PASSAPORTE AS TNUMERO, DDATA_EXPEDICAO, DDATA_VENCIMENTO "
                                "FROM TPASSAPORTES_ENTIDADE WHERE NCHENTIDADE = :ENTIDADE AND {PESQUISA} ORDER BY CHAVE"),
                 Direito::daTabela(Operacao::Ver), QStringLiteral("CHAVE, TNUMERO, DDATA_EXPEDICAO, DDATA_VENCIMENTO")),
        {texto("TNUMERO", 30)});
    // TNUMERO exists only as an alias of the SELECT, and a WHERE clause cannot use it. The
    // condition put in place of {PESQUISA} therefore has to name the real column, while the client
    // goes on searching by TNUMERO.
    for (ExpressaoPesquisa &e : c.pesquisa) {
        if (e.cliente == u"TNUMERO")
            e.sql = QStringLiteral("TNUMERO_PASSAPORTE");
    }
    return c;
}

// The first document (by name) that the kind of person of CATEGORIA
// requires and the person of ENTIDADE does not have. A person being
// registered has no documents yet: they are asked once it exists.
Consulta documentoFaltanteDoTipo()
{
    // MIN without GROUP BY gives one row even when nothing matches, so a null DOCUMENTO means that
    // no document is missing. A null or zero ENTIDADE makes the condition false for every row and
    // ends in that same null.
    return comColunas(
        consulta("TBD_TiposDocPessoaObrigatorios.SQLVerificarDocsObrigatorioEntidade", "TTIPOS_DOC_PESSOA_OBRIG",
                 QStringLiteral("SELECT MIN(T.TDESCRICAO) AS DOCUMENTO FROM TTIPOS_DOC_PESSOA_OBRIG O "
                                "JOIN TTIPOS_DOC_PESSOA T ON T.CHAVE = O.NCHTIPO_DOC_PESSOA "
                                "WHERE O.NTIPO_ENTIDADE = :CATEGORIA AND COALESCE(:ENTIDADE, 0) <> 0 "
                                "AND NOT EXISTS (SELECT 1 FROM TDOCS_EXAMES_FUNCIONARIOS D "
                                "WHERE D.NCHFUNCIONARIO = :ENTIDADE AND D.NCHTIPO_DOC_PESSOA = T.CHAVE)"),
                 DireitosPessoas::verPessoas()),
        {texto("DOCUMENTO", 100)});
}

// The same for the documents the person's job position requires.
Consulta documentoFaltanteDoCargo()
{
    // A person without a position matches no row of the join, since a null key equals nothing, and
    // so gets a null DOCUMENTO, as does one who has them all.
    return comColunas(
        consulta("TBD_TiposDocCargoObrigatorios.SQLVerificarDocsObrigatorioCargo", "TTIPOS_DOC_CARGO_OBRIG",
                 QStringLiteral("SELECT MIN(T.TDESCRICAO) AS DOCUMENTO FROM TENTIDADES E "
                                "JOIN TTIPOS_DOC_CARGO_OBRIG O ON O.NCHCARGO_FUNCIONARIO = E.NCHCARGO_FUNCIONARIO "
                                "JOIN TTIPOS_DOC_PESSOA T ON T.CHAVE = O.NCHTIPO_DOC_PESSOA "
                                "WHERE E.CHAVE = :ENTIDADE AND NOT EXISTS (SELECT 1 FROM TDOCS_EXAMES_FUNCIONARIOS D "
                                "WHERE D.NCHFUNCIONARIO = E.CHAVE AND D.NCHTIPO_DOC_PESSOA = T.CHAVE)"),
                 DireitosPessoas::verPessoas()),
        {texto("DOCUMENTO", 100)});
}

// The payables of a person due in a period (STATUS 1: only those open),
// with the number of installments as "n/m".
Consulta despesasEntidade()
{
    // Installment 2 of 5 reads "2/5", and a payable with neither number reads "1/1". The 13
    // characters of PARCELAS are two numbers of up to 6 and the slash. Both ends of the period are
    // included, and a null or zero STATUS lets every status through.
    return comColunas(
        consulta("TBD_CadastroEntidade.SQLDespesasEntidade", "TCONTASPAGAR",
                 QStringLiteral("SELECT CHAVE, NTIPODOCORIGEM, NDOCORIGEM, DTVENCIMENTO, NVALORTOTAL, "
                                "CAST(COALESCE(NPARCELA, 1) AS VARCHAR(6)) || '/' || "
                                "CAST(COALESCE(NQTDPARCELA, 1) AS VARCHAR(6)) AS PARCELAS, DTQUITACAO, NVALORPAGO, "
                                "NSTATUS FROM TCONTASPAGAR WHERE NCHENTIDADE = :ENTIDADE "
                                "AND DTVENCIMENTO >= :DATA_INI AND DTVENCIMENTO <= :DATA_FIM "
                                "AND (COALESCE(:STATUS, 0) = 0 OR NSTATUS = :STATUS) ORDER BY DTVENCIMENTO, CHAVE"),
                 Direito::permissao(cadastros, "LDESPESAS_VISUALIZAR")),
        {texto("PARCELAS", 13)});
}

AreaCatalogo declararEntidades()
{
    AreaCatalogo a;
    const Direito sessao = Direito::sessao();
    const Direito pessoas = DireitosPessoas::verPessoas();
    const Direito escreverPessoa = DireitosPessoas::escreverEndereco();
    const Direito cargos = Direito::permissao(funcionarios, "LCARGO_ACESSAR");
    // The four rights of a table are given in the order see, insert, change, delete, as the
    // passport columns show. Whoever may see people also sees passports, but writing one takes its
    // own permission. The two lists declared with todas(sessao) are open to any session for all
    // four.
    a.tabelas = {
        tabela("TCONTATOS",
               {dependente("NCHENTIDADE", "TENTIDADES"), texto("TDESCRICAO", 100), texto("TTELEFONE", 20),
                texto("TTELEFONE_COMERCIAL", 20), texto("TRAMAL", 10), texto("TFAX", 20), texto("TCELULAR", 20),
                texto("TEMAIL", 100), memo("MOBSERVACOES")},
               {sessao, escreverPessoa, escreverPessoa, escreverPessoa}),
        tabela("TPASSAPORTES_ENTIDADE",
               {dependente("NCHENTIDADE", "TENTIDADES"), texto("TNUMERO_PASSAPORTE", 30), data("DDATA_EXPEDICAO"),
                data("DDATA_VENCIMENTO")},
               {Direito::permissao(cadastros, "LPASSAPORTES_ACESSAR") | pessoas,
                Direito::permissao(cadastros, "LPASSAPORTES_CADASTRAR"),
                Direito::permissao(cadastros, "LPASSAPORTES_ALTERAR"),
                Direito::permissao(cadastros, "LPASSAPORTES_EXCLUIR")}),
        tabela("TPROFISSOES_ENTIDADES", {texto("TDESCRICAO", 100)},
               {sessao, Direito::permissao(cadastros, "LPROFISSOES_CADASTRAR"),
                Direito::permissao(cadastros, "LPROFISSOES_ALTERAR"), Direito::permissao(cadastros, "LPROFISSOES_EXCLUIR")}),
        tabela("TCOMPLEMENTOS_ENDERECOS", {texto("TDESCRICAO", 100)}, DireitosTabela::todas(sessao)),
        tabela("TCOMO_CONHECEU_EMPRESA", {texto("TDESCRICAO", 100)}, DireitosTabela::todas(sessao)),
    };
    // A delta carries one of these class names and not a table name, so a class left out here
    // could not be resolved to its table.
    a.classes = {{QStringLiteral("TBD_Contatos"), QStringLiteral("TCONTATOS")},
                 {QStringLiteral("TBD_PassaportesEntidade"), QStringLiteral("TPASSAPORTES_ENTIDADE")},
                 {QStringLiteral("TBD_ProfissoesEntidades"), QStringLiteral("TPROFISSOES_ENTIDADES")},
                 {QStringLiteral("TBD_ComplementosEnderecos"), QStringLiteral("TCOMPLEMENTOS_ENDERECOS")},
                 {QStringLiteral("TBD_ComoConheceuEmpresa"), QStringLiteral("TCOMO_CONHECEU_EMPRESA")}};
    const Direito ver = Direito::daTabela(Operacao::Ver);
    a.consultas = {
        ConsultasPessoas::daPessoa("TBD_Contatos.SQLCadastro", "TCONTATOS"),
        ConsultasPessoas::daPessoa("TBD_PassaportesEntidade.SQLCadastro", "TPASSAPORTES_ENTIDADE"),
        cadastro("TBD_ProfissoesEntidades", "TPROFISSOES_ENTIDADES"),
        cadastro("TBD_ComplementosEnderecos", "TCOMPLEMENTOS_ENDERECOS"),
        cadastro("TBD_ComoConheceuEmpresa", "TCOMO_CONHECEU_EMPRESA"),
        pesquisaRegistro("TBD_ProfissoesEntidades.SQLPesquisa", "TPROFISSOES_ENTIDADES"),
        pesquisaRegistro("TBD_ComplementosEnderecos.SQLPesquisa", "TCOMPLEMENTOS_ENDERECOS"),
        // The text of a complement picked for a scheduling's address.
        consulta("TBD_ComplementosEnderecos.SQLDescricaoComplemento", "TCOMPLEMENTOS_ENDERECOS",
                 QStringLiteral("SELECT TDESCRICAO FROM TCOMPLEMENTOS_ENDERECOS WHERE CHAVE = :COMPLEMENTO"), ver),
        pesquisaPassaportes(),
        lista("TBD_ProfissoesEntidades.SQLListaProfissoesEntidades", "TPROFISSOES_ENTIDADES", ver),
        lista("TBD_ComoConheceuEmpresa.SQLComoConheceuEmpresa", "TCOMO_CONHECEU_EMPRESA", ver),
        lista("TBD_HorariosTrabalho.SQLListaHorarios", "THORARIOS_TRABALHO", ver | pessoas),
        lista("TBD_CargosFuncionarios.SQLListaCargos", "TCARGOS_FUNCIONARIOS", cargos | pessoas),
        consulta("TBD_Contatos.SQLListaContatos", "TCONTATOS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, TTELEFONE, TTELEFONE_COMERCIAL, TRAMAL, TFAX, TCELULAR, "
                                "TEMAIL FROM TCONTATOS WHERE NCHENTIDADE = :ENTIDADE ORDER BY TDESCRICAO, CHAVE"),
                 ver),
        comColunas(consulta("TBD_Contatos.SQLListaContatosEx", "TCONTATOS",
                            QStringLiteral("SELECT CHAVE, TDESCRICAO AS DESCRICAO FROM TCONTATOS "
                                           "WHERE NCHENTIDADE = :ENTIDADE ORDER BY TDESCRICAO, CHAVE"),
                            ver),
                   {texto("DESCRICAO", 100)}),
        consulta("TBD_PassaportesEntidade.SQLListaPassaportesEntidade", "TPASSAPORTES_ENTIDADE",
                 QStringLiteral("SELECT CHAVE, TNUMERO_PASSAPORTE, DDATA_EXPEDICAO, DDATA_VENCIMENTO "
                                "FROM TPASSAPORTES_ENTIDADE WHERE NCHENTIDADE = :ENTIDADE ORDER BY DDATA_EXPEDICAO, CHAVE"),
                 ver),
        documentoFaltanteDoTipo(),
        documentoFaltanteDoCargo(),
        despesasEntidade(),
    };
    // The right given here is checked apart from the kind; gravarEntidade asks for the narrower
    // one itself. It answers to Post only, because it writes.
    a.metodos = {metodo("TdmServerEntidades", "GravarEntidade", MetodosServidor::Post, gravarEntidade,
                        DireitosPessoas::escreverEndereco())};
    return a;
}

const AreaCatalogo::Registro registro("entidades", declararEntidades);

} // namespace
