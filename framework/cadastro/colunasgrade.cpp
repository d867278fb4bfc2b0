#include "colunasgrade.h"

#include "modeloconjuntodados.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

void aplicar(QTableView *grade, ModeloConjuntoDados *modelo, const QList<ColunaGrade> &colunas)
{
    TClientDataSet *dataSet = modelo->dataSet();
    if (!dataSet)
        return;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField *campo = dataSet->Fields(i);
        const auto it = std::find_if(colunas.cbegin(), colunas.cend(), [&](const ColunaGrade &c) {
            return campo->FieldName().compare(c.campo, Qt::CaseInsensitive) == 0;
        });
        campo->SetVisible(it != colunas.cend());
        if (it != colunas.cend())
            campo->SetDisplayLabel(it->titulo);
    }
    QHeaderView *cabecalho = grade->horizontalHeader();
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        const int coluna = modelo->colunaDoCampo(colunas[i].campo);
        if (coluna < 0)
            continue;
        cabecalho->moveSection(cabecalho->visualIndex(coluna), int(std::min<qsizetype>(i, cabecalho->count() - 1)));
        if (colunas[i].largura > 0)
            grade->setColumnWidth(coluna, colunas[i].largura);
        else
            grade->resizeColumnToContents(coluna);
    }
}

} // namespace

void DefinirColunasGrade(QTableView *grade, ModeloConjuntoDados *modelo, const QList<ColunaGrade> &colunas)
{
    grade->setWordWrap(false);
    QObject::connect(modelo->dataSet(), &TClientDataSet::dadosRecarregados, grade,
                     [=] { aplicar(grade, modelo, colunas); });
    aplicar(grade, modelo, colunas);
}
