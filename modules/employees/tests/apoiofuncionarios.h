/*
 * Creates schedules, employees and time marks for tests, and wraps the server calls and dialog
 * answers they need. The helpers build on each other by key: a schedule's key goes to
 * novoFuncionario, and the employee's key to novaMarcacao, marcacoesDoDia and fechar. Company and
 * user come from the global session, which must be open before the fixtures are written.
 */
#pragma once

// Fixtures of the employees tests, written through the stand-in as the
// forms write them, and the answers a test gives the prompt dialogs.

#include "dmbelvane.h"
#include "registrosteste.h"
#include "uobjinstancia.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"
#include "vigiajanelamodal.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace ApoioFuncionarios {

inline int inserir(const QString &classe, const CamposRegistro &campos)
{
    return InserirRegistro(classe, campos);
}

// The current session's company, so that fixtures and queries agree on it.
inline int empresa()
{
    return dm->Instancia()->InformacoesEmpresa.Codigo;
}

// A schedule whose current cycle works Monday to Friday, 08:00 to 12:00
// and 13:00 to 17:00.
inline int novoHorarioComercial()
{
    const int horario = inserir(QStringLiteral("TBD_HorariosTrabalho"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Comercial")},
                                                                         {QStringLiteral("NMINUTOS_TOLERANCIA"), 10}});
    // The cycle carries LATUAL 1, which makes it the schedule's current one.
    const int ciclo = inserir(QStringLiteral("TBD_CiclosHorarios"), {{QStringLiteral("NCHHORARIOS"), horario},
                                                                     {QStringLiteral("TDESCRICAO"), QStringLiteral("Semana")},
                                                                     {QStringLiteral("LATUAL"), 1}});
    // Runs on across the days without restarting, so the ten events are numbered 1 to 10.
    int sequencia = 0;
    // Weekdays count from Sunday as 1, so 2 to 6 is Monday to Friday.
    for (int dia = 2; dia <= 6; ++dia) {
        // Hours are stored as fractions of a day: 8/24 is about 0.333 and 12/24 is 0.5. Each shift
        // starts and ends on the same weekday.
        for (const auto &[inicio, fim] : {std::pair{8, 12}, std::pair{13, 17}})
            inserir(QStringLiteral("TBD_EventosCiclosHorarios"),
                    {{QStringLiteral("NCHCICLOS_HORARIOS"), ciclo}, {QStringLiteral("NSEQUENCIA"), ++sequencia},
                     {QStringLiteral("NDIASEMANA_INICIO"), dia}, {QStringLiteral("NHORARIO_INICIO"), inicio / 24.0},
                     {QStringLiteral("NDIASEMANA_TERMINO"), dia}, {QStringLiteral("NHORARIO_TERMINO"), fim / 24.0}});
    }
    return horario;
}

// The schedule must exist already, as its key is stored in the person's record.
inline int novoFuncionario(const QString &nome, int horario)
{
    return NovaPessoa(nome, 3, {{QStringLiteral("NCHHORARIO_TRABALHO"), horario},
                                    {QStringLiteral("TNUMERO_PIS"), QStringLiteral("123.45678.90-1")}});
}

// The effective date is the instant's own date, so a mark at 00:30 belongs to the new day and not
// to the shift begun the evening before.
inline int novaMarcacao(int funcionario, const QDateTime &instante)
{
    return inserir(QStringLiteral("TBD_RegistroPonto"),
                   {{QStringLiteral("NCHUSUARIO"), dm->Instancia()->InformacoesUsuario()->Codigo()},
                    {QStringLiteral("NCHFUNCIONARIO"), funcionario},
                    {QStringLiteral("DDATAHORAPONTO"), instante},
                    {QStringLiteral("LDESCONSIDERADO"), 0},
                    {QStringLiteral("NTIPO_REGISTRO"), QStringLiteral("I")},
                    {QStringLiteral("DDATA_EFETIVA"), instante.date()},
                    {QStringLiteral("TMOTIVO"), QStringLiteral("Fixture")},
                    {QStringLiteral("NCHEMPRESA"), empresa()}});
}

// The marks of an employee's day as the server's sheet prints them.
inline QString marcacoesDoDia(int funcionario, int horario, const QDate &dia)
{
    // The same day is passed as start and end, which limits the sheet to that day.
    const QList<TDataPacket> folha = TMetodosRest::RestToListaDadosCds(
        QStringLiteral("TdmServerFuncionarios/GetRegistrosPonto"),
        {AddParamInt(funcionario), AddParamInt(horario), AddParamInt(empresa()), AddParamDt(dia), AddParamDt(dia)});
    TClientDataSet dias;
    // value(0) gives a default packet when the list is empty, where indexing would be out of
    // range.
    dias.SetData(folha.value(0));
    return dias.IsEmpty() ? QString() : dias.FieldByName(QStringLiteral("TMARCACOES"))->AsString();
}

// The company comes before the employee here, while GetRegistrosPonto takes the employee first;
// the parameters have no names to tell a swap.
inline bool fechar(int funcionario, const QDate &inicio, const QDate &fim)
{
    return TMetodosRest::RestToBln(QStringLiteral("TdmServerFuncionarios/FecharPontoFuncionario"),
                                   {AddParamInt(empresa()), AddParamInt(funcionario), AddParamDt(inicio), AddParamDt(fim),
                                    AddParamExt(0), AddParamExt(0)});
}

// Answers the next text prompt (BoxTexto) with the text.
inline std::unique_ptr<VigiaJanelaModal> responderTexto(const QString &texto)
{
    return ResponderTexto(texto);
}

// Answers the next pick-list dialog (ComboBox) with the item of that text.
inline std::unique_ptr<VigiaJanelaModal> escolherNaLista(const QString &texto)
{
    // The text is captured by value because the callback runs after this function has returned.
    return std::make_unique<VigiaJanelaModal>([texto](QWidget *janela) {
        auto *lista = janela->findChild<QComboBox *>(QStringLiteral("cboLista"));
        // A text that is not in the list gives index -1, which leaves nothing selected, and OK is
        // clicked all the same.
        lista->setCurrentIndex(lista->findText(texto));
        janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
}

} // namespace ApoioFuncionarios
