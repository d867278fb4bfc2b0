/*
 * An event filter on the application object sees every widget's show event and prepares each
 * window once, the first time it appears. Preparing means giving a file dialog the model with
 * Brazilian dates and fitting the window to its screen. The fitting can also be called directly.
 */
#include "preparacaojanelas.h"

#include "modeloarquivosbrasileiro.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

class PreparacaoJanelas final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Before the window's own show handler, which centres a dialog on
        // its parent with the size it then has.
        if (evento->type() == QEvent::Show && objeto->isWidgetType()) {
            auto *janela = static_cast<QWidget *>(objeto);
            const Qt::WindowType tipo = janela->windowType();
            // Child widgets, menus, tooltips and other window types are left alone.
            if (janela->isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog)
                && !janela->property(marcaPreparada).toBool()) {
                // Marked once, so a window hidden and shown again keeps the size the user gave it.
                janela->setProperty(marcaPreparada, true);
                // A proxy model that the dialog already has is kept.
                if (auto *dialogo = qobject_cast<QFileDialog *>(janela); dialogo && !dialogo->proxyModel())
                    dialogo->setProxyModel(new ModeloArquivosBrasileiro(dialogo));
                AjustarJanelaATela(janela);
            }
        }
        // The event always goes on to the window.
        return false;
    }

private:
    static constexpr char marcaPreparada[] = "orvikJanelaPreparada";
};

} // namespace

void AjustarJanelaATela(QWidget *janela)
{
    const QScreen *tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect livre = tela->availableGeometry();
    // With a free area of 1366x728, a window may take 1366x696, as 32 go to the title bar.
    const QSize maximo(livre.width(), livre.height() - AlturaTituloJanela);
    const QSize tamanho = janela->size();
    if (tamanho.width() <= maximo.width() && tamanho.height() <= maximo.height())
        return;
    janela->resize(std::min(tamanho.width(), maximo.width()), std::min(tamanho.height(), maximo.height()));
    // Kept on the screen, title bar included.
    const QRect area = janela->geometry();
    // geometry() leaves out the frame, so the top edge must be a title bar's height below the free
    // area's.
    const int topo = livre.top() + AlturaTituloJanela;
    // The window's minimum size may keep it larger than the area. The inner max then makes both
    // limits equal, since std::clamp needs a low limit no greater than the high one, and the
    // window sits at the top left.
    janela->move(std::clamp(area.x(), livre.left(), std::max(livre.left(), livre.right() - area.width())),
                 std::clamp(area.y(), topo, std::max(topo, livre.bottom() - area.height())));
}

void PrepararJanelasAoMostrar()
{
    QCoreApplication *aplicacao = QCoreApplication::instance();
    // One filter serves every library of the process: the mark on the one
    // application object keeps it to one.
    static constexpr char marca[] = "orvikPreparacaoJanelas";
    if (!qobject_cast<QApplication *>(aplicacao) || aplicacao->property(marca).toBool())
        return;
    aplicacao->installEventFilter(new PreparacaoJanelas(aplicacao));
    aplicacao->setProperty(marca, true);
}
