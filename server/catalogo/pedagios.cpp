#include "areacatalogo.h"
#include "auditoria.h"
#include "bancodados.h"
#include "dinheiroservidor.h"
#include "errorequisicao.h"

#include "valorjson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

// The toll value of the cities on the company's routes, raised by one
// percentage for every city the simulation listed, all in one transaction.

using namespace Declarar;

namespace {

const char *const cidades = "LCIDADES_CADASTRO";

// TdmServerEnderecos/AtulizarPedagioCidades(city keys, percentage): whether
// any toll was raised (a city whose toll was taken away since the
// simulation keeps none). The new value is an amount of money: kept with the
// settings' decimals, as the simulation showed it.
QByteArray atualizarPedagios(const Chamada &c)
{
    const QList<qint64> chaves = c.listaDeChaves(0, QStringLiteral("A lista de cidades não é válida."));
    if (chaves.isEmpty())
        throw ErroRequisicao(400, QStringLiteral("Nenhuma cidade foi informada."));
    bool ok = false;
    const double percentual = c.texto(1).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(percentual) || percentual <= 0)
        throw ErroRequisicao(400, QStringLiteral("O percentual de reajuste deve ser maior que zero."));
    const Dinheiro fator = Dinheiro::deReais(100) + Dinheiro::deDouble(percentual);
    const int casas = DinheiroServidor::casasDecimais();
    BancoDados &banco = BancoDados::instancia();
    BancoDados::Transacao transacao;
    bool atualizado = false;
    for (const qint64 chave : chaves) {
        QSqlQuery q = banco.executar(QStringLiteral("SELECT COALESCE(NVALOR_PEDAGIO, 0) FROM TCIDADES WHERE CHAVE = :CHAVE"),
                                     {{QStringLiteral("CHAVE"), chave}});
        if (!q.next())
            throw ErroRequisicao(404, QStringLiteral("A cidade %1 não existe.").arg(chave));
        const Dinheiro atual = Dinheiro::deDouble(q.value(0).toDouble());
        if (atual <= Dinheiro())
            continue;
        atualizado = true;
        const double valor =
            DinheiroServidor::paraGravar(atual.percentual(fator, Arredondamento::Truncar), casas).paraDouble();
        banco.executar(QStringLiteral("UPDATE TCIDADES SET NVALOR_PEDAGIO = :VALOR WHERE CHAVE = :CHAVE"),
                       {{QStringLiteral("VALOR"), valor}, {QStringLiteral("CHAVE"), chave}});
        Auditoria::registrar(c.sessao(), {laAlteracao, c.sessao().endereco, QStringLiteral("TCIDADES"), chave,
                                          Auditoria::descricaoTipo(laAlteracao) + QStringLiteral(" TCIDADES"), {},
                                          {{QStringLiteral("NVALOR_PEDAGIO"), ValorJson::texto(valor, tdpExtended)}}});
    }
    transacao.confirmar();
    return QJsonDocument(QJsonArray{atualizado}).toJson(QJsonDocument::Compact);
}

AreaCatalogo declararPedagios()
{
    AreaCatalogo a;
    const Direito atualizar = Direito::permissao("TPERMISSOES_CADASTROS", cidades);
    a.consultas = {consulta("TBD_AtualizacoesPedagio.SQLListaCidadesPedagio", "TCIDADES",
                            QStringLiteral("SELECT CHAVE, TDESCRICAO, NVALOR_PEDAGIO FROM TCIDADES "
                                           "WHERE COALESCE(NVALOR_PEDAGIO, 0) > 0 ORDER BY TDESCRICAO, CHAVE"),
                            atualizar)};
    a.metodos = {metodo("TdmServerEnderecos", "AtulizarPedagioCidades", MetodosServidor::Post, atualizarPedagios,
                        atualizar, "CIDADES PERCENTUAL")};
    return a;
}

const AreaCatalogo::Registro registro("pedagios", declararPedagios);

} // namespace
