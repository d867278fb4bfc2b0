#pragma once

// Rows written through the stand-in as the forms write them, for the
// fixtures of any module's tests.

#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace RegistrosTeste {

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

// A person of the kind (3: employee), with more of its fields.
inline int novaPessoa(const QString &nome, int tipo = 3, const Campos &mais = {})
{
    const int pessoa = inserir(QStringLiteral("TBD_CadastroEntidade"), Campos{{QStringLiteral("TDESCRICAO"), nome}} + mais);
    inserir(QStringLiteral("TBD_RelacionamentoEntidades"),
            {{QStringLiteral("NCHENTIDADE"), pessoa}, {QStringLiteral("NTIPOENTIDADE"), tipo}});
    return pessoa;
}

} // namespace RegistrosTeste
