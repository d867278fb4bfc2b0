#pragma once

#include "detevento.h"
#include "codigos/dfconversao.h"
#include "codigos/dfconversaotransporte.h"
#include "tdatetime.h"

#include <QString>

// The event itself (`infEvento` of `evento`).
class TInfEvento final
{
public:
    // The receiving authority: the stored code, else the state code that
    // opens the access key. Throws EventoException "Campo cOrgao não
    // informado" when neither gives one.
    int cOrgao() const;
    void SetcOrgao(int valor) { m_cOrgao = valor; }

    // The event type's six-digit code. Throws EventoException for a type
    // without one.
    QString TipoEvento() const;
    // The event type's short name, unaccented. Throws EventoException for
    // a type that has none.
    QString DescEvento() const;
    // The event type's title as printed; "Não Definido" for a type that
    // has none.
    static QString DescricaoTipoEvento(TdfTpEvento TipoEvento);

    QString id;
    TdfTipoAmbiente tpAmb {};
    QString CNPJ;
    QString chNFe;
    TDateTime dhEvento = 0;
    TdfTpEvento tpEvento {};
    int nSeqEvento = 0;
    QString versaoEvento;
    TDetEvento detEvento;

private:
    int m_cOrgao = 0;
};
