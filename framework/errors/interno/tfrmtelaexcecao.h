#pragma once

#include <QDialog>

#include <memory>

class TTramentoExcecoes;

namespace Ui {
class TFrmTelaExcecao;
}

// The error window: the error text, the report under "Detalhes" (hidden at
// first), and the way out: continue, quit the program, or mail the report.
// It has no close box and Escape does nothing: it is left through its
// buttons.
class TFrmTelaExcecao final : public QDialog
{
    Q_OBJECT

public:
    TFrmTelaExcecao(QWidget *AOwner, TTramentoExcecoes &ADadosExcecao);
    ~TFrmTelaExcecao() override;

    void reject() override;

private:
    // Toggles the details and shows "Reportar erro" only while the report
    // has not been sent.
    void AtualizarControles();
    void btnSairClick();
    void btnEnviarExcecaoClick();

    std::unique_ptr<Ui::TFrmTelaExcecao> ui;
    TTramentoExcecoes &FDadosExcecao;
    bool m_detalhesVisiveis = true;
};
