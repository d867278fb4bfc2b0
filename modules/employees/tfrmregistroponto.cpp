/*
 * Adds a manual time mark for one employee and stays open for the next. The constructor shows the
 * employee's name and proposes the server's current date and time. btnAdicionarClick requires a
 * reason, refuses a day in a closed period, and only then builds and saves a new mark.
 */
#include "tfrmregistroponto.h"
#include "ui_tfrmregistroponto.h"

#include "abrirformulario.h"
#include "dmbelvane.h"
#include "funcionariosconstantes.h"
#include "funcoesdados.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "uobjentidades.h"
#include "uobjfuncionarios.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"

#include <QPushButton>

TFrmRegistroPonto::TFrmRegistroPonto(QWidget *AOwner, int aChaveFuncionario)
    : QDialog(AOwner), ui(std::make_unique<Ui::TFrmRegistroPonto>()), chaveFuncionario(aChaveFuncionario)
{
    ui->setupUi(this);
    const TCadastroEntidade funcionario(chaveFuncionario);
    ui->pnlFuncionario->setText(funcionario.descricao());
    const QDateTime agora = DataHoraServidor();
    ui->dtpDataPonto->setDate(agora.date());
    ui->dtpHoraPonto->setTime(agora.time());
    connect(ui->btnAdicionar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnAdicionarClick(); }); });
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

TFrmRegistroPonto::~TFrmRegistroPonto() = default;

void TFrmRegistroPonto::btnAdicionarClick()
{
    // The trimmed text serves the test alone, so a reason of blanks is refused; the reason is
    // saved as typed.
    if (ui->edtMotivo->text().trimmed().isEmpty()) {
        Foco(ui->edtMotivo);
        TMensagens::Abortar(QStringLiteral("Favor informar o motivo."));
    }
    const QDate dia = ui->dtpDataPonto->date();
    // The same day is passed as both ends, so the test covers just the day of the mark. It comes
    // before the record is built, so nothing is written to a closed period.
    if (TRegistroPonto::PeriodoFechado(chaveFuncionario, dia, dia)) {
        TMensagens::Erro(QString::fromUtf8(FuncionariosIds::PeriodoJaFechado));
        return;
    }
    TRegistroPonto registro(0);
    registro.setChUsuario(dm->Instancia()->InformacoesUsuario()->Codigo());
    registro.setChFuncionario(chaveFuncionario);
    // The day comes from dtpDataPonto alone; whatever date the time control holds is left out.
    registro.setDataHoraPonto(QDateTime(dia, HorasSemSegundos(ui->dtpHoraPonto->dateTime())));
    registro.setTipoRegistro(trmIncluido);
    registro.setDesconsiderado(false);
    registro.setDataEfetiva(dia);
    registro.setEmpresa(dm->Instancia()->InformacoesEmpresa.Codigo);
    registro.setMotivo(ui->edtMotivo->text());
    bool gravado = false;
    // An abort goes on to the caller, while any other exception leaves gravado false and so ends
    // in the same error message as a save that returns false.
    try {
        gravado = registro.Gravar();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
    }
    if (gravado)
        TMensagens::Avisar(QStringLiteral("Registro de ponto adicionado com sucesso."));
    else
        TMensagens::Erro(QStringLiteral("Ocorreu um erro enquanto o sistema tentava gravar o registro de ponto."));
}

void RegistroPonto(std::int32_t aChaveFuncionario)
{
    AbrirFormulario<TFrmRegistroPonto>(int(aChaveFuncionario));
}
