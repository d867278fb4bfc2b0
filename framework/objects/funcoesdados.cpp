/*
 * Supports forms and business objects around their datasets: it formats fields, converts typed
 * money and telephone numbers, connects datasets and runs small server queries. Formatting works
 * by setting formats, masks or handlers on the fields, and its money decimals come from
 * CasasDecimaisMoeda. The server side goes through the global dm, through TConsulta or through the
 * query helpers, all on the session that is open at the time. CriarCampoCalculado is the one
 * routine that closes and reopens a dataset, so its steps depend on their order.
 */
#include "funcoesdados.h"

#include "conexaocompartilhada.h"
#include "constantes.h"
#include "constanteswire.h"
#include "dmbelvane.h"
#include "formatfloat.h"
#include "tfield.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uorvikclientdataset.h"

#include <algorithm>

namespace {

constexpr int CasasDecimaisMinimas = 2;

// Repeats whichever character it is given: '0' for forced decimals, '#' for optional ones.
QString zeros(int casas, QChar c)
{
    return QString(casas, c);
}

} // namespace

QDateTime DataHoraServidor()
{
    return dm->DataHoraServidor();
}

int CasasDecimaisMoeda()
{
    // Both pointers are tested because formatting may run before a session exists.
    if (!dm || !dm->Instancia())
        return CasasDecimaisMinimas;
    // A setting of 4 gives 4 decimals; a setting of 0 still gives 2.
    return std::max(CasasDecimaisMinimas,
                    dm->Instancia()->Configuracoes().Financeiro().AsInteger(QStringLiteral("NQTDCASASDECIMAIS")));
}

void FormatarCampos(const QList<TField *> &aCampos, TTipoCamposFormatar aTipoCamposFormatar)
{
    int casas = CasasDecimaisMinimas;
    // Only these kinds follow the money setting, so the others do not read the session for it.
    if (aTipoCamposFormatar == cfDinheiro || aTipoCamposFormatar == cfReal || aTipoCamposFormatar == cfPercentual)
        casas = CasasDecimaisMoeda();
    const QString decimais = zeros(casas, QLatin1Char('0'));
    // With 2 decimals this is "####.##": no thousands separators or forced zeros while editing.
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
            // A handler that the form has already set is kept.
            if (!campo->OnSetText)
                campo->OnSetText = &TMetodosCamposDataSet::OnSetTextTelefone;
            break;
        case cfCPF:
            // In Delphi mask notation the backslash marks a literal character, and the 1 stores
            // the literals with the text, so the dots and the hyphen end up in the field.
            campo->SetEditMask(QStringLiteral("999\\.999\\.999\\-99;1;_"));
            break;
        case cfCNPJ:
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
            campo->SetDisplayFormat(numero + QStringLiteral("00Km"));
            campo->SetEditFormat(QStringLiteral("####.##"));
            break;
        case cfHora:
            campo->SetDisplayFormat(QStringLiteral("hh:nn"));
            break;
        case cfNenhum:
            // Clears the display format of a numeric field or the mask of another; edit formats
            // and handlers stay as they are.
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
    return FormatFloat(simbolo + QStringLiteral("###,###,##0.") + zeros(CasasDecimaisMoeda(), QLatin1Char('0')),
                       aValor);
}

void FormatarDinheiro(const QList<TField *> &aCampos)
{
    for (TField *campo : aCampos) {
        campo->OnGetText = [](const TField &c) {
            // The decimals are read at each display, so a changed setting shows without calling
            // this again.
            return c.IsNull() ? QString() : c.AsDinheiro().formatadoSemSimbolo(CasasDecimaisMoeda());
        };
        // Replaces any earlier handler, unlike the telephone case in FormatarCampos.
        campo->OnSetText = [](TField &c, const QString &texto) {
            if (texto.trimmed().isEmpty())
                c.Clear();
            else
                c.SetAsDinheiro(Dinheiro::deDigitado(texto));
        };
    }
}

QList<TField *> CamposDe(TClientDataSet *aDataSet, std::initializer_list<const char *> aNomes)
{
    QList<TField *> lista;
    for (const char *nome : aNomes) {
        // Absent names are skipped, so the result can be shorter than aNomes and its positions
        // need not match.
        if (TField *campo = aDataSet->FindField(QLatin1String(nome)))
            lista.append(campo);
    }
    return lista;
}

