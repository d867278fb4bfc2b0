#pragma once

#include "uobjconexaobanco.h"

#include <QString>
#include <QStringList>

// One stored parameter of a saved SQL script (table TPARAMETROS_SCRIPTSQL):
// the name the script writes as :NOME, the caption the report's user sees
// and the data type its value is converted to (TTipoDadosParametros).
class TParametrosScriptSQL final : public TTransacaoBanco
{
public:
    explicit TParametrosScriptSQL(int AChave);

    QString ClassName() const override { return QStringLiteral("TParametrosScriptSQL"); }

    int Chave() const { return GetInt(0); }
    int Script() const { return GetInt(1); }
    void setScript(int valor) { SetFK(1, valor); }
    QString Descricao() const { return GetStr(2); }
    void setDescricao(const QString &valor) { SetStr(2, valor); }
    QString Parametro() const { return GetStr(3); }
    void setParametro(const QString &valor) { SetStr(3, valor); }
    int TipoDado() const { return GetInt(4); }
    void setTipoDado(int valor) { SetInt(4, valor); }
};

// One result field of a saved SQL script (table TCAMPOS_SCRIPTSQL): the
// column's caption in the report, whether it shows and its summary
// (TTipoTotalizadores).
class TCamposScriptSQL final : public TTransacaoBanco
{
public:
    explicit TCamposScriptSQL(int AChave);

    QString ClassName() const override { return QStringLiteral("TCamposScriptSQL"); }

    int Chave() const { return GetInt(0); }
    int Script() const { return GetInt(1); }
    void setScript(int valor) { SetFK(1, valor); }
    QString Descricao() const { return GetStr(2); }
    void setDescricao(const QString &valor) { SetStr(2, valor); }
    QString Campo() const { return GetStr(3); }
    void setCampo(const QString &valor) { SetStr(3, valor); }
    bool Ativo() const { return GetBln(4); }
    void setAtivo(bool valor) { SetBln(4, valor); }
    int TipoTotalizacao() const { return GetInt(5); }
    void setTipoTotalizacao(int valor) { SetInt(5, valor); }

    // The key of the script's field of that column name (letter case aside);
    // 0 when it has none.
    static int ObterChaveCampoScript(int AChaveScript, const QString &ACampo);
};

// What the server finds in a stored script without running it: its result
// columns and its named parameters, upper-cased.
struct DescricaoScript
{
    QStringList colunas;
    QStringList parametros;
};
DescricaoScript DescreverScript(int AChaveScript);

// What to tell the user when the server cut a script's rows at its cap of
// rows or of bytes, from what its answer carried after the rows; empty when
// it did not.
QString MensagemLimiteLinhas(const QByteArray &complementoResposta);

// Captions of the data types (NTIPODADO 0 to 8) and of the summaries
// (NTIPOTOTALIZACAO 0 to 5), in their order.
QStringList LegendasTipoDado();
QStringList LegendasTotalizacao();
// "0", "1"... for a list of captions.
QStringList ValoresDasLegendas(const QStringList &legendas);
