/*
 * Builds the form that edits company records on top of TfrmCadastroPadrao. The constructor binds
 * the plain widgets to fields of cdsCadastro, wires the buttons and then connects the table. The
 * street type, the logo and the certificate PIN are not bound: mostrarRegistro shows the first two
 * whenever the record changes, and cdsCadastroBeforePost writes the street type and the PIN just
 * before a save. A chosen logo or certificate goes into the open record and waits for that save,
 * while CNAE links go to the server on their own.
 */
#include "tfrmcadastroempresas.h"
#include "ui_tfrmcadastroempresas.h"

#include "abrirformulario.h"
#include "cadastrosconstantes.h"
#include "certificadodigital.h"
#include "enderecoregistro.h"
#include "listaslugares.h"
#include "permissoescadastros.h"
#include "tfrmtelavinculos.h"

#include "constantes.h"
#include "constanteswire.h"
#include "excecoes.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "uobjconexaobanco.h"
#include "uobjempresa.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

namespace {

const QString campoLogo = QStringLiteral("MLOGO");
// Holds the index of the street type, not of an address kind: cboTipoEndereco is filled from
// tiposLogradouro() and its position is what gets stored here.
const QString campoTipoEndereco = QStringLiteral("NTIPOENDERECO");
const QString campoMapa = QStringLiteral("TENDERECO_GOOGLE_MAPS");
const QString campoLogradouro = QStringLiteral("TLOGRADOURO");

// The order of DescricaoTipoLogradouro is part of the stored data, because the combo index is
// saved as a number. Inserting an entry in the middle would change what existing records show.
QStringList tiposLogradouro()
{
    QStringList tipos;
    for (const char *tipo : DescricaoTipoLogradouro)
        tipos.append(QString::fromUtf8(tipo));
    return tipos;
}

// A file dialog the tests can find and answer.
QString escolherArquivo(QWidget *dono, const char *nome, const QString &titulo, const QString &filtro)
{
    QFileDialog dialogo(dono, titulo, QString(), filtro);
    dialogo.setObjectName(QLatin1String(nome));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    // Cancelling and an empty selection both give an empty string, which the callers take as
    // nothing chosen and leave the record alone.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}

} // namespace

// Bindings and signal connections come before ConectarTabela, so the first load already reaches
// them. What looks up fields or opens the dependent lists comes after it, because FieldByName
// needs the connected table.
TfrmCadastroEmpresas::TfrmCadastroEmpresas(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroEmpresasCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de empresas"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->setText(QStringLiteral("Razão social"));
    CarregarCombo(ui->cboTipoEndereco, tiposLogradouro());

    const QList<std::pair<QLineEdit *, const char *>> edicoes{
        {ui->edtNomeFantasia, "TNOMEFANTASIA"}, {ui->edtCNPJ, "TCNPJ"}, {ui->edtIE, "TIE"},
        {ui->edtIESubstitutoTributario, "TIEST"}, {ui->edtIM, "TIM"}, {ui->edtTelefone, "TTELEFONE"},
        {ui->edtSite, "TSITE"}, {ui->edtLogradouro, "TLOGRADOURO"}, {ui->edtNumero, "TNUMERO"},
        {ui->edtComplemento, "TCOMPLEMENTO"}, {ui->edtCEP, "TCEP"}, {ui->edtEnderecoGoogleMaps, "TENDERECO_GOOGLE_MAPS"},
        {ui->edtAliquotaPIS, "NALIQUOTA_PIS"}, {ui->edtAliquotaCOFINS, "NALIQUOTA_COFINS"}};
    for (const auto &[edicao, campo] : edicoes)
        Vincular(edicao, QString::fromLatin1(campo));
    for (QLineEdit *aliquota : {ui->edtAliquotaPIS, ui->edtAliquotaCOFINS})
        FiltroNumeros::instalar(aliquota, FiltroNumeros::Tipo::Decimal);
    Vincular(ui->cboPais, CadastrosIds::CampoPais);
    Vincular(ui->cboEstado, CadastrosIds::CampoEstado);
    Vincular(ui->cboCidade, CadastrosIds::CampoCidade);
    Vincular(ui->cboBairro, CadastrosIds::CampoBairro);
    Vincular(ui->cboCRT, QStringLiteral("NREGIME"));
    // The postal-code lookup writes all four keys: no key empties another.
    m_lugares = new ListasLugares(cdsCadastro, {ui->cboPais, ui->cboEstado, ui->cboCidade, ui->cboBairro}, false,
                                  CadastrosIds::CampoSigla);
    // The numbers are positions in the list of combos given to ListasLugares above: 0 country, 1
    // state, 2 city, 3 district. Reordering that list means renumbering these calls.
    m_lugares->ligarCadastro(ui->btnCadastrarPais, 0);
    m_lugares->ligarCadastro(ui->btnCadastrarEstado, 1);
    m_lugares->ligarCadastro(ui->btnCadastrarCidade, 2);
    m_lugares->ligarCadastro(ui->btnCadastrarBairro, 3);
    auto *regimes = new ListaConsulta(ui->cboCRT, cdsCadastro, QStringLiteral("NREGIME"),
                                      QStringLiteral("TBD_Empresa.SQLListaCRT"), Ids::CampoDescricao,
                                      QStringLiteral("IINDICE_ITEM"));

    // Turns a member function into a click handler that runs inside executar. The inner lambdas
    // copy the member pointer because they are called long after this constructor has returned.
    const auto ligar = [this](QPushButton *botao, void (TfrmCadastroEmpresas::*acao)()) {
        connect(botao, &QPushButton::clicked, this, [this, acao] { executar([this, acao] { (this->*acao)(); }); });
    };
    ligar(ui->btnAdicionarLogo, &TfrmCadastroEmpresas::btnAdicionarLogoClick);
    ligar(ui->btnExcluirLogo, &TfrmCadastroEmpresas::btnExcluirLogoClick);
    ligar(ui->btnCEP, &TfrmCadastroEmpresas::btnCEPClick);
    ligar(ui->btnSelecionarCertificado, &TfrmCadastroEmpresas::btnSelecionarCertificadoClick);
    ligar(ui->btnCNAEsEmpresa, &TfrmCadastroEmpresas::btnCNAEsEmpresaClick);
    DefinirPesquisa([this] { TEmpresa::PesquisarEmpresas(cdsCadastro); });
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, &TfrmCadastroEmpresas::mostrarRegistro);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, &TfrmCadastroEmpresas::mostrarRegistro);
    // Choosing or clearing a logo changes a field while the current record stays the same, so the
    // picture is redrawn from the field's own change signal. Other fields are ignored here.
    connect(cdsCadastro, &TClientDataSet::campoAlterado, this, [this](TField *campo) {
        if (campo->FieldName().compare(campoLogo, Qt::CaseInsensitive) == 0)
            mostrarRegistro();
    });

    ObterComponentesControleEdicao({ui->btnSelecionarCertificado, ui->btnAdicionarLogo, ui->btnExcluirLogo,
                                    ui->cboTipoEndereco, ui->btnCEP});
    ObterCamposSemValidarPreenchimento({ui->edtIESubstitutoTributario, ui->edtIM, ui->edtComplemento,
                                        ui->edtEnderecoGoogleMaps, ui->edtSite, ui->edtSenhaCertificado});
    Cadastro().ConectarTabela(QStringLiteral("TBD_Empresa.SQLCadastro"), {}, false, false, cdsCadastro);
    // One permission stands for all three rights, so whoever may open companies here may also
    // insert, change and delete them.
    const bool permissao = PossuiPermissaoCadastros(QStringLiteral("LEMPRESAS_ACESSAR"));
    AplicarPermissoes(permissao, permissao, permissao);
    m_lugares->abrir();
    regimes->abrir();
    FormatarCampos({cdsCadastro->FieldByName(QStringLiteral("TTELEFONE"))}, cfTelefone);
    FormatarCampos({cdsCadastro->FieldByName(QStringLiteral("TCNPJ"))}, cfCNPJ);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Razão social"), 260},
                  {QStringLiteral("TNOMEFANTASIA"), QStringLiteral("Nome fantasia"), 200},
                  {QStringLiteral("TCNPJ"), QStringLiteral("CNPJ"), 0}});
    mostrarRegistro();
}

