#include "interfaceusuario.h"

#include "entradasegura.h"
#include "tfrmpesquisa.h"
#include "traducaoqt.h"
#include "uobjpesquisa.h"
#include "uobjtratamentoexcecoes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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
    TMensagens::DefinirApresentador(MostrarCaixaMensagem);
    DefinirTratadorExcecoes([](const std::exception &e) { TratamentoExcecoes().OnException(e); });
    TPesquisa::DefinirTelaPesquisa(TfrmPesquisa::Executar);
}
