#pragma once

#include "unttiposfinanceiro.h"

#include <QObject>
#include <QString>

class QComboBox;
class TClientDataSet;

// An account-group box of a record that picks its group through the
// financial module's tree of groups when it takes the focus: only groups
// without sub-groups, of the box's kind, written to the field while the
// record is edited. Lives as long as the box.
class SeletorGrupoConta final : public QObject
{
public:
    SeletorGrupoConta(QComboBox *combo, TClientDataSet *dados, QString campo, TTipoOperacao tipo);

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    TClientDataSet *m_dados;
    QString m_campo;
    TTipoOperacao m_tipo;
};
