#pragma once

#include "unttipos.h"

#include <QAbstractItemModel>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// Where a field of the pivot stands: the filter area keeps the fields not
// in use; row and column fields split the rows; data fields are summarised
// in every cell.
enum class AreaPivo { Filtro, Linhas, Colunas, Dados };

struct CampoPivo
{
    QString nome;
    QString legenda;
    AreaPivo area = AreaPivo::Filtro;
    // An inactive field stays in the pivot but shows in no area.
    bool visivel = true;
    TTipoTotalizadores totalizacao = totNenhum;
};

// A value as the pivot shows it: Brazilian numbers ("1.234,50"; integers
// without a thousands separator) and dates, nothing for null.
QString TextoPivo(const QVariant &valor);

// A pivot table over rows of values, for a tree view: one item per value of
// the first row field, with the values of the next row field below it, and
// a last item "Total"; one column for the row labels, then one per value of
// the column fields and data field, then "Valores", the totals over all
// columns. Every item shows the summary of its rows, one value included.
// Summaries: none and sum add, average, count (of values that are not null),
// maximum and minimum.
class ModeloPivo final : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit ModeloPivo(QObject *parent = nullptr);
    ~ModeloPivo() override;

    // The fields and the rows, one value per field in the fields' order.
    void definir(const QList<CampoPivo> &campos, const QList<QVariantList> &linhas);
    // Removes every field and row.
    void limpar();
    const QList<CampoPivo> &campos() const { return m_campos; }
    // The visible fields of an area, in their order.
    QStringList camposDaArea(AreaPivo area) const;
    // Moves a field to an area, at a position among its visible fields (the
    // end for -1).
    void moverCampo(const QString &nome, AreaPivo area, int posicao = -1);
    // Puts the named visible fields in each area given, in that order.
    void organizar(const QMap<AreaPivo, QStringList> &areas);

    // The table as shown, for the exports: the titles, then every item in
    // order with its depth, label and values (the Qt types of the data; the
    // count an integer).
    struct LinhaTabela
    {
        int nivel = 0;
        QString rotulo;
        QVariantList valores;
        bool total = false;
    };
    struct Tabela
    {
        QStringList cabecalho;
        QList<LinhaTabela> linhas;
    };
    Tabela tabela() const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A field changed its area or order.
    void camposAlterados();

private:
    struct No;
    struct ColunaValor
    {
        QString titulo;
        // Index among the column keys; -1 for the totals over all columns.
        int chave = -1;
        int campo = 0;
    };

    void recalcular();
    QList<int> indicesDaArea(AreaPivo area) const;
    void agrupar(No &no, const QList<int> &campos, int nivel);
    void totalizar(No &no) const;
    No *noDe(const QModelIndex &index) const;

    QList<CampoPivo> m_campos;
    // Position of each field within its area.
    QList<int> m_ordem;
    QList<QVariantList> m_linhas;
    std::unique_ptr<No> m_raiz;
    QList<ColunaValor> m_colunas;
    // The column key of each data row, how many keys there are, and the
    // data fields.
    QList<int> m_chaveDaLinha;
    int m_quantidadeChaves = 0;
    QList<int> m_camposDados;
    QString m_tituloLinhas;
};
