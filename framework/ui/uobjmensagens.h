#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

// All message boxes of a library go through this service. Each box kind has
// a fixed title and icon; `Abortar` shows an error and then raises the silent
// abort. A text without values is shown exactly as given, so a "%" in a
// server's error text stays as it is.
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

    // Who shows the boxes: message boxes by default; tests put a recorder here.
    // Answers true for "Sim" (only read for questions).
    using Apresentador = std::function<bool(Tipo tipo, const QString &titulo, const QString &texto)>;
    static void DefinirApresentador(Apresentador apresentador);
    static void RestaurarApresentador();

    static QString Titulo(Tipo tipo);
};

// The message service, as code calls it: m().Erro("...").
inline TMensagens m() { return {}; }
