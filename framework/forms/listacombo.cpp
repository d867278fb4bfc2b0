/*
 * Refills a combo box from a dataset without losing the chosen key, and lets Delete empty the
 * choice through an event filter that the combo owns and that dies with it.
 */
#include "listacombo.h"

#include "tclientdataset.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace {

class LimpadorCombo final : public QObject
{
public:
    explicit LimpadorCombo(QComboBox *combo) : QObject(combo) { combo->installEventFilter(this); }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
            // Signals are not blocked here, so listeners hear of the cleared choice.
            static_cast<QComboBox *>(alvo)->setCurrentIndex(-1);
            return true;
        }
        return false;
    }
};

} // namespace

void PreencherComboLista(QComboBox *combo, TClientDataSet &lista, const QString &campoChave,
                         const QString &campoTexto)
{
    // Read before clear(), which drops the item data; the blocker then silences everything up to
    // the return.
    const QVariant escolhido = combo->currentData();
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    if (lista.Active()) {
        const TField *chave = lista.FieldByName(campoChave);
        const TField *texto = lista.FieldByName(campoTexto);
        for (int i = 0; i < lista.RecordCount(); ++i)
            combo->addItem(lista.TextoNoRegistro(i, texto), QVariant(qlonglong(lista.ValorNoRegistro(i, chave).toLongLong())));
    }
    // findData gives -1 when the key has left the list, which leaves nothing chosen.
    combo->setCurrentIndex(escolhido.isValid() ? combo->findData(escolhido) : -1);
}

void LimparComDelete(QComboBox *combo)
{
    new LimpadorCombo(combo);
}
