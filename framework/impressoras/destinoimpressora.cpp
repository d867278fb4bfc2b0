/*
 * Sorts a printer target by its prefix, ignoring case, and splits off the address and, for TCP,
 * the port. Text that fits no form gives nothing.
 */
#include "destinoimpressora.h"

#include <QUrl>

std::optional<TDestinoImpressora> TDestinoImpressora::Ler(const QString &texto, int velocidade)
{
    const QString t = texto.trimmed();
    TDestinoImpressora d;
    d.velocidade = velocidade;
    if (t.startsWith(u"file:", Qt::CaseInsensitive)) {
        d.tipo = Tipo::Arquivo;
        d.endereco = t.mid(5);
    } else if (t.startsWith(u"cups:", Qt::CaseInsensitive)) {
        d.tipo = Tipo::Cups;
        d.endereco = t.mid(5);
    } else if (t.startsWith(u"tcp://", Qt::CaseInsensitive)) {
        const QUrl url(t, QUrl::StrictMode);
        // A lone trailing slash is accepted, but a longer path is refused, since only host and
        // port are kept.
        if (!url.isValid() || url.host().isEmpty() || (!url.path().isEmpty() && url.path() != u"/"))
            return std::nullopt;
        d.tipo = Tipo::Tcp;
        d.endereco = url.host();
        d.porta = url.port(9100);
    } else if (t.startsWith(u'/')) {
        d.tipo = Tipo::Dispositivo;
        d.endereco = t;
    } else {
        return std::nullopt;
    }
    // Catches a bare "file:" or "cups:", which matches its prefix with nothing after it.
    if (d.endereco.isEmpty())
        return std::nullopt;
    return d;
}
