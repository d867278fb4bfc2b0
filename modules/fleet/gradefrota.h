#pragma once

#include "dinheiro.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>

class QTableView;
class TClientDataSet;

// The sum of a money field over every row of the dataset; 0 when it is
// closed or has no such field.
Dinheiro SomarDinheiro(const TClientDataSet *dados, const QString &campo);

// The rows selected in a grid, in the order the user selected them: rows
// keep the place of their first selection, new ones follow; forgotten when
// the dataset is read again (esquecer()).
class OrdemSelecao final : public QObject
{
    Q_OBJECT

public:
    explicit OrdemSelecao(QTableView *grade);
    const QList<int> &linhas() const { return m_linhas; }
    void esquecer() { m_linhas.clear(); }

private:
    void selecaoMudou();

    QTableView *m_grade;
    QList<int> m_linhas;
};

// The fleet's colours are BGR integers, as its screens have always named
// them: 15790320 is #F0F0F0.
QColor CorBGR(int bgr);

// The rows of a fleet grid: odd record numbers on white, even ones on
// 15790320, black text; the current row on the selection colour.
class PinturaGradeFrota final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int CorSelecaoPadrao = 8319470;

    // Paints `grade`, whose rows are selected whole.
    explicit PinturaGradeFrota(QTableView *grade, int corSelecaoBGR = CorSelecaoPadrao);

    // The field's column shows its values centred.
    void centralizar(const QString &campo) { m_centralizado = campo; }
    // The text colour of a row (0-based) after the black of every row; an
    // invalid colour keeps the black.
    void colorirTexto(std::function<QColor(int linha)> cor) { m_corTexto = std::move(cor); }
    // The background of a row (0-based) instead of the alternating one.
    void colorirFundo(std::function<QColor(int linha)> cor) { m_corFundo = std::move(cor); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QColor m_selecao;
    QString m_centralizado;
    std::function<QColor(int)> m_corTexto;
    std::function<QColor(int)> m_corFundo;
};
