#pragma once

#include "uobjconexaobanco.h"
#include "unttiposfuncionario.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The business objects of the employees' time clock and registries, one
// record of one table each. Key 0 starts a new record.

// One time mark of an employee (table TPONTOS_FUNCIONARIOS). The client
// writes only marks included by hand ("I") and disregards ("D"); the closing
// of a period is the server's.
class TRegistroPonto final : public TTransacaoBanco
{
public:
    explicit TRegistroPonto(int aChaveRegistroPonto);
    QString ClassName() const override { return QStringLiteral("TRegistroPonto"); }

    int chave() const { return GetInt(0); }
    int chUsuario() const { return GetInt(1); }
    void setChUsuario(int v) { SetFK(1, v); }
    int chFuncionario() const { return GetInt(2); }
    void setChFuncionario(int v) { SetFK(2, v); }
    QDateTime dataHoraPonto() const { return GetDHr(3); }
    void setDataHoraPonto(const QDateTime &v) { SetDHr(3, v); }
    int chFechamentoPonto() const { return GetInt(4); }
    bool Desconsiderado() const { return GetBln(5); }
    void setDesconsiderado(bool v) { SetBln(5, v); }
    TTipoRegistroMarcacao TipoRegistro() const;
    void setTipoRegistro(TTipoRegistroMarcacao v);
    QDate DataEfetiva() const { return GetDat(7); }
    void setDataEfetiva(const QDate &v) { SetDat(7, v); }
    QString Motivo() const { return GetStr(8); }
    void setMotivo(const QString &v) { SetStr(8, v); }
    int Empresa() const { return GetInt(9); }
    void setEmpresa(int v) { SetFK(9, v); }

    // Whether a closing of the employee at the session's company takes any
    // day of the dates.
    static bool PeriodoFechado(int aFuncionario, const QDate &aDataInicio, const QDate &aDataTermino);
};

// A work schedule (table THORARIOS_TRABALHO).
class THorariosTrabalho final : public TTransacaoBanco
{
public:
    explicit THorariosTrabalho(int aChaveHorario);
    QString ClassName() const override { return QStringLiteral("THorariosTrabalho"); }

    int chave() const { return GetInt(0); }
    QString descricao() const { return GetStr(1); }
    void setDescricao(const QString &v) { SetStr(1, v); }

    // Hours the schedule's current cycle expects on a weekday (1 Sunday to
    // 7 Saturday); 0 without stretches.
    static double ObterCargaHoraria(int aChaveCargaHoraria, int aDiaSemana);
    double getCargaHoraria(int ADiaSemana) const { return ObterCargaHoraria(chave(), ADiaSemana); }
};

// A cycle of a work schedule (table TCICLOS_HORARIOS).
class TCiclosHorarios final : public TTransacaoBanco
{
public:
    explicit TCiclosHorarios(int aChaveCicloHorario);
    QString ClassName() const override { return QStringLiteral("TCiclosHorarios"); }

    int chave() const { return GetInt(0); }
    int chHorario() const { return GetInt(1); }
    void setChHorario(int v) { SetFK(1, v); }
    QString descricao() const { return GetStr(2); }
    void setDescricao(const QString &v) { SetStr(2, v); }
};

// One working stretch of a cycle (table TEVENTOS_CICLOS_HORARIOS): from a
// weekday and time of day to another; times as fractions of a day.
class TEventosCiclosHorarios final : public TTransacaoBanco
{
public:
    explicit TEventosCiclosHorarios(int aEventoChaveCicloHorario);
    QString ClassName() const override { return QStringLiteral("TEventosCiclosHorarios"); }

    int chave() const { return GetInt(0); }
    int chCicloHorario() const { return GetInt(1); }
    void setChCicloHorario(int v) { SetFK(1, v); }
    int sequencia() const { return GetInt(2); }
    void setSequencia(int v) { SetInt(2, v); }
    int diaSemanaInicio() const { return GetInt(3); }
    void setDiaSemanaInicio(int v) { SetInt(3, v); }
    double horarioInicio() const { return GetExt(4); }
    void setHorarioInicio(double v) { SetExt(4, v); }
    int diaSemanaTermino() const { return GetInt(5); }
    void setDiaSemanaTermino(int v) { SetInt(5, v); }
    double horarioTermino() const { return GetExt(6); }
    void setHorarioTermino(double v) { SetExt(6, v); }
};

// A job position of the employees (table TCARGOS_FUNCIONARIOS): a salary is
// posted with the position's account group and payment type.
class TCargosFuncionarios final : public TTransacaoBanco
{
public:
    explicit TCargosFuncionarios(int AChaveCargo);
    QString ClassName() const override { return QStringLiteral("TCargosFuncionarios"); }

    int Chave() const { return GetInt(0); }
    QString Descricao() const { return GetStr(1); }
    void setDescricao(const QString &v) { SetStr(1, v); }
    bool PagarComissao() const { return GetBln(2); }
    void setPagarComissao(bool v) { SetBln(2, v); }
    int GrupoContaSalario() const { return GetInt(3); }
    void setGrupoContaSalario(int v) { SetInt(3, v); }
    int TipoPagamentoSalario() const { return GetInt(4); }
    void setTipoPagamentoSalario(int v) { SetInt(4, v); }
};

// An absence of an employee from one date to another (table
// TFALTAS_FUNCIONARIOS).
class TFaltasFuncionarios final : public TTransacaoBanco
{
public:
    explicit TFaltasFuncionarios(int AChaveFaltaFuncionario);
    QString ClassName() const override { return QStringLiteral("TFaltasFuncionarios"); }

    int Chave() const { return GetInt(0); }
    int Funcionario() const { return GetInt(1); }
    void setFuncionario(int v) { SetFK(1, v); }
    int Motivo() const { return GetInt(2); }
    void setMotivo(int v) { SetFK(2, v); }
    int Empresa() const { return GetInt(3); }
    void setEmpresa(int v) { SetFK(3, v); }
    QDate DataInicioFalta() const { return GetDat(4); }
    void setDataInicioFalta(const QDate &v) { SetDat(4, v); }
    QDate DataFinalFalta() const { return GetDat(5); }
    void setDataFinalFalta(const QDate &v) { SetDat(5, v); }

    // The search of the session company's absences; the dataset is moved to
    // the chosen one. Answers the chosen keys.
    static TMatrizInteiro PesquisarFaltasFuncionarios(TOrvikClientDataSet *aDataSet);
};
