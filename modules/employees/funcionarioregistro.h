#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QLineEdit;
class TClientDataSet;

// The employee of a registration form's record (NCHFUNCIONARIO): its code
// and name, both read-only, and the people search of employees, which picks
// another one only while the record is inserted or edited.
class FuncionarioRegistro final : public QObject
{
    Q_OBJECT

public:
    FuncionarioRegistro(TClientDataSet *registro, QLineEdit *codigo, QLineEdit *nome, QAbstractButton *pesquisar);

    // Stops the save of a record without employee.
    void exigir() const;

private:
    void mostrar();
    void pesquisar();

    QPointer<TClientDataSet> m_registro;
    QLineEdit *m_codigo;
    QLineEdit *m_nome;
    QAbstractButton *m_pesquisar;
    int m_mostrado = -1;
};
