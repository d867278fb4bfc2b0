#pragma once

#include <QString>

#include <exception>

// The library's handler of errors that nobody handled: it gathers the
// workstation, the user, the system, the error text and the full report,
// shows the error window (on the user-interface thread, whatever thread
// the error reached), and mails the report to the maintainers on request.
class TTramentoExcecoes final
{
public:
    // The window for an error nobody handled.
    void OnException(const std::exception &e);
    // The window for a report made earlier (the crash of the last run).
    void ExibirRelatorio(const QString &AMensagemErro, const QString &ARelatorio);

    // Mails the report through the delivery settings; answers and keeps
    // whether it was sent.
    bool ReportarErroPorEmail();

    const QString &NomeEstacao() const { return m_nomeEstacao; }
    const QString &NomeUsuarioSO() const { return m_nomeUsuarioSO; }
    const QString &SO() const { return m_so; }
    const QString &MensagemErro() const { return m_mensagemErro; }
    const QString &CallStack() const { return m_callStack; }
    bool ExcecaoEnviada() const { return m_excecaoEnviada; }

private:
    void exibir();

    QString m_nomeEstacao;
    QString m_nomeUsuarioSO;
    QString m_so;
    QString m_mensagemErro;
    QString m_callStack;
    bool m_excecaoEnviada = false;
};

// This library's handler.
TTramentoExcecoes &TratamentoExcecoes();

// Offers the report of the run that a fatal signal ended, when there is
// one, in the error window; the report is then discarded. For the
// launcher once the user has logged in.
void OferecerRelatorioQuedaPendente();
