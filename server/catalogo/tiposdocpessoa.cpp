#include "areacatalogo.h"

// The kinds of personal document (identity card, driving licence...) as
// far as the employees' documents pick them; the small registries keep
// them with their mandatory categories.

using namespace Declarar;

namespace {

AreaCatalogo declararTiposDocPessoa()
{
    AreaCatalogo a;
    const Direito cadastro = Direito::permissao("TPERMISSOES_CADASTROS", "LTIPOS_DOC_CADASTRO");
    a.tabelas = {tabela("TTIPOS_DOC_PESSOA", {texto("TDESCRICAO", 60)},
                        {Direito::sessao(), cadastro, cadastro, cadastro})};
    a.classes = {{QStringLiteral("TBD_TiposDocPessoa"), QStringLiteral("TTIPOS_DOC_PESSOA")}};
    a.consultas = {consulta("TBD_TiposDocPessoa.SQLCadastro", "TTIPOS_DOC_PESSOA",
                            QStringLiteral("SELECT {COLUNAS} FROM TTIPOS_DOC_PESSOA WHERE CHAVE = COALESCE(:CHAVE, CHAVE) "
                                           "ORDER BY CHAVE"),
                            Direito::daTabela(Operacao::Ver))};
    return a;
}

const AreaCatalogo::Registro registro("tiposdocpessoa", declararTiposDocPessoa);

} // namespace
