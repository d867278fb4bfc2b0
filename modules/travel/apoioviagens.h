#pragma once

#include "dinheiro.h"
#include "unttiposcadastro.h"
#include "uobjparametros.h"

#include <QList>
#include <QString>

class ListaConsulta;
class QComboBox;
class QDateEdit;
class QTimeEdit;
class QWidget;
class SubListaRegistro;
class TClientDataSet;

// What the travel forms share: the area's permissions, the currency list,
// the date pickers, the server's travel methods and the value of a
// supplementary item.
namespace ApoioViagens {

// A permission of the travel area ("LPACOTES_CADASTRAR"...).
bool Permissao(const char *chave);

// The currency box bound to the record's "NCHMOEDA", its list open.
ListaConsulta *AbrirMoedas(QComboBox *combo, TClientDataSet *registro);

// A date picker ("dd/MM/yyyy", calendar) and a time picker ("HH:mm").
QDateEdit *NovaData(QWidget *pai, const char *nome);
QTimeEdit *NovaHora(QWidget *pai, const char *nome);

// The person chosen in the people search of these kinds, and its name; 0
// when none was chosen.
int EscolherPessoa(TTiposEntidades tipos, QString &nome);

// The exact sum of a column over the rows of a list.
Dinheiro Somar(TClientDataSet *dados, const QString &campo);

// POSTs a method of TdmServerViagens and answers its boolean.
bool Metodo(const char *metodo, const QList<TParam> &parametros);

// Asks a new value for the current row of a list of supplementary items,
// preset with its "NVALOR"; on confirmation `metodo` (row key, value) sets
// it. The list is read again either way.
void AlterarValorItem(SubListaRegistro *itens, const char *metodo);
// `metodo` (row key) removes the current row at once; the list is read again.
void RemoverItem(SubListaRegistro *itens, const char *metodo);

} // namespace ApoioViagens
