/*
 * Routes each message through one replaceable presenter. The public methods choose the kind and
 * title, the overloads with values format the text first, and mostrar hands the result to
 * whichever presenter is installed. Only questions pass the presenter's answer back to the caller.
 */
#include "uobjmensagens.h"

#include "excecoes.h"
#include "formatar.h"

#include <cstdio>

// The false it returns is what a question receives as "no"; the other kinds ignore it.
bool TMensagens::SemInterface(Tipo, const QString &titulo, const QString &texto)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(titulo), qUtf8Printable(texto));
    return false;
}

namespace {
TMensagens::Apresentador &apresentador()
{
    // A local static is built on first use, so a message sent while other static objects are still
    // being built already finds a presenter.
    static TMensagens::Apresentador a = TMensagens::SemInterface;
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
    // A question has no fixed title, since Questionar passes its own heading; it leaves the switch
    // and gets a null text.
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
    // The exception carries no text because the message has already been shown. It is thrown
    // whatever the presenter answered.
    throw EAbort(QString());
}

void TMensagens::Abortar(const QString &Mensagem, const QVariantList &Substituir)
{
    // Formats once and then calls the overload that takes finished text, so a "%" inside a
    // substituted value is not formatted again.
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

// The swap to SemInterface matters because calling an empty std::function throws.
TMensagens::Apresentador TMensagens::DefinirApresentador(Apresentador a)
{
    // An empty presenter stands for "no user interface".
    return std::exchange(apresentador(), a ? std::move(a) : Apresentador(SemInterface));
}