TfrmCadastroEmpresas::~TfrmCadastroEmpresas() = default;

// Looks only at the text after the last dot, ignoring case: "marca.final.jpg" gives "JPG" and
// passes, "marca.png" does not, and a name without an extension gives an empty suffix and is
// refused.
bool TfrmCadastroEmpresas::ExtensaoLogoPermitida(const QString &arquivo)
{
    const QString extensao = QFileInfo(arquivo).suffix().toUpper();
    return extensao == u"JPEG" || extensao == u"JPG" || extensao == u"BMP";
}

// Shows the two values that have no binding. With no record, or with a null field, the combo goes
// to -1 (blank) and the label gets an empty pixmap, so nothing of the previous company stays on
// screen. A stored type of 2 selects the third street type.
void TfrmCadastroEmpresas::mostrarRegistro()
{
    const bool registro = cdsCadastro->Active() && !cdsCadastro->IsEmpty();
    const TField *tipo = registro ? cdsCadastro->FindField(campoTipoEndereco) : nullptr;
    ui->cboTipoEndereco->setCurrentIndex(tipo && !tipo->IsNull() ? tipo->AsInteger() : -1);
    const TField *logo = registro ? cdsCadastro->FindField(campoLogo) : nullptr;
    QPixmap imagem;
    if (logo && !logo->IsNull())
        imagem.loadFromData(logo->AsBytes());
    ui->imgLogo->setPixmap(imagem);
}

