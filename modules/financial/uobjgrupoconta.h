#pragma once

#include "uobjconexaobanco.h"
#include "unttipos.h"

#include <QString>

class TOrvikClientDataSet;

// An account group (table TGRUPOCONTA): a credit or debit group of the tree
// of groups, under its parent (none at the top).
class TGrupoConta final : public TTransacaoBanco
{
public:
    enum Campo { Chave = 0, Descricao, Codigo, Tipo, GrupoContaPai, Ativo };
    explicit TGrupoConta(int aChaveGrupoConta);
    QString ClassName() const override { return QStringLiteral("TGrupoConta"); }

    // Whether the group may be given to an account: no group hangs under it.
    static bool ContaValida(int aChaveGrupoConta);
    static TMatrizInteiro PesquisarGrupoConta(TOrvikClientDataSet *aDataSet);
};
