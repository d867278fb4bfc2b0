/*
 * Maintains card operators on the base registry form and, for the current operator, a dependent
 * list of installment options. Moving to another operator, or reloading the operator data, runs
 * operadoraMudou, which queries the options again, numbers them and then sets the buttons. The
 * option actions all work on the current row of cdsParcelas and finish by reloading it. Key 0
 * means "no record" throughout, so the helpers that answer keys can be called on an empty or
 * closed dataset.
 */
#include "tfrmoperadorascartao.h"
#include "ui_tfrmoperadorascartao.h"

#include "permissoesfinanceiro.h"
#include "tfrmparcelasoperadoracartao.h"

#include "abrirformulario.h"
#include "colunasgrade.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "modeloconjuntodados.h"
#include "uobjconexaobanco.h"
#include "uobjentidades.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"

#include <QCheckBox>
#include <QHash>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace {

// The constructor adds the query parameter under this name and operadoraMudou replaces it by the
// same name, so the two must not drift apart.
const QString parametroOperadora = QStringLiteral("OPERADORA");

} // namespace

TfrmOperadorasCartao::TfrmOperadorasCartao(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmOperadorasCartaoCorpo>())
{
    setWindowTitle(QStringLiteral("Operadoras de cartão"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(ui->edtCodFornecedor, QStringLiteral("NCHFORNECEDOR"));
    Vincular(ui->edtDiaPagamento, QStringLiteral("NDIAPAGAMENTO"));
    Vincular(ui->chkDebito, QStringLiteral("LDEBITO"));
    Vincular(ui->edtTaxaOperacaoDebito, QStringLiteral("NTAXA_DEBITO_OPERADORA"));
    Vincular(ui->chkAtivo, QStringLiteral("LATIVO"));
    FiltroNumeros::instalar(ui->edtDiaPagamento, FiltroNumeros::Tipo::Inteiro);
    FiltroNumeros::instalar(ui->edtTaxaOperacaoDebito, FiltroNumeros::Tipo::Decimal);
    // The supplier's key and name cannot be typed; the key is written by escolherFornecedor and
    // the name is calculated from it.
    ui->edtCodFornecedor->setReadOnly(true);
    ui->edtNomeFornecedor->setReadOnly(true);
    ObterCamposSemValidarPreenchimento({ui->edtCodFornecedor, ui->edtNomeFornecedor, ui->edtTaxaOperacaoDebito,
                                        ui->edtDiaPagamento});
    AplicarPermissoes(PossuiPermissaoFinanceiro(QStringLiteral("LOPERCARTAO_CADASTRAR")),
                      PossuiPermissaoFinanceiro(QStringLiteral("LOPERCARTAO_ALTERAR")),
                      PossuiPermissaoFinanceiro(QStringLiteral("LOPERCARTAO_EXCLUIR")));

    cdsParcelas = new TOrvikClientDataSet(this);
    cdsParcelas->setObjectName(QStringLiteral("cdsParcelas"));
    TConexaoBanco::CriarConexaoDinamica(cdsParcelas);
    cdsParcelas->SetClasseMetodoServidor(QStringLiteral("TBD_ParcelasOperadoraCartao.SQLCadastro"));
    cdsParcelas->Parametros().Add(AddParamInt(parametroOperadora, 0));
    // Opened on operator 0 so that the fields exist for the formatting and grid set-up below,
    // before any operator is known. The real key is put in later by operadoraMudou.
    cdsParcelas->Open();
    FormatarCampos({cdsParcelas->FieldByName(QStringLiteral("NTAXA_OPERADORA")),
                    cdsParcelas->FieldByName(QStringLiteral("NTAXA_JUROS"))},
                   cfPercentual);
    FormatarCampos({cdsParcelas->FieldByName(QStringLiteral("NVALOR_MINIMO_PARCELA"))}, cfDinheiro);
    CriarCampoCalculado(cdsParcelas, QStringLiteral("CLC_NUM_PARCELA"), ftInteger, 0);
    // Row n is the option of n installments.
    cdsParcelas->OnCalcFields = [this](TClientDataSet &d) {
        // A key that is not in the map yet gives 0, the default of QHash::value, so the column is
        // right only after numerarParcelas has run for the loaded rows.
        d.FieldByName(QStringLiteral("CLC_NUM_PARCELA"))
            ->SetAsInteger(m_numeroParcela.value(d.FieldByName(Wire::CampoChave)->AsInteger()));
    };
    // Connected before the handler that seguir adds to the same signal. Qt calls slots in the
    // order of connection, so the numbers are rebuilt before ControlarEdicao runs.
    connect(cdsParcelas, &TClientDataSet::dadosRecarregados, this, [this] { numerarParcelas(); });
    m_modeloParcelas = new ModeloConjuntoDados(cdsParcelas, this);
    ui->grdParcelas->setModel(m_modeloParcelas);
    m_modeloParcelas->sincronizarSelecao(ui->grdParcelas->selectionModel());
    DefinirColunasGrade(ui->grdParcelas, m_modeloParcelas,
                        {{QStringLiteral("CLC_NUM_PARCELA"), QStringLiteral("Parcela"), 60},
                         {QStringLiteral("NTAXA_OPERADORA"), QStringLiteral("Taxa da operadora"), 140},
                         {QStringLiteral("NTAXA_JUROS"), QStringLiteral("Taxa de juros"), 110},
                         {QStringLiteral("NVALOR_MINIMO_PARCELA"), QStringLiteral("Valor mínimo da parcela"), 190}});

    connect(ui->btnAdicionarParcela, &QPushButton::clicked, this, [this] { executar([this] { abrirParcela(true); }); });
    connect(ui->btnEditarParcela, &QPushButton::clicked, this, [this] { executar([this] { abrirParcela(false); }); });
    connect(ui->btnExcluirParcela, &QPushButton::clicked, this, [this] { executar([this] { excluirParcela(); }); });
    connect(ui->btnClonarParcela, &QPushButton::clicked, this, [this] { executar([this] { clonarParcela(); }); });
    connect(ui->btnEscolherFornecedor, &QPushButton::clicked, this, [this] { executar([this] { escolherFornecedor(); }); });
    // The debit box decides which option buttons are open, so a click updates them at once,
    // without waiting for the record to be saved.
    connect(ui->chkDebito, &QCheckBox::clicked, this, [this] { executar([this] { ControlarEdicao(); }); });
    connect(ui->grdParcelas, &QTableView::doubleClicked, this, [this] { executar([this] { abrirParcela(false); }); });

    // Runs one action both when the current record changes and when the data is reloaded, since a
    // reload may replace the rows under the cursor. The action is captured by copy because the
    // connections outlive this local lambda.
    const auto seguir = [this](TClientDataSet *dados, const std::function<void()> &acao) {
        connect(dados, &TClientDataSet::registroAtualMudou, this, [this, acao] { executar(acao); });
        connect(dados, &TClientDataSet::dadosRecarregados, this, [this, acao] { executar(acao); });
    };
    seguir(cdsCadastro, [this] { operadoraMudou(); });
    seguir(cdsParcelas, [this] { ControlarEdicao(); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_OperadorasCartao.SQLCadastro"), {}, false, false, cdsCadastro);
    CriarCampoCalculado(cdsCadastro, QStringLiteral("CLC_FORNECEDOR"), ftString, 50);
    // Names read once per supplier while the form lives.
    cdsCadastro->OnCalcFields = [nomes = std::make_shared<QHash<int, QString>>()](TClientDataSet &d) {
        // The cache sits behind a shared pointer because the lambda's own captures are const, and
        // so that copies of the lambda fill one and the same map. Supplier 0 is never looked up
        // and shows an empty name.
        const int fornecedor = d.FieldByName(QStringLiteral("NCHFORNECEDOR"))->AsInteger();
        if (fornecedor != 0 && !nomes->contains(fornecedor))
            nomes->insert(fornecedor, TCadastroEntidade(fornecedor).descricao());
        d.FieldByName(QStringLiteral("CLC_FORNECEDOR"))->SetAsString(nomes->value(fornecedor));
    };
    FormatarCampos({cdsCadastro->FieldByName(QStringLiteral("NTAXA_DEBITO_OPERADORA"))}, cfPercentual);
    Vincular(ui->edtNomeFornecedor, QStringLiteral("CLC_FORNECEDOR"));
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("TDESCRICAO"), QStringLiteral("Operadora"), 260}});
    // Brings the options and buttons in line with the record the form opened on, now that the
    // table, its calculated field and the bindings are all in place.
    operadoraMudou();
}

TfrmOperadorasCartao::~TfrmOperadorasCartao() = default;

// Answers 0 when the dataset is closed or empty, which callers take as "no operator".
int TfrmOperadorasCartao::chaveOperadora() const
{
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty() ? cdsCadastro->GetInt(Wire::CampoChave) : 0;
}

// Also tolerates a null cdsParcelas, which is its state until the constructor creates it.
int TfrmOperadorasCartao::chaveParcela() const
{
    return cdsParcelas && cdsParcelas->Active() && !cdsParcelas->IsEmpty() ? cdsParcelas->GetInt(Wire::CampoChave) : 0;
}

// Reads the box and not the field, so that the buttons follow a click that has not been saved.
bool TfrmOperadorasCartao::debito() const
{
    return ui->chkDebito->isChecked();
}

// Rebuilds the map from the row order: keys 41 and 57 in rows 0 and 1 become installments 1 and 2.
// Without a key field the map is left empty. Any change in the order of the rows changes the
// numbers.
void TfrmOperadorasCartao::numerarParcelas()
{
    m_numeroParcela.clear();
    const TField *chave = cdsParcelas->FindField(Wire::CampoChave);
    for (int i = 0; chave && i < cdsParcelas->RecordCount(); ++i)
        m_numeroParcela.insert(cdsParcelas->ValorNoRegistro(i, chave).toInt(), i + 1);
}

// Reloads the options for the current operator. The guard lets it be called while the form is
// still being built.
void TfrmOperadorasCartao::operadoraMudou()
{
    if (!ui || !cdsParcelas)
        return;
    // An operator being inserted has no options yet.
    const int operadora = cdsCadastro->State() == dsInsert ? 0 : chaveOperadora();
    // The parameter is changed between Close and Open so that the query runs again with the new
    // key; key 0 is used for an operator that is not saved yet.
    cdsParcelas->Close();
    cdsParcelas->Parametros().ParamByName(parametroOperadora) = AddParamInt(parametroOperadora, operadora);
    cdsParcelas->Open();
    numerarParcelas();
    ControlarEdicao();
}

void TfrmOperadorasCartao::ControlarEdicao()
{
    if (!ui || !cdsParcelas)
        return;
    const TDataSetState estado = cdsCadastro->State();
    const bool editando = estado == dsEdit || estado == dsInsert;
    // An operator being inserted counts as a record here, because abrirParcela saves it before
    // opening the option.
    const bool registro = chaveOperadora() != 0 || estado == dsInsert;
    const bool parcela = chaveParcela() != 0;
    ui->btnEscolherFornecedor->setEnabled(editando);
    ui->btnAdicionarParcela->setEnabled(registro && !debito() && permissaoAlterar);
    ui->btnEditarParcela->setEnabled(parcela && !debito() && permissaoAlterar);
    // Deleting does not depend on the debit box, so options left on an operator that is now marked
    // as debit can still be removed.
    ui->btnExcluirParcela->setEnabled(parcela && permissaoAlterar);
    ui->btnClonarParcela->setEnabled(registro && parcela && !debito() && permissaoAlterar);
}

void TfrmOperadorasCartao::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // A new operator starts active and as credit, set after the base class has done its own part.
    cdsCadastro->FieldByName(QStringLiteral("LATIVO"))->SetAsInteger(1);
    cdsCadastro->FieldByName(QStringLiteral("LDEBITO"))->SetAsInteger(0);
}

