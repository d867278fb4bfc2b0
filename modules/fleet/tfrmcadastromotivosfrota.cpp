/*
 * Sets up the register of reasons on top of the shared registration form: the constructor supplies
 * the table query, the grid columns and the permissions, and TfrmCadastroPadrao does the editing.
 */
#include "tfrmcadastromotivosfrota.h"
#include "constantes.h"
#include "constanteswire.h"

#include "abrirformulario.h"
#include "permissoesfrota.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

TfrmCadastroMotivosFrota::TfrmCadastroMotivosFrota(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Motivos de utilização da frota"));
    Cadastro().ConectarTabela(QStringLiteral("TBD_MotivosFrota.SQLCadastro"), {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0}, {Ids::CampoDescricao, QStringLiteral("Descrição"), 300}});
    // The reasons are written by whoever registers or changes vehicles.
    const bool gravar = PossuiPermissaoFrota(QStringLiteral("LFROTA_CADASTRAR"))
                        || PossuiPermissaoFrota(QStringLiteral("LFROTA_ALTERAR"));
    // One flag fills the first two arguments, so holding either vehicle permission is enough for
    // both; the third depends on a permission of its own.
    AplicarPermissoes(gravar, gravar, PossuiPermissaoFrota(QStringLiteral("LFROTA_EXCLUIR")));
}

void CadastroMotivoFrota()
{
    AbrirFormulario<TfrmCadastroMotivosFrota>();
}
