#include "areacatalogo.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "gravacao.h"
#include "rotasmapa.h"
#include "servicomapa.h"
#include "sqlrelatorios.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

// The route map of the fleet: place suggestions from the map service's
// gazetteer, and the route a user dragged on the map kept with a
// fixed-value destination.

using namespace Declarar;
using namespace SqlRelatorios;

namespace {

constexpr int maximoSugestoes = 10;
const QString classeDestinos = QStringLiteral("TBD_DestinosValorFixo");

Direito permissao(const char *coluna)
{
    return Direito::permissao("TPERMISSOES_FROTA", coluna);
}

// The places whose name holds the text, letter case and accents aside;
// those that start with it first.
QByteArray autoCompletar(const Chamada &c)
{
    const QString procurado = RotasMapa::normalizar(c.texto(0));
    QStringList inicio;
    QStringList meio;
    if (!procurado.isEmpty()) {
        for (const RotasMapa::Lugar &l : ServicoMapa::lugares()) {
            const QString nome = RotasMapa::normalizar(l.nome);
            if (nome.startsWith(procurado))
                inicio.append(l.nome);
            else if (nome.contains(procurado))
                meio.append(l.nome);
        }
    }
    QJsonArray r;
    for (const QString &nome : inicio + meio) {
        if (r.size() == maximoSugestoes)
            break;
        r.append(nome);
    }
    // A list answers as the array itself, as the client's list readers take it.
    return QJsonDocument(r).toJson(QJsonDocument::Compact);
}

// The "XML" of the request's object, when it is a directions answer with at
// least one route; empty otherwise, and nothing is stored.
QString rotaDoPedido(const Chamada &c, int argumento)
{
    const QJsonDocument doc = QJsonDocument::fromJson(c.json(argumento));
    const QString xml = doc.object().value(QStringLiteral("XML")).toString();
    QXmlStreamReader leitor(xml);
    if (!leitor.readNextStartElement() || leitor.name() != u"DirectionsResponse")
        return {};
    bool temRota = false;
    while (leitor.readNextStartElement()) {
        temRota = temRota || leitor.name() == u"route";
        leitor.skipCurrentElement();
    }
    return !leitor.hasError() && temRota ? xml : QString();
}

ValorTipado memoRota(const QString &xml)
{
    return {QStringLiteral("MROTA_PERSONALIZADA"), tdpMemo, 0, xml};
}

QByteArray alterarRota(const Chamada &c)
{
    const qint64 destino = c.chave(0);
    const QString xml = rotaDoPedido(c, 1);
    if (xml.isEmpty())
        return MetodosServidor::resposta(false);
    Gravacao::atualizar(c.sessao(), destino, Delta{classeDestinos, {memoRota(xml)}});
    return MetodosServidor::resposta(true);
}

// A new destination for a dragged route: priced by the taximeter until
// someone gives it values in the registry.
QByteArray inserirRota(const Chamada &c)
{
    const QString descricao = c.texto(0).trimmed();
    const QString endereco = c.texto(1).trimmed();
    const QString xml = rotaDoPedido(c, 2);
    if (descricao.isEmpty() || xml.isEmpty())
        return MetodosServidor::resposta(0);
    const qint64 chave = Gravacao::inserir(
        c.sessao(), Delta{classeDestinos,
                          {{QStringLiteral("CHAVE"), tdpInteger, 0, 0},
                           {QStringLiteral("TDESCRICAO"), tdpString, 100, descricao.left(100)},
                           {QStringLiteral("TENDERECO_MAPA"), tdpString, 200, endereco.left(200)},
                           {QStringLiteral("NTIPO_VALOR"), tdpInteger, 0, 3},
                           {QStringLiteral("LCONSIDERAR_VALOR_TABELADO"), tdpInteger, 0, 0},
                           memoRota(xml)}});
    return MetodosServidor::resposta(chave);
}

AreaCatalogo declararMapa()
{
    AreaCatalogo a;
    // The map service's gazetteer: it plays a service outside the system.
    a.tabelas = {Tabela{QStringLiteral("TMAPA_LUGARES"),
                        {texto("TDESCRICAO", 200), texto("TCIDADE", 60), real("NLATITUDE"), real("NLONGITUDE")},
                        {},
                        true}};
    const Direito gravar = permissao("LDESTINO_CADASTRAR_ALTERAR");
    a.consultas = {comColunas(consulta("TBD_DestinosValorFixo.GetXMLDestinoFixo", "TDESTINOS_VALOR_FIXO",
                                       QStringLiteral("SELECT MROTA_PERSONALIZADA AS XML FROM TDESTINOS_VALOR_FIXO "
                                                      "WHERE CHAVE = :CHAVE_DESTINO"),
                                       Direito::daTabela(Operacao::Ver)),
                              {memo("XML")})};
    a.metodos = {
        metodo("TdmServerFrota", "AutoCompletarPesquisaLugar", MetodosServidor::Get, autoCompletar,
               permissao("LMAPA")),
        metodo("TdmServerFrota", "AlterarRotaModificada", MetodosServidor::Post, alterarRota, gravar),
        metodo("TdmServerFrota", "InserirRotaModificada", MetodosServidor::Post, inserirRota, gravar),
    };
    return a;
}

const AreaCatalogo::Registro registro("mapa", declararMapa);

} // namespace
