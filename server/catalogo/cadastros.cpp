#include "areacatalogo.h"
#include "sqlrelatorios.h"

#include "auditoria.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "gravacao.h"

#include "unttiposcadastro.h"

#include <QJsonArray>
#include <QJsonDocument>

// The small registries of the registrations module: work periods, the kinds
// of personal document with the person categories that must have them, and
// the queries of the vehicle brands and models registries (their tables are
// declared with the sales orders that name them). Every session reads them;
// each registry writes its own.

using namespace Declarar;
using SqlRelatorios::comColunas;

namespace {

const char *const cadastros = "TPERMISSOES_CADASTROS";
constexpr int quantidadeCategorias = teAutonomos + 1;

DireitosTabela direitosRegistro(const char *coluna)
{
    return DireitosTabela::leituraLivre(Direito::permissao(cadastros, coluna));
}

// TdmServerDocumentosPessoas/RelacionarTiposDocPessoaCategoriasObrigatorio
// (document kind, [seven booleans in the order of the person kinds]): the
// categories that must have the document become exactly the true ones, in
// one transaction.
QByteArray relacionarCategorias(const Chamada &c)
{
    const qint64 tipo = c.chave(0);
    const QJsonDocument lido = QJsonDocument::fromJson(c.texto(1).toUtf8());
    const QJsonArray categorias = lido.array();
    bool valida = lido.isArray() && categorias.size() == quantidadeCategorias;
    for (const QJsonValue &v : categorias)
        valida = valida && v.isBool();
    if (!valida)
        throw ErroRequisicao(400, QStringLiteral("As categorias obrigatórias devem ser %1 valores verdadeiro ou falso, "
                                                 "um por categoria de pessoa.")
                                      .arg(quantidadeCategorias));
    BancoDados &banco = BancoDados::instancia();
    BancoDados::Transacao transacao;
    if (!banco.executar(QStringLiteral("SELECT 1 FROM TTIPOS_DOC_PESSOA WHERE CHAVE = :CHAVE"),
                        {{QStringLiteral("CHAVE"), tipo}})
             .next())
        throw ErroRequisicao(404, QStringLiteral("O tipo de documento %1 não existe.").arg(tipo));
    banco.executar(QStringLiteral("DELETE FROM TTIPOS_DOC_PESSOA_OBRIG WHERE NCHTIPO_DOC_PESSOA = :CHAVE"),
                   {{QStringLiteral("CHAVE"), tipo}});
    const Tabela &obrigatorios = Esquema::instancia().tabelaExigida(u"TTIPOS_DOC_PESSOA_OBRIG");
    QStringList marcadas;
    for (int i = 0; i < quantidadeCategorias; ++i) {
        if (!categorias[i].toBool())
            continue;
        Gravacao::inserirLinha(obrigatorios, {{QStringLiteral("NCHTIPO_DOC_PESSOA"), tipo},
                                              {QStringLiteral("NTIPO_ENTIDADE"), i}});
        marcadas.append(QString::number(i));
    }
    Auditoria::registrar(c.sessao(), {laAlteracao, c.sessao().endereco, QStringLiteral("TTIPOS_DOC_PESSOA"), tipo,
                                      Auditoria::descricaoTipo(laAlteracao) + QStringLiteral(" TTIPOS_DOC_PESSOA"),
                                      {},
                                      {{QStringLiteral("NTIPO_ENTIDADE"), marcadas.join(QStringLiteral(", "))}}});
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

AreaCatalogo declararCadastros()
{
    AreaCatalogo a;
    const DireitosTabela tiposDocumento = direitosRegistro("LTIPOS_DOC_CADASTRO");
    a.tabelas = {
        // The start and end of a period are fractions of a day.
        tabela("TPERIODOS",
               {texto("TDESCRICAO", 100), logico("LATIVO"), real("NHORAINICIO"), real("NHORATERMINO")},
               direitosRegistro("LPERIODOS_CADASTRO")),
        tabela("TTIPOS_DOC_PESSOA", {texto("TDESCRICAO", 100)}, tiposDocumento),
        tabela("TTIPOS_DOC_PESSOA_OBRIG",
               {dependente("NCHTIPO_DOC_PESSOA", "TTIPOS_DOC_PESSOA"), inteiro("NTIPO_ENTIDADE")}, tiposDocumento),
    };
    a.classes = {{QStringLiteral("TBD_Periodo"), QStringLiteral("TPERIODOS")},
                 {QStringLiteral("TBD_TiposDocPessoa"), QStringLiteral("TTIPOS_DOC_PESSOA")},
                 {QStringLiteral("TBD_TiposDocPessoaObrigatorios"), QStringLiteral("TTIPOS_DOC_PESSOA_OBRIG")}};
    const Direito ver = Direito::daTabela(Operacao::Ver);
    a.consultas = {
        cadastro("TBD_Periodo", "TPERIODOS"),
        cadastro("TBD_TiposDocPessoa", "TTIPOS_DOC_PESSOA"),
        cadastro("TBD_MarcasVeiculos", "TMARCAS_VEICULOS"),
        cadastro("TBD_ModelosVeiculos", "TMODELOS_VEICULOS"),
        pesquisaRegistro("TBD_MarcasVeiculos.SQLPesquisa", "TMARCAS_VEICULOS"),
        pesquisaRegistro("TBD_ModelosVeiculos.SQLPesquisa", "TMODELOS_VEICULOS"),
        consulta("TBD_MarcasVeiculos.SQLListaMarcas", "TMARCAS_VEICULOS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TMARCAS_VEICULOS ORDER BY TDESCRICAO, CHAVE"), ver),
        // How many times the kind of document is mandatory for the person
        // category (0 or 1).
        comColunas(consulta("TBD_TiposDocPessoaObrigatorios.SQLDocsObrigatorioCategoria", "TTIPOS_DOC_PESSOA_OBRIG",
                            QStringLiteral("SELECT COUNT(*) AS NQUANTIDADE FROM TTIPOS_DOC_PESSOA_OBRIG "
                                           "WHERE NCHTIPO_DOC_PESSOA = :CHAVE_TIPO_DOC_PESSOA "
                                           "AND NTIPO_ENTIDADE = :TIPO_ENTIDADE"),
                            ver),
                   {inteiro("NQUANTIDADE")}),
    };
    a.metodos = {metodo("TdmServerDocumentosPessoas", "RelacionarTiposDocPessoaCategoriasObrigatorio",
                        MetodosServidor::Post, relacionarCategorias, Direito::permissao(cadastros, "LTIPOS_DOC_CADASTRO"))};
    return a;
}

const AreaCatalogo::Registro registro("cadastros", declararCadastros);

} // namespace
