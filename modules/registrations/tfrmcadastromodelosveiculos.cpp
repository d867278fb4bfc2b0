/*
 * Sets up the vehicle models form, where each model points to a brand through a lookup box. The
 * box is both bound to the brand field and filled by a list read from the server, opened once the
 * models table is connected. The button beside it opens the brands registry and then reads the
 * list again.
 */
#include "tfrmcadastromodelosveiculos.h"
#include "ui_tfrmcadastromodelosveiculos.h"

#include "abrirformulario.h"
#include "cadastrosconstantes.h"
#include "permissoescadastros.h"

#include "constantes.h"
#include "constanteswire.h"
#include "listaconsulta.h"
#include "uobjconexaobanco.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"
#include "untdll.h"

#include <QPushButton>

namespace {
const QString campoMarca = QStringLiteral("NCHMARCA_VEICULO");
}

TfrmCadastroModelosVeiculos::TfrmCadastroModelosVeiculos(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroModelosVeiculosCorpo>())
{
    setWindowTitle(QStringLiteral("Modelos de Veículos"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);

    Vincular(ui->cboMarca, campoMarca);
    // The list works on the same box and the same field as the binding above, so the three must be
    // changed together.
    m_marcas = new ListaConsulta(ui->cboMarca, cdsCadastro, campoMarca,
                                 QStringLiteral("TBD_MarcasVeiculos.SQLListaMarcas"));
    DefinirPesquisa([this] { TPesquisa::PesquisarModelosVeiculos(cdsCadastro); });
    // A new brand is registered through this library's own entry, as any
    // library would.
    connect(ui->btnCadastrarMarca, &QPushButton::clicked, this, [this] {
        executar([this] {
            // Key 0 with the flag true asks for a new brand. The list is read again afterwards,
            // since it was loaded before that brand existed.
            DllCadastros()->CadastroMarcasVeiculos(0, true);
            m_marcas->reler();
        });
    });

    Cadastro().ConectarTabela(QStringLiteral("TBD_ModelosVeiculos.SQLCadastro"), {}, false, false, cdsCadastro);
    m_marcas->abrir();
    // The models have their own three rights, apart from those of the brands: a user may be able
    // to add a model and not a brand.
    AplicarPermissoes(PossuiPermissaoCadastros(CadastrosIds::ModelosCadastrar),
                      PossuiPermissaoCadastros(CadastrosIds::ModelosAlterar),
                      PossuiPermissaoCadastros(CadastrosIds::ModelosExcluir));
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 260}});
}

TfrmCadastroModelosVeiculos::~TfrmCadastroModelosVeiculos() = default;

void CadastroModelosVeiculos(std::int32_t AChaveRegistro, bool ANovoRegistro)
{
    AbrirFormulario<TfrmCadastroModelosVeiculos>(AChaveRegistro, ANovoRegistro);
}
