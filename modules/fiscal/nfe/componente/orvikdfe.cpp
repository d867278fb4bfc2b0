/*
 * Builds the error text, offers it to the log hook and throws only when the hook leaves it
 * unhandled, so code after GerarException can still run.
 */
#include "orvikdfe.h"

#include "orvikdfeexception.h"

void TOrvikDFe::FazerLog(const QString &msg, bool &tratado) const
{
    tratado = false;
    if (!msg.isEmpty() && m_onGerarLog)
        m_onGerarLog(msg, tratado);
}

void TOrvikDFe::GerarException(const QString &msg, const std::exception *causa) const
{
    QString texto = msg;
    if (causa) {
        const auto *dfe = dynamic_cast<const EOrvikDFeException *>(causa);
        texto += u'\n' + (dfe ? dfe->message() : QString::fromUtf8(causa->what()));
    }
    bool tratado = false;
    FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
    if (!tratado)
        throw EOrvikDFeException(texto);
}
