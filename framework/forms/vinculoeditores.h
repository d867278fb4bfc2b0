#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class TClientDataSet;

// Binds editor widgets to the fields of a dataset: the editors show the
// current record and are refreshed whenever the record, the state or the data
// change; what the user changes is written back when the record is posted
// (or on escreverAlteracoes), and only that: a field the user left alone
// keeps its value, a null one stays null. Outside edit and insert the editors
// take no input.
//
// Supported: QLineEdit, QPlainTextEdit, QComboBox (item data when the items
// carry it, else the text), QCheckBox, QDateEdit / QDateTimeEdit (a special
// value text shows null at the minimum date), QSpinBox, QDoubleSpinBox.
//
// As data-aware edits do, a text editor takes no more characters than its
// field holds, and a line edit shows its field's edit mask as its input mask
// and stores what the mask says (with or without its literals), so a value
// typed as bare digits is stored as the masked one.
class VinculoEditores final : public QObject
{
    Q_OBJECT

public:
    explicit VinculoEditores(TClientDataSet *dataSet, QObject *parent = nullptr);

    // Raises Exception for a widget kind it does not know.
    void vincular(QWidget *editor, const QString &campo);
    void desvincular(QWidget *editor);
    QString campoDe(const QWidget *editor) const;
    QList<QWidget *> editores() const;

    // Writes what the user changed into the record being edited.
    void escreverAlteracoes();
    // Shows the current record again, dropping what was not written.
    void atualizarEditores();
    // Whether the user changed the editor since it was last refreshed.
    bool alterado(const QWidget *editor) const;

private:
    struct Vinculo
    {
        QPointer<QWidget> editor;
        QString campo;
        bool alterado = false;
    };

    void marcarAlterado(QWidget *editor);
    void mostrar(Vinculo &vinculo);
    void escrever(const Vinculo &vinculo);
    void aplicarSomenteLeitura();
    bool editando() const;

    QPointer<TClientDataSet> m_dataSet;
    QList<Vinculo> m_vinculos;
    bool m_mostrando = false;
};
