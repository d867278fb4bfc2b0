#pragma once

#include "uobjcontrolemenu.h"
#include "untdll.h"

#include <QList>
#include <QString>

// Every band and tile of the launcher's menu: caption, picture, the
// permission question that decides whether the logged user may use the
// tile, and what the tile does.
namespace CatalogoMenu {

// A permission question to the configuration library: its area's entry and
// the permission column; no entry means the tile is always permitted.
struct TPermissaoMenu
{
    bool (*TMetodosConfiguracoes::*area)(TTexto) = nullptr;
    const char16_t *chave = nullptr;
};

// A module entry that a tile calls with fixed arguments.
struct TEntradaMenu
{
    TDlls modulo = TDllConfiguracoes;
    // Whether the module's library offers the entry; asks without binding
    // the library to the launcher.
    bool (*disponivel)() = nullptr;
    // Binds the library when needed (a missing file aborts with its message)
    // and calls the entry.
    void (*executar)() = nullptr;
};

enum class TAcaoMenu { AbrirBanda, Entrada, BaixarNovaVersao, Logoff };

struct TItemMenu
{
    // Full title of the band that holds the tile.
    const char16_t *banda;
    const char16_t *legenda;
    TTipoItem tipo;
    // Name of the tile's own picture; null for the default of its kind.
    const char *imagem;
    TPermissaoMenu permissao;
    TAcaoMenu acao;
    TEntradaMenu entrada;
};

struct TModuloMenu
{
    const char16_t *legenda;
    const char *imagem;
    // Only the master user gets this module tile.
    bool somenteMaster;
};

// The tiles of the principal band "Módulos", in order.
const QList<TModuloMenu> &Modulos();
// Every other tile, in the order in which each band creates its tiles.
const QList<TItemMenu> &Itens();
// The tile named "<band> | <caption>" ("Cadastros > Endereços | Bairros");
// null when there is none.
const TItemMenu *ItemPorNome(const QString &bandaELegenda);

} // namespace CatalogoMenu
