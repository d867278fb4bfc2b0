/*
 * Runs the vehicle registry: the vehicle's own record plus three read-only grids with its
 * documents, expenses and trips. Changes in the main dataset reach AoMudarVeiculo, which reopens
 * the three lists when the vehicle's key is no longer the one in m_veiculoAberto and then sets
 * which controls are enabled. Accounts and trips are handled through entry points of the finance
 * and fleet modules, whose availability is checked, and the lists affected are queried again
 * afterwards. Documents can be changed only while the vehicle is being edited, whereas the query
 * and posting buttons work only outside editing.
 */
#include "tfrmcadastrofrota.h"
#include "constantes.h"
#include "constanteswire.h"
#include "frotaconstantes.h"
#include "ui_tfrmcadastrofrota.h"

#include "abrirformulario.h"
#include "colunasgrade.h"
#include "dmbelvane.h"
#include "entradasmodulos.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "gradefrota.h"
#include "listacombo.h"
#include "listaconsulta.h"
#include "modeloconjuntodados.h"
#include "opcoesfrota.h"
#include "permissoesfrota.h"
#include "seletorgrupoconta.h"
#include "tfrmdocumentosveiculo.h"
#include "udmrelatorios.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "unttipos.h"
#include "unttiposfinanceiro.h"
#include "unttiposfrota.h"
#include "uobjconexaobanco.h"
#include "uobjfrota.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QScopeGuard>
#include <QToolButton>

namespace {

const QString campoKm = QStringLiteral("NKM");
const QString campoSituacao = QStringLiteral("NSITUACAO_VEICULO");
const QString campoStatus = QStringLiteral("NSTATUS");
const QString campoVencimento = QStringLiteral("DTVENCIMENTO");
const QString campoValorConta = QStringLiteral("NVALORTOTAL");
const QString campoValorViagem = QStringLiteral("NVALOR");
const QString campoLancado = QStringLiteral("LANCADO_FINANCEIRO");
const QString campoTipoLancamento = QStringLiteral("NTIPO_LANCAMENTO");
const QString listaGruposConta = QStringLiteral("TBD_GrupoConta.SQLListaGrupoConta");
// The posted column holds text, so the trip colours and ViagemLancada both compare it with this
// exact word.
const QString sim = QStringLiteral("Sim");
// Status of an account: open, settled, renegotiated.
constexpr int statusAberta = 1;
constexpr int statusQuitada = 2;
constexpr int statusRenegociada = 3;
// The fleet's BGR colours of the two grids.
constexpr int corSelecao = 8446698;
constexpr int corCredito = 11464392;
// The lowest byte is red in this order: 10329599 is blue 157, green 157 and red 255, a light red.
constexpr int corDebito = 10329599;

bool editando(const TClientDataSet *dados)
{
    return dados->State() == dsInsert || dados->State() == dsEdit;
}

// Only prepares the list. It stays closed until a Reabrir call supplies the parameters, and the
// owner deletes it.
TOrvikClientDataSet *novaLista(QObject *dono, const QString &consulta)
{
    auto *dados = new TOrvikClientDataSet(dono);
    TConexaoBanco::CriarConexaoDinamica(dados);
    dados->SetClasseMetodoServidor(consulta);
    return dados;
}

ModeloConjuntoDados *gradeSomenteLeitura(QTableView *grade, TOrvikClientDataSet *dados)
{
    auto *modelo = new ModeloConjuntoDados(dados, grade);
    grade->setModel(modelo);
    // setModel gives the view a new selection model, so the synchronising has to come after it;
    // one taken earlier would no longer be the view's.
    modelo->sincronizarSelecao(grade->selectionModel());
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return modelo;
}

} // namespace

