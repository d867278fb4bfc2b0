#pragma once

// What the fiscal tests share: a user holding only some fiscal keys, logged
// in in place of Master, the way back to Master, and a code typed into the
// CFOP or NCM registry.

#include "conexaoteste.h"
#include "sessaoteste.h"
#include "usuariosteste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <utility>

// Logs in as a new user whose group holds these fiscal keys only.
inline bool EntrarComChavesFiscais(const QString &login, const QStringList &chaves)
{
    const QString senha = QStringLiteral("Fisc#123");
    CriarUsuario(login, senha, CriarGrupo(QStringLiteral("Grupo ") + login, chaves, QStringLiteral("Fiscal")));
    return EntrarComo(login, senha);
}

inline bool VoltarAoMaster(SessaoTeste &sessao)
{
    return EntrarComo(sessao.servidor().usuario(), sessao.servidor().senha());
}

// Types a code and its description into the registry that an entry opened
// for a new record, and saves it (which closes it).
inline void RegistrarCodigo(QWidget *janela, const QString &codigo, const QString &descricao)
{
    for (const auto &[nome, texto] : {std::pair{"edtCodigoFiscal", codigo}, std::pair{"edtDescricao", descricao}}) {
        auto *e = janela->findChild<QLineEdit *>(QLatin1String(nome));
        e->setFocus();
        QTest::keyClicks(e, texto);
    }
    janela->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
}
