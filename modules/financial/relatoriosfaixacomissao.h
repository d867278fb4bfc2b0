#pragma once

// The two period reports of the drivers' commission bands: one query, two
// titles and templates. The library entries.
void RelatorioFaixaComissaoMotoristas();
void RelatorioDescontoPedagioComissao();
