/*
 * Watches a combo box and, when it takes the focus with a current record in the data set, calls
 * the account-group selection for its field.
 */
#include "seletorgrupoconta.h"

#include "entradasegura.h"
#include "tclientdataset.h"
#include "untfuncoesprocedures.h"

#include <QComboBox>
#include <QEvent>

SeletorGrupoConta::SeletorGrupoConta(QComboBox *combo, TClientDataSet *dados, QString campo, TTipoOperacao tipo)
    : QObject(combo), m_dados(dados), m_campo(std::move(campo)), m_tipo(tipo)
{
    combo->installEventFilter(this);
}

bool SeletorGrupoConta::eventFilter(QObject *alvo, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn && m_dados->Active() && !m_dados->IsEmpty())
        ExecutarEntrada([&] {
            SelecionarGrupoConta(static_cast<QComboBox *>(alvo), *m_dados->FieldByName(m_campo), m_tipo, true);
        });
    // False lets the box handle the event as usual, focus included.
    return false;
}
