#pragma once

// Fixtures of the registrations tests, written through the stand-in as the
// forms write them: rows of any registry, and users whose group holds only
// some permission keys.

#include "conexaoteste.h"
#include "uobjconexaobanco.h"
#include "uobjpermissoes.h"
#include "uobjusuario.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

#include <QList>
#include <QPair>
#include <QScopeGuard>
#include <QString>
#include <QVariant>

namespace ApoioRegistros {

using Campos = QList<QPair<QString, QVariant>>;

// Inserts a row of the server class ("TBD_Multas") and answers its key.
inline int inserir(const QString &classe, const Campos &campos)
{
    TOrvikClientDataSet dados;
    TConexaoBanco::CriarConexaoDinamica(&dados);
    dados.SetClasseMetodoServidor(classe + QStringLiteral(".SQLCadastro"));
    // No row answers key 0: the dataset opens empty with the table's fields.
    dados.Parametros().Add(AddParamInt(QStringLiteral("CHAVE"), 0));
    dados.Open();
    dados.Append();
    for (const auto &[campo, valor] : campos)
        dados.FieldByName(campo)->SetValue(valor);
    return dados.Post();
}

// A person of the kind (3: employee).
inline int novaPessoa(const QString &nome, int tipo = 3)
{
    const int pessoa = inserir(QStringLiteral("TBD_CadastroEntidade"), {{QStringLiteral("TDESCRICAO"), nome}});
    inserir(QStringLiteral("TBD_RelacionamentoEntidades"),
            {{QStringLiteral("NCHENTIDADE"), pessoa}, {QStringLiteral("NTIPOENTIDADE"), tipo}});
    return pessoa;
}

// Creates the user `login` (password "senha-" + login) in a new group that
// holds only the registrations keys given; the caller logs in with it.
inline void criarUsuario(const QString &login, const QStringList &chavesCadastros)
{
    TGruposPermissoes grupo(0);
    grupo.setDescricao(login);
    grupo.setControleTotal(false);
    grupo.Gravar();
    TGruposPermissoes::CriarRegistrosPermissoes(grupo.chave());
    TOrvikClientDataSet permissoes;
    TConexaoBanco::CriarConexaoDinamica(&permissoes);
    permissoes.SetClasseMetodoServidor(QStringLiteral("TBD_PermissoesCadastros.SQLObterPermissoesGrupo"));
    permissoes.Parametros().Add(AddParamInt(QStringLiteral("GRUPO"), grupo.chave()));
    permissoes.Open();
    permissoes.Edit();
    for (const QString &chave : chavesCadastros)
        permissoes.FieldByName(chave)->SetAsBoolean(true);
    permissoes.Post();
    TUsuario usuario(0);
    usuario.setDescricao(login);
    usuario.setAtivo(true);
    usuario.setGrupoPermissoes(grupo.chave());
    usuario.setChaveAcesso(QStringLiteral("senha-") + login);
    usuario.Gravar();
}

} // namespace ApoioRegistros
