/*
 * Builds the cities registry on the base form, with the toll, discount and trip options of a city.
 * The constructor binds the fields and sets the defaults of a new record before it connects the
 * table; formats and grid columns come after, since they refer to the fields of the connected
 * dataset. One fleet setting is read at construction and later decides in ControlarEdicao whether
 * the toll option is shown.
 */
#include "tfrmcadastrocidades.h"
#include "ui_tfrmcadastrocidades.h"

#include "abrirformulario.h"
#include "cadastrosconstantes.h"
#include "listaslugares.h"
#include "permissoescadastros.h"

#include "constantes.h"
#include "constanteswire.h"
#include "dmbelvane.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "uobjconexaobanco.h"
#include "uobjenderecos.h"
#include "uobjinstancia.h"
#include "uorvikclientdataset.h"

#include <QPushButton>

namespace {

const QString campoPedagio = QStringLiteral("NVALOR_PEDAGIO");
const QString campoValorMinimo = QStringLiteral("NVALOR_MINIMO_CONCESSAO_DESC");
// The constructor binds the check boxes by position in this array, so a change of order here must
// be made there too. A new city starts with all four at 0.
const char *const logicos[] = {"LTAXI_ACEITA_BANDEIRAI", "LVIAGENS_CONS_VALOR_PEDAGIO", "LVIAGENS_APENAS_VALOR_FIXO",
                               "LVIAGENS_IMPEDIR_DESCONTO"};

} // namespace

TfrmCadastroCidades::TfrmCadastroCidades(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroCidadesCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de cidades"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // If the data module or its instance is null the setting counts as off, and the city's own
    // toll option stays visible.
    m_pedagioEmTodaViagem =
        dm && dm->Instancia() && dm->Instancia()->Configuracoes().Frota().AsBoolean(CadastrosIds::ConsiderarPedagioViagem);

    Vincular(ui->edtCodigoIBGE, QStringLiteral("TCODIGOIBGE"));
    Vincular(ui->cboPais, CadastrosIds::CampoPais);
    Vincular(ui->cboEstado, CadastrosIds::CampoEstado);
    Vincular(ui->edtValorPedagio, campoPedagio);
    Vincular(ui->edtValorMinimoConcessaoDesc, campoValorMinimo);
    Vincular(ui->chkTaxiAceitaBandeiraI, QString::fromLatin1(logicos[0]));
    Vincular(ui->chkViagensConsValorPedagio, QString::fromLatin1(logicos[1]));
    Vincular(ui->chkViagensApenasValorFixo, QString::fromLatin1(logicos[2]));
    Vincular(ui->chkViagensImpedirDesconto, QString::fromLatin1(logicos[3]));
    for (QLineEdit *valor : {ui->edtValorPedagio, ui->edtValorMinimoConcessaoDesc})
        FiltroNumeros::instalar(valor, FiltroNumeros::Tipo::Decimal);
    // Two levels here, the country at 0 and the state at 1; the city is the record itself and so
    // has no list.
    auto *lugares = new ListasLugares(cdsCadastro, {ui->cboPais, ui->cboEstado}, true);
    lugares->ligarCadastro(ui->btnCadastrarPais, 0);
    lugares->ligarCadastro(ui->btnCadastrarEstado, 1);
    DefinirPesquisa([this] { TCidades::PesquisarCidades(cdsCadastro); });
    // A new city starts with numbers instead of empty fields: both amounts and the four options
    // get 0. The handler is set before the table is connected, so it is in place for records
    // inserted from then on.
    cdsCadastro->OnNewRecord = [](TClientDataSet &dataSet) {
        dataSet.FieldByName(campoPedagio)->SetAsFloat(0);
        dataSet.FieldByName(campoValorMinimo)->SetAsFloat(0);
        for (const char *logico : logicos)
            dataSet.FieldByName(QString::fromLatin1(logico))->SetAsInteger(0);
    };

    ObterCamposSemValidarPreenchimento({ui->edtValorMinimoConcessaoDesc});
    Cadastro().ConectarTabela(QStringLiteral("TBD_Cidades.SQLCadastro"), {}, false, false, cdsCadastro);
    // As from its tile, also when another form's "+" opens it.
    const bool registro = PossuiPermissaoCadastros(QStringLiteral("LCIDADES_CADASTRO"));
    AplicarPermissoes(PossuiPermissaoNovoLugar(QStringLiteral("LCIDADES_CADASTRO")), registro, registro);
    lugares->abrir();
    // Money shows in the money format, and is typed as a plain number.
    FormatarCampos({cdsCadastro->FieldByName(campoPedagio), cdsCadastro->FieldByName(campoValorMinimo)}, cfDinheiro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 260},
                  {QStringLiteral("TCODIGOIBGE"), QStringLiteral("Código IBGE"), 0},
                  {campoPedagio, QStringLiteral("Valor do pedágio"), 0}});
}

TfrmCadastroCidades::~TfrmCadastroCidades() = default;

void TfrmCadastroCidades::ControlarEdicao()
{
    // Just the box is hidden; its field stays bound and keeps its value. The flag was read in the
    // constructor, so a setting changed meanwhile counts when the form is next opened.
    ui->chkViagensConsValorPedagio->setVisible(!m_pedagioEmTodaViagem);
}

void CadastroCidades()
{
    AbrirFormulario<TfrmCadastroCidades>();
}
