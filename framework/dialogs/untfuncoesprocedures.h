#pragma once

#include "funcoesdados.h"
#include "tfrmcombobox.h"
#include "unttipos.h"
#include "unttiposfinanceiro.h"
#include "uobjparametros.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QTableView;
class QWidget;
class TClientDataSet;
class TField;

// The form routines: the prompts, the required-field check and the focus
// and grid helpers. The data routines they sit beside are in funcoesdados.h,
// included here so that a form reaches the whole set through one header.
// All of them belong to the user-interface thread.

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

// The save dialog proposing aNomeArquivo; with an extension (blanks aside)
// it lists only the files of that extension. Confirmed: aNomeArquivo takes
// the chosen path, as typed (no extension is added), and the answer is true;
// cancelled: false, and aNomeArquivo is left alone.
bool SalvarArquivo(QString &aNomeArquivo, const QString &aExtensao);

// Required fields: the first empty field (after the key) bound to a visible,
// enabled editor of the form that is not one of the exceptions gets the
// focus, and the current action is aborted with a message.
void ValidarCampos(TClientDataSet *dataSet, QWidget *formulario, const QList<QWidget *> &camposExcecoes = {});

// Replaces a combo box's items by the texts, in order; a null combo is left
// alone.
void CarregarCombo(QComboBox *combo, const QStringList &itens);

// Gives the focus only to a visible, enabled control whose parent is
// visible; otherwise does nothing.
void Foco(QWidget *aComponente);

// The financial module's account-group picker for the field a combo box
// shows: only while the field's record is edited or inserted, and only when
// the module offers the picker, its choice (a key other than 0) is stored in
// the field; then the focus moves to the combo's parent, so that the combo
// does not keep it (and ask again).
void SelecionarGrupoConta(QComboBox *ACombo, TField &ACampo, TTipoOperacao ATipoOperacao, bool ASelecionarApenasFilho);

// The stock module's pickers of a sub-stock of a stock and of a product
// group, for the field a combo box shows (null: the box itself, whose item
// data is the key): only while the field's record is edited or inserted
// (any time for a box without field), and only when the module offers the
// picker, its choice is stored, 0 clearing it; then the focus moves to the
// combo's parent.
void SelecionarSubestoque(QComboBox *ACombo, TField *ACampo, int AChaveEstoque, bool ASelecionarApenasFilho);
void SelecionarGrupoProduto(QComboBox *ACombo, TField &ACampo);

// The open-file dialog; with an extension ("txt") only such files are
// offered. False (and an empty name) when cancelled.
bool AbrirArquivo(QString &aNomeArquivo, const QString &aExtensao);

// Lookup lists of fixed tables: a list dataset (CHAVE, TDESCRICAO) owned by
// the box, one row per value in order, shown as the box's items. The
// commission types 1 to 8, "Avulsa" (4) only when asked; the product types;
// the stock types.
TClientDataSet *ListaTiposComissoesFuncionarios(QComboBox *AComboBox, bool AExibirAvulsa);
TClientDataSet *ListaTiposProduto(QComboBox *AComboBox);
TClientDataSet *ListaTiposEstoque(QComboBox *AComboBox);

// The grid column that shows a field (its name compared exactly); -1 when
// the grid shows no such field or no dataset.
int GetColunaGrid(const QTableView *AGrid, const QString &AFieldName);