void TfrmCadastroEmpresas::ControlarEdicao()
{
    // What is typed in the PIN never outlives the edit.
    const bool editando = cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
    if (!editando)
        ui->edtSenhaCertificado->clear();
    ui->edtSenhaCertificado->setReadOnly(!editando);
    // CNAE links are stored against the company's key, so the button needs a saved record and
    // stays off during an edit.
    ui->btnCNAEsEmpresa->setEnabled(!editando && ChaveCadastro() != 0);
}

void TfrmCadastroEmpresas::btnAdicionarLogoClick()
{
    const QString arquivo =
        escolherArquivo(this, "dlgLogo", QStringLiteral("Logo da empresa"), QStringLiteral("Imagens (*.jpeg *.jpg *.bmp)"));
    if (arquivo.isEmpty())
        return;
    if (!ExtensaoLogoPermitida(arquivo)) {
        TMensagens::Erro(QStringLiteral("Extensão não suportada. ") + QLatin1Char('\n')
                         + QStringLiteral("Extenções permitidas: JPEG, JPG, BMP."));
        return;
    }
    // A file that cannot be opened yields empty content, which fails the decoding below and ends
    // in the same message as a damaged image.
    QFile f(arquivo);
    const QByteArray conteudo = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const char *formato = QFileInfo(arquivo).suffix().toUpper() == u"BMP" ? "BMP" : "JPEG";
    // The decoded image is only a test and is dropped. What goes into the field is the file's
    // original bytes, without recompression.
    if (QImage::fromData(conteudo, formato).isNull()) {
        TMensagens::Erro(QStringLiteral("O arquivo escolhido não é uma imagem válida."));
        return;
    }
    cdsCadastro->FieldByName(campoLogo)->SetAsBytes(conteudo);
}

void TfrmCadastroEmpresas::btnExcluirLogoClick()
{
    if (TMensagens::Questionar(QStringLiteral("Você deseja excluir o logo?")))
        cdsCadastro->FieldByName(campoLogo)->Clear();
}

void TfrmCadastroEmpresas::btnCEPClick()
{
    // What was typed reaches the record first: the lookup's answer then
    // shows over it.
    EscreverEdicoes();
    ConsultarCEP(endereco());
}

// Bundles what the shared address functions work on. The lookup in btnCEPClick and the map text in
// cdsCadastroBeforePost both use it, so they see the same record and widgets.
EnderecoRegistro TfrmCadastroEmpresas::endereco() const
{
    return {cdsCadastro, m_lugares, ui->cboTipoEndereco, campoTipoEndereco, ui->edtCEP, ui->edtNumero};
}

