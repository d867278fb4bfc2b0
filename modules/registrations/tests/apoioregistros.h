#pragma once

// Fixtures of the registrations tests, written through the stand-in as the
// forms write them: rows of any registry, and users whose group holds only
// some permission keys.

#include "conexaoteste.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"
#include "usuariosteste.h"

#include <QList>
#include <QPair>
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
    CriarUsuario(login, QStringLiteral("senha-") + login, CriarGrupo(login, chavesCadastros));
}

} // namespace ApoioRegistros