void TfrmOperadorasCartao::escolherFornecedor()
{
    const TDataSetState estado = cdsCadastro->State();
    if (estado != dsEdit && estado != dsInsert)
        return;
    // An empty answer means nothing was chosen and leaves the supplier as it was; of several keys
    // the first is used.
    const TMatrizInteiro chaves = TCadastroEntidade::PesquisarEntidade(nullptr, {teFornecedor});
    if (chaves.isEmpty())
        return;
    cdsCadastro->FieldByName(QStringLiteral("NCHFORNECEDOR"))->SetAsInteger(chaves.constFirst());
}

void TfrmOperadorasCartao::abrirParcela(bool nova)
{
    // An operator being edited is saved first, so that its option has its key.
    const TDataSetState estado = cdsCadastro->State();
    if (estado == dsEdit || estado == dsInsert) {
        btnGravarClick();
        // Still editing after the save means that it did not go through, so the option is not
        // opened on an operator without a saved state.
        if (cdsCadastro->State() != dsBrowse)
            return;
        // Once saved, an inserted operator has left dsInsert and has a key, so the options are
        // queried again under it.
        operadoraMudou();
    }
    const int operadora = chaveOperadora();
    if (operadora == 0 || (!nova && chaveParcela() == 0))
        return;
    {
        TfrmParcelasOperadoraCartao parcela(this, operadora, nova ? 0 : chaveParcela(), nova);
        parcela.exec();
    }
    // The dialog's result is not looked at: the list is reloaded after a cancel too.
    RefreshDataSet(cdsParcelas, true);
    ControlarEdicao();
}

