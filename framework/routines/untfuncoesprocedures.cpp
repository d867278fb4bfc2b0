/*
 * Supports the forms around their datasets: it formats fields, wraps server queries, runs modal
 * prompts, checks for empty fields and rebuilds datasets. Money formats take their number of
 * decimals from CasasDecimaisMoeda, so grids and loose texts agree. The prompts build a dialog on
 * the stack, run it and write through the caller's references once there is an answer to take. The
 * session's settings and the server clock come from the shared dm, while the rest works on the
 * objects handed in.
 */
#include "untfuncoesprocedures.h"

#include "conexaocompartilhada.h"
#include "dmbelvane.h"
#include "excecoes.h"
#include "formatfloat.h"
#include "formatosbrasileiros.h"
#include "modeloconjuntodados.h"
#include "tfrmboxinteiro.h"
#include "tfrmcombobox.h"
#include "tfrmfiltroperiodo.h"
#include "tfrminformardata.h"
#include "tfield.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "vinculoeditores.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include <algorithm>

namespace {

// Serves as the lower limit for the setting and as the value used when there is no session.
constexpr int CasasDecimaisMinimas = 2;

// Repeats the character it is given, not just zeros: 3 and '#' give "###".
QString zeros(int casas, QChar c)
{
    return QString(casas, c);
}

} // namespace

QDateTime DataHoraServidor()
{
    // dm must already exist when this is called.
    return dm->DataHoraServidor();
}

int CasasDecimaisMoeda()
{
    // Lets fields be formatted before a session exists, with two decimals.
    if (!dm || !dm->Instancia())
        return CasasDecimaisMinimas;
    // The setting can only raise the number of decimals: 0 gives 2 and 4 gives 4.
    return std::max(CasasDecimaisMinimas,
                    dm->Instancia()->Configuracoes().Financeiro().AsInteger(QStringLiteral("NQTDCASASDECIMAIS")));
}

void FormatarCampos(const QList<TField *> &aCampos, TTipoCamposFormatar aTipoCamposFormatar)
{
    int casas = CasasDecimaisMinimas;
    // The setting is read only for the kinds whose formats use it.
    if (aTipoCamposFormatar == cfDinheiro || aTipoCamposFormatar == cfReal || aTipoCamposFormatar == cfPercentual)
        casas = CasasDecimaisMoeda();
    const QString decimais = zeros(casas, QLatin1Char('0'));
    // With three decimals the display format is "###,###,##0.000" and the edit format "####.###":
    // a 0 forces a digit, while # leaves out trailing zeros during editing.
    const QString formatoEdicao = QStringLiteral("####.") + zeros(casas, QLatin1Char('#'));
    const QString numero = QStringLiteral("###,###,##0.");

    for (TField *campo : aCampos) {
        switch (aTipoCamposFormatar) {
        case cfDinheiro:
            campo->SetDisplayFormat(SiglaMoedaPadrao() + QLatin1Char(' ') + numero + decimais);
            campo->SetEditFormat(formatoEdicao);
            break;
        case cfReal:
            campo->SetDisplayFormat(numero + decimais);
            campo->SetEditFormat(formatoEdicao);
            break;
        case cfInteiro:
            campo->SetDisplayFormat(QStringLiteral("###,###,##0"));
            break;
        case cfTelefone:
            // A handler that the form has already assigned is kept.
            if (!campo->OnSetText)
                campo->OnSetText = &TMetodosCamposDataSet::OnSetTextTelefone;
            break;
        case cfCPF:
            // In Delphi's mask syntax a backslash makes the next character literal, the 1 keeps
            // the literals in the stored text and the underscore marks open positions.
            campo->SetEditMask(QStringLiteral("999\\.999\\.999\\-99;1;_"));
            break;
        case cfCNPJ:
            // The slash is escaped because a bare one stands for the date separator in such a
            // mask.
            campo->SetEditMask(QStringLiteral("99\\.999\\.999\\/9999\\-99;1;_"));
            break;
        case cfCEP_Brasil:
            campo->SetEditMask(QStringLiteral("99999\\-999;1;_"));
            break;
        case cfPercentual:
            campo->SetDisplayFormat(numero + decimais + QLatin1Char('%'));
            campo->SetEditFormat(formatoEdicao);
            break;
        case cfDistancia:
            // Distances have two decimals whatever the money setting says.
            campo->SetDisplayFormat(numero + QStringLiteral("00Km"));
            campo->SetEditFormat(QStringLiteral("####.##"));
            break;
        case cfHora:
            // In Delphi's formats nn means minutes, since mm is the month.
            campo->SetDisplayFormat(QStringLiteral("hh:nn"));
            break;
        // Clears the display format of numeric fields and the mask of the others. Edit formats and
        // the telephone handler stay as they were.
        case cfNenhum:
            if (campo->EhNumerico())
                campo->SetDisplayFormat(QString());
            else
                campo->SetEditMask(QString());
            break;
        }
    }
}

