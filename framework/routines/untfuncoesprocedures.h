#pragma once

#include "tclientdataset.h"
#include "unttipos.h"
#include "unttiposfinanceiro.h"
#include "uobjparametros.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QComboBox;
class QObject;
class QTableView;
class QWidget;
class THTTPCliente;
class TField;
class TOrvikClientDataSet;

// The routines that forms and business objects use around their datasets.
// All of them belong to the user-interface thread.

using TProcedureAnonimo = std::function<void()>;
using TFunctionAnonimo = std::function<bool()>;
// The Add button of the pick-list dialog: adds a record and answers true,
// with the key to select in AChave.
using TFunctionAnonimo3 = std::function<bool(QVariant &AChave)>;
// Replaces the pick-list's drop-down by another picker that sets the
// combo's current key.
using TProcedureAnonimo2 = std::function<void(QComboBox *ACombo)>;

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

// Binds every closed, unbound client dataset of the form to the library's
// server connection.
void CriarConexoesFormulario(QObject *aFormulario);
// Runs a server query that returns no rows.
void MetodoAtualizar(const QString &aClasse_Metodo, const QList<TParam> &aParametros = {});
// An empty data packet with the structure of a registry ("TBD_Cidade").
TDataPacket CriarDataSetTemp(const QString &AClasseServidor);
// The payment-condition document of a document (0 for key 0).
int GetCondicaoPagamentoDoc(TOrigemDocumento AOrigemDocumento, int AChaveDocumento);

// The period dialog. A null date starts as today. False when cancelled, or
// when the end is before the start (said in a message; the dates were
// written back).
bool FiltroPeriodo(QWidget *AOwner, QDate &ADataDe, QDate &ADataAte, const QString &ACabecalho = QString());
bool FiltroPeriodo(QWidget *AOwner, QDate &ADataDe, QDate &ADataAte, TSelecaoDiasSemana &ADiasSemanaSelecionados,
                   bool &AExcetoFeriado, const QString &ACabecalho = QString());

// The one-value prompts; false when cancelled (the value is then left as it
// was). BoxInteiro raises EConvertError when the confirmed text is not a
// 32-bit integer. aTamanho is the edit's width, except for BoxTexto where
// it is the maximum length.
bool BoxInteiro(const QString &aTitulo, const QString &aLegenda, int &aNumero, int aTamanho);
bool BoxReal(const QString &aTitulo, const QString &aLegenda, double &aNumero, int aTamanho);
bool BoxTexto(const QString &aTitulo, const QString &aLegenda, QString &aTexto, int aTamanho);
// The chosen key of a server list, or null.
QVariant ComboBox(const QString &aTitulo, const QString &aLegenda, const QString &AClasseMetodoLista,
                  const QList<TParam> &AParametros, const QString &ACampoLista, const QString &ACampoChave,
                  const QVariant &AValorPadrao, TFunctionAnonimo3 AMetodoBotaoAdd = {},
                  TProcedureAnonimo2 AMetodoListaTreeView = {});
bool InformarDataHora(QDateTime &aDataHora);

// Required fields: the first empty field (after the key) bound to a visible,
// enabled editor of the form that is not one of the exceptions gets the
// focus, and the current action is aborted with a message.
void ValidarCampos(TClientDataSet *dataSet, QWidget *formulario, const QList<QWidget *> &camposExcecoes = {});

// Adds a calculated field to a dataset, reopening it on the same record.
void CriarCampoCalculado(TClientDataSet *aDataSet, const QString &aNomeCampo, TFieldType aTipoCampo, int aTamanho);

// Copies the session's request settings and credentials onto another client.
void AutenticacaoHTTP(THTTPCliente &ahttp);

// Gives the focus only to a visible, enabled control whose parent is
// visible; otherwise does nothing.
void Foco(QWidget *aComponente);

// The grid column that shows a field (its name compared exactly); -1 when
// the grid shows no such field or no dataset.
int GetColunaGrid(const QTableView *AGrid, const QString &AFieldName);

// The telephone field: what is typed is stored with the digits arranged as
// "(0ab)cdefg-hijk", "0800 abc defg" or "abcd-efgh".
class TMetodosCamposDataSet final
{
public:
    static void OnSetTextTelefone(TField &Sender, const QString &Text);
};
