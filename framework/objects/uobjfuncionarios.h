#pragma once

#include "uobjconexaobanco.h"

// A job position of the employees (table TCARGOS_FUNCIONARIOS), as far as
// the people registry reads it: a salary is posted with the position's
// account group and payment type.
class TCargosFuncionarios final : public TTransacaoBanco
{
public:
    explicit TCargosFuncionarios(int AChaveCargo);
    QString ClassName() const override { return QStringLiteral("TCargosFuncionarios"); }

    int Chave() const { return GetInt(0); }
    QString Descricao() const { return GetStr(1); }
    bool PagarComissao() const { return GetBln(2); }
    int GrupoContaSalario() const { return GetInt(3); }
    int TipoPagamentoSalario() const { return GetInt(4); }
};
