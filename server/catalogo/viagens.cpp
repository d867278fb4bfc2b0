#include "areacatalogo.h"

// The travel packages area: the catalogue of supplementary items that
// packages and their sales may carry, each with its price in a currency.

using namespace Declarar;

namespace {

AreaCatalogo declararViagens()
{
    AreaCatalogo a;
    a.tabelas = {
        tabela("TITENS_PACOTES_VIAGENS",
               {texto("TDESCRICAO", 100), referencia("NCHMOEDA", "TMOEDAS"), dinheiro("NVALOR"), memo("MDETALHES"),
                comPadrao(logico("LATIVO"), 1)},
               DireitosTabela::formulario("TPERMISSOES_VIAGENS", "LITENS_PACOTES")),
    };
    a.classes = {{QStringLiteral("TBD_ItensPacotesViagens"), QStringLiteral("TITENS_PACOTES_VIAGENS")}};
    a.consultas = {
        cadastro("TBD_ItensPacotesViagens", "TITENS_PACOTES_VIAGENS"),
        pesquisaRegistro("TBD_ItensPacotesViagens.SQLPesquisa", "TITENS_PACOTES_VIAGENS"),
    };
    return a;
}

const AreaCatalogo::Registro registro("viagens", declararViagens);

} // namespace
