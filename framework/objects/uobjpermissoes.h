#pragma once

#include "uobjconexaobanco.h"

// A permission group (table TGRUPOSPERMISSOES); full control gives its users
// every permission.
class TGruposPermissoes final : public TTransacaoBanco
{
public:
    explicit TGruposPermissoes(int aChaveGrupo);
    QString ClassName() const override { return QStringLiteral("TGruposPermissoes"); }

    int chave() const { return GetInt(0); }
    QString descricao() const { return GetStr(1); }
    void setDescricao(const QString &v) { SetStr(1, v); }
    bool controleTotal() const { return GetBln(2); }
    void setControleTotal(bool v) { SetBln(2, v); }

    // Creates the group's row in the permission table of every module, or of
    // the modules whose flag is set (registrations, employees, fleet,
    // financial, configuration, sales, purchases, stock, events, fiscal,
    // travel). Group 0 creates nothing.
    static void CriarRegistrosPermissoes(int aChaveGrupo);
    static void CriarRegistrosPermissoes(int aChaveGrupo, bool ACadastro, bool AFuncionarios, bool AFrota,
                                         bool AFinanceiro, bool AConfiguracoes, bool AVendas, bool ACompras,
                                         bool AEstoque, bool AEventos, bool AFiscal, bool AViagens);
};

// The row of one group in one module's permission table; the permission
// columns themselves are edited by the permission matrix.
class TPermissoesModulo : public TTransacaoBanco
{
public:
    TPermissoesModulo(const QString &classe, const QString &tabela, int aChavePermissao);
    QString ClassName() const override { return m_classe; }

    int chave() const { return GetInt(0); }
    int chaveGrupoPermissoes() const { return GetInt(1); }
    void setChaveGrupoPermissoes(int v) { SetFK(1, v); }

private:
    QString m_classe;
};

#define ORVIK_PERMISSOES(Classe, Tabela)                                                              \
    class Classe final : public TPermissoesModulo                                                     \
    {                                                                                                 \
    public:                                                                                           \
        explicit Classe(int aChavePermissao)                                                          \
            : TPermissoesModulo(QStringLiteral(#Classe), QStringLiteral(Tabela), aChavePermissao) {}  \
    }

ORVIK_PERMISSOES(TPermissoesCadastros, "TPERMISSOES_CADASTROS");
ORVIK_PERMISSOES(TPermissoesFuncionarios, "TPERMISSOES_FUNCIONARIOS");
ORVIK_PERMISSOES(TPermissoesFrota, "TPERMISSOES_FROTA");
ORVIK_PERMISSOES(TPermissoesFinanceiro, "TPERMISSOES_FINANCEIRO");
ORVIK_PERMISSOES(TPermissoesConfiguracoes, "TPERMISSOES_CONFIG");
ORVIK_PERMISSOES(TPermissoesVendas, "TPERMISSOES_VENDAS");
ORVIK_PERMISSOES(TPermissoesCompras, "TPERMISSOES_COMPRAS");
ORVIK_PERMISSOES(TPermissoesEstoque, "TPERMISSOES_ESTOQUE");
ORVIK_PERMISSOES(TPermissoesEventos, "TPERMISSOES_EVENTOS");
ORVIK_PERMISSOES(TPermissoesFiscal, "TPERMISSOES_FISCAL");
ORVIK_PERMISSOES(TPermissoesViagens, "TPERMISSOES_VIAGENS");
