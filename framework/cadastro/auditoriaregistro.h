#pragma once

#include <QString>

class QWidget;

// The audit trail of one record, modal: the table the server class stands
// for, and the record's key.
void MostrarAuditoriaRegistro(QWidget *dono, const QString &classeServidor, int chave);
