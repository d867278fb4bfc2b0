#pragma once

#include "unttipos.h"

#include <QString>
#include <QStringList>

class QTreeWidget;
class QWidget;

// The files attached to a record of the people, vehicles or fines
// registries (the place says which): chosen, packed and uploaded, listed,
// downloaded and deleted on the server. Packing, uploading and saving run in
// the progress window's worker; every message is shown on the user-interface
// thread.
//
// The size limit of an attached file is the setting "tamanho maximo anexo"
// (bytes) under [CONEXAO] of conexao.ini, 8388608 by default; the server has
// its own (--max-anexo).
class TAnexos final
{
public:
    // Lets the user choose a file and uploads it.
    static void AnexarArquivo(TLocalAnexo ALocal, int ARegistro, QWidget *APai);
    // Uploads the files; a file over the limit is refused before it is read.
    static void Anexar(TLocalAnexo ALocal, int ARegistro, const QStringList &AArquivos);
    // The record's attachments: the caption is the file's name and the
    // first sub-item the attachment's key.
    static void CarregarAnexos(TLocalAnexo ALocal, int ARegistro, QTreeWidget *ltvAnexos);
    static bool ExcluirAnexo(int AChave);
    // Downloads the attachment and saves it where the user chooses; the
    // name proposed is the base name of ANomeArquivo.
    static void SalvarAnexo(int AChave, const QString &ANomeArquivo, QWidget *APai);
    // The file inside a Base64 package, written to ADestino only when the
    // whole package reads (EPacoteAnexo otherwise, nothing written).
    static void GravarAnexo(const QString &ABase64, const QString &ADestino);

    static qint64 TamanhoMaximo();
    // A stored name as a file name of this machine: its last part, never a
    // folder or a way out of one.
    static QString NomeBase(const QString &ANome);
};
