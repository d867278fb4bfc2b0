#pragma once

#include "untmetodosglobais.h"

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

class ModeloConjuntoDados;
class QComboBox;
class TField;

// The combo of a filter: `todos` first, then the TDESCRICAO of each row of
// the server list; `chaves` the key at each position, 0 for `todos`.
void PreencherListaComTodos(QComboBox *combo, TMatrizInteiro &chaves, const QString &todos, const QString &consulta,
                            const QList<TParam> &parametros);

// Paints the text of a grid's cells in the colour `cor` gives for the row
// and field; an invalid colour leaves the cell as it is.
class DelegadoCorTexto final : public QStyledItemDelegate
{
public:
    using Cor = std::function<QColor(int linha, const TField *campo)>;
    DelegadoCorTexto(QObject *pai, ModeloConjuntoDados *modelo, Cor cor);

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override;

private:
    ModeloConjuntoDados *m_modelo;
    Cor m_cor;
};
