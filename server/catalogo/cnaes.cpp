/*
 * Declares the table of activity codes, the table linking them to companies, the queries over both
 * and one remote method that adds a link. The two lists for a company split the codes between
 * them: those with a link row and those without. A link is made through vincularCnaeEmpresa, which
 * checks both ends, inserts the row and records it in the audit, all before one confirmar(). Codes
 * and links are written under different permissions.
 */
#include "areacatalogo.h"
#include "sqlrelatorios.h"

#include "auditoria.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "gravacao.h"

// The CNAE activity codes and the codes each company carries on out. The
// fiscal registry keeps the codes; the companies registry links them. Any
// session reads both (a service names one of its company's codes).

using namespace Declarar;
using SqlRelatorios::comColunas;

namespace {

// TdmServerFiscal/VincularCNAEEmpresa(company, CNAE code): links the code to
// the company once; linking it again changes nothing.
QByteArray vincularCnaeEmpresa(const Chamada &c)
{
    const qint64 empresa = c.chave(0);
    const qint64 cnae = c.chave(1);
    BancoDados::Transacao transacao;
    // Both keys are looked up first, so an unknown company or code answers 404 with its number and
    // the insert is never tried.
    if (!BancoDados::instancia().existe(QStringLiteral("TEMPRESAS"), empresa))
        throw ErroRequisicao(404, QStringLiteral("A empresa %1 não existe.").arg(empresa));
    if (!BancoDados::instancia().existe(QStringLiteral("TCNAES"), cnae))
        throw ErroRequisicao(404, QStringLiteral("A CNAE %1 não existe.").arg(cnae));
    // The pair of company and code identifies a link; the same code may be linked to other
    // companies.
    const bool vinculada = BancoDados::instancia()
                               .executar(QStringLiteral("SELECT 1 FROM TVINCULO_EMPRESA_CNAES WHERE NCHEMPRESA = "
                                                        ":EMPRESA AND NCHCNAE = :CNAE"),
                                         {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("CNAE"), cnae}})
                               .next();
    // A repeated call skips both the insert and the audit entry, yet still answers true, so a
    // client can send it again without adding a row.
    if (!vinculada) {
        const qint64 chave =
            Gravacao::inserirLinha(Esquema::instancia().tabelaExigida(u"TVINCULO_EMPRESA_CNAES"),
                                   {{QStringLiteral("NCHEMPRESA"), empresa}, {QStringLiteral("NCHCNAE"), cnae}});
        // The entry carries the key of the new link row, not that of the company or the code, and
        // names both of those in its values.
        Auditoria::registrar(c.sessao(),
                             {laInsercao, c.sessao().endereco, QStringLiteral("TVINCULO_EMPRESA_CNAES"), chave,
                              Auditoria::descricaoTipo(laInsercao) + QStringLiteral(" TVINCULO_EMPRESA_CNAES"), {},
                              {{QStringLiteral("NCHEMPRESA"), QString::number(empresa)},
                               {QStringLiteral("NCHCNAE"), QString::number(cnae)}}});
    }
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

AreaCatalogo declararCnaes()
{
    AreaCatalogo a;
    // This permission covers creating and changing a code; deleting one takes the separate
    // LCNAE_EXCLUIR.
    const Direito fiscal = Direito::permissao("TPERMISSOES_FISCAL", "LCNAE_CADASTRAR_ALTERAR");
    // Guards direct writes to the link table as well as VincularCNAEEmpresa, so both ways of
    // linking ask for the same right.
    const Direito empresas = Direito::permissao("TPERMISSOES_CADASTROS", "LEMPRESAS_ACESSAR");
    a.tabelas = {
        tabela("TCNAES", {texto("TCNAE", 10), texto("TDESCRICAO", 255)},
               {Direito::sessao(), fiscal, fiscal, Direito::permissao("TPERMISSOES_FISCAL", "LCNAE_EXCLUIR")}),
        // A link belongs to its company; a code still linked is not deleted.
        tabela("TVINCULO_EMPRESA_CNAES",
               {dependente("NCHEMPRESA", "TEMPRESAS"), referencia("NCHCNAE", "TCNAES")},
               DireitosTabela::leituraLivre(empresas)),
    };
    a.classes = {{QStringLiteral("TBD_CNAES"), QStringLiteral("TCNAES")},
                 {QStringLiteral("TBD_VinculoEmpresaCNAES"), QStringLiteral("TVINCULO_EMPRESA_CNAES")}};
    const Direito ver = Direito::daTabela(Operacao::Ver);
    // With codes 1, 2 and 3 and a company linked only to 2, the linked list gives 2 and the
    // unlinked list gives 1 and 3. The unlinked list is declared on TCNAES because its CHAVE is
    // the code's own key, the one VincularCNAEEmpresa takes as its second argument. A company
    // without links gets all the codes there.
    a.consultas = {
        cadastro("TBD_CNAES", "TCNAES"),
        consulta("TBD_CNAES.SQLPesquisa", "TCNAES",
                 QStringLiteral("SELECT CHAVE, TCNAE, TDESCRICAO FROM TCNAES WHERE {PESQUISA} ORDER BY TCNAE, CHAVE"),
                 ver, QStringLiteral("CHAVE, TCNAE, TDESCRICAO")),
        // The linked codes answer the link's key (deleting that row unlinks
        // the code) and the code's key as CHAVE_CNAE.
        comColunas(consulta("TBD_VinculoEmpresaCNAES.SQLListaCNAEsVinculadasEmpresa", "TVINCULO_EMPRESA_CNAES",
                            QStringLiteral("SELECT V.CHAVE, V.NCHCNAE AS CHAVE_CNAE, C.TCNAE, C.TDESCRICAO "
                                           "FROM TVINCULO_EMPRESA_CNAES V JOIN TCNAES C ON C.CHAVE = V.NCHCNAE "
                                           "WHERE V.NCHEMPRESA = :EMPRESA ORDER BY C.TCNAE, V.CHAVE"),
                            ver),
                   {inteiro("CHAVE_CNAE")}),
        consulta("TBD_VinculoEmpresaCNAES.SQLListaCNAEsNaoVinculadasEmpresa", "TCNAES",
                 QStringLiteral("SELECT C.CHAVE, C.TCNAE, C.TDESCRICAO FROM TCNAES C WHERE NOT EXISTS "
                                "(SELECT 1 FROM TVINCULO_EMPRESA_CNAES V WHERE V.NCHCNAE = C.CHAVE "
                                "AND V.NCHEMPRESA = :EMPRESA) ORDER BY C.TCNAE, C.CHAVE"),
                 ver),
    };
    a.metodos = {metodo("TdmServerFiscal", "VincularCNAEEmpresa", MetodosServidor::Get | MetodosServidor::Post,
                        vincularCnaeEmpresa, empresas)};
    return a;
}

const AreaCatalogo::Registro registro("cnaes", declararCnaes);

} // namespace
