#pragma once

#include "tthreadprogresso.h"

#include <QDialog>

#include <exception>
#include <memory>

namespace Ui {
class TfrmAtualizacao;
}

// The progress window: a text over a bar. Given a long operation, it runs
// it on a worker thread once it is shown and closes itself when the
// operation ends; until then it cannot be closed.
class TfrmAtualizacao final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAtualizacao(TMetodoProgresso AMetodoProgresso = {});
    ~TfrmAtualizacao() override;

    // 0 gives an endless (marquee) bar.
    void DefinirTamanho(int aTamanho);
    void DefinirTexto(const QString &aTexto);
    // One step forward; a marquee bar only keeps moving.
    void Avancar();
    // The bar at its end.
    void Completar();

    QString Texto() const;
    int Posicao() const;
    int Maximo() const;
    bool Marquee() const { return m_marquee; }

    // After the modal run: what the operation answered, or what it raised.
    bool RetornoMetodoProgresso() const { return FRetornoMetodoProgresso; }
    std::exception_ptr ErroMetodoProgresso() const { return m_erro; }
    bool MetodoProgressoJaExecutado() const { return m_executado; }

    void reject() override;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void aoTerminarMetodo();
    bool trabalhando() const { return ThreadProgresso && !m_executado; }

    std::unique_ptr<Ui::TfrmAtualizacao> ui;
    TMetodoProgresso FMetodoProgresso;
    std::unique_ptr<TThreadProgresso> ThreadProgresso;
    bool FRetornoMetodoProgresso = false;
    std::exception_ptr m_erro;
    bool m_executado = false;
    bool m_marquee = false;
};
