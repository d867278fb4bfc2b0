/*
 * Shows an error with its report and lets the user continue, quit or mail it. The texts are copied
 * once from the TTramentoExcecoes object, but the window keeps a reference to it for sending and
 * for the sent state, so that object must outlive the window. AtualizarControles both toggles the
 * details and refreshes the send button.
 */
#include "tfrmtelaexcecao.h"
#include "ui_tfrmtelaexcecao.h"

#include "uobjmensagens.h"
#include "uobjtratamentoexcecoes.h"

#include <QCoreApplication>
#include <QLayout>
#include <QStyle>

namespace {
constexpr int EspacoDetalhes = 12;
}

TFrmTelaExcecao::TFrmTelaExcecao(QWidget *AOwner, TTramentoExcecoes &ADadosExcecao)
    : QDialog(AOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::TFrmTelaExcecao>())
    , FDadosExcecao(ADadosExcecao)
{
    ui->setupUi(this);
    ui->imgErro->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    ui->memMensagem->setPlainText(FDadosExcecao.MensagemErro());
    ui->memDetalhes->setPlainText(FDadosExcecao.CallStack());

    connect(ui->btnContinuar, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnSair, &QPushButton::clicked, this, &TFrmTelaExcecao::btnSairClick);
    connect(ui->btnExibirDetalhes, &QPushButton::clicked, this, &TFrmTelaExcecao::AtualizarControles);
    connect(ui->btnEnviarExcecao, &QPushButton::clicked, this, &TFrmTelaExcecao::btnEnviarExcecaoClick);
    // The flag starts as true, so this first toggle hides the details and sets the button's text.
    AtualizarControles();
}

TFrmTelaExcecao::~TFrmTelaExcecao() = default;

// QDialog brings Escape and close requests here, and the empty body keeps the window open; the
// buttons leave through accept.
void TFrmTelaExcecao::reject()
{
}

void TFrmTelaExcecao::AtualizarControles()
{
    // The same height is added and later removed: a label of 20 and a maximum of 200 give 20 + 200
    // + 12 = 232.
    const int altura = ui->lblDetalhes->sizeHint().height() + ui->memDetalhes->maximumHeight() + EspacoDetalhes;
    m_detalhesVisiveis = !m_detalhesVisiveis;
    ui->btnExibirDetalhes->setText(m_detalhesVisiveis ? QStringLiteral("Ocultar &detalhes")
                                                      : QStringLiteral("Exibir &detalhes"));
    // The window grows before the details show and shrinks after they hide,
    // so the layout never stretches it on its own.
    if (m_detalhesVisiveis)
        resize(width(), height() + altura);
    ui->lblDetalhes->setVisible(m_detalhesVisiveis);
    ui->memDetalhes->setVisible(m_detalhesVisiveis);
    if (!m_detalhesVisiveis) {
        // The layout must first drop the hidden widgets, or its old minimum height could stop the
        // window from shrinking.
        layout()->activate();
        resize(width(), height() - altura);
    }
    ui->btnEnviarExcecao->setVisible(!FDadosExcecao.ExcecaoEnviada());
}

void TFrmTelaExcecao::btnSairClick()
{
    if (!TMensagens::Questionar(QStringLiteral("Você tem certeza que deseja sair do sistema?")))
        return;
    // Closes the dialog first; exit only tells the event loop to stop and then returns.
    accept();
    QCoreApplication::exit(0);
}

void TFrmTelaExcecao::btnEnviarExcecaoClick()
{
    if (FDadosExcecao.ReportarErroPorEmail())
        ui->btnEnviarExcecao->setVisible(false);
}
