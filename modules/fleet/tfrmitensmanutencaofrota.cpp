/*
 * Edits the parts and services recorded for one maintenance, on top of the generic record form.
 * The constructor places its own body in the base panel, binds the widgets to fields and loads the
 * rows of the given maintenance. Picking a catalogue item fills the fields with its defaults and
 * last price. The total is recalculated after a pick, after the price or quantity is edited, and
 * once more before posting.
 */
#include "tfrmitensmanutencaofrota.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmitensmanutencaofrota.h"

#include "apoioplanilha.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "opcoesfrota.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "unttiposfinanceiro.h"
#include "uobjconexaobanco.h"
#include "uobjfrota.h"
#include "uorvikclientdataset.h"

namespace {
const QString campoManutencao = QStringLiteral("NCHMANUTENCAO_FROTA");
const QString campoPeca = QStringLiteral("NCHPECA_SERVICO_FROTA");
const QString campoValor = QStringLiteral("NVALOR");
const QString campoQuantidade = QStringLiteral("NQUANTIDADE");
const QString campoTotal = QStringLiteral("NVALOR_TOTAL");
const QString parametroManutencao = QStringLiteral("MANUTENCAO");
} // namespace

TfrmItensManutencaoFrota::TfrmItensManutencaoFrota(QWidget *AOwner, int AChaveManutencao, int AChaveRegistro,
                                                   bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, AChaveRegistro, aNovoRegistro),
      ui(std::make_unique<Ui::TfrmItensManutencaoFrotaCorpo>()), m_chaveManutencao(AChaveManutencao)
{
    setWindowTitle(QStringLiteral("Peças e serviços da manutenção"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    ManterSomenteLeitura(edtDescricao, cdsCadastro);
    // The period options are added before the groups are bound to their fields, so a stored value
    // has an option to match.
    PreencherPeriodos(ui->rgpProximaManutencao);
    PreencherPeriodos(ui->rgpGarantia);
    Vincular(ui->edtCodPecaServico, campoPeca);
    Vincular(ui->edtValorUnitario, campoValor);
    Vincular(ui->edtQuantidade, campoQuantidade);
    Vincular(ui->edtValorTotal, campoTotal);
    Vincular(ui->edtKmProximaManutencao, QStringLiteral("NKM_PROXIMA_MANUTENCAO"));
    Vincular(ui->rgpProximaManutencao, QStringLiteral("NTIPO_PERIODO_PROXIMA_MANUT"));
    Vincular(ui->edtPeriodoProximaManutencao, QStringLiteral("NPERIODO_PROXIMA_MANUTENCAO"));
    Vincular(ui->rgpGarantia, QStringLiteral("NTIPO_GARANTIA"));
    Vincular(ui->edtGarantia, QStringLiteral("NGARANTIA"));
    Vincular(ui->mmoObservacoes, QStringLiteral("MOBSERVACOES"));
    // Code and total are read-only because only the search and the total calculation fill them.
    ManterSomenteLeitura(ui->edtCodPecaServico, cdsCadastro);
    ManterSomenteLeitura(ui->edtValorTotal, cdsCadastro);
    FiltroNumeros::instalar(ui->edtValorUnitario, FiltroNumeros::Tipo::Decimal);
    FiltroNumeros::instalar(ui->edtQuantidade, FiltroNumeros::Tipo::Decimal);
    for (QLineEdit *e : {ui->edtKmProximaManutencao, ui->edtPeriodoProximaManutencao, ui->edtGarantia})
        FiltroNumeros::instalar(e, FiltroNumeros::Tipo::Inteiro);
    connect(ui->btnPesquisarPecaServico, &QToolButton::clicked, this,
            [this] { executar([this] { PesquisarPecaServico(); }); });
    // editingFinished fires on Enter or loss of focus, so the total is worked out once per edit
    // and not at each keystroke.
    for (QLineEdit *e : {ui->edtValorUnitario, ui->edtQuantidade})
        connect(e, &QLineEdit::editingFinished, this, [this] { executar([this] { CalcularTotalItem(); }); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_ItensManutencao.SQLCadastro"),
                              {AddParamInt(parametroManutencao, m_chaveManutencao)}, false, false, cdsCadastro);
    // The fields are reached by name, so this can run only after the table is connected. It runs
    // once now and again on every reload, to set the format on the fields anew.
    const auto formatar = [this] {
        FormatarCampos({cdsCadastro->FieldByName(campoValor), cdsCadastro->FieldByName(campoQuantidade),
                        cdsCadastro->FieldByName(campoTotal)},
                       cfReal);
    };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {campoPeca, QStringLiteral("Cód. Peça/Serv."), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 240},
                  {campoTotal, QStringLiteral("Valor total"), 0}});
    // The total can be exempt from the check for filled fields because it is computed just before
    // posting.
    ObterCamposSemValidarPreenchimento({ui->edtKmProximaManutencao, ui->edtPeriodoProximaManutencao, ui->edtGarantia,
                                        ui->mmoObservacoes, ui->edtValorTotal});
}

TfrmItensManutencaoFrota::~TfrmItensManutencaoFrota() = default;

// The search and the total calculation both ask this first, so they write to the fields only
// during an insert or an edit.
bool TfrmItensManutencaoFrota::Editando() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

void TfrmItensManutencaoFrota::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // The new item is tied to the maintenance the form was opened for; the key is not shown for
    // the user to fill.
    cdsCadastro->FieldByName(campoManutencao)->SetAsInteger(m_chaveManutencao);
    cdsCadastro->FieldByName(QStringLiteral("NTIPO_GARANTIA"))->SetAsInteger(TDiario);
}

