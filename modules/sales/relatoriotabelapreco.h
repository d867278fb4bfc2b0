#pragma once

// The price-table reports of the library: a price table is asked, then its
// products are printed with their purchase and sale prices, or with the
// sale price alone.
void RelatorioTabelaPrecoProdutos();
void RelatorioTabelaPrecoProdutosVenda();
