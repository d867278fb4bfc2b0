#pragma once

// Fixtures written through the stand-in as the forms write them: rows of
// any registry, people of a kind and the settings of the session's company.

#include "dmbelvane.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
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

// A person of the kind (3: employee, 6: self-employed), with more of its
// fields when given.
inline int NovaPessoa(const QString &nome, int tipo = 3, const CamposRegistro &mais = {})
{
    const int pessoa =
        InserirRegistro(QStringLiteral("TBD_CadastroEntidade"), CamposRegistro{{QStringLiteral("TDESCRICAO"), nome}} + mais);
    InserirRegistro(QStringLiteral("TBD_RelacionamentoEntidades"),
                    {{QStringLiteral("NCHENTIDADE"), pessoa}, {QStringLiteral("NTIPOENTIDADE"), tipo}});
    return pessoa;
}

// Writes a setting of an area ("Frota", the suffix of its settings class) of
// the session's company and loads the session again, so that whatever reads
// the setting next reads the new value.
inline void GravarConfiguracao(const QString &area, const QString &campo, const QVariant &valor)
{
    TOrvikClientDataSet configuracoes;
    TConexaoBanco::CriarConexaoDinamica(&configuracoes);
    configuracoes.SetClasseMetodoServidor(QStringLiteral("TBD_Configuracoes%1.SQLCadastro").arg(area));
    configuracoes.Parametros().Add(AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo));
    configuracoes.Open();
    configuracoes.Edit();
    configuracoes.FieldByName(campo)->SetValue(valor);
    configuracoes.Post();
    TInstancia::CarregarInstancia(dm->Instancia()->InformacoesUsuario()->Codigo());
}
