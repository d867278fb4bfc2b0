#pragma once

#include <QList>
#include <QString>

// The permission vocabulary of every module, as the permission matrix shows
// it: one permission table per area, one logical column per key.

// An area of the matrix: its panel's caption, its permission table, the
// server class that reads a group's row and the matrix's dataset.
struct AreaPermissoes
{
    const char16_t *legenda;
    const char *tabela;
    const char *classe;
    const char *dataSet;
};

// One check box of the matrix: the area (its caption), the tab of the
// area's panel, the permission column and its caption (null: the caption
// that the column's suffix gives).
struct PermissaoMatriz
{
    const char16_t *area;
    const char16_t *aba;
    const char *coluna;
    const char16_t *legenda;
};

// A key that modules ask and the matrix does not show: only the master user
// and full-control groups hold it, unless a group's row holds it.
struct PermissaoForaDaMatriz
{
    const char *tabela;
    const char *coluna;
};

// The areas in the order of the matrix's panels.
const QList<AreaPermissoes> &AreasPermissoes();
// Every check box, area by area, tab by tab, in the order they show.
const QList<PermissaoMatriz> &MatrizPermissoes();
const QList<PermissaoForaDaMatriz> &PermissoesForaDaMatriz();

// The caption of a check box: its own, or the one its column's suffix gives
// (_ACESSAR "Acessar cadastro", _CADASTRAR "Inserir novo cadastro",
// _ALTERAR "Alterar cadastro", _EXCLUIR "Excluir cadastro").
QString LegendaPermissao(const PermissaoMatriz &permissao);
// The area of a check box.
const AreaPermissoes &AreaDaPermissao(const PermissaoMatriz &permissao);
