/*
 * Passes a file list through unchanged except for the text of its date column, written in the
 * default locale's short format.
 */
#include "modeloarquivosbrasileiro.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {
// The file list's column of the last change.
constexpr int ColunaModificacao = 3;
}

QVariant ModeloArquivosBrasileiro::data(const QModelIndex &indice, int papel) const
{
    const auto *arquivos = qobject_cast<const QFileSystemModel *>(sourceModel());
    // Other roles, such as sorting or icons, keep the source's values.
    if (papel == Qt::DisplayRole && arquivos && indice.column() == ColunaModificacao)
        return QLocale().toString(arquivos->lastModified(mapToSource(indice)), QLocale::ShortFormat);
    return QIdentityProxyModel::data(indice, papel);
}
