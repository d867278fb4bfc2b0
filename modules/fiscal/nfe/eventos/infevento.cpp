/*
 * Answers what an event's stored fields leave to be worked out: the receiving authority, from the
 * stored code or the access key, and the code, short name and title of the event's type. Name and
 * title come from one switch, so a type has both or neither. Without an answer the instance
 * methods throw EventoException, while the static title lookup gives a fallback text. Nothing is
 * cached: each call starts from the fields as they are then.
 */
#include "infevento.h"

#include "eventoexception.h"
#include "rotinastexto.h"

#include <QStringView>

#include <optional>
#include <stdexcept>

namespace {

// Both views point at string literals, which last as long as the program, so the struct can be
// returned by value. A view of a temporary QString put here would dangle.
struct TextosEvento
{
    QStringView descricao; // short and unaccented, as in file and folder names
    QStringView titulo; // as printed
};

// Types without texts (the service-provider disagreement, GTV and the
// non-shipment) answer nothing.
std::optional<TextosEvento> textosEvento(TdfTpEvento tipo)
{
    // There is no default label: a value outside the cases leaves the switch and ends at the
    // nullopt below.
    switch (tipo) {
    case teCCe:
        return TextosEvento {u"Carta de Correcao", u"CARTA DE CORREÇÃO ELETRÔNICA"};
    case teCancelamento:
        return TextosEvento {u"Cancelamento", u"CANCELAMENTO DE NF-e"};
    case teManifDestConfirmacao:
        return TextosEvento {u"Confirmacao da Operacao", u"CONFIRMAÇÃO DA OPERAÇÃO"};
    case teManifDestCiencia:
        return TextosEvento {u"Ciencia da Operacao", u"CIÊNCIA DA OPERAÇÃO"};
    case teManifDestDesconhecimento:
        return TextosEvento {u"Desconhecimento da Operacao", u"DESCONHECIMENTO DA OPERAÇÃO"};
    case teManifDestOperNaoRealizada:
        return TextosEvento {u"Operacao nao Realizada", u"OPERAÇÃO NÃO REALIZADA"};
    case teEncerramento:
        return TextosEvento {u"Encerramento", u"ENCERRAMENTO"};
    case teEPEC:
    case teEPECNFe:
        return TextosEvento {u"EPEC", u"EPEC"};
    case teInclusaoCondutor:
        return TextosEvento {u"Inclusao Condutor", u"INCLUSAO CONDUTOR"};
    case teMultiModal:
        return TextosEvento {u"Registro Multimodal", u"REGISTRO MULTIMODAL"};
    case teRegistroPassagem:
        return TextosEvento {u"Registro de Passagem", u"REGISTRO DE PASSAGEM"};
    case teRegistroPassagemBRId:
        return TextosEvento {u"Registro de Passagem BRId", u"REGISTRO DE PASSAGEM BRId"};
    case teRegistroCTe:
        return TextosEvento {u"CT-e Autorizado para NF-e", u"CT-e Autorizado para NF-e"};
    case teRegistroPassagemNFeCancelado:
        return TextosEvento {u"Registro de Passagem para NF-e Cancelado",
                             u"Registro de Passagem para NF-e Cancelado"};
    case teRegistroPassagemNFeRFID:
        return TextosEvento {u"Registro de Passagem para NF-e RFID",
                             u"Registro de Passagem para NF-e RFID"};
    case teCTeCancelado:
        return TextosEvento {u"CT-e Cancelado", u"CT-e Cancelado"};
    // Two types share one pair of texts, so a text cannot be turned back into its type.
    case teMDFeCancelado:
    case teMDFeCancelado2:
        return TextosEvento {u"MDF-e Cancelado", u"MDF-e Cancelado"};
    case teVistoriaSuframa:
        return TextosEvento {u"Vistoria SUFRAMA", u"Vistoria SUFRAMA"};
    case tePedProrrog1:
    case tePedProrrog2:
        return TextosEvento {u"Pedido de Prorrogacao", u"Pedido de Prorrogacao"};
    case teCanPedProrrog1:
    case teCanPedProrrog2:
        return TextosEvento {u"Cancelamento de Pedido de Prorrogacao",
                             u"Cancelamento de Pedido de Prorrogacao"};
    case teEventoFiscoPP1:
    case teEventoFiscoPP2:
    case teEventoFiscoCPP1:
    case teEventoFiscoCPP2:
        return TextosEvento {u"Evento Fisco", u"Evento Fisco"};
    case teRegistroPassagemNFe:
        return TextosEvento {u"Registro de Passagem NF-e", u"REGISTRO DE PASSAGEM NF-e"};
    case teConfInternalizacao:
        return TextosEvento {u"Confirmacao de Internalizacao da Mercadoria na SUFRAMA",
                             u"Confirmacao de Internalizacao da Mercadoria na SUFRAMA"};
    case teCTeAutorizado:
        return TextosEvento {u"CT-e Autorizado", u"CT-e Autorizado"};
    case teMDFeAutorizado:
    case teMDFeAutorizado2:
        return TextosEvento {u"MDF-e Autorizado", u"MDF-e Autorizado"};
    case tePrestDesacordo:
    case teGTV:
    case teNaoEmbarque:
        break;
    }
    return std::nullopt;
}

} // namespace

int TInfEvento::cOrgao() const
{
    // 0 marks an unset code. A stored 91 is returned even when the key opens with 35.
    if (m_cOrgao != 0)
        return m_cOrgao;
    const QString inicio = chNFe.left(2);
    // toInt alone would take "-1" as a number, so the two characters must first equal their own
    // digits: "35" gives 35, "-1" gives 0.
    const int uf = SomenteNumeros(inicio) == inicio ? inicio.toInt() : 0;
    // One test covers the empty key, letters, a sign and an opening "00".
    if (uf == 0)
        throw EventoException(QStringLiteral("Campo cOrgao não informado"));
    return uf;
}

QString TInfEvento::TipoEvento() const
{
    try {
        // The conversion reports an unknown type with std::out_of_range, turned here into the
        // exception the other getters throw, so callers handle one type.
        return TpEventoToStr(tpEvento);
    } catch (const std::out_of_range &) {
        throw EventoException(QStringLiteral("Tipo do Evento não Implementado!"));
    }
}

QString TInfEvento::DescEvento() const
{
    const std::optional<TextosEvento> textos = textosEvento(tpEvento);
    if (!textos)
        throw EventoException(QStringLiteral("Descrição do Evento não Implementado!"));
    return textos->descricao.toString();
}

QString TInfEvento::DescricaoTipoEvento(TdfTpEvento TipoEvento)
{
    const std::optional<TextosEvento> textos = textosEvento(TipoEvento);
    // Unlike DescEvento, a type without texts is no error here.
    return textos ? textos->titulo.toString() : QStringLiteral("Não Definido");
}
