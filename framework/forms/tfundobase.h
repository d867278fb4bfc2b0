#pragma once

#include <QDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>


// A full-screen window that dims whatever lies behind a modal form. Both the
// libraries' backdrop and the launcher's share this behaviour; they differ
// only in how they look.
class TFundoBase : public QWidget
{
    Q_OBJECT

public:
    // The form that the backdrop carries; not owned.
    QDialog *formPrincipal() const { return m_formPrincipal; }
    void setFormPrincipal(QDialog *form) { m_formPrincipal = form; }

    // Runs the carried form modally and answers its result (0 without a
    // form); frees it afterwards when asked to.
    int AbrirForm(bool ADestruirForm);

    // Shows the backdrop, runs AForm modally over it and answers AForm's
    // result. The backdrop is closed and freed whatever happens.
    template <typename Fundo>
    static int Exibir(QDialog *AForm, bool ADestruirForm)
    {
        auto *fundo = new Fundo();
        fundo->setFormPrincipal(AForm);
        const auto fechar = qScopeGuard([fundo] {
            fundo->close();
            delete fundo;
        });
        fundo->mostrar();
        return fundo->AbrirForm(ADestruirForm);
    }

protected:
    explicit TFundoBase(QWidget *parent = nullptr);
    bool event(QEvent *e) override;

private:
    void mostrar();

    QPointer<QDialog> m_formPrincipal;
};
