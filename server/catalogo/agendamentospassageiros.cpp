#include "areacatalogo.h"
#include "bancodados.h"
#include "emailservidor.h"
#include "errorequisicao.h"
#include "esquema.h"
#include "gravacao.h"
#include "sqlrelatorios.h"

#include "deltajson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlRecord>

// The passenger schedulings' record and actions: the record of the
// company's scheduling, the fixed-value destinations a saved scheduling
// shows, and the server methods that clone a scheduling over a period,
// cancel it with a reason, undo its posting as a fleet entry and e-mail its
// quote to the client. The table is in frota.cpp.
//
// The form does not send the fixed-value destinations the user picked: a
// scheduling priced by them ("LVALOR_FIXO") lists the fixed-value
// destinations (kind 2) whose description is written, in any case, in its
// pick-up or destination street or complement, by description.

using namespace Declarar;

namespace {

const QString tabelaAgendamentos = QStringLiteral("TAGENDAMENTO_PASSAGEIRO");
const QString classeAgendamentos = QStringLiteral("TBD_AgendamentoPassagerio");
// Situations of a scheduling.
constexpr int aberto = 0;
constexpr int lancado = 1;
constexpr int cancelado = 2;
constexpr int tamanhoMotivo = 100;
// The fleet entries' origin in the financial module.
constexpr int origemUtilizacaoFrota = 3;

BancoDados &banco()
{
    return BancoDados::instancia();
}

Direito agendamentos()
{
    return Direito::permissao("TPERMISSOES_FROTA", "LAGEND_PASSAGEIRO_ACESSAR");
}

// The columns of a scheduling; nothing when there is no such scheduling.
QVariantMap agendamento(qint64 chave)
{
    QSqlQuery q = banco().executar(QStringLiteral("SELECT * FROM TAGENDAMENTO_PASSAGEIRO WHERE CHAVE = :CHAVE"),
                                   {{QStringLiteral("CHAVE"), chave}});
    QVariantMap linha;
    if (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            linha.insert(r.fieldName(i).toUpper(), q.value(i));
    }
    return linha;
}

QVariantMap agendamentoExigido(qint64 chave)
{
    QVariantMap a = agendamento(chave);
    if (a.isEmpty())
        throw ErroRequisicao(404, QStringLiteral("O agendamento %1 não existe.").arg(chave));
    return a;
}

int situacao(const QVariantMap &a)
{
    // The low seven bits are the situation.
    return int(a.value(QStringLiteral("NSTATUS")).toLongLong() % 128);
}

void gravar(const Sessao &sessao, qint64 chave, const QList<ValorTipado> &campos)
{
    Gravacao::atualizarNaTransacao(sessao, chave, Delta{classeAgendamentos, campos});
}

// The holidays on a day: fixed ones every year, the others in their year.
class Feriados final
{
public:
    Feriados()
    {
        QSqlQuery q = banco().executar(QStringLiteral(
            "SELECT NDIAFERIADO, NMESFERIADO, NANOFERIADO, COALESCE(LFIXO, 0) FROM TFERIADOS"));
        while (q.next()) {
            const int diaMes = int(q.value(1).toLongLong() * 100 + q.value(0).toLongLong());
            if (q.value(3).toLongLong() != 0)
                m_fixos.insert(diaMes);
            else
                m_datados.insert(q.value(2).toLongLong() * 10000 + diaMes);
        }
    }

