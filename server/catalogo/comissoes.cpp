#include "comissoes.h"

#include "areacatalogo.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "contasservidor.h"
#include "dinheiroservidor.h"
#include "errorequisicao.h"
#include "financeiro.h"
#include "sessao.h"
#include "sqlrelatorios.h"
#include "unttipos.h"
#include "unttiposfuncionario.h"
#include "valortipado.h"

#include <QDateTime>

// The commission lines of an employee's period, per commission kind, and
// their closing. A document (a trip, a one-off commission) is closed for an
// employee once: its lines leave every later consultation of that employee
// and a closing that brings it again is refused whole. Trips are the fleet's
// credit entries (NTIPO_LANCAMENTO 1) of the company's vehicles.

using namespace Declarar;
using namespace ContasServidor;
using DireitosFinanceiro::permissao;
using SqlRelatorios::comColunas;

namespace {

const QString colunaAutorizado = QStringLiteral("LAUTORIZADO");
const QString colunaAutorizador = QStringLiteral("NCHUSUARIO_AUTORIZACAO");

// The fleet's trips of the period, of the company when EMPRESA is given.
// `quem` is the column of the trip that names the employee, or empty for
// every trip.
QString viagens(const QString &quem)
{
    return QStringLiteral("FROM TLANCAMENTO_FROTA L JOIN TFROTA V ON V.CHAVE = L.NCHVEICULO "
                          "WHERE L.NTIPO_LANCAMENTO = 1 AND (COALESCE(:EMPRESA, 0) = 0 OR V.NCHEMPRESA = :EMPRESA) "
                          "AND L.DDATA_INICIAL >= :DATA_INI AND L.DDATA_INICIAL < :DATA_FIM_SEGUINTE %1"
                          "AND NOT EXISTS (SELECT 1 FROM TITENS_FECHAMENTO_COMISSAO I "
                          "JOIN TFECHAMENTO_COMISSAO F ON F.CHAVE = I.NCHFECHAMENTO_COMISSAO "
                          "WHERE I.NORIGEM = %2 AND I.NDOCUMENTO = L.CHAVE AND F.NCHENTIDADE = :FUNCIONARIO) ")
        .arg(quem.isEmpty() ? QString() : QStringLiteral("AND L.%1 = :FUNCIONARIO ").arg(quem))
        .arg(int(tdUtilizacaoFrota));
}

const QList<Coluna> &colunasLinhas()
{
    static const QList<Coluna> colunas{inteiro("TIPO"), inteiro("CHAVE"), dataHora("DATA"), dataHora("DATA_HORA"),
                                       texto("DESCRICAO", 200), dinheiro("VALOR_BASE"), real("PERCENTUAL_COMISSAO"),
                                       real("VALOR_COMISSAO")};
    return colunas;
}

// Trip lines paying the fixed percentage of the employee's position for
// `tipo`: every trip of the period (2), the ones the employee captured (3)
// or drove (5).
Consulta linhasPercentualFixo(const char *nome, TTipoComissaoCargo tipo, const QString &quem, const Direito &direito)
{
    const QString percentual = QStringLiteral("COALESCE((SELECT MAX(CC.NPERC_FIXO_COMISSAO) FROM TENTIDADES E "
                                              "JOIN TCOMISSOES_CARGOS CC ON CC.NCHCARGO_FUNCIONARIO = E.NCHCARGO_FUNCIONARIO "
                                              "WHERE E.CHAVE = :FUNCIONARIO AND CC.NTIPOCOMISSAO = %1), 0)")
                                   .arg(int(tipo));
    return comColunas(
        consulta(nome, "TFECHAMENTO_COMISSAO",
                 QStringLiteral("SELECT %1 AS TIPO, L.CHAVE, L.DDATA_INICIAL AS DATA, L.NVALOR AS VALOR_BASE, "
                                "%2 AS PERCENTUAL_COMISSAO, %3 AS VALOR_COMISSAO %4ORDER BY L.DDATA_INICIAL, L.CHAVE")
                     .arg(int(tdUtilizacaoFrota))
                     .arg(percentual,
                          DinheiroServidor::arredondadoEmSql(
                              QStringLiteral("REAIS(COALESCE(L.NVALOR, 0)) * %1 / 100").arg(percentual)),
                          viagens(quem)),
                 direito),
        colunasLinhas());
}

// Services and products are sold by areas still to come: their lines are
// none until their tables exist.
Consulta linhasSemOrigem(const char *nome, const Direito &direito)
{
    return comColunas(consulta(nome, "TFECHAMENTO_COMISSAO",
                               QStringLiteral("SELECT 0 AS TIPO, CHAVE, DDATA_FECHAMENTO AS DATA_HORA, "
                                              "'' AS DESCRICAO, NVALORTOTAL_BASE AS VALOR_BASE, "
                                              "NPERCENTUAL AS PERCENTUAL_COMISSAO, NVALORTOTAL_COMISSAO AS VALOR_COMISSAO "
                                              "FROM TFECHAMENTO_COMISSAO WHERE 1 = 0"),
                               direito),
                      colunasLinhas());
}

QList<Consulta> consultasLinhas()
{
    const Direito ver = permissao("LCOMISSAO_VERIFICAR") | permissao("LCOMISSAO_FECHAR");
    return {
        // Band lines carry no commission of their own: the band of the
        // period's total pays it.
        comColunas(consulta("TBD_FaixaComissao.SQLComissaoFaixa", "TFECHAMENTO_COMISSAO",
                            QStringLiteral("SELECT %1 AS TIPO, L.CHAVE, L.DDATA_INICIAL AS DATA, L.NVALOR AS VALOR_BASE, "
                                           "0 AS VALOR_COMISSAO %2ORDER BY L.DDATA_INICIAL, L.CHAVE")
                                .arg(int(tdUtilizacaoFrota))
                                .arg(viagens(QStringLiteral("NCHFUNCIONARIO"))),
                            ver),
                   colunasLinhas()),
        // Authorised one-off commissions not yet closed.
        comColunas(consulta("TBD_ComissoesAvulsas.SQLComissoesAvulsasFaixa", "TCOMISSOES_AVULSAS",
                            QStringLiteral("SELECT %1 AS TIPO, CA.CHAVE, CA.DDATA_COMISSAO AS DATA, "
                                           "CA.NVALOR_COMISSAO AS VALOR_BASE, 0 AS VALOR_COMISSAO FROM TCOMISSOES_AVULSAS CA "
                                           "WHERE CA.NCHFUNCIONARIO = :FUNCIONARIO AND CA.LAUTORIZADO = 1 "
                                           "AND COALESCE(CA.NCHFECHAMENTO_COMISSAO, 0) = 0 "
                                           "AND (COALESCE(:EMPRESA, 0) = 0 OR CA.NCHEMPRESA = :EMPRESA) "
                                           "AND CA.DDATA_COMISSAO >= :DATA_INI AND CA.DDATA_COMISSAO <= :DATA_FIM "
                                           "ORDER BY CA.DDATA_COMISSAO, CA.CHAVE")
                                .arg(int(tdComissaoAvulsa)),
                            ver),
                   colunasLinhas()),
        linhasPercentualFixo("TBD_FechamentoComissao.SQLComissaoFixa", tccPercentualFixoViagens, QString(), ver),
        linhasPercentualFixo("TBD_FechamentoComissao.SQLComissaoFixaMotorista", tccPercentualFixoViagensMotorista,
                             QStringLiteral("NCHFUNCIONARIO"), ver),
        linhasPercentualFixo("TBD_FechamentoComissao.SQLComissaoCaptacaoFrota", tccCaptacaoViagem,
                             QStringLiteral("NCHFUNCIONARIO_CAPTACAO"), ver),
        // Who authorised a one-off commission, by name.
        consulta("TBD_Usuario.SQLDescricao", "TUSUARIOS",
                 QStringLiteral("SELECT TDESCRICAO FROM TUSUARIOS WHERE CHAVE = :CHAVE"),
                 permissao("LCOMISSAO_AVULSA_ACESSAR")),
        linhasSemOrigem("TBD_FechamentoComissao.SQLComissaoServicos", ver),
        linhasSemOrigem("TBD_FechamentoComissao.SQLComissaoProdutos", ver),
    };
}

// What the bands pay for a base: the band the base falls in, as a
// percentage of it or an amount; nothing outside every band.
Dinheiro comissaoDaFaixa(const Dinheiro &base, int casas)
{
    BancoDados &banco = BancoDados::instancia();
    QSqlQuery q = banco.executar(QStringLiteral("SELECT LPERCENTUAL, NCOMISSAO FROM TFAIXA_COMISSAO "
                                                "WHERE NVALOR_DE <= :BASE AND NVALOR_ATE >= :BASE ORDER BY NVALOR_ATE, CHAVE"),
                                 {{QStringLiteral("BASE"),
                                   banco.paraBanco(base.paraDouble(),
                                                   *Esquema::instancia().tabelaExigida(u"TFAIXA_COMISSAO").coluna(u"NVALOR_DE"))}});
    if (!q.next())
        return {};
    const Dinheiro comissao = Dinheiro::deDouble(q.value(1).toDouble());
    if (q.value(0).toInt() == 1)
        return DinheiroServidor::paraGravar(base.percentual(comissao, DinheiroServidor::Regra), casas);
    return comissao;
}

// Refuses a line whose document was closed for the employee before, or a
// one-off commission that is not the employee's authorised, open one.
void conferirDocumento(qint64 funcionario, qint64 origem, qint64 documento)
{
    BancoDados &banco = BancoDados::instancia();
    const QVariantMap parametros{{QStringLiteral("ORIGEM"), origem},
                                 {QStringLiteral("DOCUMENTO"), documento},
                                 {QStringLiteral("FUNCIONARIO"), funcionario}};
    QSqlQuery fechado = banco.executar(
        QStringLiteral("SELECT 1 FROM TITENS_FECHAMENTO_COMISSAO I "
                       "JOIN TFECHAMENTO_COMISSAO F ON F.CHAVE = I.NCHFECHAMENTO_COMISSAO "
                       "WHERE I.NORIGEM = :ORIGEM AND I.NDOCUMENTO = :DOCUMENTO AND F.NCHENTIDADE = :FUNCIONARIO"),
        parametros);
    if (fechado.next())
        throw ErroRequisicao(409, QStringLiteral("A comissão do documento %1 já foi fechada.").arg(documento));
    if (origem != tdComissaoAvulsa)
        return;
    QSqlQuery avulsa = banco.executar(QStringLiteral("SELECT 1 FROM TCOMISSOES_AVULSAS WHERE CHAVE = :DOCUMENTO "
                                                     "AND NCHFUNCIONARIO = :FUNCIONARIO AND LAUTORIZADO = 1 "
                                                     "AND COALESCE(NCHFECHAMENTO_COMISSAO, 0) = 0"),
                                      parametros);
    if (!avulsa.next())
        throw ErroRequisicao(409, QStringLiteral("A comissão avulsa %1 não está autorizada ou já foi fechada.")
                                      .arg(documento));
}

// FecharComissao(company, employee, position, kind, base total, percentage,
// commission total, lines): stores the closing with its lines and marks the
// one-off commissions closed, in one transaction. The totals sent are not
// trusted: the base is the sum of the lines' bases; the commission is the
// sum of theirs, or for bands what the band of that base pays; the
// percentage is the last line's for kind 2, else 0.
QByteArray fecharComissao(const Chamada &c)
{
    const qint64 empresa = c.chave(0);
    const qint64 funcionario = c.chave(1);
    const auto tipo = TTipoComissaoCargo(c.inteiro(3));
    const Linhas linhas(c.json(7), QStringLiteral("Os detalhes da comissão"));
    if (linhas.quantidade() == 0)
        throw ErroRequisicao(400, QStringLiteral("Não foi encontrado nenhum registro de comissão para realizar o fechamento."));
    if (funcionario == 0 || tipo < tccFaixaViagens || tipo > tccPercentualProdutos)
        throw ErroRequisicao(400, QStringLiteral("Informe o funcionário e o tipo de comissão."));
    const int casas = DinheiroServidor::casasDecimais(empresa);
    Dinheiro base;
    Dinheiro comissao;
    double percentual = 0;
    for (int i = 0; i < linhas.quantidade(); ++i) {
        base += linhas.dinheiro(i, "NVALOR_BASE");
        comissao += linhas.dinheiro(i, "NVALOR_COMISSAO");
        if (tipo == tccPercentualFixoViagens)
            percentual = linhas.valor(i, "NPERCENTUAL_COMISSAO").toDouble();
    }
    if (tipo == tccFaixaViagens)
        comissao = comissaoDaFaixa(base, casas);

    BancoDados::Transacao transacao;
    const qint64 fechamento = Gravacao::inserirLinha(
        Esquema::instancia().tabelaExigida(u"TFECHAMENTO_COMISSAO"),
        {{QStringLiteral("NCHEMPRESA"), empresa == 0 ? QVariant() : QVariant(empresa)},
         {QStringLiteral("NCHENTIDADE"), funcionario},
         {QStringLiteral("NTIPOCOMISSAO"), int(tipo)},
         {QStringLiteral("DDATA_FECHAMENTO"), QDateTime::currentDateTime()},
         {QStringLiteral("NCHUSUARIO"), c.sessao().usuario},
         {QStringLiteral("NVALORTOTAL_BASE"), base.paraDouble()},
         {QStringLiteral("NVALORTOTAL_COMISSAO"), comissao.paraDouble()},
         {QStringLiteral("NPERCENTUAL"), percentual}});
    const Tabela &itens = Esquema::instancia().tabelaExigida(u"TITENS_FECHAMENTO_COMISSAO");
    for (int i = 0; i < linhas.quantidade(); ++i) {
        const qint64 origem = linhas.inteiro(i, "NORIGEM");
        const qint64 documento = linhas.inteiro(i, "NDOCUMENTO");
        conferirDocumento(funcionario, origem, documento);
        Gravacao::inserirLinha(itens, {{QStringLiteral("NCHFECHAMENTO_COMISSAO"), fechamento},
                                       {QStringLiteral("NORIGEM"), origem},
                                       {QStringLiteral("NDOCUMENTO"), documento},
                                       {QStringLiteral("TDESCRICAO"), linhas.valor(i, "TDESCRICAO").toString().left(200)},
                                       {QStringLiteral("DDATA"), linhas.valor(i, "DDATA")},
                                       {QStringLiteral("NVALOR_BASE"), linhas.dinheiro(i, "NVALOR_BASE").paraDouble()},
                                       {QStringLiteral("NPERCENTUAL_COMISSAO"),
                                        linhas.valor(i, "NPERCENTUAL_COMISSAO").toDouble()},
                                       {QStringLiteral("NVALOR_COMISSAO"),
                                        linhas.dinheiro(i, "NVALOR_COMISSAO").paraDouble()}});
        if (origem == tdComissaoAvulsa)
            BancoDados::instancia().executar(QStringLiteral("UPDATE TCOMISSOES_AVULSAS SET NCHFECHAMENTO_COMISSAO = "
                                                            ":FECHAMENTO WHERE CHAVE = :DOCUMENTO"),
                                             {{QStringLiteral("FECHAMENTO"), fechamento},
                                              {QStringLiteral("DOCUMENTO"), documento}});
    }
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

AreaCatalogo declararComissoes()
{
    AreaCatalogo a;
    a.consultas = consultasLinhas();
    a.metodos = {metodo("TdmServerComissao", "FecharComissao", MetodosServidor::Post, fecharComissao,
                        permissao("LCOMISSAO_FECHAR"))};
    return a;
}

const AreaCatalogo::Registro registro("comissoes", declararComissoes);

} // namespace

void CompletarAutorizacaoComissaoAvulsa(const Sessao &sessao, qint64 chave, QList<ValorTipado> &campos)
{
    bool autorizado = false;
    bool informado = false;
    for (qsizetype i = campos.size() - 1; i >= 0; --i) {
        const QString nome = campos[i].nome.toUpper();
        if (nome == colunaAutorizador) {
            campos.removeAt(i);
        } else if (nome == colunaAutorizado) {
            informado = true;
            const QVariant &v = campos[i].valor;
            autorizado = !v.isNull() && (v.toString() == u"1" || v.toString().compare(u"true", Qt::CaseInsensitive) == 0
                                         || v.toString() == u"T");
        }
    }
    if (!informado)
        return;
    bool antes = false;
    if (chave != 0) {
        QSqlQuery q = BancoDados::instancia().executar(
            QStringLiteral("SELECT LAUTORIZADO FROM TCOMISSOES_AVULSAS WHERE CHAVE = :CHAVE"),
            {{QStringLiteral("CHAVE"), chave}});
        antes = q.next() && q.value(0).toInt() == 1;
    }
    if (autorizado == antes)
        return;
    Autorizacao::exigir(sessao, permissao("LCOMISSAO_AVULSA_APROVAR"), QStringLiteral("autorizar comissões avulsas"));
    if (autorizado)
        campos.append(inteiroCampo("NCHUSUARIO_AUTORIZACAO", sessao.usuario));
}
