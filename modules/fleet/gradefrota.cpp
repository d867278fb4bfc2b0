/*
 * Supports the fleet grids with a money total, a record of the order in which rows were selected,
 * and a delegate that paints row backgrounds and text. The delegate fills the cell itself and then
 * lets the base class draw the content over it. Row numbers are positions in the grid's model, so
 * they lose their meaning when its rows change.
 */
#include "gradefrota.h"

#include "modeloconjuntodados.h"
#include "tclientdataset.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QTableView>

namespace {
constexpr int corLinhaPar = 15790320;
}

Dinheiro SomarDinheiro(const TClientDataSet *dados, const QString &campo)
{
    const TField *f = dados->Active() ? dados->FindField(campo) : nullptr;
    Dinheiro total;
    if (!f)
        return total;
    // A value that does not convert to money counts as zero and the sum goes on.
    for (int i = 0; i < dados->RecordCount(); ++i)
        total += Dinheiro::deValor(dados->ValorNoRegistro(i, f)).value_or(Dinheiro());
    return total;
}

OrdemSelecao::OrdemSelecao(QTableView *grade) : QObject(grade), m_grade(grade)
{
    // The grid needs its model set beforehand: setModel installs a new selection model, which this
    // connection would not follow.
    connect(grade->selectionModel(), &QItemSelectionModel::selectionChanged, this, &OrdemSelecao::selecaoMudou);
}

void OrdemSelecao::selecaoMudou()
{
    QList<int> selecionadas;
    for (const QModelIndex &i : m_grade->selectionModel()->selectedRows())
        selecionadas.append(i.row());
    // Deselected rows leave first, then new ones are appended in ascending order. With 5 and 2
    // chosen in turn, adding 3 and 4 together gives 5, 2, 3, 4; dropping 5 leaves 2, 3, 4.
    m_linhas.removeIf([&](int linha) { return !selecionadas.contains(linha); });
    std::sort(selecionadas.begin(), selecionadas.end());
    for (int linha : std::as_const(selecionadas)) {
        if (!m_linhas.contains(linha))
            m_linhas.append(linha);
    }
}

QColor CorBGR(int bgr)
{
    // Red is the lowest byte: 255 is pure red and 16711680 pure blue.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

PinturaGradeFrota::PinturaGradeFrota(QTableView *grade, int corSelecaoBGR)
    : QStyledItemDelegate(grade), m_selecao(CorBGR(corSelecaoBGR))
{
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The view does not take ownership of a delegate; the parent given to the base class does.
    grade->setItemDelegate(this);
}

void PinturaGradeFrota::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Row 0 is record number 1.
    const bool par = index.row() % 2 == 1;
    const QColor alternada = par ? CorBGR(corLinhaPar) : QColor(Qt::white);
    // Selection wins over the row callback, which wins over the alternation. The callback's colour
    // is used as returned, so it must be valid for every row.
    const QColor fundo = option.state.testFlag(QStyle::State_Selected) ? m_selecao
                         : m_corFundo                                  ? m_corFundo(index.row())
                                                                       : alternada;
    painter->fillRect(option.rect, fundo);
    QStyleOptionViewItem opcao = option;
    // Otherwise the style would draw its own highlight over the fill and use the highlighted text
    // colour.
    opcao.state.setFlag(QStyle::State_Selected, false);
    const QColor texto = m_corTexto ? m_corTexto(index.row()) : QColor();
    opcao.palette.setColor(QPalette::Text, texto.isValid() ? texto : QColor(Qt::black));
    QStyledItemDelegate::paint(painter, opcao, index);
}

void PinturaGradeFrota::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // Must run first, since the base class sets the alignment from the model and would overwrite
    // the centring.
    QStyledItemDelegate::initStyleOption(option, index);
    const auto *modelo = qobject_cast<const ModeloConjuntoDados *>(index.model());
    const TField *campo = modelo ? modelo->campo(index.column()) : nullptr;
    if (campo && !m_centralizado.isEmpty() && campo->FieldName().compare(m_centralizado, Qt::CaseInsensitive) == 0)
        option->displayAlignment = Qt::AlignCenter;
}
