#pragma once

#include "vigiajanelamodal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

// Answers the financial library's windows while it lives: its message boxes
// with "Sim" (noting their texts), the account form by handing it to
// `preencher` and saving, any other form by handing it over and cancelling.
class JanelasDoFinanceiro final
{
public:
    explicit JanelasDoFinanceiro(std::function<void(QWidget *)> preencher) : m_preencher(std::move(preencher)) { armar(); }
    QStringList caixas;
    int formularios = 0;

    // Picks in the combo box `nome` of the account form the item holding `texto`.
    static void escolher(QWidget *janela, const char *nome, const QString &texto)
    {
        auto *combo = janela->findChild<QComboBox *>(QLatin1String(nome));
        combo->setCurrentIndex(combo->findText(texto, Qt::MatchContains));
    }

    // Types `texto` over the account form's value.
    static void digitarValor(QWidget *janela, const QString &texto)
    {
        auto *valor = janela->findChild<QLineEdit *>(QStringLiteral("edtValor"));
        valor->setFocus();
        valor->selectAll();
        QTest::keyClicks(valor, texto);
        Q_EMIT valor->editingFinished();
    }

private:
    void armar()
    {
        m_vigias.push_back(std::make_unique<VigiaJanelaModal>([this](QWidget *janela) {
            armar();
            if (auto *caixa = qobject_cast<QMessageBox *>(janela)) {
                caixas.append(caixa->text());
                QAbstractButton *escolhido = caixa->buttons().value(0);
                for (QAbstractButton *b : caixa->buttons()) {
                    if (b->text() == QStringLiteral("Sim"))
                        escolhido = b;
                }
                escolhido->click();
                return;
            }
            ++formularios;
            m_preencher(janela);
            // A window without a save button (the installments of a
            // condition) is only looked at, and cancelled.
            if (auto *gravar = janela->findChild<QPushButton *>(QStringLiteral("btnGravar")))
                gravar->click();
            if (janela->isVisible())
                janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        }));
    }
    std::function<void(QWidget *)> m_preencher;
    std::vector<std::unique_ptr<VigiaJanelaModal>> m_vigias;
};
