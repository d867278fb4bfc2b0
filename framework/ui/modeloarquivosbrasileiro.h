#pragma once

#include <QIdentityProxyModel>

// What a file dialog lists, with the files' dates in pt_BR: Qt's own file
// list writes them in the workstation's locale ("17 Dec 2026 10:00").
class ModeloArquivosBrasileiro final : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
};
