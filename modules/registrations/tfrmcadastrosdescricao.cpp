/*
 * Three registry forms that keep nothing beyond what the base form already edits, so none adds a
 * body or fields of its own. Each constructor sets a title and connects the inherited dataset to
 * its own server query; the differences lie in whether a search and permissions are set. The free
 * functions at the end open them.
 */
#include "tfrmcadastrosdescricao.h"

#include "abrirformulario.h"
#include "permissoescadastros.h"

#include "uobjconexaobanco.h"
#include "uobjpesquisa.h"

#include <QPushButton>

TfrmCadastroProfissoesEntidades::TfrmCadastroProfissoesEntidades(QWidget *AOwner, int aChaveRegistro,
                                                                 bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Profissões"));
    // The search runs later, when the base form asks for it, and fills the same dataset that
    // ConectarTabela connects below.
    DefinirPesquisa([this] { TPesquisa::PesquisarProfissoesEntidades(cdsCadastro); });
    Cadastro().ConectarTabela(QStringLiteral("TBD_ProfissoesEntidades.SQLCadastro"), {}, false, false, cdsCadastro);
    // Adding, changing and deleting are separate rights here, passed in that order.
    AplicarPermissoes(PossuiPermissaoCadastros(QStringLiteral("LPROFISSOES_CADASTRAR")),
                      PossuiPermissaoCadastros(QStringLiteral("LPROFISSOES_ALTERAR")),
                      PossuiPermissaoCadastros(QStringLiteral("LPROFISSOES_EXCLUIR")));
}

TfrmCadastroComplementosEnderecos::TfrmCadastroComplementosEnderecos(QWidget *AOwner, int aChaveRegistro,
                                                                     bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Cadastro de complementos de endereços"));
    DefinirPesquisa([this] { TPesquisa::PesquisarComplementosEnderecos(cdsCadastro); });
    // AplicarPermissoes is not called here, so this form sets no restriction of its own on adding,
    // changing or deleting.
    Cadastro().ConectarTabela(QStringLiteral("TBD_ComplementosEnderecos.SQLCadastro"), {}, false, false, cdsCadastro);
}

TfrmRespostasComoConheceuEmpresa::TfrmRespostasComoConheceuEmpresa(QWidget *AOwner, int aChaveRegistro,
                                                                   bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Respostas: Como conheceu a empresa?"));
    // No search: the list is short.
    Cadastro().ConectarTabela(QStringLiteral("TBD_ComoConheceuEmpresa.SQLCadastro"), {}, false, false, cdsCadastro);
}

void CadastroProfissoesEntidades(std::int32_t AChaveRegistro, bool ANovoRegistro)
{
    // The key and the flag go on to the constructor, so a caller can open the form on a given
    // profession or on a new one.
    AbrirFormulario<TfrmCadastroProfissoesEntidades>(AChaveRegistro, ANovoRegistro);
}

void CadastroComplementosEnderecos()
{
    AbrirFormulario<TfrmCadastroComplementosEnderecos>();
}

void CadastroRespostasComoConheceuEmpresa()
{
    AbrirFormulario<TfrmRespostasComoConheceuEmpresa>();
}
