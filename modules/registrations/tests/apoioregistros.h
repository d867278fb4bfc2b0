#pragma once

// Fixtures of the registrations tests, written through the stand-in as the
// forms write them: rows of any registry, and users whose group holds only
// some permission keys.

#include "conexaoteste.h"
#include "registrosteste.h"
#include "usuariosteste.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace ApoioRegistros {

using Campos = CamposRegistro;

// Inserts a row of the server class ("TBD_Multas") and answers its key.
inline int inserir(const QString &classe, const Campos &campos)
{
    return InserirRegistro(classe, campos);
}

// A person of the kind (3: employee).
inline int novaPessoa(const QString &nome, int tipo = 3)
{
    return NovaPessoa(nome, tipo);
}

// Creates the user `login` (password "senha-" + login) in a new group that
// holds only the registrations keys given; the caller logs in with it.
inline void criarUsuario(const QString &login, const QStringList &chavesCadastros)
{
    CriarUsuario(login, QStringLiteral("senha-") + login, CriarGrupo(login, chavesCadastros));
}

// Opens and closes a registry's context menu, which sets its items.
inline void abrirMenu(QWidget &form)
{
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5), form.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&form, &evento);
    form.findChild<QMenu *>(QStringLiteral("mnuCadastro"))->close();
}

} // namespace ApoioRegistros
