#pragma once

#include "tclientdataset.h"
#include "unttipos.h"
#include "unttiposfinanceiro.h"
#include "uobjparametros.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class QObject;
class THTTPCliente;
class TField;

// The data routines that forms and business objects use around their
// datasets; the form routines that show windows are in untfuncoesprocedures.h.
// All of them belong to the user-interface thread.

using TProcedureAnonimo = std::function<void()>;
using TFunctionAnonimo = std::function<bool()>;

// The server's current date and time.
QDateTime DataHoraServidor();

// Decimals of money on screen: the financial setting NQTDCASASDECIMAIS, at
// least 2 (2 when the library has no session).
int CasasDecimaisMoeda();

// Display formats, edit formats, edit masks or the telephone handler of
// each field, by kind.
void FormatarCampos(const QList<TField *> &aCampos, TTipoCamposFormatar aTipoCamposFormatar);
// The value as money text: "R$ 1.234,50" (without "R$ " when not asked).
QString FormatarCampoMonetario(double aValor, bool aExibirCifrao);
// Money in float fields, in grids and bound editors alike: shown "1.234,50"
// with the money decimals (CasasDecimaisMoeda, halves to even); typed text
// is read as money is typed (every "." dropped, "," the decimal mark, text
// that is not a number is 0), and nothing typed leaves the field null.
void FormatarDinheiro(const QList<TField *> &aCampos);

// The fields of these names that the dataset has, in that order.
QList<TField *> CamposDe(TClientDataSet *aDataSet, std::initializer_list<const char *> aNomes);

// Binds every closed, unbound client dataset of the form to the library's
// server connection.
void CriarConexoesFormulario(QObject *aFormulario);
// Runs a server query that returns no rows.
void MetodoAtualizar(const QString &aClasse_Metodo, const QList<TParam> &aParametros = {});
// An empty data packet with the structure of a registry ("TBD_Cidade").
TDataPacket CriarDataSetTemp(const QString &AClasseServidor);
// The payment-condition document of a document (0 for key 0).
int GetCondicaoPagamentoDoc(TOrigemDocumento AOrigemDocumento, int AChaveDocumento);

// Adds a calculated field to a dataset, reopening it on the same record.
void CriarCampoCalculado(TClientDataSet *aDataSet, const QString &aNomeCampo, TFieldType aTipoCampo, int aTamanho);

// Copies the session's request settings and credentials onto another client.
void AutenticacaoHTTP(THTTPCliente &ahttp);

// The telephone field: what is typed is stored with the digits arranged as
// "(0ab)cdefg-hijk", "0800 abc defg" or "abcd-efgh".
class TMetodosCamposDataSet final
{
public:
    static void OnSetTextTelefone(TField &Sender, const QString &Text);
};
