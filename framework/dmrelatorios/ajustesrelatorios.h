#pragma once

#include <QString>

class Relatorio;
class TParametros;

// What some templates need changed by the caller's parameters before they
// are laid out: elements shown, hidden or given a text. `modelo` is the
// template's name without folder or extension ("rptPedidoVenda"); a
// template without adjustments, or null parameters where an adjustment
// needs them, changes nothing.
void AjustarRelatorio(const QString &modelo, Relatorio &relatorio, const TParametros *parametros);

// A text as the template shows it, whatever it holds: "[" does not open an
// expression.
QString TextoLiteral(const QString &texto);

// Sets the text of a text element to `texto` as it is; false when there is
// no such element.
bool DefinirTextoLiteral(Relatorio &relatorio, const QString &elemento, const QString &texto);
