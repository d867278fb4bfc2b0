/*
 * Showing the window starts the worker; its end arrives as a queued signal at aoTerminarMetodo,
 * which copies the answer and the error and closes the dialog. Until then reject and closeEvent
 * refuse to close it. Without a method no worker exists, and the caller moves the bar and closes
 * the window.
 */
#include "tfrmatualizacao.h"
#include "ui_tfrmatualizacao.h"

#include <QCloseEvent>

namespace {
constexpr int MaximoMarquee = 100;
}

TfrmAtualizacao::TfrmAtualizacao(TMetodoProgresso AMetodoProgresso)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::TfrmAtualizacao>())
    , FMetodoProgresso(std::move(AMetodoProgresso))
{
    ui->setupUi(this);
}

TfrmAtualizacao::~TfrmAtualizacao() = default;

void TfrmAtualizacao::DefinirTamanho(int aTamanho)
{
    m_marquee = aTamanho == 0;
    // A bar whose range is 0..0 is Qt's endless animation.
    ui->pgbAtualizacao->setRange(0, m_marquee ? 0 : aTamanho);
    ui->pgbAtualizacao->setValue(0);
}

void TfrmAtualizacao::DefinirTexto(const QString &aTexto)
{
    ui->lblTexto->setText(aTexto);
}

void TfrmAtualizacao::Avancar()
{
    // QProgressBar ignores values outside its range, so with a size of 3 a fourth step leaves the
    // bar at 3.
    if (!m_marquee)
        ui->pgbAtualizacao->setValue(ui->pgbAtualizacao->value() + 1);
}

void TfrmAtualizacao::Completar()
{
    // A 0..0 range has no end to reach, so the bar first gets 0..100 and then stands at 100.
    if (m_marquee)
        ui->pgbAtualizacao->setRange(0, MaximoMarquee);
    ui->pgbAtualizacao->setValue(ui->pgbAtualizacao->maximum());
}

QString TfrmAtualizacao::Texto() const
{
    return ui->lblTexto->text();
}

int TfrmAtualizacao::Posicao() const
{
    return ui->pgbAtualizacao->value();
}

int TfrmAtualizacao::Maximo() const
{
    return m_marquee ? MaximoMarquee : ui->pgbAtualizacao->maximum();
}

void TfrmAtualizacao::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The thread object is kept after the run, so showing the window again does not repeat the
    // operation.
    if (!FMetodoProgresso || ThreadProgresso)
        return;
    FRetornoMetodoProgresso = false;
    ThreadProgresso = std::make_unique<TThreadProgresso>(FMetodoProgresso);
    // Queued: `finished` comes from the worker, the window belongs to this thread.
    connect(ThreadProgresso.get(), &QThread::finished, this, &TfrmAtualizacao::aoTerminarMetodo,
            Qt::QueuedConnection);
    ThreadProgresso->start();
}

void TfrmAtualizacao::aoTerminarMetodo()
{
    // The finished signal is emitted just before the thread ends, so the results are read only
    // after joining it.
    ThreadProgresso->wait();
    FRetornoMetodoProgresso = ThreadProgresso->RetornoMetodo();
    m_erro = ThreadProgresso->Erro();
    m_executado = true;
    done(QDialog::Accepted);
}

void TfrmAtualizacao::reject()
{
    // Escape must not leave the operation running behind a closed window.
    if (!trabalhando())
        QDialog::reject();
}

void TfrmAtualizacao::closeEvent(QCloseEvent *evento)
{
    if (trabalhando())
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}
