/*
 * Turns print requests into ESC/POS bytes and passes them to the transport opened for a port. The
 * text methods build their bytes with a fresh emitter, and every send goes through enviar, which
 * checks that a transport is open, puts the initialisation in front when it is still due, and logs
 * the outcome. Abrir has to succeed before anything can be sent, and Fechar concludes the
 * transport and resets that state.
 */
#include "timpressoraescpos.h"

#include "textotag.h"
#include "transporteimpressora.h"

#include <QDateTime>
#include <QFile>

TImpressoraEscPos::TImpressoraEscPos(TImpressorasEstacao estacao) : m_estacao(std::move(estacao)) {}

TImpressoraEscPos::~TImpressoraEscPos()
{
    // The result is lost here, so a caller that must know whether the handing over worked has to
    // call Fechar itself.
    Fechar();
}

bool TImpressoraEscPos::Abrir(const QString &porta, int velocidade)
{
    // A connection still open is concluded first, whether or not the new port can then be opened.
    Fechar();
    const auto destino = m_estacao.Destino(porta, velocidade);
    if (!destino) {
        m_ultimoErro = QStringLiteral("a porta %1 não tem destino nesta estação ([IMPRESSORAS] de conexao.ini)").arg(porta);
        registrar("Abrir", false, {});
        return false;
    }
    m_transporte = AbrirTransporte(*destino, &m_ultimoErro);
    registrar("Abrir", m_transporte != nullptr, {});
    return m_transporte != nullptr;
}

bool TImpressoraEscPos::Fechar()
{
    if (!m_transporte)
        return true;
    const bool ok = m_transporte->Concluir(&m_ultimoErro);
    // The transport goes away even when Concluir failed, so Aberta is false afterwards. Clearing
    // m_iniciada makes the next connection start with the initialisation again.
    m_transporte.reset();
    m_iniciada = false;
    registrar("Fechar", ok, {});
    return ok;
}

bool TImpressoraEscPos::Aberta() const
{
    return m_transporte != nullptr;
}

bool TImpressoraEscPos::enviar(const char *chamada, const QByteArray &bytes)
{
    if (!m_transporte) {
        m_ultimoErro = QStringLiteral("a porta não está aberta");
        registrar(chamada, false, {});
        return false;
    }
    // The initialisation travels in the same send as the first bytes. m_iniciada turns true only
    // when that send succeeds, so after a failed first send the next call carries it again.
    const QByteArray tudo = m_iniciada ? bytes : TEmissorEscPos::Inicializacao(m_estacao.Pagina) + bytes;
    const bool ok = m_transporte->Enviar(tudo, &m_ultimoErro);
    m_iniciada = m_iniciada || ok;
    registrar(chamada, ok, tudo);
    return ok;
}

bool TImpressoraEscPos::ImprimirTextoTag(const QString &texto)
{
    TEmissorEscPos emissor(m_estacao.Pagina);
    for (const TextoTag::TTrecho &t : TextoTag::Interpretar(texto)) {
        emissor.Estilo(t.Estilo);
        emissor.Texto(t.Texto);
    }
    emissor.Encerrar();
    return enviar("ImprimirTextoTag", emissor.Retirar());
}

bool TImpressoraEscPos::ImprimirTexto(const QString &texto, const TEstiloTexto &estilo)
{
    TEmissorEscPos emissor(m_estacao.Pagina);
    emissor.Estilo(estilo);
    emissor.Texto(texto);
    emissor.Encerrar();
    return enviar("ImprimirTexto", emissor.Retirar());
}

bool TImpressoraEscPos::Cortar(TCorte corte)
{
    return enviar("Cortar", TEmissorEscPos::Corte(corte));
}

bool TImpressoraEscPos::EnviarBytes(const QByteArray &bytes)
{
    return enviar("EnviarBytes", bytes);
}

void TImpressoraEscPos::DefinirLog(bool ativo, const QString &caminho)
{
    m_log = ativo ? caminho : QString();
}

void TImpressoraEscPos::registrar(const char *chamada, bool ok, const QByteArray &bytes) const
{
    if (m_log.isEmpty())
        return;
    QFile arquivo(m_log);
    // A log that cannot be opened is skipped; the result of the print call does not depend on it.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QByteArray linha = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz").toLatin1() + ' ' + chamada
                       + (ok ? " ok" : " falhou");
    // The bytes are written as spaced hexadecimal pairs: 0x1B 0x40 appears as "1B 40".
    if (!bytes.isEmpty())
        linha += ' ' + bytes.toHex(' ').toUpper();
    if (!ok && !m_ultimoErro.isEmpty())
        linha += " (" + m_ultimoErro.toUtf8() + ')';
    arquivo.write(linha + '\n');
}
