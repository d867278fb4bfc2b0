#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

// All message boxes of a library go through this service. Each box kind has
// a fixed title and icon; `Abortar` shows an error and then raises the silent
// abort. A text without values is shown exactly as given, so a "%" in a
// server's error text stays as it is.
//
// The service only says what to show: a presenter shows it. The widgets
// layer installs the message boxes when a library or the launcher starts
// (InstalarInterfaceUsuario); until then, and in programs without a user
// interface, the text goes to stderr and questions answer "Não". Tests
// install a recorder.
class TMensagens final
{
public:
    enum class Tipo { Erro, Alerta, Aviso, Pergunta };

    static void Erro(const QString &Mensagem);
    static void Erro(const QString &Mensagem, const QVariantList &Substituir);
    [[noreturn]] static void Abortar(const QString &Mensagem);
    [[noreturn]] static void Abortar(const QString &Mensagem, const QVariantList &Substituir);
    static void Alertar(const QString &Mensagem);
    static void Alertar(const QString &Mensagem, const QVariantList &Substituir);
    static void Avisar(const QString &Mensagem);
    static void Avisar(const QString &Mensagem, const QVariantList &Substituir);
    static bool Questionar(const QString &Pergunta, const QString &cabecalho = QString());
    static bool Questionar(const QString &Pergunta, const QVariantList &Substituir, const QString &cabecalho);

    // Shows one box and answers true for "Sim" (only read for questions).
    using Apresentador = std::function<bool(Tipo tipo, const QString &titulo, const QString &texto)>;
    // Installs a presenter and answers the one it replaces, so that whoever
    // installs one for a while can put the previous one back.
    static Apresentador DefinirApresentador(Apresentador apresentador);
    // The presenter of a program without a user interface: the text goes to
    // stderr and a question answers "Não".
    static bool SemInterface(Tipo tipo, const QString &titulo, const QString &texto);

    static QString Titulo(Tipo tipo);
};

// The message service, as code calls it: m().Erro("...").
inline TMensagens m() { return {}; }
