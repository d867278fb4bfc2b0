/*
 * Maps permission groups and their module rows to their tables, and creates a group's rows in the
 * selected modules. The short CriarRegistrosPermissoes passes every flag as true to the long one,
 * which saves each row separately and needs the group's key beforehand.
 */
#include "uobjpermissoes.h"

#include <memory>

TGruposPermissoes::TGruposPermissoes(int aChaveGrupo) : TTransacaoBanco(QStringLiteral("TGRUPOSPERMISSOES"), aChaveGrupo)
{
    // These positions are the ones the header's accessors use, so renumbering a column means
    // changing both.
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=LCONTROLE_TOTAL"));
}

TPermissoesModulo::TPermissoesModulo(const QString &classe, const QString &tabela, int aChavePermissao)
    : TTransacaoBanco(tabela, aChavePermissao), m_classe(classe)
{
    // Only the key and the group are mapped, which lets one base class serve tables whose
    // permission columns differ.
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHGRUPOPERMISSOES"));
}

void TGruposPermissoes::CriarRegistrosPermissoes(int aChaveGrupo)
{
    CriarRegistrosPermissoes(aChaveGrupo, true, true, true, true, true, true, true, true, true, true, true);
}

void TGruposPermissoes::CriarRegistrosPermissoes(int aChaveGrupo, bool ACadastro, bool AFuncionarios, bool AFrota,
                                                 bool AFinanceiro, bool AConfiguracoes, bool AVendas, bool ACompras,
                                                 bool AEstoque, bool AEventos, bool AFiscal, bool AViagens)
{
    if (aChaveGrupo == 0)
        return;
    // The factory runs only when the flag is set, so a skipped module builds no object.
    auto criar = [aChaveGrupo](bool criarLinha, auto fabricar) {
        if (!criarLinha)
            return;
        // Built with key 0, so each call starts new rows; existing rows of the group are not
        // looked up.
        std::unique_ptr<TPermissoesModulo> linha(fabricar());
        linha->setChaveGrupoPermissoes(aChaveGrupo);
        linha->Gravar();
    };
    criar(ACadastro, [] { return new TPermissoesCadastros(0); });
    criar(AFuncionarios, [] { return new TPermissoesFuncionarios(0); });
    criar(AFrota, [] { return new TPermissoesFrota(0); });
    criar(AFinanceiro, [] { return new TPermissoesFinanceiro(0); });
    criar(AConfiguracoes, [] { return new TPermissoesConfiguracoes(0); });
    criar(AVendas, [] { return new TPermissoesVendas(0); });
    criar(ACompras, [] { return new TPermissoesCompras(0); });
    criar(AEstoque, [] { return new TPermissoesEstoque(0); });
    criar(AEventos, [] { return new TPermissoesEventos(0); });
    criar(AFiscal, [] { return new TPermissoesFiscal(0); });
    criar(AViagens, [] { return new TPermissoesViagens(0); });
}
