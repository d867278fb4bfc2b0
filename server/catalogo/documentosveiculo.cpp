#include "areacatalogo.h"

// The documents of a fleet vehicle (licence, insurance...), with their due
// dates when they are controlled; they are part of the vehicle's record.

using namespace Declarar;

namespace {

Direito permissao(const char *coluna)
{
    return Direito::permissao("TPERMISSOES_FROTA", coluna);
}

AreaCatalogo declararDocumentosVeiculo()
{
    AreaCatalogo a;
    const Direito alterarVeiculo = permissao("LFROTA_CADASTRAR") | permissao("LFROTA_ALTERAR");
    a.tabelas = {
        tabela("TDOCS_VEICULO",
               {dependente("NCHVEICULO", "TFROTA"), texto("TDESCRICAO", 100), texto("TNUMERO_DOCUMENTO", 30),
                data("DDATA_DOCUMENTO"), logico("LCONTROLAR_VENCIMENTO"), data("DDATA_VENCIMENTO")},
               {permissao("LFROTA_ACESSAR"), alterarVeiculo, alterarVeiculo, alterarVeiculo}),
    };
    a.classes = {{QStringLiteral("TBD_DocsVeiculo"), QStringLiteral("TDOCS_VEICULO")}};
    // A vehicle's documents, or the one of CHAVE.
    a.consultas = {
        consulta("TBD_DocsVeiculo.SQLCadastro", "TDOCS_VEICULO",
                 QStringLiteral("SELECT {COLUNAS} FROM TDOCS_VEICULO WHERE (COALESCE(:CHAVE, 0) <> 0 AND CHAVE = :CHAVE) "
                                "OR (COALESCE(:CHAVE, 0) = 0 AND NCHVEICULO = :VEICULO) ORDER BY TDESCRICAO, CHAVE"),
                 Direito::daTabela(Operacao::Ver)),
    };
    return a;
}

const AreaCatalogo::Registro registro("documentosveiculo", declararDocumentosVeiculo);

} // namespace
