/*
 * Builds the registry form of an event's participants on top of TfrmCadastroPadrao. The
 * constructor binds the controls to columns, connects the table and lays out the grid, and from
 * then on the overridden methods act on cdsCadastro: they fill a new record, check the tickets
 * before a post and switch the raffle button. The raffle copies the delivered counts in list
 * order, has SortearParticipante choose a position and moves the data set to it, so the winner
 * appears as the current record.
 */
#include "tfrmcadastroparticipanteseventos.h"
#include "ui_tfrmcadastroparticipanteseventos.h"

#include "sorteio.h"
#include "uobjeventos.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "grupoopcoes.h"
#include "listaconsulta.h"
#include "unttiposcadastro.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QPushButton>

namespace {
// Columns needed in several places are named once, so that the bindings, the grid and the checks
// use the same text.
const QString campoComprados = QStringLiteral("NQTD_INGRESSOS_COMPRADOS");
const QString campoEntregues = QStringLiteral("NQTD_INGRESSOS_ENTREGUES");
const QString campoTipoEspectador = QStringLiteral("NTIPO_ESPECTADOR");
const QString campoTelefone = QStringLiteral("TTELEFONE");
const QString campoPromocao = QStringLiteral("NCHPROMOCAO_EVENTO");
// The roles that a new record starts without; each has its own check box bound in the constructor.
const char *const camposPapeis[] = {"LORGANIZADOR", "LTRABALHA_EVENTO", "LCONVIDADO", "LACOMPANHANTE"};
// The texts of TTipoEspectador, by its values.
const char *const TiposEspectador[] = {"Não é espectador", "Pagante", "Isento"};
} // namespace

TfrmCadastroParticipantesEventos::TfrmCadastroParticipantesEventos(QWidget *AOwner, int aChaveRegistro,
                                                                   bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroParticipantesEventosCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de participantes do evento"));
    // Room for the list below the record: the raffle's winner is shown there.
    resize(780, 680);
    // As a child of the panel, the body is deleted along with it by Qt; ui only points at the
    // controls inside.
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);

    QStringList tipos;
    QStringList valores;
    // The position of a text is the value stored: "Pagante", at index 1, is saved as 1. A text put
    // in the middle would change the meaning of records already saved, so new ones go at the end.
    for (int i = 0; i < int(std::size(TiposEspectador)); ++i) {
        tipos.append(QString::fromUtf8(TiposEspectador[i]));
        valores.append(QString::number(i));
    }
    ui->rdgTipoEspectador->definirOpcoes(tipos, valores);
    Vincular(ui->rdgTipoEspectador, campoTipoEspectador);
    Vincular(ui->edtDocumento, QStringLiteral("TDOCUMENTO"));
    Vincular(ui->edtTelefone, campoTelefone);
    Vincular(ui->edtEmail, QStringLiteral("TEMAIL"));
    Vincular(ui->edtQtdIngressosComprados, campoComprados);
    Vincular(ui->edtQtdIngressosEntregues, campoEntregues);
    Vincular(ui->chkOrganizador, QStringLiteral("LORGANIZADOR"));
    Vincular(ui->chkConvidado, QStringLiteral("LCONVIDADO"));
    Vincular(ui->chkAcompanhante, QStringLiteral("LACOMPANHANTE"));
    Vincular(ui->chkTrabalhaEvento, QStringLiteral("LTRABALHA_EVENTO"));
    Vincular(ui->cboPromocao, campoPromocao);
    FiltroNumeros::instalar(ui->edtQtdIngressosComprados, FiltroNumeros::Tipo::Inteiro);
    FiltroNumeros::instalar(ui->edtQtdIngressosEntregues, FiltroNumeros::Tipo::Inteiro);
    ObterCamposSemValidarPreenchimento({ui->edtDocumento, ui->edtEmail, ui->edtTelefone, ui->edtQtdIngressosComprados,
                                        ui->edtQtdIngressosEntregues, ui->cboPromocao});

    m_promocoes = new ListaConsulta(ui->cboPromocao, cdsCadastro, campoPromocao,
                                    QStringLiteral("TBD_ParticipantesEventos.SQLListaPromocoesEventos"));
    DefinirPesquisa([this] { TParticipantesEventos::PesquisarParticipantesEventos(cdsCadastro); });
    connect(ui->btnSorteio, &QPushButton::clicked, this, [this] { executar([this] { sortear(); }); });
    // The formats are set on the fields of the data set, so they are applied again after each
    // reload as well as once at the end of this constructor.
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, &TfrmCadastroParticipantesEventos::formatar);

    Cadastro().ConectarTabela(QStringLiteral("TBD_ParticipantesEventos.SQLCadastro"), {}, false, false, cdsCadastro);
    // Placed after ConectarTabela because the field has to exist. It swaps the stored number for
    // the option's caption, so a 1 reads "Pagante".
    cdsCadastro->FieldByName(campoTipoEspectador)->OnGetText = [this](const TField &campo) {
        return ui->rdgTipoEspectador->legendaDe(campo.AsString());
    };
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("TDESCRICAO"), QStringLiteral("Nome do participante"), 260},
                  {QStringLiteral("TDOCUMENTO"), QStringLiteral("Nº do Documento"), 0},
                  {campoTelefone, QStringLiteral("Telefone"), 0},
                  {campoComprados, QStringLiteral("Ingressos comprados"), 0},
                  {campoEntregues, QStringLiteral("Ingressos entregues"), 0},
                  {campoTipoEspectador, QStringLiteral("Tipo de espectador"), 0}});
    // The list was given cdsCadastro before the table was connected, and is opened only now that
    // it is.
    m_promocoes->abrir();
    formatar();
}

