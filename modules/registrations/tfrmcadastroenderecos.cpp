/*
 * Edits the addresses of one person, whose key FChaveEntidade filters the table, the search and
 * the contact list and is written into each new record. Most widgets are bound to fields, but the
 * two type combos are not: MostrarTipos shows them when the record changes, and
 * cdsCadastroBeforePost checks and writes them. FormatarCEP picks the postal-code mask from the
 * foreign-address field and must run again whenever that field may have changed. CadastroEnderecos
 * opens the form modally for callers in other modules.
 */
#include "tfrmcadastroenderecos.h"
#include "ui_tfrmcadastroenderecos.h"

#include "cadastrosconstantes.h"
#include "listaslugares.h"
#include "permissoescadastros.h"

#include "entradasegura.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "uobjconexaobanco.h"
#include "uobjentidades.h"
#include "uobjmensagens.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

namespace {
const QString campoTipoEndereco = QStringLiteral("NTIPO_ENDERECO");
const QString campoTipoLogradouro = QStringLiteral("NTIPO_LOGRADOURO");
const QString campoEstrangeiro = QStringLiteral("LENDERECO_ESTRANGEIRO");
const QString campoMapa = QStringLiteral("TENDERECO_MAPA");
const QString campoContato = QStringLiteral("NCHCONTATO");
} // namespace

TfrmCadastroEnderecos::TfrmCadastroEnderecos(QWidget *AOwner, int AChaveEntidade, int AChaveEndereco,
                                             bool ANovoRegistro)
    : TfrmCadastroPadrao(AOwner, AChaveEndereco, ANovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroEnderecosCorpo>())
    , FChaveEntidade(AChaveEntidade)
{
    setWindowTitle(QStringLiteral("Endereços"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);

    // The header shows the address type where the description would be.
    cboTipoEndereco = new QComboBox(this);
    cboTipoEndereco->setObjectName(QStringLiteral("cboTipoEndereco"));
    // The inherited description edit stays in the form but hidden, and the combo is added to the
    // header grid at row 1, column 1. If the grid is not found by name, the combo is still a child
    // of the form, only outside that layout.
    edtDescricao->setVisible(false);
    if (auto *cabecalho = findChild<QGridLayout *>(QStringLiteral("layoutCabecalho")))
        cabecalho->addWidget(cboTipoEndereco, 1, 1);
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao"))) {
        rotulo->setText(QStringLiteral("Tipo de Endereço"));
        rotulo->setBuddy(cboTipoEndereco);
    }
    CarregarCombo(cboTipoEndereco, TCadastroEntidade::TiposEndereco());
    CarregarCombo(ui->cboTipoLogradouro, TCadastroEntidade::TiposLogradouro());

    const QList<std::pair<QLineEdit *, const char *>> edicoes{{ui->edtLogradouro, "TLOGRADOURO"},
                                                              {ui->edtNumero, "TNUMERO"},
                                                              {ui->edtComplemento, "TCOMPLEMENTO"},
                                                              {ui->edtCEP, "TCEP"},
                                                              {ui->edtEnderecoMapa, "TENDERECO_MAPA"}};
    for (const auto &[edicao, campo] : edicoes)
        Vincular(edicao, QString::fromLatin1(campo));
    Vincular(ui->chkEnderecoEstrangeiro, campoEstrangeiro);
    Vincular(ui->cboPais, CadastrosIds::CampoPais);
    Vincular(ui->cboEstado, CadastrosIds::CampoEstado);
    Vincular(ui->cboCidade, CadastrosIds::CampoCidade);
    Vincular(ui->cboBairro, CadastrosIds::CampoBairro);
    Vincular(ui->cboContato, campoContato);
    // The true turns on the cascade, where a new country empties the places below it; the company
    // form passes false. The numbers 0 to 3 below are positions in this list of combos.
    m_lugares = new ListasLugares(cdsCadastro, {ui->cboPais, ui->cboEstado, ui->cboCidade, ui->cboBairro}, true,
                                  CadastrosIds::CampoSigla);
    m_lugares->ligarCadastro(ui->btnCadastrarPais, 0);
    m_lugares->ligarCadastro(ui->btnCadastrarEstado, 1);
    m_lugares->ligarCadastro(ui->btnCadastrarCidade, 2);
    m_lugares->ligarCadastro(ui->btnCadastrarBairro, 3);
    m_contatos = new ListaConsulta(ui->cboContato, cdsCadastro, campoContato,
                                   QStringLiteral("TBD_Contatos.SQLListaContatosEx"), QStringLiteral("DESCRICAO"));

    connect(ui->btnCEP, &QPushButton::clicked, this, [this] { executar([this] { btnCEPClick(); }); });
    connect(ui->btnContatos, &QPushButton::clicked, this, [this] { executar([this] { btnContatosClick(); }); });
    connect(ui->chkEnderecoEstrangeiro, &QCheckBox::toggled, this, [this] {
        // Leaving the box: the mask follows what it says at once.
        executar([this] {
            // FormatarCEP reads the field and not the check box, so the box's new state has to be
            // written to the record first. In the other order the mask would follow the previous
            // state.
            EscreverEdicoes();
            FormatarCEP();
        });
    });
    DefinirPesquisa([this] { TPesquisa::PesquisarEnderecos(cdsCadastro, FChaveEntidade); });
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, &TfrmCadastroEnderecos::MostrarTipos);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, &TfrmCadastroEnderecos::MostrarTipos);

    ObterComponentesControleEdicao({cboTipoEndereco, ui->cboTipoLogradouro, ui->btnCEP});
    ObterCamposSemValidarPreenchimento({ui->edtComplemento, ui->edtEnderecoMapa, ui->cboContato});
    Cadastro().ConectarTabela(QStringLiteral("TBD_EnderecosEntidades.SQLCadastro"),
                              {AddParamInt(QStringLiteral("ENTIDADE"), FChaveEntidade)}, false, false, cdsCadastro);
    // A single right, that of writing people, governs inserting, changing and deleting their
    // addresses.
    const bool permissao = PossuiPermissaoEscreverPessoa();
    AplicarPermissoes(permissao, permissao, permissao);
    m_lugares->abrir();
    m_contatos->abrir({AddParamInt(QStringLiteral("ENTIDADE"), FChaveEntidade)});
    ColunasGrade({{QStringLiteral("CHAVE"), QStringLiteral("Código"), 0},
                  {QStringLiteral("TLOGRADOURO"), QStringLiteral("Logradouro"), 240},
                  {QStringLiteral("TNUMERO"), QStringLiteral("Nº"), 0},
                  {QStringLiteral("TCEP"), QStringLiteral("CEP"), 0}});
    // Called once by hand so that the type combos and the mask match the loaded record, whichever
    // signals the loading sent.
    MostrarTipos();
    FormatarCEP();
}

