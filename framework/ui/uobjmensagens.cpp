/*
 * Shows errors, warnings, notices and questions in a modal box, or on stderr when there is no GUI,
 * and hands back the answer to a question. Each public call picks its kind and title and ends in
 * one replaceable function, so swapping that function redirects all four kinds at once. The
 * overloads that take a value list build the text with Formatar first and then call the plain
 * overload.
 */
#include "uobjmensagens.h"

#include "excecoes.h"
#include "formatar.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {
bool mostrarCaixa(TMensagens::Tipo tipo, const QString &titulo, const QString &texto)
{
    // A QMessageBox needs a QApplication. With a plain QCoreApplication, or none yet, the text
    // goes to stderr and a question counts as answered "Não".
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(titulo), qUtf8Printable(texto));
        return false;
    }
    QMessageBox caixa(QApplication::activeWindow());
    caixa.setWindowTitle(titulo);
    caixa.setText(texto);
    switch (tipo) {
    case TMensagens::Tipo::Erro:
        caixa.setIcon(QMessageBox::Critical);
        break;
    case TMensagens::Tipo::Alerta:
        caixa.setIcon(QMessageBox::Warning);
        break;
    case TMensagens::Tipo::Aviso:
        caixa.setIcon(QMessageBox::Information);
        break;
    case TMensagens::Tipo::Pergunta:
        caixa.setIcon(QMessageBox::Question);
        break;
    }
    if (tipo != TMensagens::Tipo::Pergunta) {
        caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        caixa.exec();
        return false;
    }
    QPushButton *sim = caixa.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton *nao = caixa.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    // Enter, Esc and closing the window all land on "Não", so only a deliberate "Sim" gives true.
    caixa.setDefaultButton(nao);
    caixa.setEscapeButton(nao);
    caixa.exec();
    // The buttons are custom ones, so the result of exec() is no standard button code; the clicked
    // pointer is compared instead.
    return caixa.clickedButton() == sim;
}

TMensagens::Apresentador &apresentador()
{
    // Built on the first call, so a message raised during static initialisation already finds a
    // presenter. Callers get a reference, through which it is also replaced.
    static TMensagens::Apresentador a = mostrarCaixa;
    return a;
}

bool mostrar(TMensagens::Tipo tipo, const QString &titulo, const QString &texto)
{
    return apresentador()(tipo, titulo, texto);
}
}

QString TMensagens::Titulo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Erro:
        return QStringLiteral("Ops!");
    case Tipo::Alerta:
        return QStringLiteral("Atenção");
    case Tipo::Aviso:
        return QStringLiteral("Aviso");
    // A question has no fixed title: Questionar passes the caller's heading instead, and this
    // falls through to a null string.
    case Tipo::Pergunta:
        break;
    }
    return QString();
}

void TMensagens::Erro(const QString &Mensagem) { mostrar(Tipo::Erro, Titulo(Tipo::Erro), Mensagem); }
void TMensagens::Erro(const QString &Mensagem, const QVariantList &Substituir) { Erro(Formatar(Mensagem, Substituir)); }

void TMensagens::Abortar(const QString &Mensagem)
{
    Erro(Mensagem);
    // Reached only after the presenter returns, so the user has closed the box before the stack
    // unwinds. The exception carries no text, as the message was already shown.
    throw EAbort(QString());
}

void TMensagens::Abortar(const QString &Mensagem, const QVariantList &Substituir)
{
    Abortar(Formatar(Mensagem, Substituir));
}

void TMensagens::Alertar(const QString &Mensagem) { mostrar(Tipo::Alerta, Titulo(Tipo::Alerta), Mensagem); }
void TMensagens::Alertar(const QString &Mensagem, const QVariantList &Substituir) { Alertar(Formatar(Mensagem, Substituir)); }
void TMensagens::Avisar(const QString &Mensagem) { mostrar(Tipo::Aviso, Titulo(Tipo::Aviso), Mensagem); }
void TMensagens::Avisar(const QString &Mensagem, const QVariantList &Substituir) { Avisar(Formatar(Mensagem, Substituir)); }

bool TMensagens::Questionar(const QString &Pergunta, const QString &cabecalho)
{
    return mostrar(Tipo::Pergunta, cabecalho, Pergunta);
}

bool TMensagens::Questionar(const QString &Pergunta, const QVariantList &Substituir, const QString &cabecalho)
{
    return Questionar(Formatar(Pergunta, Substituir), cabecalho);
}

// The function must not be empty: calling an empty std::function throws std::bad_function_call at
// the next message.
void TMensagens::DefinirApresentador(Apresentador a) { apresentador() = std::move(a); }
void TMensagens::RestaurarApresentador() { apresentador() = mostrarCaixa; }