QString FormatarCampoMonetario(double aValor, bool aExibirCifrao)
{
    const QString simbolo = aExibirCifrao ? SiglaMoedaPadrao() + QLatin1Char(' ') : QString();
    // Uses the same pattern as cfDinheiro, so a loose text looks like the field in a grid.
    return FormatFloat(simbolo + QStringLiteral("###,###,##0.") + zeros(CasasDecimaisMoeda(), QLatin1Char('0')),
                       aValor);
}

void CriarConexoesFormulario(QObject *aFormulario)
{
    for (TOrvikClientDataSet *ds : aFormulario->findChildren<TOrvikClientDataSet *>()) {
        // The search covers nested children too. Datasets that are open or already have OldIdHTTP
        // are left alone, so a second call does not disturb them.
        if (!ds->OldIdHTTP() && !ds->Active())
            TConexaoBanco::CriarConexaoDinamica(ds);
    }
}

void MetodoAtualizar(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    // Lives only for this call; whatever the query gathered goes with it.
    TConsulta consulta;
    consulta.ConectarTabela(aClasse_Metodo, aParametros, false, true);
}

TDataPacket CriarDataSetTemp(const QString &AClasseServidor)
{
    // Key 0 is asked for so that the structure comes without rows, which relies on no record
    // having that key. "TBD_Cidade" calls "TBD_Cidade.SQLCadastro".
    const auto consulta =
        MetodoConsulta(AClasseServidor + QStringLiteral(".SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), 0)});
    return consulta->CDS()->Data();
}

int GetCondicaoPagamentoDoc(TOrigemDocumento AOrigemDocumento, int AChaveDocumento)
{
    // Answers without a trip to the server.
    if (AChaveDocumento == 0)
        return 0;
    // The origin is sent as the enum's number, so changing the order of TOrigemDocumento changes
    // what the server receives.
    return MetodoToInt(QStringLiteral("TBD_VinculoDocumentosCondicaoPagamentoDoc.SQLCondicaoPagamentoDocumento"),
                       {AddParamInt(QStringLiteral("TIPODOC"), int(AOrigemDocumento)),
                        AddParamInt(QStringLiteral("DOCUMENTO"), AChaveDocumento)});
}

bool FiltroPeriodo(QWidget *AOwner, QDate &ADataDe, QDate &ADataAte, const QString &ACabecalho)
{
    // Throwaway values for the longer overload; whatever the user picks in them is lost on return.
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
    // Each date gets its own default, so one may be given and the other left null.
    dialogo.DefinirDatas(ADataDe.isValid() ? ADataDe : hoje, ADataAte.isValid() ? ADataAte : hoje);
    dialogo.DefinirDiasSemana(ADiasSemanaSelecionados, AExcetoFeriado);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Copied before the order is checked, so a reversed period still reaches the caller together
    // with false. The weekday arguments are not touched in that case.
    ADataDe = dialogo.DataDe();
    ADataAte = dialogo.DataAte();
    if (ADataAte < ADataDe) {
        TMensagens::Erro(QStringLiteral("A data final não pode ser menor que a data inicial."));
        return false;
    }
    // When the dialog does not show the weekdays, the caller's selection stays as it was.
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
    // Runs before exec, so that width, length limit and initial text are in place when the dialog
    // appears.
    preparar(dialogo);
    // The result of exec is not used: retorno carries the decision, and callers cannot tell an
    // empty answer from a cancelled one.
    dialogo.exec();
    return dialogo.retorno();
}

} // namespace

bool BoxInteiro(const QString &aTitulo, const QString &aLegenda, int &aNumero, int aTamanho)
{
    // The current aNumero is not offered as initial text, unlike in BoxReal and BoxTexto.
    const QString texto = perguntar(aTitulo, aLegenda, true, false,
                                    [aTamanho](TfrmBoxInteiro &d) { d.DefinirLarguraEdicao(aTamanho); });
    if (texto.isEmpty())
        return false;
    bool ok = false;
    const int numero = texto.toInt(&ok);
    // Digits alone can still fail: 3000000000 does not fit in an int. aNumero is written only
    // after this check.
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto));
    aNumero = numero;
    return true;
}