TfrmCadastroEnderecos::~TfrmCadastroEnderecos() = default;

EnderecoRegistro TfrmCadastroEnderecos::endereco() const
{
    return {cdsCadastro, m_lugares, ui->cboTipoLogradouro, campoTipoLogradouro, ui->edtCEP, ui->edtNumero};
}

// Shows both type combos from their stored indexes. No record or a null field gives -1, a blank
// combo, which cdsCadastroBeforePost refuses for either type.
void TfrmCadastroEnderecos::MostrarTipos()
{
    const bool registro = cdsCadastro->Active() && !cdsCadastro->IsEmpty();
    const auto mostrar = [&](QComboBox *combo, const QString &campo) {
        const TField *f = registro ? cdsCadastro->FindField(campo) : nullptr;
        combo->setCurrentIndex(f && !f->IsNull() ? f->AsInteger() : -1);
    };
    mostrar(cboTipoEndereco, campoTipoEndereco);
    mostrar(ui->cboTipoLogradouro, campoTipoLogradouro);
}

// Only the value 1 counts as foreign and removes the mask; other values get the Brazilian one.
// Without a record there is no field value to decide by, so the mask is left as it is.
void TfrmCadastroEnderecos::FormatarCEP()
{
    if (!cdsCadastro->Active() || cdsCadastro->IsEmpty())
        return;
    const bool estrangeiro = cdsCadastro->FieldByName(campoEstrangeiro)->AsInteger() == 1;
    FormatarCampos({cdsCadastro->FieldByName(QStringLiteral("TCEP"))}, estrangeiro ? cfNenhum : cfCEP_Brasil);
}

void TfrmCadastroEnderecos::ControlarEdicao()
{
    if (ui)
        FormatarCEP();
}

// Gives a new address its owner, which has no widget on this form and so could not be filled in by
// the user. The foreign flag starts at 0, so the Brazilian mask applies from the start.
void TfrmCadastroEnderecos::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(QStringLiteral("NCHENTIDADE"))->SetAsInteger(FChaveEntidade);
    cdsCadastro->FieldByName(campoEstrangeiro)->SetAsInteger(0);
}

void TfrmCadastroEnderecos::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Refuses the blank combo (-1) and also the tendNenhum entry, whereas the street type below
    // refuses only -1, so its first entry is a valid choice. Each index is written only after its
    // check, which relies on Abortar not returning.
    if (cboTipoEndereco->currentIndex() <= tendNenhum) {
        Foco(cboTipoEndereco);
        TMensagens::Abortar(QStringLiteral("Favor informar o tipo de endereço."));
    }
    cdsCadastro->FieldByName(campoTipoEndereco)->SetAsInteger(cboTipoEndereco->currentIndex());
    if (ui->cboTipoLogradouro->currentIndex() < 0) {
        Foco(ui->cboTipoLogradouro);
        TMensagens::Abortar(QStringLiteral("Favor informar o tipo de logradouro."));
    }
    cdsCadastro->FieldByName(campoTipoLogradouro)->SetAsInteger(ui->cboTipoLogradouro->currentIndex());
    // Composes the map text only when it is blank, after the street type was written, and leaves a
    // typed text alone.
    TField *mapa = cdsCadastro->FieldByName(campoMapa);
    if (mapa->AsString().trimmed().isEmpty())
        mapa->SetAsString(TextoEnderecoMapa(endereco(), cdsCadastro->FieldByName(QStringLiteral("TLOGRADOURO"))->AsString()));
}

void TfrmCadastroEnderecos::btnCEPClick()
{
    EscreverEdicoes();
    ConsultarCEP(endereco());
}

void TfrmCadastroEnderecos::btnContatosClick()
{
    // Key 0 opens the contacts without naming one. The list is read again afterwards, so that
    // contacts added there can be chosen at once.
    DllCadastros()->CadastroContatos(0, FChaveEntidade);
    m_contatos->reler();
}

void CadastroEnderecos(std::int32_t AChaveEntidade, std::int32_t AChaveEndereco, bool ANovoRegistro)
{
    ExecutarEntrada([&] {
        // The form is a local object, so it is destroyed as soon as its modal loop ends.
        TfrmCadastroEnderecos formulario(QApplication::activeWindow(), AChaveEntidade, AChaveEndereco, ANovoRegistro);
        formulario.exec();
    });
}
