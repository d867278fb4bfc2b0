#include "acoescadastro.h"

#include "tfrmcadastropadrao.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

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

QPushButton *NovoBotao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

QLineEdit *NovaEdicao(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}
