/*
 * Posts, looks up and undoes financial accounts on behalf of a document, known by its origin and
 * key. A new account passes the permission check, then has its common fields gathered as an
 * ordered list, which is either written straight into a new account's dataset or handed to the
 * account form. The rules for competence date, description and bank account are shared by those
 * steps. Each library entry runs its whole body inside ExecutarEntrada, so the helpers may abort
 * from any depth.
 */
#include "servicolancamentos.h"

#include "permissoesfinanceiro.h"
#include "tfrmcadastrofinanceiro.h"
#include "uobjfinanceiro.h"

#include "constanteswire.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "funcoesdados.h"
#include "uobjentidades.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QApplication>

namespace {

// The two parameters, by name, that the lookup queries of both entries below take.
QList<TParam> documento(std::int32_t AOrigem, std::int32_t ADocumento)
{
    return {AddParamInt(QStringLiteral("ORIGEM"), AOrigem), AddParamInt(QStringLiteral("DOCUMENTO"), ADocumento)};
}

// Answers 0 when there is no data module or no instance yet, instead of dereferencing null.
int empresaDaSessao()
{
    return dm && dm->Instancia() ? dm->Instancia()->InformacoesEmpresa.Codigo : 0;
}

} // namespace

// An invalid kind answers false, but a missing permission leaves through Abortar. The checks rely
// on Abortar not returning, since the code after them answers true.
bool RegrasNovaConta::PodeLancar(int ATipoConta)
{
    if (ATipoConta != tcContaReceber && ATipoConta != tcContaPagar) {
        TMensagens::Erro(QStringLiteral("Tipo de conta inválida"));
        return false;
    }
    if (ATipoConta == tcContaReceber && !PossuiPermissaoFinanceiro(QStringLiteral("LCONTASREC_CADASTRAR")))
        TMensagens::Abortar(QStringLiteral("Você não possui permissão para lançar uma nova conta a receber."));
    if (ATipoConta == tcContaPagar && !PossuiPermissaoFinanceiro(QStringLiteral("LCONTASPAG_CADASTRAR")))
        TMensagens::Abortar(QStringLiteral("Você não possui permissão para lançar uma nova conta a pagar."));
    return true;
}

