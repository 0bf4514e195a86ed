/*
 * Strips web addresses before they are logged, alone, as a list or inside an error text.
 */
#include "services/hymns/playback/hymn_audio_log.h"

#include "services/backend/backend_http.h"

#include <QUrl>

namespace lectorio {

QString loggableAddress(const QString &address)
{
    const QUrl url(address);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        return BackendHttp::loggable(url);
    return address;
}

QString loggableAddresses(const QStringList &addresses)
{
    QStringList out;
    out.reserve(addresses.size());
    for (const QString &address : addresses)
        out << loggableAddress(address);
    return QLatin1Char('[') + out.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString loggableError(QString error, const QStringList &addresses)
{
    for (const QString &address : addresses) {
        const QString safe = loggableAddress(address);
        // An address that needs no change is skipped, which also keeps an empty one from being
        // used as a search text.
        if (safe == address)
            continue;
        // The error may quote the address as given, in Qt's display form or percent-encoded, so
        // each spelling is replaced.
        error.replace(address, safe);
        error.replace(QUrl(address).toString(), safe);
        error.replace(QString::fromLatin1(QUrl(address).toEncoded()), safe);
    }
    return error;
}

} // namespace lectorio