    bool em(const QDate &dia) const
    {
        const int diaMes = dia.month() * 100 + dia.day();
        return m_fixos.contains(diaMes) || m_datados.contains(qint64(dia.year()) * 10000 + diaMes);
    }

private:
    QSet<int> m_fixos;
    QSet<qint64> m_datados;
};

// ClonarAgendamento(key, first day, last day, Sunday..Saturday, skip
// holidays): a new open scheduling, at the same time of day, on every day of
// the period whose week day is ticked and, when asked, that is no holiday;
// all or none. Answers how many were created.
QByteArray clonarAgendamento(const Chamada &c)
{
    const qint64 chave = c.chave(0);
    const QDate primeiro = c.data(1);
    const QDate ultimo = c.data(2);
    bool dias[7];
    for (int i = 0; i < 7; ++i)
        dias[i] = c.logico(3 + i);
    const bool excetoFeriados = c.logico(10);
    if (!primeiro.isValid() || !ultimo.isValid() || primeiro.daysTo(ultimo) > 366)
        throw ErroRequisicao(400, QStringLiteral("O período para clonar o agendamento deve ter no máximo um ano."));
    const QVariantMap original = agendamentoExigido(chave);
    const QTime hora = BancoDados::doBanco(original.value(QStringLiteral("DDATA_HORA")), TipoColuna::DataHora)
                           .toDateTime()
                           .time();
    const Tabela &tabela = Esquema::instancia().tabelaExigida(tabelaAgendamentos);
    // What belongs to the original alone: its situation, posting, quote
    // stamp and cancellation.
    const QSet<QString> proprios{QStringLiteral("CHAVE"),
                                 QStringLiteral("DDATA_HORA"),
                                 QStringLiteral("NSTATUS"),
                                 QStringLiteral("NCHLANCAMENTO_FROTA"),
                                 QStringLiteral("LEMAIL_ORCAMENTO_ENVIADO"),
                                 QStringLiteral("DDT_HORA_ENVIO_EMAIL_ORCAMENTO"),
                                 QStringLiteral("TMOTIVO_CANCELAMENTO")};
    const Feriados feriados;
    BancoDados::Transacao transacao;
    int criados = 0;
    for (QDate dia = primeiro; dia <= ultimo; dia = dia.addDays(1)) {
        // Qt counts Monday 1 to Sunday 7; the flags go Sunday to Saturday.
        if (!dias[dia.dayOfWeek() % 7] || (excetoFeriados && feriados.em(dia)))
            continue;
        Delta d{classeAgendamentos,
                {{QStringLiteral("DDATA_HORA"), tdpDateTime, 0, QDateTime(dia, hora)},
                 {QStringLiteral("NSTATUS"), tdpInteger, 0, aberto}}};
        for (const Coluna &coluna : tabela.colunas) {
            const QVariant valor = original.value(coluna.nome);
            if (proprios.contains(coluna.nome) || valor.isNull())
                continue;
            d.campos.append({coluna.nome, coluna.tipoWire(), 0, BancoDados::doBanco(valor, coluna.tipo)});
        }
        Gravacao::inserirNaTransacao(c.sessao(), d);
        ++criados;
    }
    transacao.confirmar();
    return MetodosServidor::resposta(criados);
}

// CancelarAgendamentoViagem(key, reason): an open scheduling becomes
// cancelled, the reason kept; false for one that is not open.
QByteArray cancelarAgendamento(const Chamada &c)
{
    const qint64 chave = c.chave(0);
    const QString motivo = c.texto(1).trimmed();
    if (motivo.size() > tamanhoMotivo)
        throw ErroRequisicao(400, QStringLiteral("O motivo do cancelamento deve ter no máximo %1 caracteres.")
                                      .arg(tamanhoMotivo));
    BancoDados::Transacao transacao;
    if (situacao(agendamentoExigido(chave)) != aberto)
        return MetodosServidor::resposta(false);
    gravar(c.sessao(), chave,
           {{QStringLiteral("NSTATUS"), tdpInteger, 0, cancelado},
            {QStringLiteral("TMOTIVO_CANCELAMENTO"), tdpString, 0, motivo.isEmpty() ? QVariant() : QVariant(motivo)}});
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// DesfazerLancamentoAgendamento(key): a posted scheduling is open again,
// its fleet entry and the accounts that entry posted removed, in one
// transaction; false (nothing changed) when it is not posted or one of
// those accounts is no longer open.
QByteArray desfazerLancamentoAgendamento(const Chamada &c)
{
    const qint64 chave = c.chave(0);
    BancoDados::Transacao transacao;
    const QVariantMap a = agendamentoExigido(chave);
    if (situacao(a) != lancado)
        return MetodosServidor::resposta(false);
    const qint64 lancamento = a.value(QStringLiteral("NCHLANCAMENTO_FROTA")).toLongLong();
    QList<std::pair<const Tabela *, qint64>> contas;
    for (const char *nome : {"TCONTASRECEBER", "TCONTASPAGAR"}) {
        const Tabela &tabela = Esquema::instancia().tabelaExigida(QString::fromLatin1(nome));
        QSqlQuery q = banco().executar(QStringLiteral("SELECT CHAVE, COALESCE(NSTATUS, 1) FROM %1 "
                                                      "WHERE NTIPODOCORIGEM = :ORIGEM AND NDOCORIGEM = :DOCUMENTO")
                                           .arg(QLatin1String(nome)),
                                       {{QStringLiteral("ORIGEM"), origemUtilizacaoFrota},
                                        {QStringLiteral("DOCUMENTO"), lancamento}});
        while (q.next()) {
            if (q.value(1).toLongLong() != 1)
                return MetodosServidor::resposta(false);
            contas.append({&tabela, q.value(0).toLongLong()});
        }
    }
    gravar(c.sessao(), chave,
           {{QStringLiteral("NSTATUS"), tdpInteger, 0, aberto},
            {QStringLiteral("NCHLANCAMENTO_FROTA"), tdpInteger, 0, QVariant()}});
    for (const auto &[tabela, conta] : std::as_const(contas))
        Gravacao::excluirNaTransacao(c.sessao(), *tabela, conta);
    if (lancamento != 0)
        Gravacao::excluirNaTransacao(c.sessao(), Esquema::instancia().tabelaExigida(QStringLiteral("TLANCAMENTO_FROTA")),
                                     lancamento);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// The mail account the company's fleet settings name for quotes; 0 for none.
qint64 contaOrcamento(qint64 empresa)
{
    QSqlQuery q = banco().executar(
        QStringLiteral("SELECT C.CHAVE FROM TCONFIGURACOES_FROTA CF JOIN TCONTAS_EMAIL C "
                       "ON C.CHAVE = CF.NNCHCONTA_EMAIL_ORCAMENTO WHERE CF.NCHEMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), empresa}});
    return q.next() ? q.value(0).toLongLong() : 0;
}

// EnviarEmailOrcamentoViagem(key, {"html": page}): the quote page goes to
// the scheduling's own e-mail address (never one of the request) through
// the account of the fleet settings; the scheduling is stamped as quoted
// only once the mail server took the message. False when it did not.
QByteArray enviarEmailOrcamento(const Chamada &c)
{
    const qint64 chave = c.chave(0);
    const QJsonDocument pedido = QJsonDocument::fromJson(c.json(1));
    const QString html = pedido.object().value(QStringLiteral("html")).toString();
    if (html.trimmed().isEmpty())
        throw ErroRequisicao(400, QStringLiteral("O orçamento da viagem não foi enviado ao servidor."));
    const QVariantMap a = agendamentoExigido(chave);
    if (situacao(a) != aberto)
        throw ErroRequisicao(409, QStringLiteral("Somente um agendamento em aberto tem orçamento."));
    const QString endereco = a.value(QStringLiteral("TEMAIL")).toString().trimmed();
    if (endereco.isEmpty())
        throw ErroRequisicao(409, QStringLiteral("O e-mail do cliente não foi informado."));
    if (!EmailServidor::enderecosValidos(endereco))
        throw ErroRequisicao(409, QStringLiteral("O e-mail do cliente não é válido."));
    const qint64 conta = contaOrcamento(a.value(QStringLiteral("NCHEMPRESA")).toLongLong());
    if (conta == 0)
        throw ErroRequisicao(409, QStringLiteral("As configurações da frota não indicam a conta de e-mail dos "
                                                 "orçamentos de viagem."));
    EmailServidor::Mensagem mensagem;
    mensagem.destinatarios = endereco;
    mensagem.assunto = QStringLiteral("Orçamento de viagem");
    mensagem.texto = html;
    QString detalhe;
    if (!EmailServidor::enviar(conta, mensagem, &detalhe)) {
        qWarning().noquote() << QStringLiteral("Orçamento do agendamento %1 não enviado: %2").arg(chave).arg(detalhe);
        return MetodosServidor::resposta(false);
    }
    BancoDados::Transacao transacao;
    gravar(c.sessao(), chave,
           {{QStringLiteral("LEMAIL_ORCAMENTO_ENVIADO"), tdpBoolean, 0, 1},
            {QStringLiteral("DDT_HORA_ENVIO_EMAIL_ORCAMENTO"), tdpDateTime, 0, QDateTime::currentDateTime()}});
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

AreaCatalogo declararAgendamentos()
{
    AreaCatalogo a;
    const Direito acessar = agendamentos();
    const auto contem = [](const char *coluna) {
        return QStringLiteral("UPPER(COALESCE(A.%1, '')) LIKE '%' || UPPER(D.TDESCRICAO) || '%'").arg(QLatin1String(coluna));
    };
    a.consultas = {
        // The company's scheduling; key 0 lists none.
        consulta("TBD_AgendamentoPassagerio.SQLCadastro", "TAGENDAMENTO_PASSAGEIRO",
                 QStringLiteral("SELECT {COLUNAS} FROM TAGENDAMENTO_PASSAGEIRO WHERE CHAVE = :CHAVE "
                                "AND NCHEMPRESA = :EMPRESA"),
                 acessar),
        SqlRelatorios::comColunas(
            consulta("TBD_AgendamentoPassagerio.SQLDestinosValorFixo", "TAGENDAMENTO_PASSAGEIRO",
                     QStringLiteral("SELECT D.CHAVE, D.TDESCRICAO AS TDESCRICAO_DESTINO, D.NVALOR_FIXO "
                                    "FROM TAGENDAMENTO_PASSAGEIRO A JOIN TDESTINOS_VALOR_FIXO D ON D.NTIPO_VALOR = 2 "
                                    "AND TRIM(COALESCE(D.TDESCRICAO, '')) <> '' AND (%1 OR %2 OR %3 OR %4) "
                                    "WHERE A.CHAVE = :AGENDAMENTO AND COALESCE(A.LVALOR_FIXO, 0) = 1 "
                                    "ORDER BY D.TDESCRICAO, D.CHAVE")
                         .arg(contem("TLOGRADOURO_BUSCAR"), contem("TCOMPLEMENTO_BUSCAR"),
                              contem("TLOGRADOURO_DESTINO"), contem("TCOMPLEMENTO_DESTINO")),
                     acessar),
            {texto("TDESCRICAO_DESTINO", 100)}),
    };
    using MetodosServidor::Get;
    using MetodosServidor::Post;
    a.metodos = {
        metodo("TdmServerFrota", "ClonarAgendamento", Get, clonarAgendamento, acessar,
               "AGENDAMENTO DATA_INICIAL DATA_FINAL DOMINGO SEGUNDA TERCA QUARTA QUINTA SEXTA SABADO EXCETO_FERIADOS"),
        metodo("TdmServerFrota", "CancelarAgendamentoViagem", Get, cancelarAgendamento, acessar, "AGENDAMENTO MOTIVO"),
        metodo("TdmServerFrota", "DesfazerLancamentoAgendamento", Get, desfazerLancamentoAgendamento, acessar,
               "AGENDAMENTO"),
        metodo("TdmServerFrota", "EnviarEmailOrcamentoViagem", Post, enviarEmailOrcamento, acessar,
               "AGENDAMENTO ORCAMENTO"),
    };
    return a;
}

const AreaCatalogo::Registro registro("agendamentospassageiros", declararAgendamentos);

} // namespace
