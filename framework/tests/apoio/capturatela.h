#pragma once

#include <QSize>
#include <QString>
#include <QVariant>

class QWidget;

// Saves what the window shows as `nome`.png in `pasta`, once the event loop
// has let it paint, and prints the path with "ok" or "falhou" for the
// screenshot programs' output; answers whether it was written.
bool GravarTela(QWidget *janela, const QString &pasta, const QString &nome);

// Shows a registry on the record whose column `campo` holds `valor`, at
// `tamanho` when one is given, and saves it as GravarTela does.
template <typename Formulario>
bool GravarRegistro(const QString &pasta, const QString &nome, const QString &campo, const QVariant &valor,
                    QSize tamanho = {})
{
    Formulario form(nullptr);
    if (tamanho.isValid())
        form.resize(tamanho);
    form.show();
    form.DataSetCadastro()->Locate(campo, valor);
    return GravarTela(&form, pasta, nome);
}