bool BoxReal(const QString &aTitulo, const QString &aLegenda, double &aNumero, int aTamanho)
{
    // One locale both writes the initial text and reads the answer, so the decimal separator
    // survives the round trip.
    const QLocale locale = FormatosBrasileiros::Locale();
    const QString texto = perguntar(aTitulo, aLegenda, true, true, [&](TfrmBoxInteiro &d) {
        d.DefinirLarguraEdicao(aTamanho);
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 is offered as 0.3, written in
        // the locale's form.
        d.DefinirTexto(locale.toString(aNumero, 'g', 15));
    });
    if (texto.isEmpty())
        return false;
    bool ok = false;
    const double numero = locale.toDouble(texto, &ok);
    // Confirmed text that is not a number gives 0 and still answers true, where BoxInteiro raises.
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
    // Applies the limit once more, whatever the dialog let through.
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
    // As in perguntar, the choice is read from the dialog and not from the result of exec.
    dialogo.exec();
    return dialogo.Retorno();
}

bool InformarDataHora(QDateTime &aDataHora)
{
    // Opens on the caller's value, which changes only when the dialog is accepted.
    TfrmInformarData dialogo(QApplication::activeWindow(), aDataHora);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    aDataHora = dialogo.DataHora();
    return true;
}

// No required flag is read: a field counts as required when it has an eligible editor on the form.
// The fields are checked in the order of the definitions, not in the order of the screen.
void ValidarCampos(TClientDataSet *dataSet, QWidget *formulario, const QList<QWidget *> &camposExcecoes)
{
    const QList<VinculoEditores *> vinculos = formulario->findChildren<VinculoEditores *>();
    const QList<QWidget *> controles = formulario->findChildren<QWidget *>();
    // Exceptions match by object name, not by pointer, so they need names of their own: an unnamed
    // exception would match every unnamed editor.
    const auto excecao = [&](const QWidget *w) {
        return std::any_of(camposExcecoes.cbegin(), camposExcecoes.cend(),
                           [w](const QWidget *e) { return e && e->objectName() == w->objectName(); });
    };
    // Takes the first binder that knows the widget; an empty name means that none does.
    const auto campoDe = [&](const QWidget *w) {
        for (const VinculoEditores *v : vinculos) {
            const QString campo = v->campoDe(w);
            if (!campo.isEmpty())
                return campo;
        }
        return QString();
    };
    const QList<TFieldDef> &definicoes = dataSet->FieldDefs();
    // Starts at 1 because definition 0 is taken to be the key, which therefore has to come first.
    for (qsizetype i = 1; i < definicoes.size(); ++i) {
        const TField *campo = dataSet->FindField(definicoes[i].Name);
        // The text is not trimmed, so a field holding only blanks counts as filled.
        if (!campo || !campo->AsString().isEmpty())
            continue;
        for (QWidget *w : controles) {
            // isVisibleTo ignores whether the form itself is shown, but an editor on a hidden tab
            // page is still passed over.
            if (excecao(w) || !w->isVisibleTo(formulario) || !w->isEnabled())
                continue;
            if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QPlainTextEdit *>(w) && !qobject_cast<QComboBox *>(w))
                continue;
            if (campoDe(w).compare(campo->FieldName(), Qt::CaseInsensitive) != 0)
                continue;
            // The focus comes first, because Abortar ends the action.
            Foco(w);
            TMensagens::Abortar(QStringLiteral("Favor preencher os campo obrigatórios."));
        }
    }
}

