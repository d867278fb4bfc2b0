#pragma once

#include "untdll.h"

// The permission answers of every area: the master user and full-control
// groups hold everything; anyone else holds what the group's row of the
// area's permission table says.
namespace PermissoesConfiguracoes {

bool Financeiro(TTexto chave);
bool Cadastros(TTexto chave);
bool Funcionarios(TTexto chave);
bool Frota(TTexto chave);
bool Configuracoes(TTexto chave);
bool Vendas(TTexto chave);
bool Compras(TTexto chave);
bool Estoque(TTexto chave);
bool Eventos(TTexto chave);
bool Fiscal(TTexto chave);
bool Viagens(TTexto chave);

} // namespace PermissoesConfiguracoes