TfrmCadastroFrota::TfrmCadastroFrota(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroFrotaCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de frota"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);

    PreencherOpcoes(ui->rgpSituacao, SituacaoVeiculoFrota);
    ui->rgpSituacao->definirColunas(2);
    Vincular(ui->edtPlaca, QStringLiteral("TPLACA"));
    Vincular(ui->edtKm, campoKm);
    Vincular(ui->edtKmRevisao, QStringLiteral("NKM_REVISAO"));
    Vincular(ui->rgpSituacao, campoSituacao);
    FiltroNumeros::instalar(ui->edtKm, FiltroNumeros::Tipo::Inteiro);
    FiltroNumeros::instalar(ui->edtKmRevisao, FiltroNumeros::Tipo::Inteiro);

    // Account groups: debit for expenses, maintenances and fines, credit
    // for receipts.
    const struct
    {
        QComboBox *combo;
        const char *campo;
        TTipoOperacao tipo;
    } grupos[] = {{ui->cboGrupoDespesas, "NCHGRUPOCONTA_DESPESAS", TDebito},
                  {ui->cboGrupoReceitas, "NCHGRUPOCONTA_RECEITAS", TCredito},
                  {ui->cboGrupoManutencoes, "NCHGRUPOCONTA_MANUTENCOES", TDebito},
                  {ui->cboGrupoMultas, "NCHGRUPOCONTA_MULTAS", TDebito}};
    // The selector needs an entry of the finance module. Without it the combos still work from
    // their own lists.
    const bool seletor = EntradaDisponivel(&TMetodosFinanceiro::ObterGrupoConta) != nullptr;
    for (const auto &g : grupos) {
        const QString campo = QLatin1String(g.campo);
        Vincular(g.combo, campo);
        auto *lista = new ListaConsulta(g.combo, cdsCadastro, campo, listaGruposConta, QStringLiteral("GRUPOCONTA"));
        // The kind of operation travels with the list as a property; AbrirListas reads it back as
        // the TIPO parameter, so each combo offers only the groups asked for with its kind.
        lista->setProperty("tipo", int(g.tipo));
        m_gruposConta.append(lista);
        LimparComDelete(g.combo);
        if (seletor)
            new SeletorGrupoConta(g.combo, cdsCadastro, campo, g.tipo);
    }
    Vincular(ui->cboTipoPagamento, QStringLiteral("NCHTIPOPAGAMENTO_DESPESAS"));
    m_tiposPagamento = new ListaConsulta(ui->cboTipoPagamento, cdsCadastro, QStringLiteral("NCHTIPOPAGAMENTO_DESPESAS"),
                                         QStringLiteral("TBD_TiposPagamento.SQLListaTiposPagamentos"));
    LimparComDelete(ui->cboTipoPagamento);
    Vincular(ui->cboFornecedor, QStringLiteral("NCHENTIDADE_DESPESAS_PADRAO"));
    m_fornecedores = new ListaConsulta(ui->cboFornecedor, cdsCadastro, QStringLiteral("NCHENTIDADE_DESPESAS_PADRAO"),
                                       QStringLiteral("TBD_CadastroEntidade.SQLListaFornecedores"),
                                       QStringLiteral("DESCRICAO"));
    LimparComDelete(ui->cboFornecedor);
    Vincular(ui->cboMotivo, QStringLiteral("NCHMOTIVO_UTILIZACAO_PADRAO"));
    m_motivos = new ListaConsulta(ui->cboMotivo, cdsCadastro, QStringLiteral("NCHMOTIVO_UTILIZACAO_PADRAO"),
                                  QStringLiteral("TBD_MotivosFrota.SQLListaMotivosFrota"));
    // This combo is not bound to the vehicle: it only filters the trips. Clearing it leaves no
    // driver chosen, which the trip query sends as 0.
    LimparComDelete(ui->cboMotorista);

    // The add buttons open the other modules' registries, then read the
    // lists again.
    const auto grupo = EntradaDisponivel(&TMetodosFinanceiro::AbrirGrupoContas);
    for (QToolButton *b : {ui->btnAdicionarGrupoDespesas, ui->btnAdicionarGrupoReceitas, ui->btnAdicionarGrupoManutencoes,
                           ui->btnAdicionarGrupoMultas}) {
        b->setEnabled(grupo != nullptr);
        // The four lists come from the same query, so a group added through one button may belong
        // in another combo; all of them are read again. The call through the entry has no check of
        // its own and relies on the button being disabled when the entry is absent.
        connect(b, &QToolButton::clicked, this, [this] {
            executar([this] {
                DllFinanceiro()->AbrirGrupoContas();
                for (ListaConsulta *l : std::as_const(m_gruposConta))
                    l->reler();
            });
        });
    }
    AdicionarCom(ui->btnAdicionarTipoPagamento, EntradaDisponivel(&TMetodosFinanceiro::AbrirTiposPagamento),
                 m_tiposPagamento);
    AdicionarCom(ui->btnAdicionarFornecedor, EntradaDisponivel(&TMetodosCadastros::CadastroFornecedores), m_fornecedores);
    AdicionarCom(ui->btnAdicionarMotivo, EntradaDisponivel(&TMetodosFrota::CadastroMotivoFrota), m_motivos);
    ui->btnAnexos->setEnabled(EntradaDisponivel(&TMetodosCadastros::Anexos) != nullptr);
    connect(ui->btnAnexos, &QPushButton::clicked, this, [this] {
        executar([this] {
            // Attachments are filed under the vehicle's key, which a record still being inserted
            // does not have.
            if (TemVeiculo())
                DllCadastros()->Anexos(laCadastroFrota, ChaveVeiculo());
        });
    });

    // Documents.
    m_documentos = novaLista(this, QStringLiteral("TBD_DocsVeiculo.SQLCadastro"));
    DefinirColunasGrade(ui->grdDocumentos, gradeSomenteLeitura(ui->grdDocumentos, m_documentos),
                        {{Ids::CampoDescricao, QStringLiteral("Descrição"), 200},
                         {QStringLiteral("TNUMERO_DOCUMENTO"), QStringLiteral("Nº do documento"), 0},
                         {QStringLiteral("DDATA_DOCUMENTO"), QStringLiteral("Data"), 0},
                         {QStringLiteral("DDATA_VENCIMENTO"), QStringLiteral("Vencimento"), 0}});
    ui->grdDocumentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(ui->btnAdicionarDocumento, &QPushButton::clicked, this, [this] { executar([this] { EditarDocumento(true); }); });
    connect(ui->btnAlterarDocumento, &QPushButton::clicked, this, [this] { executar([this] { EditarDocumento(false); }); });
    connect(ui->btnExcluirDocumento, &QPushButton::clicked, this, [this] { executar([this] { ExcluirDocumento(); }); });
    // Altering and deleting need a current document, so the buttons are set again whenever the
    // current row changes.
    connect(m_documentos, &TClientDataSet::registroAtualMudou, this, [this] { ControlarEdicaoDocumentos(); });

    // Expenses.
    m_despesas = novaLista(this, QStringLiteral("TBD_Frota.SQLDespesasFrota"));
    DefinirColunasGrade(ui->grdDespesas, gradeSomenteLeitura(ui->grdDespesas, m_despesas),
                        {{Wire::CampoChave, QStringLiteral("Cód. Conta"), 0},
                         {Ids::CampoDescricao, QStringLiteral("Despesa"), 240},
                         {campoValorConta, QStringLiteral("Valor"), 0},
                         {campoVencimento, QStringLiteral("Data do venc."), 0},
                         {QStringLiteral("DTQUITACAO"), QStringLiteral("Data da quitação"), 0},
                         {QStringLiteral("DTCADASTRO"), QStringLiteral("Data do lanç."), 0}});
    auto *pinturaDespesas = new PinturaGradeFrota(ui->grdDespesas, corSelecao);
    pinturaDespesas->colorirTexto([this](int linha) { return CorTextoDespesa(linha); });
    pinturaDespesas->colorirFundo([](int) { return QColor(Qt::white); });
    ui->grdDespesas->addAction(ui->mnuDesfazerLancamentoDespesa);
    connect(ui->btnConsultarDespesas, &QPushButton::clicked, this, [this] { executar([this] { btnConsultarDespesasClick(); }); });
    connect(ui->btnLancarDespesa, &QPushButton::clicked, this, [this] { executar([this] { btnLancarDespesaClick(); }); });
    connect(ui->btnImprimirDespesas, &QPushButton::clicked, this, [this] { executar([this] { btnImprimirDespesasClick(); }); });
    connect(ui->grdDespesas, &QTableView::doubleClicked, this, [this] { executar([this] { AbrirContaDespesa(); }); });
    connect(ui->mnuDesfazerLancamentoDespesa, &QAction::triggered, this,
            [this] { executar([this] { DesfazerLancamentoDespesa(); }); });

    // Trips.
    m_viagens = novaLista(this, QStringLiteral("TBD_LancamentosFrota.SQLFrotaRegistroViagens"));
    DefinirColunasGrade(ui->grdViagens, gradeSomenteLeitura(ui->grdViagens, m_viagens),
                        {{Wire::CampoChave, QStringLiteral("Cód. Lanç."), 0},
                         {Ids::CampoDescricao, QStringLiteral("Motorista"), 200},
                         {QStringLiteral("MOTIVO"), QStringLiteral("Motivo"), 140},
                         {campoValorViagem, QStringLiteral("Valor"), 0},
                         {campoLancado, QStringLiteral("Lanç. no fin."), 0},
                         {QStringLiteral("DDATA_INICIAL"), QStringLiteral("Data Inicial"), 0},
                         {QStringLiteral("DDATA_FINAL"), QStringLiteral("Data final"), 0},
                         {QStringLiteral("NKM_INICIAL"), QStringLiteral("KM inicial"), 0},
                         {QStringLiteral("NKM_FINAL"), QStringLiteral("KM final"), 0}});
    auto *pinturaViagens = new PinturaGradeFrota(ui->grdViagens, corSelecao);
    // The kind is read for the row being painted, not for the current record: 1 paints the credit
    // colour, 2 the debit colour, and anything else, or a missing column, stays white.
    pinturaViagens->colorirFundo([this](int linha) {
        const TField *tipo = m_viagens->FindField(campoTipoLancamento);
        const int t = tipo ? m_viagens->ValorNoRegistro(linha, tipo).toInt() : 0;
        return t == 1 ? CorBGR(corCredito) : t == 2 ? CorBGR(corDebito) : QColor(Qt::white);
    });
    // Dark blue marks a trip posted to finance. Everything else is dark red, including the case
    // where the column is missing.
    pinturaViagens->colorirTexto([this](int linha) {
        const TField *lancado = m_viagens->FindField(campoLancado);
        const bool posted = lancado && m_viagens->ValorNoRegistro(linha, lancado).toString() == sim;
        return posted ? QColor(Qt::darkBlue) : QColor(Qt::darkRed);
    });
    for (QAction *a : {ui->mnuExibirLancamentoViagem, ui->mnuDesfazerLancamentoViagem,
                       ui->mnuDesfazerLancamentoFinanceiroViagem}) {
        // Added to the grid with this context, the shortcuts answer when the grid or a child of it
        // has the focus, so the same keys pressed in other fields do not undo a trip.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ui->grdViagens->addAction(a);
    }
    connect(ui->btnConsultarViagens, &QPushButton::clicked, this, [this] { executar([this] { btnConsultarViagensClick(); }); });
    connect(ui->btnLancarRegistro, &QPushButton::clicked, this, [this] { executar([this] { AbrirLancamentoFrota(0); }); });
    connect(ui->btnImprimirViagens, &QPushButton::clicked, this, [this] { executar([this] { btnImprimirViagensClick(); }); });
    connect(ui->grdViagens, &QTableView::doubleClicked, this, [this] { executar([this] { ListarContasViagem(); }); });
    connect(ui->mnuExibirLancamentoViagem, &QAction::triggered, this, [this] {
        executar([this] {
            if (TemLinha(m_viagens))
                AbrirLancamentoFrota(m_viagens->GetInt(Wire::CampoChave));
        });
    });
    connect(ui->mnuDesfazerLancamentoViagem, &QAction::triggered, this,
            [this] { executar([this] { mnuDesfazerLancamentoViagemClick(); }); });
    connect(ui->mnuDesfazerLancamentoFinanceiroViagem, &QAction::triggered, this,
            [this] { executar([this] { mnuDesfazerLancamentoFinanceiroViagemClick(); }); });
    // What the menus allow depends on the current row; for a trip, also on whether it is posted.
    connect(m_viagens, &TClientDataSet::registroAtualMudou, this, [this] { ControlarMenus(); });
    connect(m_despesas, &TClientDataSet::registroAtualMudou, this, [this] { ControlarMenus(); });

    // The periods start at today by the server's clock, read once for the four edits. They must be
    // filled before the call to AoMudarVeiculo at the end, whose queries read them.
    const QDate hoje = DataHoraServidor().date();
    for (QDateEdit *d : {ui->dtpDespesasDe, ui->dtpDespesasAte, ui->dtpViagensDe, ui->dtpViagensAte})
        d->setDate(hoje);

    DefinirPesquisa([this] { TFrota::PesquisarCarroFrota(cdsCadastro); });
    Cadastro().ConectarTabela(QStringLiteral("TBD_Frota.SQLCadastro"), {}, false, false, cdsCadastro);
    // One handler serves a move to another record, a reload and a change of state. It can be
    // called several times for one event because it queries only when the vehicle's key has
    // changed.
    const auto aoMudar = [this] { executar([this] { AoMudarVeiculo(); }); };
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, aoMudar);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, aoMudar);
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, aoMudar);

    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 240},
                  {QStringLiteral("TPLACA"), QStringLiteral("Placa"), 0},
                  {campoKm, QStringLiteral("Km"), 0}});
    ObterCamposSemValidarPreenchimento({ui->edtKm, ui->edtKmRevisao, ui->cboGrupoDespesas, ui->cboGrupoReceitas,
                                        ui->cboGrupoManutencoes, ui->cboGrupoMultas, ui->cboTipoPagamento,
                                        ui->cboFornecedor, ui->cboMotivo});
    AplicarPermissoes(PossuiPermissaoFrota(QStringLiteral("LFROTA_CADASTRAR")),
                      PossuiPermissaoFrota(QStringLiteral("LFROTA_ALTERAR")),
                      PossuiPermissaoFrota(QStringLiteral("LFROTA_EXCLUIR")));
    AbrirListas();
    ui->pgcFrota->setCurrentIndex(0);
    // The signals were connected after the table, so this call looks at the vehicle that is
    // already current and sets the controls for the first time.
    AoMudarVeiculo();
}

