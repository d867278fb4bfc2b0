#pragma once

#include "uobjconexaobanco.h"

// A system user (table TUSUARIOS). The access key column holds the scramble
// of the password, never the password itself.
class TUsuario final : public TTransacaoBanco
{
public:
    explicit TUsuario(int aChaveUsuario);
    QString ClassName() const override { return QStringLiteral("TUsuario"); }

    int chave() const { return GetInt(0); }
    QString descricao() const { return GetStr(1); }
    void setDescricao(const QString &v) { SetStr(1, v); }
    void setChaveAcesso(const QString &v) { SetStr(2, v); }
    bool ativo() const { return GetBln(3); }
    void setAtivo(bool v) { SetBln(3, v); }
    QDateTime dataHoraCadastro() const { return GetDHr(4); }
    void setDataHoraCadastro(const QDateTime &v) { SetDHr(4, v); }
    int grupoPermissoes() const { return GetInt(5); }
    void setGrupoPermissoes(int v) { SetFK(5, v); }
    // The full-control flag of the user's permission group.
    bool ControleTotal() const;

    // The user search (only active users when its box is checked); answers
    // the chosen keys.
    static TMatrizInteiro PesquisarUsuarios(TOrvikClientDataSet *aDataSet);
};
