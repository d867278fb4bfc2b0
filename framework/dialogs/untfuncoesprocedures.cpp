/*
 * Gathers the prompts and helpers that forms call. The prompts run a modal dialog and hand the
 * answer back through reference parameters or the return value. The lookup and picker routines
 * connect combo boxes to dataset fields: fixed lists are built as in-memory datasets, while
 * account groups, sub-stocks and product groups are chosen by functions obtained from other
 * modules. Those functions may be absent, so each is tested before it is called. The
 * required-field check goes from the dataset to the form's bindings to find the editor to focus.
 */
#include "untfuncoesprocedures.h"

#include "excecoes.h"
#include "formatosbrasileiros.h"
#include "listacombo.h"
#include "modeloconjuntodados.h"
#include "tfield.h"
#include "tfrmboxinteiro.h"
#include "tfrmfiltroperiodo.h"
#include "tfrminformardata.h"
#include "unttiposestoque.h"
#include "unttiposfuncionario.h"
#include "untmetodosglobais.h"
#include "uobjmensagens.h"
#include "untdll.h"
#include "vinculoeditores.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include <algorithm>

bool FiltroPeriodo(QWidget *AOwner, QDate &ADataDe, QDate &ADataAte, const QString &ACabecalho)
{
    // dsNenhum hides the weekday panel, so the longer overload leaves these two throwaway
    // variables as they are.
    TSelecaoDiasSemana nenhum{dsNenhum};
    bool excetoFeriado = false;
    return FiltroPeriodo(AOwner, ADataDe, ADataAte, nenhum, excetoFeriado, ACabecalho);
}

bool FiltroPeriodo(QWidget *AOwner, QDate &ADataDe, QDate &ADataAte, TSelecaoDiasSemana &ADiasSemanaSelecionados,
                   bool &AExcetoFeriado, const QString &ACabecalho)
{
    const QDate hoje = QDate::currentDate();
    TfrmFiltroPeriodo dialogo(AOwner);
    if (!ACabecalho.isEmpty())
        dialogo.setWindowTitle(ACabecalho);
    dialogo.DefinirDatas(ADataDe.isValid() ? ADataDe : hoje, ADataAte.isValid() ? ADataAte : hoje);
    dialogo.DefinirDiasSemana(ADiasSemanaSelecionados, AExcetoFeriado);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    ADataDe = dialogo.DataDe();
    ADataAte = dialogo.DataAte();
    // Equal dates pass, so a period of a single day is valid.
    if (ADataAte < ADataDe) {
        TMensagens::Erro(QStringLiteral("A data final não pode ser menor que a data inicial."));
        return false;
    }
    // With the panel hidden the caller's selection keeps its dsNenhum; reading the boxes would
    // replace it with an empty selection and the next call would show the panel.
    if (dialogo.DiasSemanaVisiveis()) {
        ADiasSemanaSelecionados = dialogo.DiasSemana();
        AExcetoFeriado = dialogo.ExcetoFeriado();
    }
    return true;
}

namespace {

// The one-line prompt; the confirmed text, or empty when cancelled.
QString perguntar(const QString &aTitulo, const QString &aLegenda, bool aSomenteNumeros, bool aAceitaDecimal,
                  const std::function<void(TfrmBoxInteiro &)> &preparar)
{
    TfrmBoxInteiro dialogo(nullptr, aSomenteNumeros, aAceitaDecimal);
    dialogo.setWindowTitle(aTitulo);
    dialogo.DefinirLegenda(aLegenda);
    // Runs after the title and caption are set and before the dialog opens, so each prompt can add
    // its own width, length limit or starting text.
    preparar(dialogo);
    // The result code is not needed, as a cancel leaves the answer empty. Confirming an empty text
    // therefore counts as a cancel for the callers.
    dialogo.exec();
    return dialogo.retorno();
}

} // namespace

bool BoxInteiro(const QString &aTitulo, const QString &aLegenda, int &aNumero, int aTamanho)
{
    const QString texto = perguntar(aTitulo, aLegenda, true, false,
                                    [aTamanho](TfrmBoxInteiro &d) { d.DefinirLarguraEdicao(aTamanho); });
    if (texto.isEmpty())
        return false;
    bool ok = false;
    // Fails outside the 32-bit range too: "3000000000" is above 2147483647 and raises the error
    // below, before aNumero is touched.
    const int numero = texto.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto));
    aNumero = numero;
    return true;
}