TfrmCadastroFrota::~TfrmCadastroFrota() = default;

// The entry is captured as a plain function pointer and called without a check, so the disabled
// button is what keeps a null one from being called. The list is read again after the registry
// returns, to pick up what was added there.
void TfrmCadastroFrota::AdicionarCom(QToolButton *botao, void (*registro)(), ListaConsulta *lista)
{
    botao->setEnabled(registro != nullptr);
    connect(botao, &QToolButton::clicked, this, [this, registro, lista] {
        executar([registro, lista] {
            registro();
            lista->reler();
        });
    });
}

void TfrmCadastroFrota::AbrirListas()
{
    // Each group list is opened with the kind stored in it by the constructor, so expenses,
    // maintenances and fines ask for debit groups and receipts for credit ones. The payment types
    // are asked for as debit too, since they serve the expenses.
    for (ListaConsulta *l : std::as_const(m_gruposConta))
        l->abrir({AddParamInt(QStringLiteral("TIPO"), l->property("tipo").toInt())});
    m_tiposPagamento->abrir({AddParamInt(QStringLiteral("TIPO"), TDebito)});
    m_fornecedores->abrir();
    m_motivos->abrir();
    AbrirMotoristas();
}

void TfrmCadastroFrota::AbrirMotoristas()
{
    // The driver is a filter and not a column of the vehicle, so the combo is filled straight from
    // a query instead of through a ListaConsulta tied to the record.
    const auto lista = MetodoConsulta(QString(FrotaIds::ListaFuncionarios));
    PreencherComboLista(ui->cboMotorista, *lista->CDS(), Wire::CampoChave, QString(FrotaIds::NomeFuncionarioLista));
    // Key 0: every driver.
    ui->cboMotorista->setCurrentIndex(-1);
}