void CriarConexoesFormulario(QObject *aFormulario)
{
    for (TOrvikClientDataSet *ds : aFormulario->findChildren<TOrvikClientDataSet *>()) {
        // findChildren also reaches nested children. Open or already bound datasets are left
        // alone, so a second call does not rebind them.
        if (!ds->OldIdHTTP() && !ds->Active())
            TConexaoBanco::CriarConexaoDinamica(ds);
    }
}

void MetodoAtualizar(const QString &aClasse_Metodo, const QList<TParam> &aParametros)
{
    TConsulta consulta;
    consulta.ConectarTabela(aClasse_Metodo, aParametros, false, true);
}

TDataPacket CriarDataSetTemp(const QString &AClasseServidor)
{
    // Asking for key 0 fetches the structure without a record.
    const auto consulta =
        MetodoConsulta(AClasseServidor + Ids::SufixoCadastro, {AddParamInt(Wire::CampoChave, 0)});
    return consulta->CDS()->Data();
}

int GetCondicaoPagamentoDoc(TOrigemDocumento AOrigemDocumento, int AChaveDocumento)
{
    // An unsaved document is answered without a server call.
    if (AChaveDocumento == 0)
        return 0;
    // The enum travels as its ordinal, so reordering TOrigemDocumento would change what the server
    // receives.
    return MetodoToInt(QStringLiteral("TBD_VinculoDocumentosCondicaoPagamentoDoc.SQLCondicaoPagamentoDocumento"),
                       {AddParamInt(QStringLiteral("TIPODOC"), int(AOrigemDocumento)),
                        AddParamInt(QStringLiteral("DOCUMENTO"), AChaveDocumento)});
}

void CriarCampoCalculado(TClientDataSet *aDataSet, const QString &aNomeCampo, TFieldType aTipoCampo, int aTamanho)
{
    const bool aberto = aDataSet->Active();
    // Key, position and rows must all be read before Close.
    const TField *chave = aberto ? aDataSet->FindField(Wire::CampoChave) : nullptr;
    const QVariant chaveAtual = chave ? chave->Value() : QVariant();
    const int registro = aberto ? aDataSet->RecNo() : 0;
    // A server dataset reads its rows again when it opens; an in-memory one
    // would open empty, so it gets its own rows back.
    auto *servidor = qobject_cast<TOrvikClientDataSet *>(aDataSet);
    const TDataPacket linhas = aberto && !servidor ? aDataSet->Data() : TDataPacket();
    if (aberto)
        aDataSet->Close();
    // An existing field is not added twice, though an open dataset is still reopened.
    if (!aDataSet->FindField(aNomeCampo))
        aDataSet->AddField(aNomeCampo, aTipoCampo, aTamanho, fkCalculated);
    if (!aberto)
        return;
    if (servidor)
        servidor->Open();
    else
        aDataSet->SetData(linhas);
    // The key is preferred because reopening may change the row order; the record number serves
    // only when there is no key value, and only within the new row count.
    if (chave && !chaveAtual.isNull())
        aDataSet->Locate(Wire::CampoChave, chaveAtual);
    else if (registro > 0 && registro <= aDataSet->RecordCount())
        aDataSet->SetRecNo(registro);
}

void AutenticacaoHTTP(THTTPCliente &ahttp)
{
    ahttp.CopiarAutenticacao(ClienteHTTPDaSessao());
}

// Stores the bare digits first and then overwrites them with the arranged text, so input without
// digits leaves an empty string.
void TMetodosCamposDataSet::OnSetTextTelefone(TField &Sender, const QString &Text)
{
    const QString d = Numeros(Text);
    Sender.SetAsString(d);
    if (d.isEmpty())
        return;
    // Without an area code: "12345678" becomes "1234-5678".
    if (d.size() < 10) {
        Sender.SetAsString(d.left(std::max<qsizetype>(0, d.size() - 4)) + QLatin1Char('-') + d.right(4));
    } else if (d.startsWith(QLatin1String("0800"))) {
        Sender.SetAsString(d.left(4) + QLatin1Char(' ') + d.mid(4, 3) + QLatin1Char(' ') + d.mid(7));
    } else {
        // The area code gets a leading zero if it lacks one: "11987654321" becomes
        // "(011)98765-4321".
        const QString t = d.startsWith(QLatin1Char('0')) ? d : QLatin1Char('0') + d;
        Sender.SetAsString(QLatin1Char('(') + t.left(3) + QLatin1Char(')') + t.mid(3, t.size() - 7) +
                           QLatin1Char('-') + t.right(4));
    }
}
