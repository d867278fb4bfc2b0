/*
 * Turns a caught exception, or a report kept from an earlier run, into the text shown in the error
 * window, and mails that same text on request. Both ways in switch to the interface thread, fill
 * the fields of one shared instance and open a modal window that works on that instance.
 * ReportarErroPorEmail() sends whatever the fields hold at that moment, so they have to be filled
 * first.
 */
#include "uobjtratamentoexcecoes.h"

#include "configuracoesemail.h"
#include "dmbelvane.h"
#include "registroqueda.h"
#include "relatorioerro.h"
#include "tfrmtelaexcecao.h"
#include "uobjemail.h"
#include "uobjinstancia.h"

#include <QApplication>
#include <QThread>

namespace {

// Gives an empty text without a session, and swallows any error, so that reporting one failure
// does not raise another.
QString cnpjDaSessao()
{
    try {
        if (dm && dm->Instancia())
            return dm->Instancia()->InformacoesEmpresa.CNPJ;
    } catch (...) {
    }
    return {};
}

// Runs `f` on the user-interface thread, waiting for it.
template <typename F>
void naThreadDaInterface(F &&f)
{
    // A blocking call queued to the current thread would wait for itself forever, hence the direct
    // call. Because the caller waits in either case, the lambdas may capture its arguments by
    // reference.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        f();
    else
        QMetaObject::invokeMethod(app, std::forward<F>(f), Qt::BlockingQueuedConnection);
}

} // namespace

TTramentoExcecoes &TratamentoExcecoes()
{
    static TTramentoExcecoes tratamento;
    return tratamento;
}

void TTramentoExcecoes::OnException(const std::exception &e)
{
    naThreadDaInterface([this, &e] {
        const RelatorioErro::Ambiente ambiente = RelatorioErro::AmbienteAtual();
        m_nomeEstacao = ambiente.estacao;
        m_nomeUsuarioSO = ambiente.usuarioSO;
        m_so = ambiente.sistemaOperacional;
        m_mensagemErro = RelatorioErro::TextoErro(e);
        m_callStack = RelatorioErro::Montar(ambiente, e);
        exibir();
    });
}

void TTramentoExcecoes::ExibirRelatorio(const QString &AMensagemErro, const QString &ARelatorio)
{
    naThreadDaInterface([&] {
        const RelatorioErro::Ambiente ambiente = RelatorioErro::AmbienteAtual();
        m_nomeEstacao = ambiente.estacao;
        m_nomeUsuarioSO = ambiente.usuarioSO;
        m_so = ambiente.sistemaOperacional;
        m_mensagemErro = AMensagemErro;
        m_callStack = ARelatorio;
        exibir();
    });
}

void TTramentoExcecoes::exibir()
{
    // Cleared for each new error, so the result of an earlier delivery does not carry over.
    m_excecaoEnviada = false;
    // Without a user interface (a test, a tool) the report goes to stderr.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qCritical("%s\n\n%s", qUtf8Printable(m_mensagemErro), qUtf8Printable(m_callStack));
        return;
    }
    TFrmTelaExcecao tela(QApplication::activeWindow(), *this);
    tela.exec();
}

bool TTramentoExcecoes::ReportarErroPorEmail()
{
    QString motivo;
    // Refused settings are replaced by default ones and the delivery is still attempted, so the
    // user gets its failure message while the reason goes to the log.
    const TConfiguracoesEmail c = TConfiguracoesEmail::Ler(&motivo).value_or(TConfiguracoesEmail{});
    if (!motivo.isEmpty())
        qWarning("error report e-mail settings ignored: %s", qUtf8Printable(motivo));
    m_excecaoEnviada = TEmail::EnviarEmail(c.servidor, c.porta, c.usuario, c.senha, c.remetente, c.nomeRemetente,
                                           c.destinatario, QStringLiteral("Exceção - ") + cnpjDaSessao(),
                                           m_mensagemErro + QStringLiteral("\n\n") + m_callStack, nullptr, true,
                                           utUseRequireTLS, true, nullptr, false, c.arquivoCA);
    return m_excecaoEnviada;
}

void OferecerRelatorioQuedaPendente()
{
    const QString relatorio = RegistroQueda::LerPendente();
    if (relatorio.isEmpty())
        return;
    // Discarded before it is shown, so that a crash while showing it does not offer the same
    // report again at every start.
    RegistroQueda::DescartarPendente();
    TratamentoExcecoes().ExibirRelatorio(QStringLiteral("O sistema foi encerrado inesperadamente na última execução."),
                                         relatorio);
}
