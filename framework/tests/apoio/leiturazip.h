#pragma once

// A zip archive as libzip reads it back, for the tests of what writes one
// (the program links libzip itself).

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <zip.h>

#include <optional>

struct EntradaZip
{
    QString nome;
    QByteArray conteudo;
    bool deflate = false;
};

// The entries in the archive's order, their names as stored; nothing when
// the archive does not open or fails libzip's consistency check.
inline std::optional<QList<EntradaZip>> LerZip(const QString &arquivo)
{
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &erro);
    if (!z)
        return std::nullopt;
    QList<EntradaZip> entradas;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        QByteArray conteudo(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        zip_fread(f, conteudo.data(), st.size);
        zip_fclose(f);
        entradas.append({QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_RAW)), conteudo,
                         st.comp_method == ZIP_CM_DEFLATE});
    }
    zip_close(z);
    return entradas;
}