TfrmCadastroParticipantesEventos::~TfrmCadastroParticipantesEventos() = default;

void TfrmCadastroParticipantesEventos::formatar()
{
    if (!cdsCadastro->Active())
        return;
    FormatarCampos({cdsCadastro->FieldByName(campoTelefone)}, cfTelefone);
    FormatarCampos({cdsCadastro->FieldByName(campoComprados), cdsCadastro->FieldByName(campoEntregues)}, cfInteiro);
}

// The button is off during an insert or edit, because the draw changes the current record, and off
// on an empty list, which has no record to move to.
void TfrmCadastroParticipantesEventos::ControlarEdicao()
{
    if (!ui)
        return;
    // The raffle walks the saved participants.
    ui->btnSorteio->setEnabled(cdsCadastro->State() == dsBrowse && !cdsCadastro->IsEmpty());
}

void TfrmCadastroParticipantesEventos::cdsCadastroAfterInsert()
{
    // The base goes first, so the values set below are the ones that stay.
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(campoTipoEspectador)->SetAsInteger(tespPagante);
    // Every role gets an explicit 0, which its check box shows as unchecked.
    for (const char *papel : camposPapeis)
        cdsCadastro->FieldByName(QLatin1String(papel))->SetAsInteger(0);
}

void TfrmCadastroParticipantesEventos::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Equal counts pass: 3 delivered of 3 bought saves, 4 of 3 does not. The focus moves first
    // because Abortar leaves this method and stops the post.
    if (cdsCadastro->FieldByName(campoEntregues)->AsInteger() > cdsCadastro->FieldByName(campoComprados)->AsInteger()) {
        ui->edtQtdIngressosEntregues->setFocus();
        TMensagens::Abortar(QStringLiteral("A quantidade entregue não pode ser maior que a quantidade comprada."));
    }
}

void TfrmCadastroParticipantesEventos::sortear()
{
    // Read where they stand: the list does not move until the draw is done.
    const TField *campo = cdsCadastro->FieldByName(campoEntregues);
    // Every record adds an entry, ticketless ones included, so that a position in this list is
    // also the record's index.
    QList<int> entregues;
    for (int indice = 0; indice < cdsCadastro->RecordCount(); ++indice)
        entregues.append(cdsCadastro->ValorNoRegistro(indice, campo).toInt());
    // The generator must not be null; it is the system's one until definirGerador replaces it. The
    // answer counts from 0 and record numbers from 1, so position 2 becomes record 3 below.
    const std::optional<qsizetype> vencedor = SortearParticipante(entregues, *m_gerador);
    if (!vencedor) {
        TMensagens::Avisar(QStringLiteral("Nenhum participante recebeu ingressos: não há quem sortear."));
        return;
    }
    // The winner is simply the current participant.
    cdsCadastro->SetRecNo(int(*vencedor) + 1);
}

void CadastroParticipantesEventos()
{
    AbrirFormulario<TfrmCadastroParticipantesEventos>(0, false);
}