void TfrmItensManutencaoFrota::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Saved straight from an edit still focused, the total follows it too.
    CalcularTotalItem();
}

void TfrmItensManutencaoFrota::PesquisarPecaServico()
{
    if (!Editando())
        return;
    const TMatrizInteiro chaves = TPecasServicosFrota::PesquisarPecasServicosFrota(nullptr);
    // The state is tested again because the form may have left editing while the search was open.
    if (chaves.isEmpty() || !Editando())
        return;
    const TPecasServicosFrota peca(chaves.first());
    // A key of 0 means the record was not found, and the item keeps its current values.
    if (peca.Chave() == 0)
        return;
    // Typed text still waiting in the widgets goes to the dataset first, so it cannot land later
    // over the values set below.
    EscreverEdicoes();
    const auto definir = [this](const QString &campo, int valor) { cdsCadastro->FieldByName(campo)->SetAsInteger(valor); };
    definir(campoPeca, peca.Chave());
    cdsCadastro->FieldByName(Ids::CampoDescricao)->SetAsString(peca.Descricao());
    // The catalogue's intervals are copied into the item, where they can be adjusted without
    // touching the catalogue.
    definir(QStringLiteral("NKM_PROXIMA_MANUTENCAO"), peca.KmPeriodoManutencao());
    definir(QStringLiteral("NTIPO_PERIODO_PROXIMA_MANUT"), peca.TipoPeriodoManutencao());
    definir(QStringLiteral("NPERIODO_PROXIMA_MANUTENCAO"), peca.PeriodoManutencao());
    definir(QStringLiteral("NTIPO_GARANTIA"), peca.TipoPeriodoGarantia());
    definir(QStringLiteral("NGARANTIA"), peca.PerirodoGarantia());
    cdsCadastro->FieldByName(campoValor)->SetAsFloat(
        MetodoToExt(QStringLiteral("TBD_ItensManutencao.SQLUltimoPrecoPraticado"),
                    {AddParamInt(parametroManutencao, m_chaveManutencao),
                     AddParamInt(QStringLiteral("PECA_SERVICO"), peca.Chave())}));
    // With a quantity of 1 the first total equals the last price: 45.90 gives 45.90.
    cdsCadastro->FieldByName(campoQuantidade)->SetAsFloat(1);
    CalcularTotalItem();
}

// Reads price and quantity back from the dataset, so the pending edits must be written before.
// Both are read as Dinheiro and multiplied in that type, not as floating point. A tie in the last
// place kept goes to the even neighbour: 2.5 units become 2 and 3.5 become 4.
void TfrmItensManutencaoFrota::CalcularTotalItem()
{
    if (!Editando())
        return;
    EscreverEdicoes();
    const Dinheiro valor = cdsCadastro->FieldByName(campoValor)->AsDinheiro();
    const Dinheiro quantidade = cdsCadastro->FieldByName(campoQuantidade)->AsDinheiro();
    cdsCadastro->FieldByName(campoTotal)->SetAsDinheiro(valor.multiplicado(quantidade, Arredondamento::MeioParaPar));
}
