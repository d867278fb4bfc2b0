/*
 * Edits the passports of one person, whose key limits both the table query and the search and is
 * stamped on each inserted row. The number is bound to the base form's description edit, while the
 * two date pickers are not bound to fields at all. MostrarDatas copies the record into the pickers
 * when the dataset moves or reloads, and cdsCadastroBeforePost copies them back. In between, the
 * pickers hold the only copy of a changed date.
 */
#include "tfrmcadastropassaportesentidades.h"
#include "ui_tfrmcadastropassaportesentidades.h"

#include "permissoescadastros.h"

#include "entradasegura.h"
#include "uobjconexaobanco.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString campoNumero = QStringLiteral("TNUMERO_PASSAPORTE");
const QString campoExpedicao = QStringLiteral("DDATA_EXPEDICAO");
const QString campoVencimento = QStringLiteral("DDATA_VENCIMENTO");
// A passport is valid for ten years.
constexpr int mesesValidade = 120;
} // namespace

TfrmCadastroPassaportesEntidades::TfrmCadastroPassaportesEntidades(QWidget *aOwner, int aChaveEntidade,
                                                                   int AChaveRegistro, bool ANovoRegistro)
    : TfrmCadastroPadrao(aOwner, AChaveRegistro, ANovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroPassaportesEntidadesCorpo>())
    , FChaveEntidade(aChaveEntidade)
{
    setWindowTitle(QStringLiteral("Passaportes"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // The base form's description edit serves as the passport number here, so its label is renamed
    // if it is found.
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->setText(QStringLiteral("Número do passaporte"));
    Vincular(edtDescricao, campoNumero);
    DefinirPesquisa([this] { TPesquisa::PesquisarPassaportesEntidade(cdsCadastro, FChaveEntidade); });
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, &TfrmCadastroPassaportesEntidades::MostrarDatas);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, &TfrmCadastroPassaportesEntidades::MostrarDatas);

    // FChaveEntidade, the pickers and the signal connections must all be ready by now: the query
    // takes the key as its parameter, and a load made in here calls MostrarDatas.
    Cadastro().ConectarTabela(QStringLiteral("TBD_PassaportesEntidade.SQLCadastro"),
                              {AddParamInt(QStringLiteral("ENTIDADE"), FChaveEntidade)}, false, false, cdsCadastro);
    ObterComponentesControleEdicao({ui->dtpDataExpedicao, ui->dtpDataVencimento});
    ColunasGrade({{QStringLiteral("CHAVE"), QStringLiteral("Código"), 0},
                  {campoNumero, QStringLiteral("Número do Passaporte"), 200},
                  {campoExpedicao, QStringLiteral("Data da Expedição"), 0},
                  {campoVencimento, QStringLiteral("Data de Vencimento"), 0}});
    AplicarPermissoes(PossuiPermissaoCadastros(QStringLiteral("LPASSAPORTES_CADASTRAR")),
                      PossuiPermissaoCadastros(QStringLiteral("LPASSAPORTES_ALTERAR")),
                      PossuiPermissaoCadastros(QStringLiteral("LPASSAPORTES_EXCLUIR")));
    // Fills the pickers for the record already loaded, even if no signal came while the form was
    // being built.
    MostrarDatas();
}

TfrmCadastroPassaportesEntidades::~TfrmCadastroPassaportesEntidades() = default;

void TfrmCadastroPassaportesEntidades::MostrarDatas()
{
    // On insert the pickers hold the proposed dates and the fields do not have them yet, so
    // copying would wipe the proposal. With no record there is nothing to read, and the pickers
    // keep what they last showed.
    if (cdsCadastro->State() == dsInsert || !cdsCadastro->Active() || cdsCadastro->IsEmpty())
        return;
    ui->dtpDataExpedicao->setDateTime(cdsCadastro->FieldByName(campoExpedicao)->AsDateTime());
    ui->dtpDataVencimento->setDateTime(cdsCadastro->FieldByName(campoVencimento)->AsDateTime());
}

void TfrmCadastroPassaportesEntidades::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(QStringLiteral("NCHENTIDADE"))->SetAsInteger(FChaveEntidade);
    const QDateTime agora = QDateTime::currentDateTime();
    ui->dtpDataExpedicao->setDateTime(agora);
    // Adding 120 months keeps day and month: 10 May gives 10 May ten years on. From 29 February
    // the result is 28 February, as the year ten years after a leap year has no such day.
    ui->dtpDataVencimento->setDateTime(agora.addMonths(mesesValidade));
}

void TfrmCadastroPassaportesEntidades::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Only the date part is stored; the time that currentDateTime put in the pickers is dropped
    // here.
    cdsCadastro->FieldByName(campoExpedicao)->SetValue(ui->dtpDataExpedicao->date());
    cdsCadastro->FieldByName(campoVencimento)->SetValue(ui->dtpDataVencimento->date());
}

void CadastroPassaportesEntidade(std::int32_t AChaveEntidade, std::int32_t AChavePassaporte, bool ANovoRegistro)
{
    // The arguments are captured by reference and the form lives on the stack, so exec must block
    // until the form closes, all within this call.
    ExecutarEntrada([&] {
        TfrmCadastroPassaportesEntidades formulario(QApplication::activeWindow(), AChaveEntidade, AChavePassaporte,
                                                    ANovoRegistro);
        formulario.exec();
    });
}
