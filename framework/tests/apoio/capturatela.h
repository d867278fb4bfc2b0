#pragma once

#include <QSize>
#include <QString>
#include <QVariant>

#include <memory>

class QWidget;
class SessaoTeste;

// Saves what the window shows as `nome`.png in `pasta`, once the event loop
// has let it paint, and prints the path with "ok" or "falhou" for the
// screenshot programs' output; answers whether it was written.
bool GravarTela(QWidget *janela, const QString &pasta, const QString &nome);

// The start of a screenshot program over the stand-in, after its
// application object: dates as a Brazilian workstation shows them (day
// names), the folder of its first argument ("." without one) in `pasta`,
// and the session; null (the reason printed) when the session is not ready.
std::unique_ptr<SessaoTeste> IniciarCapturaTelas(int argc, char *argv[], QString &pasta);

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