bool BoxReal(const QString &aTitulo, const QString &aLegenda, double &aNumero, int aTamanho)
{
    const QLocale locale = FormatosBrasileiros::Locale();
    const QString texto = perguntar(aTitulo, aLegenda, true, true, [&](TfrmBoxInteiro &d) {
        d.DefinirLarguraEdicao(aTamanho);
        // Fifteen significant digits keep binary rounding out of the edit: 0.1 would show as
        // 0.10000000000000001 with seventeen. The same locale reads the text back below, so the
        // decimal sign matches.
        d.DefinirTexto(locale.toString(aNumero, 'g', 15));
    });
    if (texto.isEmpty())
        return false;
    bool ok = false;
    const double numero = locale.toDouble(texto, &ok);
    // A confirmed text that is not a number becomes 0 and still answers true, where BoxInteiro
    // raises an error.
    aNumero = ok ? numero : 0;
    return true;
}

bool BoxTexto(const QString &aTitulo, const QString &aLegenda, QString &aTexto, int aTamanho)
{
    const QString texto = perguntar(aTitulo, aLegenda, false, false, [&](TfrmBoxInteiro &d) {
        d.DefinirTamanhoMaximo(aTamanho);
        d.DefinirTexto(aTexto);
    });
    if (texto.isEmpty())
        return false;
    // Holds the limit whatever the edit let through: with aTamanho 10, a text of 12 characters
    // keeps its first 10.
    aTexto = texto.left(aTamanho);
    return true;
}

QVariant ComboBox(const QString &aTitulo, const QString &aLegenda, const QString &AClasseMetodoLista,
                  const QList<TParam> &AParametros, const QString &ACampoLista, const QString &ACampoChave,
                  const QVariant &AValorPadrao, TFunctionAnonimo3 AMetodoBotaoAdd,
                  TProcedureAnonimo2 AMetodoListaTreeView)
{
    TfrmComboBox dialogo(QApplication::activeWindow(), AClasseMetodoLista, AParametros, ACampoLista, ACampoChave,
                         AValorPadrao, std::move(AMetodoBotaoAdd), std::move(AMetodoListaTreeView));
    dialogo.setWindowTitle(aTitulo);
    dialogo.DefinirLegenda(aLegenda);
    // The result code can be ignored because Retorno() is null after a cancel.
    dialogo.exec();
    return dialogo.Retorno();
}

bool InformarDataHora(QDateTime &aDataHora)
{
    TfrmInformarData dialogo(QApplication::activeWindow(), aDataHora);
    // The dialog updates its own value even when cancelled, so this test is what protects the
    // caller's value.
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    aDataHora = dialogo.DataHora();
    return true;
}

