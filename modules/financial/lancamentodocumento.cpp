/*
 * Posts a document of another module as accounts along one of two routes.
 * LancarDocumentoFinanceiro reads the person and converts the date, then either lancarNoServidor
 * posts the whole document with one server request or lancarPelosFormularios opens the account
 * form for one installment after another. Both routes need a condition document first, ask for one
 * when the key is 0, and stop when none results. QuitarAoLancar decides whether to settle: the
 * server route lists the document's accounts after posting, the form route settles each account
 * once its form has stored it.
 */
#include "lancamentodocumento.h"

#include "servicolancamentos.h"
#include "tfrmcadastrofinanceiro.h"
#include "tfrmpagamento.h"
#include "tfrmparcelas.h"
#include "uobjfinanceiro.h"

#include "constanteswire.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "funcoesdados.h"
#include "ufrmatualizacao.h"
#include "uobjconfiguracoes.h"
#include "uobjentidades.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

// What both routes take from the entity. The defaults, no description and condition 0, also stand
// for no person given and for a person whose record came back empty.
struct Pessoa
{
    QString descricao;
    int condicaoPadrao = 0;
};

Pessoa lerPessoa(int aPessoa, int aTipoConta)
{
    if (aPessoa == 0)
        return {};
    const TCadastroEntidade pessoa(aPessoa);
    if (pessoa.GetVazio())
        return {};
    // A receivable proposes the person's receiving condition; any other kind proposes the paying
    // one.
    return {pessoa.descricao(),
            aTipoConta == tcContaReceber ? pessoa.CondPagamentoReceberPadrao() : pessoa.CondPagamentoPagarPadrao()};
}

// Settles every account the document posted; true only when each one ends
// settled or renegotiated (and there was one).
bool quitarContasDocumento(int aOrigem, int aDocumento)
{
    const auto contas = TMetodosRest::RestToCds(QStringLiteral("TdmServerFinanceiro/ListaContasDocumento"),
                                                {AddParamInt(aOrigem), AddParamInt(aDocumento)});
    // No dataset and an empty one both count as not settled, so a document without accounts never
    // reports success.
    if (!contas || contas->IsEmpty())
        return false;
    bool todas = true;
    for (contas->First(); !contas->Eof(); contas->Next()) {
        // The call is stored before it is combined, because putting it after the && would skip the
        // remaining accounts once one failed. With results true, false, true all three are
        // attempted and the function returns false.
        const bool quitada =
            QuitarContaDireto(TTipoConta(contas->GetInt(QStringLiteral("TIPO"))), contas->GetInt(Wire::CampoChave));
        todas = todas && quitada;
    }
    return todas;
}

// False does not prove that nothing was posted: settling follows the posting, and a failure there
// gives false too.
bool lancarNoServidor(int aCondicaoDocumento, int aTipoConta, int aOrigem, int aDocumento, int aPessoa, int aGrupoConta,
                      int aContaBancaria, const QDate &aData, double aValor, const Pessoa &pessoa)
{
    int condicao = aCondicaoDocumento;
    if (condicao == 0) {
        TMetodosFinanceiro *financeiro = DllFinanceiro();
        // The form is reached through the library's function table, so both the table and its
        // entry are tested. If either is absent condicao stays 0 and ends in the message below, as
        // a cancelled form does. The final true has an already bound document shown for review
        // instead of just returning its key.
        if (financeiro && financeiro->CondicaoPagamentoDocumentoEx2)
            condicao = financeiro->CondicaoPagamentoDocumentoEx2(aOrigem, aDocumento, aValor, DataParaSerial(aData),
                                                                 aTipoConta, pessoa.condicaoPadrao, true);
    }
    if (condicao == 0) {
        TMensagens::Erro(QStringLiteral("Não é possível efetuar o lançamento no financeiro, pois a condição de pagamento "
                                        "não foi informada"));
        return false;
    }
    const int empresa = dm && dm->Instancia() ? dm->Instancia()->InformacoesEmpresa.Codigo : 0;
    // These arguments carry no names, so their order is what tells the server which is which.
    if (!TMetodosRest::RestToBln(QStringLiteral("TdmServerFinanceiro/LancarDocumentoFinanceiro"),
                                 {AddParamInt(empresa), AddParamInt(condicao), AddParamInt(aTipoConta), AddParamInt(aOrigem),
                                  AddParamInt(aDocumento), AddParamInt(aPessoa), AddParamInt(aGrupoConta),
                                  AddParamInt(aContaBancaria), AddParamDt(aData), AddParamExt(aValor)}))
        return false;
    // Settling has to wait for the posting, since quitarContasDocumento asks the server for the
    // accounts it created.
    return QuitarAoLancar(aOrigem) ? quitarContasDocumento(aOrigem, aDocumento) : true;
}