bool TfrmCadastroFrota::Editando() const
{
    return editando(cdsCadastro);
}

int TfrmCadastroFrota::ChaveVeiculo() const
{
    return ChaveCadastro();
}

// True for a current record that is already saved: an insert or a key of zero does not count. A
// vehicle being edited does count, so callers that must stay out of editing also test Editando.
bool TfrmCadastroFrota::TemVeiculo() const
{
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty() && cdsCadastro->State() != dsInsert && ChaveVeiculo() > 0;
}

bool TfrmCadastroFrota::TemLinha(const TOrvikClientDataSet *dados) const
{
    return dados->Active() && !dados->IsEmpty();
}

// The row is tested first, so the field is not read from a closed or empty list.
bool TfrmCadastroFrota::ViagemLancada() const
{
    return TemLinha(m_viagens) && m_viagens->FieldByName(campoLancado)->AsString() == sim;
}

void TfrmCadastroFrota::cdsCadastroAfterInsert()
{
    // The base's own work on the new record comes first, then the default situation is set on top
    // of it.
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(campoSituacao)->SetAsInteger(svfNormal);
}

// While the vehicle is being edited nothing is reloaded; the change of state at the end of editing
// brings the call back. No saved vehicle counts as key 0, so leaving the last vehicle also reopens
// the lists, now without one.
void TfrmCadastroFrota::AoMudarVeiculo()
{
    if (!ui || !m_viagens || Editando())
        return;
    const int veiculo = TemVeiculo() ? ChaveVeiculo() : 0;
    if (veiculo != m_veiculoAberto) {
        // Stored before the queries, so a further signal for the same vehicle finds the keys
        // equal. If moving from vehicle 7 to 12 raises two signals, the first reopens the lists
        // and the second only refreshes the controls.
        m_veiculoAberto = veiculo;
        AbrirDocumentos();
        btnConsultarDespesasClick();
        btnConsultarViagensClick();
    }
    ControlarEdicao();
}

