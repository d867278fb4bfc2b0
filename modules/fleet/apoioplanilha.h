#pragma once

#include "entradasegura.h"
#include "listaconsulta.h"
#include "unttiposcadastro.h"

#include <QAbstractButton>

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class TClientDataSet;

// Pieces the forms of a trip sheet's rows share.

// Asks and undoes the cash closing of the sheet, telling its success.
void DesfazerFechamentoCaixaPlanilha(int planilha);

// The "+" beside a lookup: opens the registry of its items through a
// library's entry (nothing while the library lacks it), then reads the
// list again (none for a button beside a code).
template <typename Registro>
void AdicionarPelaEntrada(QAbstractButton *botao, Registro *(*modulo)(), void (*Registro::*entrada)(), ListaConsulta *lista)
{
    QObject::connect(botao, &QAbstractButton::clicked, botao, [=] {
        ExecutarEntrada([=] {
            if (const auto abrir = modulo()->*entrada)
                abrir();
            if (lista)
                lista->reler();
        });
    });
}

// The name of a person of the registry; empty for key 0.
QString NomeEntidade(int chave);

// Keeps a bound edit read-only also while its record is edited: the form
// writes its field itself.
void ManterSomenteLeitura(QLineEdit *edicao, TClientDataSet *registro);

// The person of a row of a sheet (a driver, an auxiliary) or of a record
// (a maintenance's supplier): chosen only by the people search over the
// kinds given (employees and self-employed unless told), from the search
// button or Enter in the code edit; Delete there clears the person. The key
// goes to `campoChave`, the name to `campoNome` (none when empty), and only
// while the record is inserted or edited.
class EscolhaFuncionario final : public QObject
{
    Q_OBJECT

public:
    EscolhaFuncionario(QLineEdit *codigo, QAbstractButton *pesquisar, TClientDataSet *registro, QString campoChave,
                       TTiposEntidades tipos = TTiposEntidades{teFuncionario, teAutonomos},
                       QString campoNome = QStringLiteral("TDESCRICAO"));

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool editando() const;
    void pesquisar();
    void limpar();

    QPointer<TClientDataSet> m_registro;
    QString m_campoChave;
    TTiposEntidades m_tipos;
    QString m_campoNome;
};