namespace {

// The fields every new account of a document starts with, in the order
// they are set: the person (and, on the form, the person's default
// condition), origin, value, group, payment type and bank account.
QList<QPair<QString, QVariant>> camposNovaConta(TTipoConta ATipoConta, TOrigemDocumento AOrigem, int ADocumento,
                                               double AValor, int APessoa, int AGrupoConta, int ATipoPagamento,
                                               int AContaBancaria, bool AComCondicao)
{
    // The default condition is looked up only for a known person and only when the caller asks for
    // it; it stays 0 otherwise and then adds no field. A person key that finds no record still
    // sets NCHENTIDADE, with an empty description.
    QList<QPair<QString, QVariant>> campos;
    int condicao = 0;
    if (APessoa != 0) {
        const TCadastroEntidade pessoa(APessoa);
        campos.append({QStringLiteral("NCHENTIDADE"), APessoa});
        campos.append({QStringLiteral("TDESCRICAO"), pessoa.GetVazio() ? QString() : pessoa.descricao()});
        if (AComCondicao && !pessoa.GetVazio())
            condicao = ATipoConta == tcContaReceber ? pessoa.CondPagamentoReceberPadrao() : pessoa.CondPagamentoPagarPadrao();
        if (condicao != 0)
            campos.append({QStringLiteral("NCHCONDICAO_PAGAMENTO"), condicao});
    } else {
        campos.append({QStringLiteral("TDESCRICAO"), RegrasNovaConta::DescricaoSemPessoa(AOrigem, AContaBancaria)});
    }
    campos.append({QStringLiteral("NTIPODOCORIGEM"), int(AOrigem)});
    campos.append({QStringLiteral("NDOCORIGEM"), ADocumento});
    campos.append({QStringLiteral("NVALOR"), AValor});
    campos.append({QStringLiteral("NVALORTOTAL"), AValor});
    // A zero group, payment type or bank account means "not given": the field is left out of the
    // list rather than set to 0.
    if (AGrupoConta != 0)
        campos.append({QStringLiteral("NGRUPOCONTA"), AGrupoConta});
    // A payment condition brings its own payment type.
    if (ATipoPagamento != 0 && condicao == 0) {
        campos.append({QStringLiteral("NTIPOCOBRANCA"), ATipoPagamento});
        // The payment type's default account is sought only when no account was given, and a
        // default of 0 adds nothing. With a condition in force this whole branch is skipped, so
        // neither the type nor its default account is set.
        if (AContaBancaria == 0) {
            if (const int padrao = RegrasNovaConta::ContaBancaria(0, ATipoPagamento))
                campos.append({QStringLiteral("NCONTABANCARIA"), padrao});
        }
    }
    // A given account is set even when a condition suppressed the payment type. The branch above
    // requires it to be 0, so NCONTABANCARIA is never added twice.
    if (AContaBancaria != 0)
        campos.append({QStringLiteral("NCONTABANCARIA"), AContaBancaria});
    return campos;
}

// Fills a new account in memory and saves it once. The caller's fields go in first, then those the
// form would otherwise supply: company, open status, server time, dates and a single installment,
// 1 of 1. Answers 0 when the save fails.
int lancarSemFormulario(TTipoConta ATipoConta, const QList<QPair<QString, QVariant>> &campos, const QDate &competencia,
                        const QDate &vencimento)
{
    auto conta = TFinanceiro::ClasseConta(ATipoConta, 0);
    TOrvikClientDataSet *d = conta->CDS();
    for (const auto &[campo, valor] : campos)
        d->FieldByName(campo)->SetValue(valor);
    d->FieldByName(QStringLiteral("NCHEMPRESA"))->SetAsInteger(empresaDaSessao());
    d->FieldByName(QStringLiteral("NSTATUS"))->SetAsInteger(scAberta);
    d->FieldByName(QStringLiteral("DTCADASTRO"))->SetAsDateTime(DataHoraServidor());
    d->FieldByName(QStringLiteral("DTCOMPETENCIA"))->SetValue(QVariant(competencia));
    d->FieldByName(QStringLiteral("DTVENCIMENTO"))->SetValue(QVariant(vencimento));
    d->FieldByName(QStringLiteral("NPARCELA"))->SetAsInteger(1);
    d->FieldByName(QStringLiteral("NQTDPARCELA"))->SetAsInteger(1);
    d->FieldByName(QStringLiteral("LBOLETOEMMAOS"))->SetAsInteger(0);
    if (!conta->Gravar())
        return 0;
    // The key is read after Gravar, once the account is saved.
    return conta->GetInt(TFinanceiro::NumeroConta);
}

// Opens the account form modally over the active window, prefilled with the fields, and answers
// the key the form recorded.
int lancarComFormulario(TTipoConta ATipoConta, TOrigemDocumento AOrigem, const QList<QPair<QString, QVariant>> &campos,
                        const QDate &referencia, const QDate &vencimento, double AValor)
{
    auto formulario = FormularioContas(ATipoConta, QApplication::activeWindow());
    // Other origins keep the form's own competence date (today).
    const bool competenciaDoDocumento = AOrigem == tdDespesaFuncionario || AOrigem == tdComissao;
    // An empty QDate tells the form to keep its own date. The last argument is true when the
    // document brings no value.
    formulario->NovaContaExterna(campos, competenciaDoDocumento ? RegrasNovaConta::Competencia(AOrigem, referencia) : QDate(),
                                 vencimento, AValor == 0);
    formulario->FAcessoExterno = true;
    formulario->exec();
    // The flag is set before the form runs and read again after it closes: if the form cleared it
    // meanwhile, the answer is 0 even when a key was recorded.
    return formulario->FAcessoExterno ? formulario->FChaveContaGravada : 0;
}

} // namespace

// For those two origins, 31 March 2024 gives 29 February 2024, as addMonths clamps the day. Other
// origins get the reference date back unchanged.
QDate RegrasNovaConta::Competencia(int aOrigem, const QDate &aReferencia)
{
    return aOrigem == tdDespesaFuncionario || aOrigem == tdComissao ? aReferencia.addMonths(-1) : aReferencia;
}

QString RegrasNovaConta::DescricaoSemPessoa(int aOrigem, int aContaBancaria)
{
    // Other origins return before the query, so the bank account is read only for a card invoice.
    // An account that isn't found leaves the parentheses empty.
    if (aOrigem != tdFaturaCartao)
        return QString();
    const auto dados = MetodoConsulta(QStringLiteral("TBD_ContasBancarias.SQLDadosContasBancarias"),
                                      {AddParamStr(QStringLiteral("CONTAS"), QString::number(aContaBancaria))});
    return QStringLiteral("Fatura do cartão (%1)")
        .arg(dados->CDS()->IsEmpty() ? QString() : dados->CDS()->GetStr(QStringLiteral("DESC_COMPLETA")));
}