void TfrmCadastroFrota::AbrirDocumentos()
{
    // Also called after a document is edited or deleted, with the vehicle unchanged, so it reopens
    // the list without comparing keys.
    m_documentos->Reabrir({AddParamInt(QStringLiteral("VEICULO"), TemVeiculo() ? ChaveVeiculo() : 0)});
    ControlarEdicaoDocumentos();
}

void TfrmCadastroFrota::btnConsultarDespesasClick()
{
    // The period and the three status boxes are sent as parameters, so a changed filter takes
    // effect only at the next query. The moment recorded after it comes from m_relogio when that
    // is set, and from the server otherwise.
    m_despesas->Reabrir({AddParamInt(QStringLiteral("DOC"), TemVeiculo() ? ChaveVeiculo() : 0),
                         AddParamDt(QStringLiteral("DATA_INI"), ui->dtpDespesasDe->date()),
                         AddParamDt(QStringLiteral("DATA_FIM"), ui->dtpDespesasAte->date()),
                         AddParamBln(QStringLiteral("QUITADAS"), ui->chkQuitadas->isChecked()),
                         AddParamBln(QStringLiteral("VENCIDAS"), ui->chkVencidas->isChecked()),
                         AddParamBln(QStringLiteral("ABERTAS"), ui->chkEmAberto->isChecked())});
    // Overdue is measured against the moment of the query, on the server's clock.
    m_momentoDespesas = m_relogio ? m_relogio() : DataHoraServidor();
    // The format is applied after every reopening, to the fields the list holds at that point.
    FormatarCampos({m_despesas->FieldByName(campoValorConta)}, cfDinheiro);
    Totalizar();
    ControlarEdicao();
}

void TfrmCadastroFrota::btnConsultarViagensClick()
{
    // With no driver selected the combo's data is invalid and 0 is sent, which asks for every
    // driver.
    const QVariant motorista = ui->cboMotorista->currentData();
    // Without a vehicle nothing is listed (0 would ask for every vehicle's trips).
    m_viagens->Reabrir({AddParamInt(QStringLiteral("VEICULO"), TemVeiculo() ? ChaveVeiculo() : -1),
                        AddParamInt(QStringLiteral("MOTORISTA"), motorista.isValid() ? motorista.toInt() : 0),
                        AddParamDt(QStringLiteral("DATA_INI"), ui->dtpViagensDe->date()),
                        AddParamDt(QStringLiteral("DATA_FIM"), ui->dtpViagensAte->date()),
                        AddParamBln(QStringLiteral("LANCADAS"), ui->chkLancadasFinanceiro->isChecked()),
                        AddParamBln(QStringLiteral("NAO_LANCADAS"), ui->chkNaoLancadas->isChecked()),
                        AddParamBln(QStringLiteral("DEBITO"), ui->chkDebito->isChecked()),
                        AddParamBln(QStringLiteral("CREDITO"), ui->chkCredito->isChecked())});
    FormatarCampos({m_viagens->FieldByName(campoValorViagem)}, cfReal);
    Totalizar();
    ControlarEdicao();
}

// Both queries call this, and each call recomputes both totals. When the vehicle changes, the
// expenses are queried first, so the trip total is still the earlier one until the trip query that
// follows sets it right. The sums become double only to be formatted.
void TfrmCadastroFrota::Totalizar()
{
    ui->edtTotalDespesas->setText(FormatarCampoMonetario(SomarDinheiro(m_despesas, campoValorConta).paraDouble(), true));
    ui->edtTotalViagens->setText(FormatarCampoMonetario(SomarDinheiro(m_viagens, campoValorViagem).paraDouble(), false));
}

