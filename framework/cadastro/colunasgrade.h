#pragma once

#include <QList>
#include <QString>

class ModeloConjuntoDados;
class QTableView;

// A column of a grid over a dataset: the field, its title and its width in
// pixels (0 fits the contents).
struct ColunaGrade
{
    QString campo;
    QString titulo;
    int largura = 0;
};

// Shows in the grid only the listed fields, titled and sized, now and each
// time the dataset is reloaded (fields come and go with the query).
void DefinirColunasGrade(QTableView *grade, ModeloConjuntoDados *modelo, const QList<ColunaGrade> &colunas);
