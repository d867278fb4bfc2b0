#pragma once

#include "constantes.h"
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
            : TPermissoesModulo(QStringLiteral(#Classe), QString(Tabela), aChavePermissao) {}  \
    }

ORVIK_PERMISSOES(TPermissoesCadastros, Ids::PermissoesCadastros);
ORVIK_PERMISSOES(TPermissoesFuncionarios, Ids::PermissoesFuncionarios);
ORVIK_PERMISSOES(TPermissoesFrota, Ids::PermissoesFrota);
ORVIK_PERMISSOES(TPermissoesFinanceiro, Ids::PermissoesFinanceiro);
ORVIK_PERMISSOES(TPermissoesConfiguracoes, Ids::PermissoesConfiguracoes);
ORVIK_PERMISSOES(TPermissoesVendas, Ids::PermissoesVendas);
ORVIK_PERMISSOES(TPermissoesCompras, Ids::PermissoesCompras);
ORVIK_PERMISSOES(TPermissoesEstoque, Ids::PermissoesEstoque);
ORVIK_PERMISSOES(TPermissoesEventos, Ids::PermissoesEventos);
ORVIK_PERMISSOES(TPermissoesFiscal, Ids::PermissoesFiscal);
ORVIK_PERMISSOES(TPermissoesViagens, Ids::PermissoesViagens);