// Gives the text colour of an expense from its status and due date. An invalid colour, returned
// for an unknown status or a missing column, means the row has no colour of its own.
QColor TfrmCadastroFrota::CorTextoDespesa(int linha) const
{
    const TField *status = m_despesas->Active() ? m_despesas->FindField(campoStatus) : nullptr;
    if (!status)
        return {};
    switch (m_despesas->ValorNoRegistro(linha, status).toInt()) {
    case statusAberta: {
        const QVariant vencimento = m_despesas->ValorNoRegistro(linha, m_despesas->FieldByName(campoVencimento));
        // A due date is its midnight: due today is already late once the day began.
        const QDateTime venceu = vencimento.toDate().isValid() ? vencimento.toDate().startOfDay() : vencimento.toDateTime();
        // The comparison uses the moment stored by the query and not the current time, so a row
        // keeps its colour until the next query. With a query at 09:00 on the 10th, an account due
        // on the 11th is dark blue and one due on the 10th is red. Any time of day in the due date
        // is dropped.
        return venceu >= m_momentoDespesas ? QColor(Qt::darkBlue) : QColor(Qt::red);
    }
    case statusQuitada:
    case statusRenegociada:
        return QColor(Qt::darkGreen);
    default:
        return {};
    }
}

// Sets the buttons from the state of the vehicle, then passes on to the documents and the menus.
// The posting buttons also need the module's entry, and registering a trip needs the posting
// permission as well.
void TfrmCadastroFrota::ControlarEdicao()
{
    // The trip list is the last of the three that the constructor creates, so once it is set the
    // other two exist as well.
    if (!ui || !m_viagens)
        return;
    const bool veiculo = TemVeiculo() && !Editando();
    ui->btnLancarDespesa->setEnabled(veiculo && EntradaDisponivel(&TMetodosFinanceiro::LancarNovaConta) != nullptr);
    ui->btnConsultarDespesas->setEnabled(veiculo);
    ui->btnConsultarViagens->setEnabled(veiculo);
    ui->btnImprimirViagens->setEnabled(veiculo);
    ui->btnLancarRegistro->setEnabled(veiculo && PossuiPermissaoFrota(QStringLiteral("LFROTA_LANCAMENTO"))
                                      && EntradaDisponivel(&TMetodosFrota::LancamentosFrota) != nullptr);
    ControlarEdicaoDocumentos();
    ControlarMenus();
}

void TfrmCadastroFrota::ControlarEdicaoDocumentos()
{
    if (!ui || !m_documentos)
        return;
    // Documents belong to a saved vehicle being edited.
    const bool emEdicao = cdsCadastro->State() == dsEdit;
    ui->btnAdicionarDocumento->setEnabled(emEdicao);
    // Altering and deleting act on the current document, so unlike adding they also need a row.
    ui->btnAlterarDocumento->setEnabled(emEdicao && TemLinha(m_documentos));
    ui->btnExcluirDocumento->setEnabled(emEdicao && TemLinha(m_documentos));
}

// The permission and a current row are enough to undo an expense or a trip. Showing a trip also
// needs the fleet entry, and undoing only its financial posting needs a trip that is posted.
void TfrmCadastroFrota::ControlarMenus()
{
    const bool lancar = PossuiPermissaoFrota(QStringLiteral("LFROTA_LANCAMENTO"));
    ui->mnuDesfazerLancamentoDespesa->setEnabled(lancar && TemLinha(m_despesas));
    const bool viagem = lancar && TemLinha(m_viagens);
    ui->mnuExibirLancamentoViagem->setEnabled(viagem && EntradaDisponivel(&TMetodosFrota::LancamentosFrota) != nullptr);
    ui->mnuDesfazerLancamentoViagem->setEnabled(viagem);
    ui->mnuDesfazerLancamentoFinanceiroViagem->setEnabled(viagem && ViagemLancada());
}

void TfrmCadastroFrota::EditarDocumento(bool novo)
{
    // Same conditions as the buttons, tested again because the method itself must not open a
    // document outside editing or without a row.
    if (cdsCadastro->State() != dsEdit || (!novo && !TemLinha(m_documentos)))
        return;
    {
        // Key 0 opens the dialog for a new document. The inner block destroys the dialog before
        // the list is read again, and the list is read again whatever the dialog returned.
        TfrmDocumentosVeiculo documento(this, ChaveVeiculo(), novo ? 0 : m_documentos->GetInt(Wire::CampoChave));
        documento.exec();
    }
    AbrirDocumentos();
}

void TfrmCadastroFrota::ExcluirDocumento()
{
    if (cdsCadastro->State() != dsEdit || !TemLinha(m_documentos))
        return;
    if (!TMensagens::Questionar(QStringLiteral("Você deseja excluir o documento \"%1\"?")
                                    .arg(m_documentos->FieldByName(Ids::CampoDescricao)->AsString())))
        return;
    m_documentos->Delete();
    AbrirDocumentos();
}

// Used after a trip is registered or altered. The key stays the same, so AoMudarVeiculo would not
// query the trips again; they are asked for here explicitly.
void TfrmCadastroFrota::RelerVeiculo()
{
    RefreshDataSet(cdsCadastro, false);
    btnConsultarViagensClick();
}

