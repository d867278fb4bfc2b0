#include "areacatalogo.h"

// The addresses the stand-in's postal-code service answers (/ws/): it plays
// a public service outside the system, so no request of the protocol may
// name this table.

using namespace Declarar;

namespace {

AreaCatalogo declararServicoCep()
{
    AreaCatalogo a;
    a.tabelas = {Tabela{QStringLiteral("TSERVICO_CEP"),
                        {texto("TCEP", 8), texto("TLOGRADOURO", 100), texto("TBAIRRO", 60), texto("TLOCALIDADE", 60),
                         texto("TUF", 2), texto("TIBGE", 7)},
                        {},
                        true}};
    return a;
}

const AreaCatalogo::Registro registro("servicocep", declararServicoCep);

} // namespace
