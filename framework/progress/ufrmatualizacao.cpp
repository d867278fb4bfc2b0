/*
 * Keeps at most one progress window and a nesting count, both handled on the user-interface
 * thread. A start raises the count and a finish lowers it; the start that finds no window creates
 * one, and the finish that finds the count at 1 destroys it. A start given an operation also does
 * its own finish through a scope guard, while a start without one leaves that to the caller. Calls
 * from other threads are queued, except that an operation runs right on the calling thread.
 */
#include "ufrmatualizacao.h"

#include "entradasegura.h"
#include "excecoes.h"
#include "tfrmatualizacao.h"
#include "uobjmensagens.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QThread>

namespace {

// Touched by the user-interface thread only.
TfrmAtualizacao *s_frmAtualizacao = nullptr;
int s_qtdProgresso = 0;

bool naThreadDaInterface()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

template <typename F>
void enfileirarNaInterface(F &&f)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(f), Qt::QueuedConnection);
}

void mostrarErro(const std::exception_ptr &erro)
{
    // The pointer must not be null, so callers test it first. Handlers are tried in order, which
    // is why std::exception stands after the narrower types.
    try {
        std::rethrow_exception(erro);
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        TMensagens::Erro(e.Message());
    } catch (const std::exception &e) {
        TratarExcecaoNaoTratada(e);
    } catch (...) {
        TratarExcecaoNaoTratada(Exception(QStringLiteral("Erro desconhecido.")));
    }
}

// An operation asked for while a progress window is already open: it runs
// on a worker (after the one running, if any) while this thread keeps
// painting.
bool executarAninhado(const TMetodoProgresso &metodo)
{
    TThreadProgresso trabalhador(metodo);
    QEventLoop espera;
    // The quit is posted to this thread's queue, so a worker that ends before exec begins still
    // stops the loop; a direct quit at that moment would be lost.
    QObject::connect(&trabalhador, &QThread::finished, &espera, &QEventLoop::quit, Qt::QueuedConnection);
    trabalhador.start();
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    // The signal comes just before the thread ends; waiting lets it leave completely before its
    // result is read and the object is destroyed.
    trabalhador.wait();
    if (trabalhador.Erro()) {
        mostrarErro(trabalhador.Erro());
        return false;
    }
    return trabalhador.RetornoMetodo();
}

} // namespace

TfrmAtualizacao *frmAtualizacao()
{
    return s_frmAtualizacao;
}

int QtdProgresso()
{
    return s_qtdProgresso;
}

bool IniciarBarraProgresso(int aTamanho, const QString &aTexto)
{
    return IniciarBarraProgresso(aTamanho, aTexto, TMetodoProgresso());
}

bool IniciarBarraProgresso(int aTamanho, const QString &aTexto, TMetodoProgresso AMetodoProgresso)
{
    if (!naThreadDaInterface()) {
        if (AMetodoProgresso)
            return AMetodoProgresso();
        // The text is captured by value because the caller may be gone when the queue reaches it.
        enfileirarNaInterface([aTamanho, aTexto] { IniciarBarraProgresso(aTamanho, aTexto); });
        return false;
    }

    ++s_qtdProgresso;
    if (s_frmAtualizacao) {
        // A nested start without an operation only counts: 1 becomes 2, its finish brings back 1,
        // and the outer finish closes the window.
        if (!AMetodoProgresso)
            return false;
        // This level is this call's own: it ends here, balanced.
        const auto finalizar = qScopeGuard([] { FinalizarBarraProgresso(QString()); });
        return executarAninhado(AMetodoProgresso);
    }

    // Asked before the move, which leaves the function's content unspecified.
    const bool comMetodo = static_cast<bool>(AMetodoProgresso);
    s_frmAtualizacao = new TfrmAtualizacao(std::move(AMetodoProgresso));
    s_frmAtualizacao->DefinirTamanho(aTamanho);
    s_frmAtualizacao->DefinirTexto(aTexto);
    if (!comMetodo) {
        s_frmAtualizacao->show();
        s_frmAtualizacao->repaint();
        return false;
    }

    std::exception_ptr erro;
    bool retorno = false;
    {
        // The guard deletes the window when this block ends, so the result and the error are
        // copied out before that.
        const auto finalizar = qScopeGuard([] { FinalizarBarraProgresso(QString()); });
        s_frmAtualizacao->setWindowModality(Qt::ApplicationModal);
        s_frmAtualizacao->exec();
        retorno = s_frmAtualizacao->RetornoMetodoProgresso();
        erro = s_frmAtualizacao->ErroMetodoProgresso();
    }
    // Shown once the window is gone.
    if (erro) {
        mostrarErro(erro);
        return false;
    }
    return retorno;
}

void IncrementarProgresso(const QString &aTexto)
{
    if (!naThreadDaInterface()) {
        enfileirarNaInterface([aTexto] { IncrementarProgresso(aTexto); });
        return;
    }
    if (s_qtdProgresso != 1 || !s_frmAtualizacao)
        return;
    s_frmAtualizacao->Avancar();
    s_frmAtualizacao->DefinirTexto(aTexto);
    s_frmAtualizacao->repaint();
    // Paints the window during the caller's loop; the user's clicks wait,
    // so they cannot start a second operation in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FinalizarBarraProgresso(const QString &aTexto)
{
    if (!naThreadDaInterface()) {
        enfileirarNaInterface([aTexto] { FinalizarBarraProgresso(aTexto); });
        return;
    }
    if (s_qtdProgresso == 1 && s_frmAtualizacao) {
        s_frmAtualizacao->DefinirTexto(aTexto);
        s_frmAtualizacao->Completar();
        s_frmAtualizacao->repaint();
        s_frmAtualizacao->close();
        delete s_frmAtualizacao;
        s_frmAtualizacao = nullptr;
    }
    // An extra finish stops at zero; a negative count would keep the next start from reaching 1,
    // and its window would neither step nor close.
    if (s_qtdProgresso > 0)
        --s_qtdProgresso;
}
