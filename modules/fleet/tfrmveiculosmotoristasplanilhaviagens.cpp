/*
 * Edits a car-and-driver row of a trip sheet in one of two modes, chosen by whether the row's
 * driver is self-employed. For an employee, tick boxes and time pickers are filled by hand; for a
 * self-employed driver those groups are hidden and three queue buttons set some of the same flags
 * and pickers. The flags are bound to dataset fields, while the times stay in the pickers and are
 * written to the record just before the post. After a click, the rules for what is enabled are
 * read from the record, so pending edits must reach it first.
 */
#include "tfrmveiculosmotoristasplanilhaviagens.h"
#include "constantes.h"
#include "constanteswire.h"
#include "frotaconstantes.h"
#include "ui_tfrmveiculosmotoristasplanilhaviagens.h"

#include "abrirformulario.h"
#include "apoioplanilha.h"
#include "listaconsulta.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString campoEntrada = QStringLiteral("LENTRADA");
const QString campoSaiuIntervalo = QStringLiteral("LSAIU_INTERVALO");
const QString campoRetornouIntervalo = QStringLiteral("LRETORNOU_INTERVALO");
const QString campoSaida = QStringLiteral("LSAIDA");

} // namespace

TfrmVeiculosMotoristasPlanilhaViagens::TfrmVeiculosMotoristasPlanilhaViagens(QWidget *AOwner, int AChavePLanilha,
                                                                             int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro),
      ui(std::make_unique<Ui::TfrmVeiculosMotoristasPlanilhaViagensCorpo>()), m_chavePlanilha(AChavePLanilha),
      m_horas(cdsCadastro)
{
    setWindowTitle(QStringLiteral("Veículos/Motoristas da Planilha de Viagens"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    findChild<QLabel *>(QStringLiteral("lblDescricao"))->setText(QStringLiteral("Motorista"));
    // The base form's description box shows the driver's name here, so it is kept out of the
    // user's typing; the driver is chosen through the code box and its search button.
    ManterSomenteLeitura(edtDescricao, cdsCadastro);

    Vincular(ui->edtCodMotorista, FrotaIds::CampoFuncionario);
    Vincular(ui->cboCarro, FrotaIds::CampoVeiculo);
    const QList<QPair<QCheckBox *, const char *>> marcas{
        {ui->chkEntradaReal, "LENTRADA"},          {ui->chkSaidaIntervalo, "LSAIU_INTERVALO"},
        {ui->chkRetornoIntervalo, "LRETORNOU_INTERVALO"}, {ui->chkIntervaloFora, "LINTERVALO_FORA"},
        {ui->chkSaidaReal, "LSAIDA"},               {ui->chkDuchaInicio, "LDUCHA"},
        {ui->chkDuchaFim, "LDUCHA_RETORNO"},        {ui->chkRecibo, "LDEVOLVEU_RECIBO"},
        {ui->chkRadio, "LDEVOLVEU_RADIO"},          {ui->chkTroco, "LDEVOLVEU_TROCO"},
        {ui->chkChave, "LDEVOLVEU_CHAVE"},          {ui->chkMaquinaCartao, "LDEVOLVEU_MAQ_CARTAO"}};
    for (const auto &[marca, campo] : marcas)
        Vincular(marca, QLatin1String(campo));
    Vincular(ui->edtMaquinaCartao, QStringLiteral("TMAQUINA_CARTAO"));
    new EscolhaFuncionario(ui->edtCodMotorista, ui->btnPesquisarMotorista, cdsCadastro, FrotaIds::CampoFuncionario);
    auto *carros = new ListaConsulta(ui->cboCarro, cdsCadastro, FrotaIds::CampoVeiculo, FrotaIds::PesquisaVeiculos);

    m_horas.adicionar(ui->dtpEntradaTabela, QStringLiteral("NHORA_ENTRADA_TABELA"));
    m_horas.adicionar(ui->dtpSaidaTabela, QStringLiteral("NHORA_SAIDA_TABELA"));
    m_marcadas = {{ui->chkEntradaReal, ui->dtpEntradaReal, campoEntrada},
                  {ui->chkSaidaIntervalo, ui->dtpSaidaIntervalo, campoSaiuIntervalo},
                  {ui->chkRetornoIntervalo, ui->dtpRetornoIntervalo, campoRetornouIntervalo},
                  {ui->chkSaidaReal, ui->dtpSaidaReal, campoSaida},
                  {ui->chkDuchaInicio, ui->dtpDuchaInicio, QStringLiteral("LDUCHA")},
                  {ui->chkDuchaFim, ui->dtpDuchaFim, QStringLiteral("LDUCHA_RETORNO")}};
    const QStringList camposHoras{QStringLiteral("NHORA_ENTRADA_REAL"), QStringLiteral("NHORA_SAIDA_INTERVALO"),
                                  QStringLiteral("NHORA_VOLTA_INTERVALO"), QStringLiteral("NHORA_SAIDA_REAL"),
                                  QStringLiteral("NHORA_DUCHA_INICIO"), QStringLiteral("NHORA_DUCHA_FIM")};
    // The two lists are paired by position: entry 2, the return from the break, goes with
    // NHORA_VOLTA_INTERVALO. An entry added, removed or moved in one list needs the same change in
    // the other, or a time lands in the wrong field.
    for (int i = 0; i < m_marcadas.size(); ++i) {
        // The entry is copied so that the click handler keeps its own; a reference to a local of
        // this loop would dangle once the constructor ends.
        const HoraMarcada marcada = m_marcadas[i];
        m_horas.adicionar(marcada.hora, camposHoras[i]);
        connect(marcada.marca, &QCheckBox::clicked, this, [this, marcada] { executar([&] { MarcaClick(marcada); }); });
    }

    connect(ui->btnEntrarFila, &QPushButton::clicked, this, [this] { executar([this] { btnEntrarFilaClick(); }); });
    connect(ui->btnSairIntervalo, &QPushButton::clicked, this,
            [this] { executar([this] { MarcarFila(campoSaiuIntervalo, ui->dtpSaidaIntervalo); }); });
    connect(ui->btnSairFila, &QPushButton::clicked, this,
            [this] { executar([this] { MarcarFila(campoSaida, ui->dtpSaidaReal); }); });
    // The pickers are not bound to fields as the boxes are, so they are refreshed by hand when the
    // row, the data or the dataset state changes.
    const auto mostrarHoras = [this] { m_horas.mostrar(); };
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, mostrarHoras);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, mostrarHoras);
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, mostrarHoras);
    // Choosing another driver may switch the window between its two modes at once, before the row
    // is saved. Changes outside insert and edit are ignored.
    connect(cdsCadastro, &TClientDataSet::campoAlterado, this, [this](TField *campo) {
        if (campo->FieldName().compare(FrotaIds::CampoFuncionario, Qt::CaseInsensitive) == 0 && EditandoOuInserindo())
            executar([this] { ControlarEdicaoBotoesAutonomo(); });
    });

    Cadastro().ConectarTabela(QStringLiteral("TBD_VeiculosMotoristasPlanilhaViagem.SQLCadastro"),
                              {AddParamInt(FrotaIds::ParametroPlanilha, m_chavePlanilha)}, false, false, cdsCadastro);
    ObterCamposSemValidarPreenchimento({ui->edtMaquinaCartao});
    carros->abrir({AddParamStr(FrotaIds::ParametroSituacao, FrotaIds::SituacaoNormal)});
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {FrotaIds::CampoFuncionario, QStringLiteral("Cód. Motorista"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Motorista"), 260}});
    m_horas.mostrar();
    ControlarEdicao();
}

TfrmVeiculosMotoristasPlanilhaViagens::~TfrmVeiculosMotoristasPlanilhaViagens() = default;

bool TfrmVeiculosMotoristasPlanilhaViagens::EditandoOuInserindo() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

// A closed or empty dataset, or a field it does not have, counts as unticked, so the enabling
// rules can run with no row present.
bool TfrmVeiculosMotoristasPlanilhaViagens::Marcado(const QString &campo) const
{
    const TField *f = cdsCadastro->Active() && !cdsCadastro->IsEmpty() ? cdsCadastro->FindField(campo) : nullptr;
    return f && f->AsBoolean();
}

bool TfrmVeiculosMotoristasPlanilhaViagens::EAutonomo()
{
    const TField *motorista = cdsCadastro->Active() && !cdsCadastro->IsEmpty()
                                  ? cdsCadastro->FindField(FrotaIds::CampoFuncionario)
                                  : nullptr;
    const QVariant chave = motorista ? motorista->Value() : QVariant();
    if (chave.isNull())
        return false;
    // The server is asked again only when the driver differs from the last one asked about,
    // because this runs at each refresh of the controls. A blank driver returns earlier and leaves
    // the stored answer alone: going from driver 7 to blank and back to 7 costs one query.
    if (chave != m_motoristaConsultado) {
        m_autonomo = MetodoToBol(QStringLiteral("TBD_CadastroEntidade.SQLEAutonomo"),
                                 {AddParamInt(QStringLiteral("ENTIDADE"), chave.toInt())});
        m_motoristaConsultado = chave;
    }
    return m_autonomo;
}

void TfrmVeiculosMotoristasPlanilhaViagens::ControlarEdicao()
{
    if (!ui)
        return;
    const bool editando = EditandoOuInserindo();
    edtDescricao->setReadOnly(true);
    ui->dtpEntradaTabela->setEnabled(editando);
    ui->dtpSaidaTabela->setEnabled(editando);
    // A real time can be typed only while its box is ticked in the record. In edit with LSAIDA
    // false, the real exit picker stays closed while the two scheduled times are open.
    for (const HoraMarcada &m : std::as_const(m_marcadas)) {
        m.hora->setEnabled(editando && Marcado(m.campo));
    }
    ControlarEdicaoBotoesAutonomo();
}

// Switches the window between the manual groups and the queue panel, then derives the three
// buttons from four flags: entered, left for the break, returned, left for good. It is called
// apart from ControlarEdicao when just the driver changes.
void TfrmVeiculosMotoristasPlanilhaViagens::ControlarEdicaoBotoesAutonomo()
{
    const bool autonomo = EAutonomo();
    ui->pnlFila->setVisible(autonomo);
    for (QWidget *manual : {static_cast<QWidget *>(ui->grpEntrada), static_cast<QWidget *>(ui->grpIntervalo),
                            static_cast<QWidget *>(ui->grpSaida), static_cast<QWidget *>(ui->grpDucha),
                            static_cast<QWidget *>(ui->grpDevolucao)})
        manual->setVisible(!autonomo);
    // The queue is moved on a saved row, in edit.
    const bool editandoSalvo = autonomo && cdsCadastro->State() == dsEdit;
    const bool entrou = Marcado(campoEntrada);
    const bool saiuIntervalo = Marcado(campoSaiuIntervalo);
    const bool voltou = Marcado(campoRetornouIntervalo);
    const bool saiu = Marcado(campoSaida);
    // Open for the first entry or for the return from the break. With entry and break set and no
    // return, the last part is true and the button opens; once the return is set it closes, as it
    // does after the final exit.
    ui->btnEntrarFila->setEnabled(editandoSalvo && !saiu && (!entrou || (saiuIntervalo && !voltou)));
    // A row holds one break: its flag stays set after the return, so this button does not open a
    // second time.
    ui->btnSairIntervalo->setEnabled(editandoSalvo && entrou && !saiuIntervalo && !saiu);
    // Leaving for good is barred during the break: with the break set and no return, the last part
    // is false. Without a break, the entry alone is enough.
    ui->btnSairFila->setEnabled(editandoSalvo && entrou && !saiu && (voltou || !saiuIntervalo));
}

void TfrmVeiculosMotoristasPlanilhaViagens::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // These are the same twelve flags the constructor binds to boxes. A new flag belongs in both
    // lists, so that a new row starts with a definite false instead of no value.
    for (const char *campo : {"LDUCHA", "LDUCHA_RETORNO", "LINTERVALO_FORA", "LDEVOLVEU_RECIBO", "LDEVOLVEU_RADIO",
                              "LDEVOLVEU_TROCO", "LDEVOLVEU_CHAVE", "LDEVOLVEU_MAQ_CARTAO", "LSAIU_INTERVALO",
                              "LRETORNOU_INTERVALO", "LSAIDA", "LENTRADA"})
        cdsCadastro->FieldByName(QLatin1String(campo))->SetAsBoolean(false);
}