void TfrmCadastroFrota::btnLancarDespesaClick()
{
    if (!TemVeiculo() || Editando())
        return;
    if (dm->Instancia()->Configuracoes().Frota().AsBoolean(QStringLiteral("LINFORMAR_KM_LANC_DESPESA"))) {
        // The box starts from the recorded reading, and the same variable is then sent to the
        // server. Dismissing the box skips only the update; the posting goes on.
        int km = cdsCadastro->FieldByName(campoKm)->AsInteger();
        if (BoxInteiro(QStringLiteral("KM do veículo"), QStringLiteral("Informe o KM do veículo"), km, 250)) {
            // A failed update is told and the expense is still posted.
            if (!TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota/AtualizarKMVeiculo"),
                                         {AddParamInt(ChaveVeiculo()), AddParamInt(km)}))
                TMensagens::Erro(QStringLiteral("Não foi possível atualizar o KM do veículo."));
            // Brings the new reading into the form; the fields read below for the account also
            // come from this refreshed record.
            RefreshDataSet(cdsCadastro, false);
        }
    }
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    if (!financeiro->LancarNovaConta)
        return;
    const TField *fornecedor = cdsCadastro->FieldByName(QStringLiteral("NCHENTIDADE_DESPESAS_PADRAO"));
    // The account opens with the supplier, account group and payment type set as defaults in the
    // vehicle's record, tied to the vehicle by its key, and with the server's date instead of the
    // workstation's.
    const int conta = financeiro->LancarNovaConta(
        tcContaPagar, tdDespesaFrota, ChaveVeiculo(), 0, fornecedor->AsInteger(),
        cdsCadastro->FieldByName(QStringLiteral("NCHGRUPOCONTA_DESPESAS"))->AsInteger(),
        cdsCadastro->FieldByName(QStringLiteral("NCHTIPOPAGAMENTO_DESPESAS"))->AsInteger(), 0,
        DataParaSerial(DataHoraServidor().date()), true);
    // Zero means no account was created, so the list is left as it is.
    if (conta != 0)
        btnConsultarDespesasClick();
}

void TfrmCadastroFrota::AbrirContaDespesa()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    if (!TemLinha(m_despesas) || !financeiro->AbrirConta)
        return;
    financeiro->AbrirConta(tcContaPagar, m_despesas->GetInt(Wire::CampoChave));
    // The account may have been changed while it was open, so the list and its total are read
    // again.
    btnConsultarDespesasClick();
}

void TfrmCadastroFrota::DesfazerLancamentoDespesa()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    // The permission is tested here as well as in the menu, together with the row and the entry,
    // before anything is undone.
    if (!TemLinha(m_despesas) || !PossuiPermissaoFrota(QStringLiteral("LFROTA_LANCAMENTO"))
        || !financeiro->DesfazerLancamentoFinanceiro)
        return;
    financeiro->DesfazerLancamentoFinanceiro(tdDespesaFrota, m_despesas->GetInt(Wire::CampoChave), tcContaPagar);
    btnConsultarDespesasClick();
}

// Takes the key of an existing trip, or 0 from the button that registers a new one. The vehicle
// and its trips are read again on return in both cases.
void TfrmCadastroFrota::AbrirLancamentoFrota(int lancamento)
{
    TMetodosFrota *frota = DllFrota();
    if (!TemVeiculo() || !frota->LancamentosFrota || !PossuiPermissaoFrota(QStringLiteral("LFROTA_LANCAMENTO")))
        return;
    frota->LancamentosFrota(ChaveVeiculo(), lancamento);
    RelerVeiculo();
}

void TfrmCadastroFrota::ListarContasViagem()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    // Only a posted trip has accounts to list, so a double click on any other does nothing.
    if (!ViagemLancada() || !financeiro->ListaContasDocumento)
        return;
    financeiro->ListaContasDocumento(tdUtilizacaoFrota, m_viagens->GetInt(Wire::CampoChave));
    // The expenses grid is refreshed too, because the accounts shown may be changed from that
    // list.
    btnConsultarDespesasClick();
}

// Removes the financial posting and keeps the trip itself, unlike
// mnuDesfazerLancamentoViagemClick, which goes on to delete it.
void TfrmCadastroFrota::mnuDesfazerLancamentoFinanceiroViagemClick()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    if (!ViagemLancada() || !PossuiPermissaoFrota(QStringLiteral("LFROTA_LANCAMENTO"))
        || !financeiro->DesfazerLancamentoFinanceiro)
        return;
    const int viagem = m_viagens->GetInt(Wire::CampoChave);
    // The mark is touched only when the undoing succeeded; after a failure the trip remains marked
    // as posted.
    if (financeiro->DesfazerLancamentoFinanceiro(tdUtilizacaoFrota, viagem, m_viagens->GetInt(campoTipoLancamento))) {
        // The server clears the mark with the posting; an older server may not.
        TLancamentosFrota lancamento(viagem);
        // The trip is loaded from its key after the undoing, so the test sees the mark as it is
        // now and saves only when it is still set.
        if (lancamento.lancadoFinanceiro()) {
            lancamento.setLancadoFinanceiro(false);
            lancamento.Gravar();
        }
    }
    btnConsultarViagensClick();
}

