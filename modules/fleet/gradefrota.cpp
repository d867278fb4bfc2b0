#include "gradefrota.h"

#include "modeloconjuntodados.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTableView>

namespace {
constexpr int corLinhaPar = 15790320;
}

QColor CorBGR(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

PinturaGradeFrota::PinturaGradeFrota(QTableView *grade, int corSelecaoBGR)
    : QStyledItemDelegate(grade), m_selecao(CorBGR(corSelecaoBGR))
{
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setItemDelegate(this);
}

void PinturaGradeFrota::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Row 0 is record number 1.
    const bool par = index.row() % 2 == 1;
    const QColor alternada = par ? CorBGR(corLinhaPar) : QColor(Qt::white);
    const QColor fundo = option.state.testFlag(QStyle::State_Selected) ? m_selecao
                         : m_corFundo                                  ? m_corFundo(index.row())
                                                                       : alternada;
    painter->fillRect(option.rect, fundo);
    QStyleOptionViewItem opcao = option;
    opcao.state.setFlag(QStyle::State_Selected, false);
    const QColor texto = m_corTexto ? m_corTexto(index.row()) : QColor();
    opcao.palette.setColor(QPalette::Text, texto.isValid() ? texto : QColor(Qt::black));
    QStyledItemDelegate::paint(painter, opcao, index);
}

void PinturaGradeFrota::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const auto *modelo = qobject_cast<const ModeloConjuntoDados *>(index.model());
    const TField *campo = modelo ? modelo->campo(index.column()) : nullptr;
    if (campo && !m_centralizado.isEmpty() && campo->FieldName().compare(m_centralizado, Qt::CaseInsensitive) == 0)
        option->displayAlignment = Qt::AlignCenter;
}
