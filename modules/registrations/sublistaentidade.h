#pragma once

#include "colunasgrade.h"
#include "uobjparametros.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class ModeloConjuntoDados;
class QAbstractButton;
class QTableView;
class TOrvikClientDataSet;

// A read-only list of a person's rows (addresses, contacts, fines...) in a
// grid of the people form, over its own server query, with its add, change
// and delete buttons: the rows are added and changed in the sub-form the
// form opens, and the list is read again afterwards.
class SubListaEntidade final : public QObject
{
    Q_OBJECT

public:
    SubListaEntidade(QObject *dono, const QString &consulta, QTableView *grade, const QList<ColunaGrade> &colunas);
    ~SubListaEntidade() override;

    // A second grid over the same rows.
    void MostrarTambemEm(QTableView *grade, const QList<ColunaGrade> &colunas);
    void Botoes(QAbstractButton *adicionar, QAbstractButton *alterar, QAbstractButton *excluir);

    // Reads the rows of these parameters (the person's key among them).
    void Abrir(const QList<TParam> &parametros);
    // Reads them again from the server (opens the list when closed).
    void Atualizar();
    bool TemLinha() const;
    int Chave() const;
    TOrvikClientDataSet *Dados() const { return m_dados; }

    // Add enabled when `adicionar`, change and delete when `alterar` and the
    // list has a current row.
    void HabilitarBotoes(bool adicionar, bool alterar);

private:
    TOrvikClientDataSet *m_dados = nullptr;
    QList<ModeloConjuntoDados *> m_modelos;
    QAbstractButton *m_adicionar = nullptr;
    QAbstractButton *m_alterar = nullptr;
    QAbstractButton *m_excluir = nullptr;
};
