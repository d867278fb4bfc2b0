#include "interfaceusuario.h"

#include "entradasegura.h"
#include "preparacaojanelas.h"
#include "tfrmpesquisa.h"
#include "traducaoqt.h"
#include "uobjpesquisa.h"
#include "uobjtratamentoexcecoes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// A message box is as wide as its text and buttons, which may be narrower
// than its title: the window manager would cut the title. A spacer below
// everything holds the box to the title's width, with room for the title
// bar's icon and buttons.
void reservarTitulo(QMessageBox &caixa)
{
    auto *grade = qobject_cast<QGridLayout *>(caixa.layout());
    if (!grade)
        return;
    QFont fonte = caixa.font();
    fonte.setBold(true);
    const int largura = QFontMetrics(fonte).horizontalAdvance(caixa.windowTitle()) + LarguraBotoesTitulo;
    grade->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grade->rowCount(), 0, 1,
                   grade->columnCount());
}

} // namespace

bool MostrarCaixaMensagem(TMensagens::Tipo tipo, const QString &titulo, const QString &texto)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return TMensagens::SemInterface(tipo, titulo, texto);
    QMessageBox caixa(QApplication::activeWindow());
    caixa.setWindowTitle(titulo);
    caixa.setText(texto);
    switch (tipo) {
    case TMensagens::Tipo::Erro:
        caixa.setIcon(QMessageBox::Critical);
        break;
    case TMensagens::Tipo::Alerta:
        caixa.setIcon(QMessageBox::Warning);
        break;
    case TMensagens::Tipo::Aviso:
        caixa.setIcon(QMessageBox::Information);
        break;
    case TMensagens::Tipo::Pergunta:
        caixa.setIcon(QMessageBox::Question);
        break;
    }
    reservarTitulo(caixa);
    if (tipo != TMensagens::Tipo::Pergunta) {
        caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        caixa.exec();
        return false;
    }
    QPushButton *sim = caixa.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton *nao = caixa.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    caixa.setDefaultButton(nao);
    caixa.setEscapeButton(nao);
    caixa.exec();
    return caixa.clickedButton() == sim;
}

void InstalarInterfaceUsuario()
{
    // Qt's own dialogs and buttons speak Portuguese in every program, and in
    // a library whose host did not ask for it.
    CarregarTraducaoQt();
    PrepararJanelasAoMostrar();
    TMensagens::DefinirApresentador(MostrarCaixaMensagem);
    DefinirTratadorExcecoes([](const std::exception &e) { TratamentoExcecoes().OnException(e); });
    TPesquisa::DefinirTelaPesquisa(TfrmPesquisa::Executar);
}
