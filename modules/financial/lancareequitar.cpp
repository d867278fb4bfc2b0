#include "lancareequitar.h"

#include "entradasegura.h"
#include "jsonbruto.h"
#include "respostapagamento.h"
#include "uobjmetodosrest.h"
#include "untmetodosglobais.h"

#include <QJsonDocument>

#include <optional>

namespace {

// The elements of a JSON array's text; none when it is not one.
std::optional<QList<QByteArrayView>> elementos(const QByteArray &texto)
{
    if (!QJsonDocument::fromJson(texto).isArray())
        return std::nullopt;
    return JsonBruto::elementos(texto);
}

// "[a,b,...]" of JSON texts.
QByteArray lista(const QList<QByteArray> &itens)
{
    return '[' + itens.join(',') + ']';
}

} // namespace

bool LancarEQuitarDocumentos(std::int32_t AOrigem, TTexto ADocumentos, TTexto APagamento)
{
    const QByteArray documentos = TextoRecebido(ADocumentos).toUtf8();
    const QByteArray pagamento = TextoRecebido(APagamento).toUtf8();
    return ExecutarEntrada([=] {
        const std::optional<QList<QByteArrayView>> porDocumento = elementos(pagamento);
        const std::optional<QList<QByteArrayView>> quais = elementos(documentos);
        if (!porDocumento || !quais || porDocumento->size() != quais->size() || quais->isEmpty())
            return false;
        // A: each document's condition, then its installments; C and D: per
        // document, its cards and cheques by installment. B stays empty: the
        // documents are not written by this call.
        QList<QByteArray> condicoes, cartoes, cheques;
        for (QByteArrayView texto : *porDocumento) {
            const std::optional<RespostaPagamento> resposta = RespostaPagamento::ler(texto, nullptr);
            if (!resposta)
                return false;
            condicoes.append(resposta->condicao.escrever());
            condicoes.append(resposta->parcelas.escrever());
            cartoes.append(RespostaPagamento::dadosPorParcela(resposta->cartoes));
            cheques.append(RespostaPagamento::dadosPorParcela(resposta->cheques));
        }
        return TMetodosRest::RestToBln(QStringLiteral("TdmServerFinanceiro/InserirLancarEQuitarDocumentos"),
                                       {AddParamInt(AOrigem), AddParamJSon(lista(condicoes)), AddParamJSon(lista({})),
                                        AddParamJSon(lista(cartoes)), AddParamJSon(lista(cheques))},
                                       true);
    });
}