bool SalvarArquivo(QString &aNomeArquivo, const QString &aExtensao)
{
    QFileDialog dialogo(QApplication::activeWindow());
    dialogo.setObjectName(QStringLiteral("dlgSalvarArquivo"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // " xml " gives the filter "*.xml"; a blank extension sets no filter.
    if (const QString extensao = aExtensao.trimmed(); !extensao.isEmpty())
        dialogo.setNameFilter(QStringLiteral("*.") + extensao);
    dialogo.selectFile(aNomeArquivo);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return false;
    aNomeArquivo = dialogo.selectedFiles().constFirst();
    return true;
}

// Walks the field definitions rather than the controls, so when several fields are empty the
// dataset's order decides which one gets the focus, not the position or tab order on the form.
void ValidarCampos(TClientDataSet *dataSet, QWidget *formulario, const QList<QWidget *> &camposExcecoes)
{
    const QList<VinculoEditores *> vinculos = formulario->findChildren<VinculoEditores *>();
    const QList<QWidget *> controles = formulario->findChildren<QWidget *>();
    // Exceptions are matched by objectName and not by pointer, so each one needs a name of its
    // own; null entries are skipped.
    const auto excecao = [&](const QWidget *w) {
        return std::any_of(camposExcecoes.cbegin(), camposExcecoes.cend(),
                           [w](const QWidget *e) { return e && e->objectName() == w->objectName(); });
    };
    // Asks each binding object of the form in turn and takes the first field name found. An
    // unbound control gives an empty name, which matches no field below.
    const auto campoDe = [&](const QWidget *w) {
        for (const VinculoEditores *v : vinculos) {
            const QString campo = v->campoDe(w);
            if (!campo.isEmpty())
                return campo;
        }
        return QString();
    };
    const QList<TFieldDef> &definicoes = dataSet->FieldDefs();
    // Starts at 1 because the key is expected to be the first field definition; it may still be
    // empty on a new record.
    for (qsizetype i = 1; i < definicoes.size(); ++i) {
        const TField *campo = dataSet->FindField(definicoes[i].Name);
        if (!campo || !campo->AsString().isEmpty())
            continue;
        for (QWidget *w : controles) {
            // isVisibleTo() tells whether the control would show if the form did, so the check
            // does not depend on the form being on screen, yet an editor inside a hidden panel is
            // passed over.
            if (excecao(w) || !w->isVisibleTo(formulario) || !w->isEnabled())
                continue;
            if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QPlainTextEdit *>(w) && !qobject_cast<QComboBox *>(w))
                continue;
            if (campoDe(w).compare(campo->FieldName(), Qt::CaseInsensitive) != 0)
                continue;
            // The focus moves first because the next call ends the action.
            Foco(w);
            TMensagens::Abortar(QStringLiteral("Favor preencher os campo obrigatórios."));
        }
    }
}

void CarregarCombo(QComboBox *combo, const QStringList &itens)
{
    if (!combo)
        return;
    combo->clear();
    combo->addItems(itens);
}

void Foco(QWidget *aComponente)
{
    // The parent test also rules out top-level windows. The pickers below pass the combo's parent,
    // so a combo placed directly on a window without a parent causes no focus change.
    if (aComponente && aComponente->isVisible() && aComponente->isEnabled() && aComponente->parentWidget() &&
        aComponente->parentWidget()->isVisible())
        aComponente->setFocus();
}

namespace {

bool emEdicao(const TField &campo)
{
    const TDataSetState estado = campo.DataSet()->State();
    return estado == dsEdit || estado == dsInsert;
}

// With a field, the choice is written only to the field and the box is not touched here; without
// one, the box's current item is the only place that holds it.
void guardarEscolha(QComboBox *combo, TField *campo, int chave)
{
    if (campo) {
        chave != 0 ? campo->SetAsInteger(chave) : campo->Clear();
        return;
    }
    // findData() answers -1 for a key the box does not list, so an unknown key deselects just as 0
    // does.
    combo->setCurrentIndex(chave != 0 ? combo->findData(chave) : -1);
}

// Builds an in-memory table with one row per key and fills the box from it. The box is the
// dataset's parent and deletes it, so callers must not; each further call for the same box creates
// another dataset that lives as long as the box.
TClientDataSet *ListaFixa(QComboBox *combo, const QList<int> &chaves, const QStringList &nomes)
{
    auto *lista = new TClientDataSet(combo);
    lista->FieldDefs() = {{QStringLiteral("CHAVE"), ftInteger, 0, false}, {QStringLiteral("TDESCRICAO"), ftString, 200, false}};
    lista->CreateDataSet();
    for (const int chave : chaves) {
        lista->Append();
        lista->FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
        // The name is looked up by the key itself, not by the row's position, so nomes must start
        // at ordinal 0: key 5 takes nomes[5] even when key 4 was left out. A key beyond the list
        // gets an empty description.
        lista->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(nomes.value(chave));
        lista->Post();
    }
    PreencherComboLista(combo, *lista, QStringLiteral("CHAVE"), QStringLiteral("TDESCRICAO"));
    return lista;
}

// Both ends are included: 1 and 3 give 1, 2, 3. When de is greater than ate the list is empty.
QList<int> ordinais(int de, int ate)
{
    QList<int> lista;
    for (int i = de; i <= ate; ++i)
        lista.append(i);
    return lista;
}

} // namespace

void SelecionarGrupoConta(QComboBox *ACombo, TField &ACampo, TTipoOperacao ATipoOperacao, bool ASelecionarApenasFilho)
{
    if (emEdicao(ACampo)) {
        TMetodosFinanceiro *financeiro = DllFinanceiro();
        if (financeiro->ObterGrupoConta) {
            const int chave = financeiro->ObterGrupoConta(ATipoOperacao, ACampo.AsInteger(), ASelecionarApenasFilho);
            // Here 0 leaves the field as it was, unlike the pickers that use guardarEscolha, where
            // 0 clears it.
            if (chave != 0)
                ACampo.SetAsInteger(chave);
        }
    }
    Foco(ACombo->parentWidget());
}

void SelecionarSubestoque(QComboBox *ACombo, TField *ACampo, int AChaveEstoque, bool ASelecionarApenasFilho)
{
    if (!ACampo || emEdicao(*ACampo)) {
        TMetodosEstoque *estoque = DllEstoque();
        if (estoque->SelecionarSubEstoque) {
            // A box without a field passes 0 as the current key, even when one of its items is
            // selected.
            const int atual = ACampo ? ACampo->AsInteger() : 0;
            guardarEscolha(ACombo, ACampo, estoque->SelecionarSubEstoque(AChaveEstoque, atual, ASelecionarApenasFilho));
        }
    }
    Foco(ACombo->parentWidget());
}

void SelecionarGrupoProduto(QComboBox *ACombo, TField &ACampo)
{
    if (emEdicao(ACampo)) {
        TMetodosEstoque *estoque = DllEstoque();
        if (estoque->SelecionarGrupoProduto)
            guardarEscolha(ACombo, &ACampo, estoque->SelecionarGrupoProduto(ACampo.AsInteger()));
    }
    Foco(ACombo->parentWidget());
}

bool AbrirArquivo(QString &aNomeArquivo, const QString &aExtensao)
{
    const QString filtro = aExtensao.trimmed().isEmpty() ? QString() : QStringLiteral("*.") + aExtensao.trimmed();
    // The name is overwritten even on a cancel, unlike in SalvarArquivo, so a caller that needs
    // the old name must keep a copy.
    aNomeArquivo = QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Abrir"), QString(), filtro);
    return !aNomeArquivo.isEmpty();
}

TClientDataSet *ListaTiposComissoesFuncionarios(QComboBox *AComboBox, bool AExibirAvulsa)
{
    // Types 1 to 8; without "Avulsa" the keys are 1, 2, 3, 5, 6, 7, 8, and each keeps its own
    // description because ListaFixa looks names up by key.
    QList<int> tipos = ordinais(tccFaixaViagens, tccPercentualProdutos);
    if (!AExibirAvulsa)
        tipos.removeAll(tccAvulsa);
    return ListaFixa(AComboBox, tipos, DescricoesDosOrdinais(DescricaoTipoComissaoCargo));
}

TClientDataSet *ListaTiposProduto(QComboBox *AComboBox)
{
    // Covers every integer between the two enum values, so a type added between them appears by
    // itself, while one added after tpOutras needs the upper end changed.
    return ListaFixa(AComboBox, ordinais(tpMercadoriaRevenda, tpOutras), DescricoesDosOrdinais(DescricaoTipoProduto));
}

TClientDataSet *ListaTiposEstoque(QComboBox *AComboBox)
{
    return ListaFixa(AComboBox, ordinais(teProprioNaEmpresa, teTerceirosNaEmpresa),
                     DescricoesDosOrdinais(DescricaoTipoEstoque));
}

int GetColunaGrid(const QTableView *AGrid, const QString &AFieldName)
{
    // The cast gives null for any other kind of model, so a grid that shows its dataset through a
    // proxy model answers -1.
    const auto *modelo = AGrid ? qobject_cast<const ModeloConjuntoDados *>(AGrid->model()) : nullptr;
    if (!modelo)
        return -1;
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        if (modelo->campo(coluna) && modelo->campo(coluna)->FieldName() == AFieldName)
            return coluna;
    }
    return -1;
}

