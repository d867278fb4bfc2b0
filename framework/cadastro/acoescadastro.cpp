#include "acoescadastro.h"

#include "tfrmcadastropadrao.h"

#include <QBoxLayout>
#include <QFrame>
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
