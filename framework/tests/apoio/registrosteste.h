#pragma once

// Fixtures written through the stand-in as the forms write them: rows of
// any registry and people of a kind.

#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

using CamposRegistro = QList<QPair<QString, QVariant>>;

// Inserts a row of the server class ("TBD_Multas") and answers its key.
inline int InserirRegistro(const QString &classe, const CamposRegistro &campos)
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

// A person of the kind (3: employee, 6: self-employed).
inline int NovaPessoa(const QString &nome, int tipo = 3)
{
    const int pessoa = InserirRegistro(QStringLiteral("TBD_CadastroEntidade"), {{QStringLiteral("TDESCRICAO"), nome}});
    InserirRegistro(QStringLiteral("TBD_RelacionamentoEntidades"),
                    {{QStringLiteral("NCHENTIDADE"), pessoa}, {QStringLiteral("NTIPOENTIDADE"), tipo}});
    return pessoa;
}
