/*
 * Builds the combo box lookups of the fiscal forms, each tied to one field of the form's record
 * and opened before it is returned. CFOP and NCM show their own code column, while the fixed code
 * lists go through one helper and show a description. The two registration functions call the
 * library's entry and then read the given lists again.
 */
#include "listasfiscais.h"

#include "fiscalconstantes.h"

#include "listaconsulta.h"
#include "untdll.h"
#include "untmetodosglobais.h"

namespace {

// The fixed code lists differ only in their query: all show TDESCRICAO and name CampoIndiceItem as
// the further column.
ListaConsulta *codigos(QComboBox *combo, TClientDataSet *registro, const char *campo, QLatin1StringView consulta)
{
    auto *lista = new ListaConsulta(combo, registro, QLatin1String(campo), consulta, QStringLiteral("TDESCRICAO"),
                                    FiscalIds::CampoIndiceItem);
    lista->abrir();
    return lista;
}

} // namespace

ListaConsulta *ListaCfops(QComboBox *combo, TClientDataSet *registro, const char *campo, bool entrada)
{
    auto *lista = new ListaConsulta(combo, registro, QLatin1String(campo), FiscalIds::ListaCfop, FiscalIds::CampoCfop);
    lista->abrir({AddParamInt(FiscalIds::ParametroEntrada, entrada ? 1 : 0)});
    return lista;
}

ListaConsulta *ListaNcms(QComboBox *combo, TClientDataSet *registro, const char *campo)
{
    auto *lista = new ListaConsulta(combo, registro, QLatin1String(campo), FiscalIds::ListaNcm, FiscalIds::CampoNcm);
    lista->abrir();
    return lista;
}

ListaConsulta *ListaOrigens(QComboBox *combo, TClientDataSet *registro, const char *campo)
{
    return codigos(combo, registro, campo, FiscalIds::ListaOrigens);
}

ListaConsulta *ListaCstIcms(QComboBox *combo, TClientDataSet *registro, const char *campo)
{
    return codigos(combo, registro, campo, FiscalIds::ListaCstIcms);
}

ListaConsulta *ListaCsosnIcms(QComboBox *combo, TClientDataSet *registro, const char *campo)
{
    return codigos(combo, registro, campo, FiscalIds::ListaCsosnIcms);
}

ListaConsulta *ListaBasesIcms(QComboBox *combo, TClientDataSet *registro, const char *campo)
{
    return codigos(combo, registro, campo, FiscalIds::ListaBasesIcms);
}

ListaConsulta *ListaBasesIcmsSt(QComboBox *combo, TClientDataSet *registro, const char *campo)
{
    return codigos(combo, registro, campo, FiscalIds::ListaBasesIcmsSt);
}

void CadastrarCfop(const QList<ListaConsulta *> &listas)
{
    // The library object is tested before its entry, and either may be missing. The lists are read
    // again in any case, after the entry returns.
    if (TMetodosFiscal *fiscal = DllFiscal(); fiscal && fiscal->CadastroCFOP)
        fiscal->CadastroCFOP(0, true);
    for (ListaConsulta *lista : listas)
        lista->reler();
}

void CadastrarNcm(ListaConsulta *lista)
{
    if (TMetodosFiscal *fiscal = DllFiscal(); fiscal && fiscal->CadastroNCM)
        fiscal->CadastroNCM(0, true);
    lista->reler();
}
