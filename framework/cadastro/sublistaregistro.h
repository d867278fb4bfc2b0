#pragma once

#include "colunasgrade.h"
#include "uobjparametros.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ModeloConjuntoDados;
class QAbstractButton;
class QTableView;
class TClientDataSet;
class TOrvikClientDataSet;

// A read-only list of a record's rows (a person's addresses, an account's
// installments...) in a grid of the record's form, over its own server
// query, with its add, change and delete buttons: the rows are added and
// changed in the sub-form the form opens, and the list is read again
// afterwards.
//
// A list that follows its record (Seguir) always shows the rows of the
// record on screen, and none for a record being inserted. A list the
// server refuses to read to this user stays empty with its buttons off;
// the form goes on without it.
class SubListaRegistro final : public QObject
{
    Q_OBJECT

public:
    SubListaRegistro(QObject *dono, const QString &consulta, QTableView *grade, const QList<ColunaGrade> &colunas);
    ~SubListaRegistro() override;

    // A second grid over the same rows.
    void MostrarTambemEm(QTableView *grade, const QList<ColunaGrade> &colunas);
    void Botoes(QAbstractButton *adicionar, QAbstractButton *alterar, QAbstractButton *excluir);

    // Reads the rows of the current record of `mestre` (its "CHAVE" as the
    // parameter `parametro`) each time another record shows, at once.
    void Seguir(TClientDataSet *mestre, const QString &parametro);
    // Reads the rows of these parameters (the record's key among them).
    void Abrir(const QList<TParam> &parametros);
    // Reads them again from the server (opens the list when closed).
    void Atualizar();
    bool TemLinha() const;
    int Chave() const;
    // The server refused to read the rows to this user.
    bool Recusada() const { return m_recusada; }
    TOrvikClientDataSet *Dados() const { return m_dados; }

    // Add enabled when `adicionar`, change and delete when `alterar` and the
    // list has a current row; all off for a refused list.
    void HabilitarBotoes(bool adicionar, bool alterar);

private:
    void acompanhar();
    int chaveDoMestre() const;
    void ler(const std::function<void()> &leitura);

    TOrvikClientDataSet *m_dados = nullptr;
    QList<ModeloConjuntoDados *> m_modelos;
    QAbstractButton *m_adicionar = nullptr;
    QAbstractButton *m_alterar = nullptr;
    QAbstractButton *m_excluir = nullptr;
    QPointer<TClientDataSet> m_mestre;
    QString m_parametro;
    // The master key whose rows the list holds; -1 before the first.
    int m_chaveSeguida = -1;
    bool m_recusada = false;
};
