#pragma once

#include "tclientdataset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

class QItemSelectionModel;

// A read-only table over a dataset for grids: one column per visible field,
// headed by its display label; one row per record seen. The grid's current
// row follows the dataset's current record and moves it when the user picks
// another row (sincronizarSelecao).
class ModeloConjuntoDados final : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ModeloConjuntoDados(TClientDataSet *dataSet, QObject *parent = nullptr);

    TClientDataSet *dataSet() const { return m_dataSet; }
    // The field shown in a column; nullptr outside the columns.
    TField *campo(int coluna) const;
    int colunaDoCampo(const QString &nome) const;

    // Keeps a selection model's current row and the dataset's current
    // record together, both ways.
    void sincronizarSelecao(QItemSelectionModel *selecao);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void recarregar();
    void reconstruirColunas();
    void linhaAlterada(int indice);
    void registroAtualMudou(int indice);

    QPointer<TClientDataSet> m_dataSet;
    // Field names, so that a reload that recreates fields keeps the columns.
    QList<QString> m_colunas;
    // Rows as last announced to the views.
    int m_linhas = 0;
    QPointer<QItemSelectionModel> m_selecao;
    bool m_sincronizando = false;
};
