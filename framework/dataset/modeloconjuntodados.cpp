/*
 * Turns the signals of a dataset into the notifications Qt views expect, and answers the views'
 * questions straight from the dataset's records. The model holds no values, just the names of the
 * visible fields and the row count last announced, and both are renewed together inside a model
 * reset. Current-row changes travel both ways between the dataset and a selection model, with a
 * flag and a row comparison keeping one direction from setting off the other again.
 */
#include "modeloconjuntodados.h"

#include <QItemSelectionModel>

ModeloConjuntoDados::ModeloConjuntoDados(TClientDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    reconstruirColunas();
    m_linhas = dataSet->RecordCount();
    connect(dataSet, &TClientDataSet::dadosRecarregados, this, &ModeloConjuntoDados::recarregar);
    connect(dataSet, &TClientDataSet::camposAlterados, this, &ModeloConjuntoDados::recarregar);
    connect(dataSet, &TClientDataSet::registroAlterado, this, &ModeloConjuntoDados::linhaAlterada);
    // A changed field repaints the whole current row, not one cell.
    connect(dataSet, &TClientDataSet::campoAlterado, this, [this] { linhaAlterada(m_dataSet->IndiceAtual()); });
    connect(dataSet, &TClientDataSet::registroInserido, this, [this](int indice) {
        beginInsertRows({}, indice, indice);
        // The count changes between the begin and end calls, because views may still ask for the
        // old number of rows until the insertion is under way.
        ++m_linhas;
        endInsertRows();
    });
    connect(dataSet, &TClientDataSet::registroRemovido, this, [this](int indice) {
        beginRemoveRows({}, indice, indice);
        --m_linhas;
        endRemoveRows();
    });
    connect(dataSet, &TClientDataSet::registroAtualMudou, this, &ModeloConjuntoDados::registroAtualMudou);
}

void ModeloConjuntoDados::reconstruirColunas()
{
    m_colunas.clear();
    for (int i = 0; i < m_dataSet->FieldCount(); ++i) {
        if (m_dataSet->Fields(i)->Visible())
            m_colunas.append(m_dataSet->Fields(i)->FieldName());
    }
}

void ModeloConjuntoDados::recarregar()
{
    beginResetModel();
    reconstruirColunas();
    m_linhas = m_dataSet->RecordCount();
    endResetModel();
    // A reset clears the current index of the selection model, so the dataset's current record has
    // to be selected again.
    registroAtualMudou(m_dataSet->IndiceAtual());
}

void ModeloConjuntoDados::linhaAlterada(int indice)
{
    // Without columns the last index would have column -1 and be invalid, so nothing is announced.
    if (indice >= 0 && indice < m_linhas && !m_colunas.isEmpty())
        emit dataChanged(index(indice, 0), index(indice, int(m_colunas.size()) - 1));
}

TField *ModeloConjuntoDados::campo(int coluna) const
{
    if (!m_dataSet || coluna < 0 || coluna >= m_colunas.size())
        return nullptr;
    // The field is looked up by name at each call, so no pointer is kept to a field that a reload
    // may replace.
    return m_dataSet->FindField(m_colunas[coluna]);
}

int ModeloConjuntoDados::colunaDoCampo(const QString &nome) const
{
    for (int i = 0; i < m_colunas.size(); ++i) {
        if (m_colunas[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int ModeloConjuntoDados::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : m_linhas;
}

int ModeloConjuntoDados::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloConjuntoDados::data(const QModelIndex &index, int role) const
{
    const TField *c = campo(index.column());
    if (!c || !index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_dataSet->TextoNoRegistro(index.row(), c);
    case Qt::EditRole:
        return m_dataSet->ValorNoRegistro(index.row(), c);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (c->EhNumerico() ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant ModeloConjuntoDados::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const TField *c = campo(section);
        return c ? QVariant(c->DisplayLabel()) : QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ModeloConjuntoDados::sincronizarSelecao(QItemSelectionModel *selecao)
{
    m_selecao = selecao;
    connect(selecao, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &atual) {
        // Changes made by registroAtualMudou are ignored here, and so is a row the dataset is
        // already on.
        if (m_sincronizando || !m_dataSet || !atual.isValid() || atual.row() == m_dataSet->IndiceAtual())
            return;
        try {
            // Record numbers start at 1 and model rows at 0, so row 0 is record 1.
            m_dataSet->SetRecNo(atual.row() + 1);
        } catch (...) {
            // The dataset stayed (a record in edit it may not leave): so
            // does the grid.
            registroAtualMudou(m_dataSet->IndiceAtual());
            throw;
        }
    });
    registroAtualMudou(m_dataSet->IndiceAtual());
}

void ModeloConjuntoDados::registroAtualMudou(int indice)
{
    if (!m_selecao || indice < 0 || indice >= m_linhas)
        return;
    // setCurrentIndex emits currentRowChanged before it returns, so the flag must be up during the
    // call to stop the handler from moving the dataset in turn.
    m_sincronizando = true;
    // The user's column is kept when the record changes; column 0 serves when nothing was current.
    const int coluna = m_selecao->currentIndex().isValid() ? m_selecao->currentIndex().column() : 0;
    m_selecao->setCurrentIndex(index(indice, coluna),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_sincronizando = false;
}