void TfrmVeiculosMotoristasPlanilhaViagens::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // The sheet key has no widget, so it is set at each post and ties the row to the sheet the
    // window was opened for. The pickers' times follow for the same reason: no binding carries
    // them to the record.
    cdsCadastro->FieldByName(FrotaIds::CampoPlanilha)->SetAsInteger(m_chavePlanilha);
    m_horas.gravar();
}

void TfrmVeiculosMotoristasPlanilhaViagens::MarcaClick(const HoraMarcada &marcada)
{
    if (!EditandoOuInserindo())
        return;
    // The box's state reaches the record now, so that the rules read it.
    EscreverEdicoes();
    // The time restarts at midnight on ticking and on unticking alike, so an unticked box does not
    // keep an old time: 18:30 goes back to 00:00 and its picker closes.
    marcada.hora->setTime(QTime(0, 0));
    ControlarEdicao();
}

// Typed edits are written first, then the flag is set and the buttons are recomputed from it. The
// row is not posted here: the stamp is kept when the user saves, and cancelling drops it.
void TfrmVeiculosMotoristasPlanilhaViagens::MarcarFila(const QString &campo, QTimeEdit *hora)
{
    if (cdsCadastro->State() != dsEdit)
        return;
    EscreverEdicoes();
    cdsCadastro->FieldByName(campo)->SetAsBoolean(true);
    // Seconds are cut off, so 14:07:52 is stamped as 14:07.
    const QTime agora = Agora(m_relogio).time();
    hora->setTime(QTime(agora.hour(), agora.minute()));
    ControlarEdicao();
}

// With the break flag set, the button is enabled only while the return is missing, so that one
// flag is enough to tell the two cases apart.
void TfrmVeiculosMotoristasPlanilhaViagens::btnEntrarFilaClick()
{
    // Back from the break, or the first entry.
    if (Marcado(campoSaiuIntervalo))
        MarcarFila(campoRetornouIntervalo, ui->dtpRetornoIntervalo);
    else
        MarcarFila(campoEntrada, ui->dtpEntradaReal);
}

void VeiculosMotoristasPlanilhaViagem(std::int32_t AChavePlanilha, std::int32_t AChaveVeiculoMotoristaPLanilha,
                                      bool ANovoVeiculoMotorista)
{
    AbrirFormulario<TfrmVeiculosMotoristasPlanilhaViagens>(int(AChavePlanilha), int(AChaveVeiculoMotoristaPLanilha),
                                                           ANovoVeiculoMotorista);
}
