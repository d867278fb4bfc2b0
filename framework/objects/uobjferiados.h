#pragma once

#include "uobjconexaobanco.h"
#include "unttiposcadastro.h"

#include <QDate>
#include <QString>

// One holiday of the table TFERIADOS. A fixed holiday falls on the same day
// and month every year and has no year.
class TFeriados final : public TTransacaoBanco
{
public:
    explicit TFeriados(int AChaveFeriado);

    QString ClassName() const override { return QStringLiteral("TFeriados"); }

    int Chave() const { return GetInt(0); }
    QString Descricao() const { return GetStr(1); }
    void setDescricao(const QString &valor) { SetStr(1, valor); }
    int TipoFeriado() const { return GetInt(2); }
    void setTipoFeriado(int valor) { SetInt(2, valor); }
    int DiaFeriado() const { return GetInt(3); }
    void setDiaFeriado(int valor) { SetInt(3, valor); }
    int MesFeriado() const { return GetInt(4); }
    void setMesFeriado(int valor) { SetInt(4, valor); }
    int AnoFeriado() const { return GetInt(5); }
    // 0 leaves the year empty (a fixed holiday).
    void setAnoFeriado(int valor) { SetFK(5, valor); }
    bool Fixo() const { return GetBln(6); }
    void setFixo(bool valor) { SetBln(6, valor); }

    // Whether the date is a holiday; its name goes to ADescricaoFeriado
    // (empty when it is not).
    static bool DataEFeriado(const QDate &AData, QString &ADescricaoFeriado);
    // The holiday search; answers the chosen keys.
    static TMatrizInteiro PesquisarFeriado(TOrvikClientDataSet *aDataSet);
};
