/*
 * Edits a printer profile through fields bound to one dataset, cdsCadastro, and keeps the model
 * and speed boxes in step with the brand held in that record. A brand picked on screen is written
 * to the dataset first; the dataset's own signals then lead to mostrarListasDaMarca, which refills
 * the two boxes and puts the record's values back into them. Moving, reloading and changing state
 * reach the same method, so it is the one place where the lists change. m_marcaDasListas remembers
 * the brand last loaded and turns repeated calls into no-ops.
 */
#include "tfrmcadastroimpressorasnaofiscais.h"
#include "ui_tfrmcadastroimpressorasnaofiscais.h"

#include "acessoconfiguracoes.h"
#include "entradasegura.h"
#include "listacombo.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjimpressorasnf.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QSignalBlocker>

namespace {

const QString campoMarca = QStringLiteral("NMARCA");
const QString campoModelo = QStringLiteral("NMODELO");
const QString campoVelocidade = QStringLiteral("NVELOCIDADE");

// The rows of a list query as the box's items: the text shown, the key as
// the item's data.
void preencher(QComboBox *combo, const QString &consulta, const QList<TParam> &parametros, const QString &campoChave,
               const QString &campoTexto)
{
    // The query result is held by this local until the box is filled, because PreencherComboLista
    // reads straight from its dataset.
    const auto lista = MetodoConsulta(consulta, parametros);
    PreencherComboLista(combo, *lista->CDS(), campoChave, campoTexto);
}

} // namespace

// The table is opened before the first mostrarListasDaMarca, which reads the brand from it, and
// the signals are connected last, so that opening and binding do not run the handlers.
TfrmCadastroImpressorasNaoFiscais::TfrmCadastroImpressorasNaoFiscais(QWidget *AOwner, int aChaveRegistro,
                                                                     bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroImpressorasNaoFiscaisCorpo>())
{
    setWindowTitle(QStringLiteral("Configurações de impressoras"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    ui->memLayout->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    Cadastro().ConectarTabela(QStringLiteral("TBD_ImpressorasNF.SQLCadastro"), {}, false, false, cdsCadastro);
    const bool permissao = PossuiPermissaoConfiguracoes(QStringLiteral("LCONFIG_IMP_TEXTO_ACESSAR"));
    AplicarPermissoes(permissao, permissao, permissao);
    // The brands depend on no record, so this list is loaded once here; the model and speed lists
    // are loaded per brand.
    preencher(ui->cboMarcaImpressora, QStringLiteral("TBD_ConfiguracoesImpressoras.SQLListaMarcasImpressorasNF"), {},
              QStringLiteral("CHAVE"), QStringLiteral("MARCA"));
    Vincular(ui->cboMarcaImpressora, campoMarca);
    Vincular(ui->cboModeloImpressora, campoModelo);
    Vincular(ui->cboVelocidadeImpressora, campoVelocidade);
    Vincular(ui->edtPorta, QStringLiteral("TPORTA"));
    Vincular(ui->chkUsarGuilhotina, QStringLiteral("LUSAR_GUILHOTINA"));
    Vincular(ui->chkUsarGaveta, QStringLiteral("LUSAR_GAVETA"));
    Vincular(ui->chkAtivarLog, QStringLiteral("LATIVAR_LOG"));
    Vincular(ui->edtCaminhoLog, QStringLiteral("TCAMINHO_LOG"));
    Vincular(ui->memLayout, QStringLiteral("MLAYOUT"));
    // m_marcaDasListas is still unset here, so this first call goes through even when the brand is
    // null.
    mostrarListasDaMarca();

    ui->cboVariaveis->addItems(TImpressorasNF::ListaVariaveis());
    // No variable is chosen at the start, and btnIncluirVariavelClick inserts nothing while the
    // index is negative.
    ui->cboVariaveis->setCurrentIndex(-1);

    // Connected after the binding: the binding puts the box back first when
    // the record is not being edited.
    connect(ui->cboMarcaImpressora, &QComboBox::currentIndexChanged, this,
            [this] { executar([this] { cboMarcaImpressoraChange(); }); });
    // One user action may raise several of the signals below; the extra calls return at the brand
    // check without a query.
    const auto mostrarListas = [this] { executar([this] { mostrarListasDaMarca(); }); };
    connect(cdsCadastro, &TClientDataSet::campoAlterado, this, [mostrarListas](TField *campo) {
        if (campo->FieldName().compare(campoMarca, Qt::CaseInsensitive) == 0)
            mostrarListas();
    });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, mostrarListas);
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, mostrarListas);
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, mostrarListas);
    connect(ui->btnIncluirVariavel, &QPushButton::clicked, this, [this] { executar([this] { btnIncluirVariavelClick(); }); });
    connect(ui->btnCaminhoLog, &QPushButton::clicked, this, [this] { executar([this] { btnCaminhoLogClick(); }); });

    ObterComponentesControleEdicao({ui->btnCaminhoLog, ui->btnIncluirVariavel});
    ObterCamposSemValidarPreenchimento({ui->edtCaminhoLog});
    ColunasGrade({{QStringLiteral("CHAVE"), QStringLiteral("Código"), 0},
                  {QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição"), 260},
                  {QStringLiteral("TPORTA"), QStringLiteral("Porta"), 0}});
}

