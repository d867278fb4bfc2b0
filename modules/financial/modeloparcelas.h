#pragma once

#include "calculoparcelas.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QStyledItemDelegate>

#include <functional>

// The installments of the installments form as a table: one row per
// installment; a cell the user leaves recalculates its row by the edit it
// stands for (CalculoParcelas::Recalcular).
class ModeloParcelas final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Coluna {
        ColParcela, ColValor, ColJuros, ColPercJuros, ColDesconto, ColPercDesconto, ColAcrescimos, ColPercAcrescimos,
        ColRetencao, ColTotal, ColVencimento, ColTipoPagamento, QuantidadeColunas
    };
    using TiposDaLinha = std::function<QList<QPair<int, QString>>(int chaveParcelaCondicao)>;

    ModeloParcelas(int casasDecimais, TiposDaLinha tipos, QObject *parent = nullptr);

    const QList<Parcela> &parcelas() const { return m_parcelas; }
    void definir(const QList<Parcela> &parcelas);
    // The payment types the row's condition line accepts (key, description).
    QList<QPair<int, QString>> tiposDaLinha(int linha) const;
    // Whether due dates may be typed.
    void permitirVencimento(bool permitir) { m_vencimentoEditavel = permitir; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Values as typed (money and percentages as text, the date as QDate,
    // the payment type as its key).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // After any change of the rows: the totals and the difference follow.
    void parcelasAlteradas();

private:
    QList<Parcela> m_parcelas;
    int m_casas = 2;
    TiposDaLinha m_tipos;
    bool m_vencimentoEditavel = true;
};

// The editors of the installments' cells: money and percentages typed as
// on screen, a date picker, the list of the row's payment types.
class DelegadoParcelas final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
