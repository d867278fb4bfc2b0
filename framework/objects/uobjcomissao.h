#pragma once

#include "uobjconexaobanco.h"
#include "unttiposfuncionario.h"

#include <QDate>

// One commission closing (table TFECHAMENTO_COMISSAO): whose commission was
// closed, when and by whom, with its totals and kind. Built for one closing
// key and only read.
class TFechamentoComissao final : public TTransacaoBanco
{
public:
    explicit TFechamentoComissao(int AChaveFechamento);
    QString ClassName() const override { return QStringLiteral("TFechamentoComissao"); }

    int Chave() const { return GetInt(0); }
    int Entidade() const { return GetInt(1); }
    QDate DataFechamento() const { return GetDat(2); }
    int Usuario() const { return GetInt(3); }
    double ValorTotalBase() const { return GetExt(4); }
    double ValorTotalComissao() const { return GetExt(5); }
    double Percentual() const { return GetExt(6); }
    TTipoComissaoCargo TipoComissao() const { return TTipoComissaoCargo(GetInt(7)); }
};