// The condition document chosen or created in the installments form; 0
// when cancelled.
int condicaoPelosFormularios(int aCondicaoDocumento, int aTipoConta, const QDate &aData, double aValor, int aCondicaoPadrao)
{
    const Dinheiro valor = Dinheiro::deDouble(aValor);
    if (aCondicaoDocumento != 0) {
        TfrmParcelas parcelas(QApplication::activeWindow(), aCondicaoDocumento, TTipoConta(aTipoConta), valor);
        return parcelas.exec() == QDialog::Accepted ? aCondicaoDocumento : 0;
    }
    // The new condition document is created with no origin and document 0; the caller ties it to
    // the real document afterwards.
    TfrmParcelas parcelas(QApplication::activeWindow(), valor, aData, TTipoConta(aTipoConta), aCondicaoPadrao, tdNenhum, 0);
    return parcelas.exec() == QDialog::Accepted ? parcelas.ChaveCondicaoDocumento() : 0;
}

bool lancarPelosFormularios(int aCondicaoDocumento, int aTipoConta, int aOrigem, int aDocumento, int aPessoa,
                            int aGrupoConta, int aContaBancaria, const QDate &aData, double aValor, const Pessoa &pessoa)
{
    const TTipoConta tipo = TTipoConta(aTipoConta);
    // Asked before any form opens, so a refusal leaves no new condition document behind.
    if (!RegrasNovaConta::PodeLancar(aTipoConta))
        return false;
    const int condicao = condicaoPelosFormularios(aCondicaoDocumento, aTipoConta, aData, aValor, pessoa.condicaoPadrao);
    if (condicao == 0)
        return false;
    TMetodosRest::RestToBln(QStringLiteral("TdmServerFinanceiro/VincularCondicaoDocumento"),
                            {AddParamInt(aOrigem), AddParamInt(aDocumento), AddParamInt(condicao)});
    // Read once before the loop, so every installment's account carries the same registration
    // time.
    const QDateTime cadastro = DataHoraServidor();
    const auto documento = MetodoConsulta(QStringLiteral("TBD_CondicaoPagamentoDocumento.SQLCadastro"),
                                          {AddParamInt(Wire::CampoChave, condicao)});
    const auto parcelas = MetodoConsulta(QStringLiteral("TBD_ParcelasCondicaoPagamentoDoc.SQLCadastro"),
                                         {AddParamInt(QStringLiteral("COND_PAGAMENTO_DOC"), condicao)});
    TOrvikClientDataSet *p = parcelas->CDS();
    TOrvikClientDataSet *d = documento->CDS();
    // The header must exist as well as the rows, because the installment count and the condition's
    // key are read from it for every account.
    if (p->IsEmpty() || d->IsEmpty()) {
        TMensagens::Erro(QStringLiteral("Não é possível efetuar o lançamento no financeiro, pois nenhuma parcela foi encontrada."));
        return false;
    }
    const int quantidade = d->GetInt(QStringLiteral("NQTD_PARCELAS"));
    IniciarBarraProgresso(quantidade, QStringLiteral("Lançando no financeiro"));
    // Closes the progress bar on every way out, including the early return when a form is
    // dismissed halfway.
    const auto fechar = qScopeGuard([] { FinalizarBarraProgresso(QString()); });
    IncrementarProgresso(QStringLiteral("Lançando parcelas"));
    const QString descricao = aPessoa != 0 ? pessoa.descricao : RegrasNovaConta::DescricaoSemPessoa(aOrigem, aContaBancaria);
    const bool quitar = QuitarAoLancar(aOrigem);
    bool resposta = false;
    for (p->First(); !p->Eof(); p->Next()) {
        const QDate vencimento = p->GetData(QStringLiteral("DDATA_VENCIMENTO"));
        // Reads from the row the dataset is on, so the same call gives the next installment's
        // amount after Next.
        const auto valor = [p](const char *campo) { return p->FieldByName(QLatin1String(campo))->AsDinheiro().paraDouble(); };
        QList<QPair<QString, QVariant>> campos;
        // An entity of 0 is left out of the fields rather than passed as 0; the account group and
        // bank account below follow the same rule.
        if (aPessoa != 0)
            campos.append({QStringLiteral("NCHENTIDADE"), aPessoa});
        campos += {{QStringLiteral("TDESCRICAO"), descricao},
                   {QStringLiteral("DTCADASTRO"), cadastro},
                   {QStringLiteral("NCHCONDICAO_PAGAMENTO"), d->GetInt(QStringLiteral("NCHCONDICAO_PAGAMENTO"))},
                   {QStringLiteral("NPARCELA"), p->GetInt(QStringLiteral("NPARCELA"))},
                   {QStringLiteral("NQTDPARCELA"), quantidade},
                   {QStringLiteral("NTIPODOCORIGEM"), aOrigem},
                   {QStringLiteral("NDOCORIGEM"), aDocumento},
                   {QStringLiteral("NVALOR"), valor("NVALOR")},
                   {QStringLiteral("NJUROS"), valor("NJUROS")},
                   {QStringLiteral("NACRESCIMOS"), valor("NACRESCIMOS")},
                   {QStringLiteral("NDESCONTO"), valor("NDESCONTO")},
                   {QStringLiteral("NVALORTOTAL"), valor("NVALORTOTAL")}};
        if (aGrupoConta != 0)
            campos.append({QStringLiteral("NGRUPOCONTA"), aGrupoConta});
        const int tipoPagamento = p->GetInt(QStringLiteral("NCHTIPO_PAGAMENTO"));
        campos.append({QStringLiteral("NTIPOCOBRANCA"), tipoPagamento});
        // Worked out again for each row, since the result depends on that installment's payment
        // type as well as on the account given.
        if (const int banco = RegrasNovaConta::ContaBancaria(aContaBancaria, tipoPagamento))
            campos.append({QStringLiteral("NCONTABANCARIA"), banco});
        auto formulario = FormularioContas(tipo, QApplication::activeWindow());
        // For employee expenses and commissions the competence comes from each installment's due
        // date, so it can differ between rows. Every other origin uses the document's date for all
        // of them.
        const QDate competencia = aOrigem == tdDespesaFuncionario || aOrigem == tdComissao
                                      ? RegrasNovaConta::Competencia(aOrigem, vencimento)
                                      : aData;
        formulario->NovaContaExterna(campos, competencia, vencimento, valor("NVALOR") == 0);
        // Set before exec and read again after it: still true means the account was stored, false
        // means the user gave up.
        formulario->FAcessoExterno = true;
        formulario->FParcelasJaDefinidas = true;
        formulario->exec();
        if (!formulario->FAcessoExterno) {
            TMensagens::Alertar(QStringLiteral("Lançamento não efetuado."));
            // Nothing is undone here. With three installments and the second dismissed, the first
            // account has already been stored and the third form never opens.
            return false;
        }
        // The key to settle is the one the form stored, so this can only come after the check
        // above.
        resposta = quitar ? QuitarContaDireto(tipo, formulario->FChaveContaGravada) : true;
    }
    return resposta;
}

} // namespace

