#pragma once

#include <QString>

class ListasLugares;
class QComboBox;
class QWidget;
class TClientDataSet;

// The address part of a record that the address forms share: the street
// type (a combo over its field), street, number, CEP and the four place keys
// of ListasLugares (whose fields it writes).
struct EnderecoRegistro
{
    TClientDataSet *registro = nullptr;
    ListasLugares *lugares = nullptr;
    QComboBox *cboTipoLogradouro = nullptr;
    QString campoTipoLogradouro;
    QWidget *edtCEP = nullptr;
    QWidget *edtNumero = nullptr;
    QString campoCEP = QStringLiteral("TCEP");
    QString campoLogradouro = QStringLiteral("TLOGRADOURO");
};

// The postal-code lookup of a record being inserted or edited (nothing
// otherwise): with the CEP typed (else "Favor informar o CEP antes de
// consultar."), asks the lookup, which registers the places it lacks, and
// writes the CEP, street type, street and the place keys top-down (a key
// not found is null), leaving number and complement as typed; an unknown
// CEP writes nothing and leaves the focus on it. Write what the user typed
// into the record before calling.
void ConsultarCEP(const EnderecoRegistro &endereco);

// The text a map finds the address by: "Rua das Flores, Centro, Campinas,
// SP, Brasil", the places as their boxes show them.
QString TextoEnderecoMapa(const EnderecoRegistro &endereco, const QString &logradouro);