// Defined here, where the Ui class is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
TfrmCadastroImpressorasNaoFiscais::~TfrmCadastroImpressorasNaoFiscais() = default;

// Passes the chosen brand from the box to the record. The lists are not touched here: the
// dataset's campoAlterado signal does that.
void TfrmCadastroImpressorasNaoFiscais::cboMarcaImpressoraChange()
{
    // The brand is written at once so that the lists follow it.
    const TDataSetState estado = cdsCadastro->State();
    if (estado != dsInsert && estado != dsEdit)
        return;
    // An equal value is not written again, which avoids a needless change to the record.
    TField *marca = cdsCadastro->FieldByName(campoMarca);
    if (marca->Value() != ui->cboMarcaImpressora->currentData())
        marca->SetValue(ui->cboMarcaImpressora->currentData());
}

// Loads the lists for the record's brand, then selects the record's model and speed in them.
// Without a record the brand counts as null and both boxes end up empty.
void TfrmCadastroImpressorasNaoFiscais::mostrarListasDaMarca()
{
    const bool registro = cdsCadastro->Active() && !cdsCadastro->IsEmpty();
    const QVariant marca = registro ? cdsCadastro->FieldByName(campoMarca)->Value() : QVariant();
    // The same brand keeps its lists, and the binding shows the values.
    if (m_marcaDasListas && *m_marcaDasListas == marca)
        return;
    // Stored before the boxes are filled, so that a nested call for the same brand returns at the
    // check above.
    m_marcaDasListas = marca;
    const QList<TParam> parametros{AddParamInt(QStringLiteral("MARCA"), marca.toInt())};
    // A null brand converts to 0 in the parameter, so it is handled apart and no query is run with
    // it.
    if (marca.isNull()) {
        const QSignalBlocker modelos(ui->cboModeloImpressora);
        const QSignalBlocker velocidades(ui->cboVelocidadeImpressora);
        ui->cboModeloImpressora->clear();
        ui->cboVelocidadeImpressora->clear();
    } else {
        preencher(ui->cboModeloImpressora, QStringLiteral("TBD_ConfiguracoesImpressoras.SQLListaModelosImpressorasNF"),
                  parametros, QStringLiteral("CHAVE"), QStringLiteral("MODELO"));
        preencher(ui->cboVelocidadeImpressora,
                  QStringLiteral("TBD_ConfiguracoesImpressoras.SQLListaVelocidadeImpressorasNF"), parametros,
                  QStringLiteral("VELOCIDADE"), QStringLiteral("VELOCIDADE"));
    }
    // New lists show the record's values again; one the brand does not have
    // is chosen again.
    const bool editando = cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
    // Models are matched by key and speeds by the speed itself, since that list uses VELOCIDADE as
    // both key and text.
    for (auto [combo, nome] : {std::pair{ui->cboModeloImpressora, campoModelo},
                               std::pair{ui->cboVelocidadeImpressora, campoVelocidade}}) {
        TField *campo = registro ? cdsCadastro->FindField(nome) : nullptr;
        const QVariant valor = campo ? campo->Value() : QVariant();
        // findData gives -1 for a value that is not in the list, and index -1 leaves the box
        // blank.
        const int indice = valor.isNull() ? -1 : combo->findData(valor);
        {
            const QSignalBlocker bloqueio(combo);
            combo->setCurrentIndex(indice);
        }
        // Example: the record holds model 7 and the new brand offers 9 and 10. The index is -1, so
        // in edit the field is cleared; when the record is only being viewed the box is blank and
        // the stored 7 stays.
        if (editando && campo && indice < 0 && !valor.isNull())
            campo->Clear();
    }
}

void TfrmCadastroImpressorasNaoFiscais::btnIncluirVariavelClick()
{
    const QString variavel = ui->cboVariaveis->currentText().trimmed();
    if (ui->cboVariaveis->currentIndex() < 0 || variavel.isEmpty())
        return;
    // Typed at the caret, over any selected text, as the user would type it.
    ui->memLayout->insertPlainText(QStringLiteral("<<") + variavel + QStringLiteral(">>"));
    ui->memLayout->setFocus();
}

void TfrmCadastroImpressorasNaoFiscais::btnCaminhoLogClick()
{
    QFileDialog dialogo(this, QStringLiteral("Arquivo de log de impressoras não fiscais"), QString(),
                        QStringLiteral("Arquivo de log (*.log)"));
    dialogo.setObjectName(QStringLiteral("dlgCaminhoLog"));
    // Save mode lets the user name a file that does not exist yet; with the default suffix, typing
    // cupom gives cupom.log.
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(QStringLiteral("log"));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return;
    // As if typed, so that the binding writes it with the record.
    ui->edtCaminhoLog->selectAll();
    ui->edtCaminhoLog->insert(dialogo.selectedFiles().constFirst());
}

void ConfiguracoesImpressorasNF()
{
    ExecutarEntrada([] {
        TfrmCadastroImpressorasNaoFiscais formulario(QApplication::activeWindow(), 0, false);
        formulario.exec();
    });
}
