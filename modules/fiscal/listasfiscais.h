#pragma once

#include <QList>

class ListaConsulta;
class QComboBox;
class TClientDataSet;

// The lookups the fiscal forms share, each a box standing for one field of
// the form's record (bind the box to the field first), read at once: make
// them once the record's dataset is bound. reler() reads one again.

// The input (1 to 3) or the output (5 to 7) CFOPs, shown by their code.
ListaConsulta *ListaCfops(QComboBox *combo, TClientDataSet *registro, const char *campo, bool entrada);
// The NCM codes, shown by their code.
ListaConsulta *ListaNcms(QComboBox *combo, TClientDataSet *registro, const char *campo);
// The layout's fixed codes: goods origin, CST and CSOSN of the ICMS, and how
// the ICMS and ICMS ST bases are found.
ListaConsulta *ListaOrigens(QComboBox *combo, TClientDataSet *registro, const char *campo);
ListaConsulta *ListaCstIcms(QComboBox *combo, TClientDataSet *registro, const char *campo);
ListaConsulta *ListaCsosnIcms(QComboBox *combo, TClientDataSet *registro, const char *campo);
ListaConsulta *ListaBasesIcms(QComboBox *combo, TClientDataSet *registro, const char *campo);
ListaConsulta *ListaBasesIcmsSt(QComboBox *combo, TClientDataSet *registro, const char *campo);

// Registers a new CFOP or NCM through this library's own entry, as any
// library would, then reads the lists that offer them again.
void CadastrarCfop(const QList<ListaConsulta *> &listas);
void CadastrarNcm(ListaConsulta *lista);
