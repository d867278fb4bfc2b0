#pragma once

// Drives a registration form through its controls, as a user would:
//
//   TelaCadastro<TfrmCadastroFeriados> t;
//   t.clicar("btnNovo");
//   t.digitar("edtDescricao", "Natal");

#include "uorvikclientdataset.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

template <typename Formulario>
class TelaCadastro final
{
public:
    // The form's own arguments after its owner: (key, new) for most
    // registries, more for a form of one person's records.
    template <typename... Argumentos>
    explicit TelaCadastro(Argumentos... argumentos) : form(nullptr, argumentos...)
    {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    template <typename T = QWidget>
    T *controle(const char *nome)
    {
        return form.template findChild<T *>(QLatin1String(nome));
    }

    void clicar(const char *botao) { controle<QPushButton>(botao)->click(); }

    // Types into an editor as the user does, replacing its text.
    void digitar(const char *editor, const QString &texto)
    {
        auto *e = controle<QLineEdit>(editor);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
    }

    // Picks the item of that text in a list, as the user does.
    void escolher(const char *combo, const QString &texto)
    {
        auto *c = controle<QComboBox>(combo);
        const int indice = c->findText(texto);
        QVERIFY2(indice >= 0, qPrintable(texto + QStringLiteral(" em ") + itens(combo).join(u',')));
        c->setCurrentIndex(indice);
    }

    QStringList itens(const char *combo)
    {
        auto *c = controle<QComboBox>(combo);
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r.append(c->itemText(i));
        return r;
    }

    TOrvikClientDataSet *dados() { return form.DataSetCadastro(); }

    Formulario form;
};