int RegrasNovaConta::ContaBancaria(int aContaBancaria, int aTipoPagamento)
{
    // Covers two cases without a query: a given account is returned as it is, and with neither
    // account nor type the answer is 0.
    if (aContaBancaria != 0 || aTipoPagamento == 0)
        return aContaBancaria;
    return MetodoToInt(QStringLiteral("TBD_TiposPagamento.SQLContaBancariaPadrao"),
                       {AddParamInt(QStringLiteral("TIPO_PAGAMENTO"), aTipoPagamento)});
}

// Counts the postings of both kinds and adds them, so one payable or one receivable is enough for
// true.
bool DocumentoLancadoFinanceiro(std::int32_t AOrigem, std::int32_t ADocumento)
{
    return ExecutarEntrada([=] {
        const auto lancadas = [&](TTipoConta tipo) {
            return MetodoToInt(TFinanceiro::ClasseConta(tipo, QStringLiteral("SQLExisteLancamento")),
                               documento(AOrigem, ADocumento));
        };
        return lancadas(tcContaPagar) + lancadas(tcContaReceber) > 0;
    });
}

// Asks the receivable class alone, unlike the lookup above, which asks both kinds.
bool ComissaoLancadaDocumento(std::int32_t AOrigem, std::int32_t ADocumento)
{
    return ExecutarEntrada([=] {
        return MetodoToInt(TFinanceiro::ClasseConta(tcContaReceber, QStringLiteral("SQLComissaoLancadaDocumento")),
                           documento(AOrigem, ADocumento))
               > 0;
    });
}

std::int32_t LancarNovaConta(TTipoConta ATipoConta, TOrigemDocumento AOrigem, std::int32_t ADocumento, double AValor,
                             std::int32_t APessoa, std::int32_t AGrupoConta, std::int32_t ATipoPagamento,
                             std::int32_t AContaBancaria, double AData, bool ASemFormulario)
{
    // The explicit return type is needed because the branches return both a plain 0 and the
    // helpers' int.
    return ExecutarEntrada([=]() -> std::int32_t {
        if (!RegrasNovaConta::PodeLancar(ATipoConta))
            return 0;
        // Only the day of AData is used, both as due date and as reference for the competence. An
        // employee expense of 10 May is thus due on 10 May with competence 10 April.
        const QDate data = SerialParaDataHora(AData).date();
        const auto campos = camposNovaConta(ATipoConta, AOrigem, ADocumento, AValor, APessoa, AGrupoConta,
                                            ATipoPagamento, AContaBancaria, !ASemFormulario);
        // Without the form, other origins take the document's date as competence; with it, they
        // keep the form's date. The person's default condition is applied only on the form's path,
        // through the last argument above.
        if (ASemFormulario)
            return lancarSemFormulario(ATipoConta, campos, RegrasNovaConta::Competencia(AOrigem, data), data);
        return lancarComFormulario(ATipoConta, AOrigem, campos, data, data, AValor);
    });
}

// What AChave means depends on the origin: the account's own key for fleet and employee expenses,
// the document's key for the rest. Only the second path asks for confirmation here and goes to the
// server method.
bool DesfazerLancamentoFinanceiro(std::int32_t AOrigem, std::int32_t AChave, std::int32_t ATipoConta)
{
    return ExecutarEntrada([=] {
        // A fleet or employee expense is one account: the key is its own.
        if (AOrigem == tdDespesaFrota || AOrigem == tdDespesaFuncionario) {
            auto conta = TFinanceiro::ClasseConta(ATipoConta, AChave);
            // An account that is not found answers false without trying to delete.
            if (!conta || conta->GetVazio())
                return false;
            return conta->Excluir(true, true);
        }
        if (!TMensagens::Questionar(QStringLiteral("Deseja realmente desfazer o lançamento?"),
                                    QStringLiteral("Desfazer lançamento")))
            return false;
        // These parameters carry no names, so their order matters: origin, key, kind. The success
        // message appears only when the server answers true.
        const bool desfeito = TMetodosRest::RestToBln(QStringLiteral("TdmServerFinanceiro/DesfazerLancamentoFinanceiro"),
                                                      {AddParamInt(AOrigem), AddParamInt(AChave), AddParamInt(ATipoConta)});
        if (desfeito)
            TMensagens::Avisar(QStringLiteral("Lançamento desfeito com sucesso."));
        return desfeito;
    });
}