void CriarCampoCalculado(TClientDataSet *aDataSet, const QString &aNomeCampo, TFieldType aTipoCampo, int aTamanho)
{
    // Key, record number and rows are taken before Close, after which the current record is gone.
    // From then on chave is only tested for null, never read.
    const bool aberto = aDataSet->Active();
    const TField *chave = aberto ? aDataSet->FindField(QStringLiteral("CHAVE")) : nullptr;
    const QVariant chaveAtual = chave ? chave->Value() : QVariant();
    const int registro = aberto ? aDataSet->RecNo() : 0;
    // A server dataset reads its rows again when it opens; an in-memory one
    // would open empty, so it gets its own rows back.
    auto *servidor = qobject_cast<TOrvikClientDataSet *>(aDataSet);
    const TDataPacket linhas = aberto && !servidor ? aDataSet->Data() : TDataPacket();
    if (aberto)
        aDataSet->Close();
    // A field that already exists is left as it is, though the dataset is still closed and
    // reopened.
    if (!aDataSet->FindField(aNomeCampo))
        aDataSet->AddField(aNomeCampo, aTipoCampo, aTamanho, fkCalculated);
    if (!aberto)
        return;
    if (servidor)
        servidor->Open();
    else
        aDataSet->SetData(linhas);
    // The key is preferred because rows may change places when a server dataset is read again.
    // Without one the old record number is used, provided that many rows remain.
    if (chave && !chaveAtual.isNull())
        aDataSet->Locate(QStringLiteral("CHAVE"), chaveAtual);
    else if (registro > 0 && registro <= aDataSet->RecordCount())
        aDataSet->SetRecNo(registro);
}

void AutenticacaoHTTP(THTTPCliente &ahttp)
{
    ahttp.CopiarAutenticacao(ClienteHTTPDaSessao());
}

void Foco(QWidget *aComponente)
{
    // A top-level window has no parent and so never gets the focus here.
    if (aComponente && aComponente->isVisible() && aComponente->isEnabled() && aComponente->parentWidget() &&
        aComponente->parentWidget()->isVisible())
        aComponente->setFocus();
}

int GetColunaGrid(const QTableView *AGrid, const QString &AFieldName)
{
    // A null grid, another kind of model or a proxy placed in between all end in -1, since only
    // the grid's own model is looked at.
    const auto *modelo = AGrid ? qobject_cast<const ModeloConjuntoDados *>(AGrid->model()) : nullptr;
    if (!modelo)
        return -1;
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        // Columns without a field are skipped. The result is the model's column, not the place on
        // screen after columns have been moved.
        if (modelo->campo(coluna) && modelo->campo(coluna)->FieldName() == AFieldName)
            return coluna;
    }
    return -1;
}

void TMetodosCamposDataSet::OnSetTextTelefone(TField &Sender, const QString &Text)
{
    const QString d = Numeros(Text);
    // Stored before the length is examined, so text without digits empties the field.
    Sender.SetAsString(d);
    if (d.isEmpty())
        return;
    if (d.size() < 10) {
        // Without an area code only the last four digits are split off: 33224455 becomes
        // "3322-4455" and 987654321 becomes "98765-4321". With four digits or fewer the hyphen
        // comes first, as in "-123".
        Sender.SetAsString(d.left(std::max<qsizetype>(0, d.size() - 4)) + QLatin1Char('-') + d.right(4));
    } else if (d.startsWith(QLatin1String("0800"))) {
        // 08001234567 becomes "0800 123 4567". This test has to precede the general case, which
        // would read "080" as an area code.
        Sender.SetAsString(d.left(4) + QLatin1Char(' ') + d.mid(4, 3) + QLatin1Char(' ') + d.mid(7));
    } else {
        // The area code is shown with its leading 0, added when missing: 11987654321 becomes
        // 011987654321 and then "(011)98765-4321". Three digits go to the area code and four to
        // the end, so the middle takes whatever is left, hence size minus 7.
        const QString t = d.startsWith(QLatin1Char('0')) ? d : QLatin1Char('0') + d;
        Sender.SetAsString(QLatin1Char('(') + t.left(3) + QLatin1Char(')') + t.mid(3, t.size() - 7) +
                           QLatin1Char('-') + t.right(4));
    }
}
