#pragma once

#include "chamada.h"

#include <QByteArray>

// The files attached to records of the people, vehicles and fines
// registries, kept in the database as the packages the client sends
// (pacoteanexo.h). A package is checked before it is stored: it must read
// to the end as its header says, and its file must not exceed the limit.
// The display name is only data: nothing here treats it as a path.
namespace AnexosServidor {

// The largest file an attachment may hold, in bytes (--max-anexo).
void configurar(qint64 limiteArquivo);
// That limit; other files the clients send (an invoice's XML) keep to it too.
qint64 limite();

// TdmServerAnexos/AnexarArquivoBase64(display name, place, record key,
// {"arquivo": package}, {"icone": icon}): true once stored. A file over the
// limit is refused with 413.
QByteArray anexar(const Chamada &c);
// TdmServerAnexos/ExcluirAnexo(key): true when an attachment was deleted.
QByteArray excluir(const Chamada &c);
// TdmServerAnexos/GetAnexoBase64(key): the package in Base64, empty when
// there is none.
QByteArray obter(const Chamada &c);

} // namespace AnexosServidor