bool QuitarAoLancar(int aOrigem)
{
    // The settings are reached through the instance; without one the answer is false and accounts
    // are posted but left open.
    if (!dm || !dm->Instancia())
        return false;
    if (aOrigem == tdUtilizacaoFrota)
        return dm->Instancia()->Configuracoes().Frota().AsBoolean(QStringLiteral("LQUITAR_CONTA_VIAGEM"));
    if (aOrigem == tdPedidoVenda)
        return dm->Instancia()->Configuracoes().Vendas().AsBoolean(QStringLiteral("LQUITAR_CONTA_PEDIDO_VENDA"));
    // Every other origin leaves its accounts open for a later settlement.
    return false;
}

bool LancarDocumentoFinanceiro(std::int32_t ACondicaoDocumento, std::int32_t ATipoConta, std::int32_t AOrigem,
                               std::int32_t ADocumento, std::int32_t APessoa, std::int32_t AGrupoConta,
                               std::int32_t AContaBancaria, double AData, bool ANoServidor, double AValor)
{
    return ExecutarEntrada([=] {
        const Pessoa pessoa = lerPessoa(APessoa, ATipoConta);
        // Only the day of the serial is kept; a time of day in AData is dropped before either
        // route sees it.
        const QDate data = SerialParaDataHora(AData).date();
        if (ANoServidor)
            return lancarNoServidor(ACondicaoDocumento, ATipoConta, AOrigem, ADocumento, APessoa, AGrupoConta,
                                    AContaBancaria, data, AValor, pessoa);
        return lancarPelosFormularios(ACondicaoDocumento, ATipoConta, AOrigem, ADocumento, APessoa, AGrupoConta,
                                      AContaBancaria, data, AValor, pessoa);
    });
}
