/*
 * Sends receipt bytes to a CUPS queue as one raw job over a connection of its own. AbrirFilaCups
 * connects and checks that the queue exists; the first Enviar creates the job and starts its
 * document, later ones add to that document, and Concluir finishes it. m_trabalho is 0 until a job
 * exists, and this tells each method whether there is anything to write to, finish or cancel.
 */
#include "transporteimpressora.h"

#include <cups/cups.h>

namespace {

QString ultimoErroCups()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// A raw job on a CUPS queue: created with the first bytes, queued when the
// print is concluded, cancelled when it never is.
class TransporteCups final : public ITransporteImpressora
{
public:
    TransporteCups(http_t *conexao, QString fila) : m_conexao(conexao), m_fila(std::move(fila)) {}
    ~TransporteCups() override
    {
        // The cancel uses the connection, so it has to come before httpClose.
        if (m_trabalho > 0 && !m_concluido)
            cupsCancelJob2(m_conexao, nomeFila(), m_trabalho, 0);
        httpClose(m_conexao);
    }

    bool Enviar(const QByteArray &bytes, QString *erro) override
    {
        if (m_trabalho == 0) {
            // CUPS_FORMAT_RAW has the queue pass the bytes on without filtering, which the printer
            // commands need. The final 1 marks this as the job's last document.
            m_trabalho = cupsCreateJob(m_conexao, nomeFila(), "Orvik", 0, nullptr);
            if (m_trabalho == 0
                || cupsStartDocument(m_conexao, nomeFila(), m_trabalho, "recibo", CUPS_FORMAT_RAW, 1)
                       != HTTP_STATUS_CONTINUE) {
                *erro = ultimoErroCups();
                return false;
            }
        }
        if (cupsWriteRequestData(m_conexao, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE) {
            *erro = ultimoErroCups();
            return false;
        }
        return true;
    }

    bool Concluir(QString *erro) override
    {
        // Nothing was sent, so there is no document to finish and an empty print counts as a
        // success.
        if (m_trabalho == 0)
            return true;
        m_concluido = true;
        if (cupsFinishDocument(m_conexao, nomeFila()) != IPP_STATUS_OK) {
            *erro = ultimoErroCups();
            return false;
        }
        return true;
    }

private:
    // The UTF-8 bytes are kept in m_nome because the returned pointer must outlive this call; a
    // temporary would be gone on return. The next call replaces them, so the pointer is for
    // immediate use.
    const char *nomeFila()
    {
        m_nome = m_fila.toUtf8();
        return m_nome.constData();
    }

    http_t *m_conexao;
    QString m_fila;
    QByteArray m_nome;
    int m_trabalho = 0;
    bool m_concluido = false;
};

} // namespace

std::unique_ptr<ITransporteImpressora> AbrirFilaCups(const QString &fila, QString *erro)
{
    int cancelado = 0;
    http_t *conexao = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                   ITransporteImpressora::TempoConexaoMs, &cancelado);
    if (!conexao) {
        *erro = QStringLiteral("CUPS: ") + ultimoErroCups();
        return nullptr;
    }
    // The transport owns the connection from here on, so the early return for an unknown queue
    // also closes it.
    auto transporte = std::make_unique<TransporteCups>(conexao, fila);
    cups_dest_t *destino = cupsGetNamedDest(conexao, fila.toUtf8().constData(), nullptr);
    if (!destino) {
        *erro = QStringLiteral("CUPS: a fila %1 não existe").arg(fila);
        return nullptr;
    }
    cupsFreeDests(1, destino);
    return transporte;
}