// Deletes a trip, undoing its financial posting first when there is one. The user gets a single
// question, whose text depends on whether the trip is posted.
void TfrmCadastroFrota::mnuDesfazerLancamentoViagemClick()
{
    if (!TemLinha(m_viagens) || !PossuiPermissaoFrota(QStringLiteral("LFROTA_LANCAMENTO")))
        return;
    const int viagem = m_viagens->GetInt(Wire::CampoChave);
    if (ViagemLancada()) {
        if (!TMensagens::Questionar(
                QStringLiteral("A viagem está lançada no financeiro. Deseja desfazer o lançamento no financeiro?")))
            return;
        TMetodosFinanceiro *financeiro = DllFinanceiro();
        // Without the entry, or when the undoing fails, the method stops before the deletion, so
        // the accounts are not left behind without their trip.
        if (!financeiro->DesfazerLancamentoFinanceiro
            || !financeiro->DesfazerLancamentoFinanceiro(tdUtilizacaoFrota, viagem,
                                                         m_viagens->GetInt(campoTipoLancamento)))
            return;
    } else if (!TMensagens::Questionar(QStringLiteral("Você deseja excluir o lançamento da viagem?"))) {
        return;
    }
    TLancamentosFrota lancamento(viagem);
    if (lancamento.Excluir(false, false))
        TMensagens::Avisar(QStringLiteral("Viagem excluída."));
    else
        TMensagens::Erro(QStringLiteral("Não foi possível excluir o lançamento."));
    // The list is read again even when the deletion fails, since the financial posting may already
    // have been undone.
    btnConsultarViagensClick();
}

// Builds the line that tells the reader of the report which filter was used. The parenthesis
// opened here is closed on return, after the captions of the checked boxes: with two checked, the
// text ends in two captions separated by commas.
QString TfrmCadastroFrota::FiltroImpressaoDespesas() const
{
    // The four values go in a single arg call, which replaces them in one pass; a "%1" inside a
    // vehicle's description is therefore not taken as a placeholder.
    QString filtro = QStringLiteral("(De %1 até %2 - Carro: %3, Placa: %4")
                         .arg(ui->dtpDespesasDe->text(), ui->dtpDespesasAte->text(),
                              cdsCadastro->FieldByName(Ids::CampoDescricao)->AsString(),
                              cdsCadastro->FieldByName(QStringLiteral("TPLACA"))->AsString());
    for (const QCheckBox *c : {ui->chkQuitadas, ui->chkEmAberto, ui->chkVencidas}) {
        if (c->isChecked())
            filtro += QStringLiteral(", ") + c->text();
    }
    return filtro + u')';
}

QString TfrmCadastroFrota::FiltroImpressaoViagens() const
{
    QString filtro = QStringLiteral("(De %1 até %2 - Carro: %3, Placa: %4")
                         .arg(ui->dtpViagensDe->text(), ui->dtpViagensAte->text(),
                              cdsCadastro->FieldByName(Ids::CampoDescricao)->AsString(),
                              cdsCadastro->FieldByName(QStringLiteral("TPLACA"))->AsString());
    for (const QCheckBox *c : {ui->chkLancadasFinanceiro, ui->chkNaoLancadas, ui->chkDebito, ui->chkCredito}) {
        if (c->isChecked())
            filtro += QStringLiteral(", ") + c->text();
    }
    // The driver is named only when one is selected; a report without a name covers every driver.
    if (ui->cboMotorista->currentIndex() >= 0)
        filtro += QStringLiteral(", ") + ui->cboMotorista->currentText();
    return filtro + u')';
}

namespace {
// Prints the rows the list holds, without querying again. Abortar is relied on to leave the
// function when there is nothing to print, as no return follows it.
void imprimir(const TOrvikClientDataSet *dados, const QString &modelo, const QString &titulo, const QString &filtro)
{
    if (!dados->Active() || dados->IsEmpty())
        TMensagens::Abortar(QStringLiteral("Não há registros para imprimir."));
    DMRelatorios->frxDBRelatorio.DataSet = dados;
    // The report's dataset is shared by the whole program, while the list belongs to this form.
    // The guard releases it on every way out, exceptions included, so the report does not keep
    // pointing at a list that goes away with the form.
    const auto soltar = qScopeGuard([] { DMRelatorios->frxDBRelatorio.DataSet = nullptr; });
    // The filter goes whole: a "%" in a vehicle's name prints as itself.
    DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadrao, modelo, titulo, QStringLiteral("%s"), {filtro}, nullptr,
                                    true);
}
} // namespace

void TfrmCadastroFrota::btnImprimirDespesasClick()
{
    imprimir(m_despesas, QStringLiteral("rptDespesasFrota.fr3"), QStringLiteral("Despesas da Frota"),
             FiltroImpressaoDespesas());
}

void TfrmCadastroFrota::btnImprimirViagensClick()
{
    imprimir(m_viagens, QStringLiteral("rptRegistroViagens.fr3"), QStringLiteral("Registro de Viagens"),
             FiltroImpressaoViagens());
}

void CadastroFrota()
{
    AbrirFormulario<TfrmCadastroFrota>();
}