void TfrmOperadorasCartao::excluirParcela()
{
    // The key is tested first, so an empty list asks no question.
    if (chaveParcela() == 0 || !TMensagens::Questionar(QStringLiteral("Você deseja excluir a parcela?")))
        return;
    cdsParcelas->Delete();
    RefreshDataSet(cdsParcelas, true);
    ControlarEdicao();
}

void TfrmOperadorasCartao::clonarParcela()
{
    // The key is taken before the questions, so the copies are made from the option that was
    // selected at the click.
    const int parcela = chaveParcela();
    if (parcela == 0 || !TMensagens::Questionar(QStringLiteral("Você deseja clonar a parcela selecionada?")))
        return;
    int copias = 1;
    if (!BoxInteiro(QStringLiteral("Parcelas"), QStringLiteral("Quantidade de parcelas a ser clonada"), copias, 250))
        return;
    // The server answers the keys of the copies.
    const QJsonArray copiasFeitas = TMetodosRest::RestToJSONArray(
        QStringLiteral("TdmServerCartoes/ClonarParcelasOperadorasCartao"), {AddParamInt(parcela), AddParamInt(copias)});
    if (!copiasFeitas.isEmpty())
        TMensagens::Avisar(QStringLiteral("Parcelas clonadas com sucesso."));
    // Reloaded even when no keys came back, so that the list shows what the server really holds.
    RefreshDataSet(cdsParcelas, true);
    ControlarEdicao();
}

void OperadorasCartao()
{
    AbrirFormulario<TfrmOperadorasCartao>();
}
