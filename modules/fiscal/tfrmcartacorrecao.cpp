/*
 * Collects the text of a correction letter and sends it to the server for one invoice. The click
 * handler validates the text, copies what the request needs, runs the request behind a progress
 * window, and closes the dialog as accepted only on success.
 */
#include "tfrmcartacorrecao.h"
#include "ui_tfrmcartacorrecao.h"

#include "entradasegura.h"
#include "ufrmatualizacao.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"

#include <QGuiApplication>
#include <QScreen>

TfrmCartaCorrecao::TfrmCartaCorrecao(QWidget *AOwner, int AChaveNotaFiscal)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmCartaCorrecao>()), FChaveNotaFiscal(AChaveNotaFiscal)
{
    ui->setupUi(this);
    // A fixed dialog in the middle of the screen.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // Comes after setupUi, which gives the dialog its designed size, and before the centring
    // below, which uses that size.
    setFixedSize(size());
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    connect(ui->btnTransmitir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnTransmitirClick(); }); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmCartaCorrecao::~TfrmCartaCorrecao() = default;

void TfrmCartaCorrecao::btnTransmitirClick()
{
    // Trimming serves the test alone: a text of blanks is refused, but an accepted text is sent
    // with its outer spaces intact.
    if (ui->memCorrecao->toPlainText().trimmed().isEmpty()) {
        Foco(ui->memCorrecao);
        TMensagens::Abortar(QStringLiteral("Favor informar a descrição da correção."));
    }
    // Read here: the worker thread touches no widget.
    const QString correcao = ui->memCorrecao->toPlainText();
    // Copied to a local so that the lambda captures plain values and does not reach into the
    // dialog from the worker.
    const int nota = FChaveNotaFiscal;
    const bool registrada = IniciarBarraProgresso(0, QStringLiteral("Transmitindo carta de correção..."), [nota, correcao] {
        return TMetodosRest::RestToBln(QStringLiteral("TdmServerNotaFiscal/CartaCorrecaoNotaFiscal"),
                                       {AddParamInt(nota), AddParamStr(correcao)}, true);
    });
    // A false result leaves the dialog open, so the user can try again without retyping.
    if (!registrada)
        return;
    TMensagens::Avisar(QStringLiteral("Carta de correção transmitida com sucesso."));
    accept();
}
