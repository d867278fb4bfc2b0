#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TfrmBoxInteiro;
}

// Asks for one short value: digits only, digits with one decimal comma, or
// any text. OK refuses an empty value; Cancel and Escape leave it empty.
class TfrmBoxInteiro final : public QDialog
{
    Q_OBJECT

public:
    TfrmBoxInteiro(QWidget *aOwner, bool aSomenteNumeros, bool aAceitaDecimal);
    ~TfrmBoxInteiro() override;

    void DefinirLegenda(const QString &aLegenda);
    void DefinirTexto(const QString &aTexto);
    void DefinirLarguraEdicao(int aLargura);
    void DefinirTamanhoMaximo(int aTamanho);

    // The confirmed value, trimmed; empty when nothing was confirmed.
    const QString &retorno() const { return m_retorno; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void btnOKClick();
    void btnCancelarClick();

    std::unique_ptr<Ui::TfrmBoxInteiro> ui;
    QString m_retorno;
};
