#pragma once

#include "vigiajanelamodal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Clicks a search button and picks the first row whose column `campo`
// holds `texto` in the search dialog, as the user does.
inline void EscolherNaPesquisa(QAbstractButton *botao, const QString &texto,
                               const QString &campo = QStringLiteral("Descrição"))
{
    const VigiaJanelaModal vigia([texto, campo](QWidget *janela) {
        janela->findChild<QComboBox *>(QStringLiteral("cbbCampo"))->setCurrentText(campo);
        auto *filtro = janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro"));
        filtro->setText(texto);
        QTest::keyClick(filtro, Qt::Key_Return);
        janela->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    botao->click();
    QVERIFY(vigia.agiu());
}
