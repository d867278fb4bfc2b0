#include "apoiocadastros.h"

#include "tfrmcadastropadrao.h"
#include "untmetodosglobais.h"

#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <string>

namespace {

class FiltroSoNumeros final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Keys without text (arrows, Delete, Home) and shortcuts pass.
        if (tecla->text().isEmpty() || tecla->modifiers() & Qt::ControlModifier)
            return false;
        QChar c = tecla->text().at(0);
        SoNumeros(static_cast<QLineEdit *>(objeto)->text(), c, false);
        return c.isNull();
    }
};

} // namespace

bool PermissaoCadastros(const QString &chave)
{
    const std::u16string texto = chave.toStdU16String();
    return DllConfiguracoes()->PermissoesCadastros(texto.c_str());
}

double DataDoRegistro(const QDate &data)
{
    return double(QDate(1899, 12, 30).daysTo(data));
}

void AceitarSoNumeros(QLineEdit *edit)
{
    edit->installEventFilter(new FiltroSoNumeros(edit));
}

void AdicionarAosBotoes(TfrmCadastroPadrao *formulario, QPushButton *botao)
{
    auto *layout = qobject_cast<QBoxLayout *>(formulario->findChild<QFrame *>(QStringLiteral("pnlMenu"))->layout());
    // Before the spacer that closes the row.
    layout->insertWidget(layout->count() - 1, botao);
}

void AdicionarAoMenu(TfrmCadastroPadrao *formulario, QAction *acao)
{
    formulario->findChild<QMenu *>(QStringLiteral("mnuCadastro"))->addAction(acao);
}