// Opens the chosen file with the PIN now in the edit, so the PIN has to be typed first. On success
// this method stores only the certificate's serial number; the PIN follows in
// cdsCadastroBeforePost, and the file itself is not copied into the record.
void TfrmCadastroEmpresas::btnSelecionarCertificadoClick()
{
    const QString arquivo = escolherArquivo(this, "dlgCertificado", QStringLiteral("Selecionar Certificado Digital"),
                                            QStringLiteral("Certificados digitais (*.pfx *.p12)"));
    if (arquivo.isEmpty())
        return;
    const TLeituraCertificado leitura = TLeituraCertificado::Ler(arquivo, ui->edtSenhaCertificado->text());
    if (leitura.resultado != TLeituraCertificado::Resultado::Lido) {
        // A wrong PIN with an empty box means that none was typed yet, so the user is asked for it
        // instead of being told it is incorrect.
        if (leitura.resultado == TLeituraCertificado::Resultado::PinIncorreto && ui->edtSenhaCertificado->text().isEmpty())
            TMensagens::Erro(QStringLiteral("Informe o PIN do certificado digital antes de selecioná-lo."));
        else
            TMensagens::Erro(leitura.MensagemErro());
        return;
    }
    cdsCadastro->FieldByName(QStringLiteral("TNUMERO_SERIE_CERTIFICADO"))->SetAsString(leitura.numeroSerie);
}

void TfrmCadastroEmpresas::btnCNAEsEmpresaClick()
{
    const int empresa = ChaveCadastro();
    if (empresa == 0)
        return;
    // Both queries, the unlinked and the linked CNAEs, take the same company. The first callback
    // links the selected CNAE through a server call with the company key first and the CNAE key
    // second; the other one unlinks by deleting the row from the linked list.
    const QList<TParam> parametros{AddParamInt(QStringLiteral("EMPRESA"), empresa)};
    TfrmTelaVinculos vinculos(
        this, QStringLiteral("CNAEs da Empresa"), QStringLiteral("Lista de CNAEs"),
        QStringLiteral("CNAEs vinculadas à empresa"), {QStringLiteral("TCNAE")}, {QStringLiteral("CNAE")},
        QStringLiteral("TBD_VinculoEmpresaCNAES.SQLListaCNAEsNaoVinculadasEmpresa"), parametros,
        QStringLiteral("TBD_VinculoEmpresaCNAES.SQLListaCNAEsVinculadasEmpresa"), parametros,
        [empresa](TOrvikClientDataSet &origem, TOrvikClientDataSet &) {
            TMetodosRest::RestToBln(QStringLiteral("TdmServerFiscal\\VincularCNAEEmpresa"),
                                    {AddParamInt(empresa), AddParamInt(origem.GetInt(Wire::CampoChave))});
        },
        [](TOrvikClientDataSet &, TOrvikClientDataSet &destino) { destino.Delete(); });
    vinculos.exec();
}

// Runs the inherited checks first, then fills in what the bindings do not cover. The code after
// Abortar relies on it not returning: otherwise a blank combo would be stored as -1.
void TfrmCadastroEmpresas::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    const int tipo = ui->cboTipoEndereco->currentIndex();
    if (tipo < 0) {
        Foco(ui->cboTipoEndereco);
        TMensagens::Abortar(QStringLiteral("Favor informar o tipo de endereço"));
    }
    cdsCadastro->FieldByName(campoTipoEndereco)->SetAsInteger(tipo);
    // The map text is composed from the address only while it is blank, spaces included. A text
    // that is already there is kept, so emptying the field is how a user gets it composed again.
    TField *mapa = cdsCadastro->FieldByName(campoMapa);
    if (mapa->AsString().trimmed().isEmpty())
        mapa->SetAsString(TextoEnderecoMapa(endereco(), cdsCadastro->FieldByName(campoLogradouro)->AsString()));
    // The PIN goes only when typed: nothing typed keeps the sealed one.
    if (!ui->edtSenhaCertificado->text().isEmpty())
        cdsCadastro->FieldByName(QStringLiteral("TSENHA_CERTIFICADO"))->SetAsString(ui->edtSenhaCertificado->text());
}

// The PIN is cleared only now because cdsCadastroBeforePost still had to read it from the edit.
void TfrmCadastroEmpresas::cdsCadastroAfterPost()
{
    TfrmCadastroPadrao::cdsCadastroAfterPost();
    ui->edtSenhaCertificado->clear();
}

void CadastroEmpresas()
{
    AbrirFormulario<TfrmCadastroEmpresas>();
}
