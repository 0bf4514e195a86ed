/*
 * Appends a counter-based token to verse locations so that two requests for the same verse give
 * different strings. withVerseLandingFlash parses the location, settles its query and ends it with
 * verseLandingFlashQuery.
 */
#include "services/bible/reader/verse_landing_flash_query.h"

#include "utils/uri_encoding.h"

#include <QUrl>

#include <algorithm>

namespace lectorio {
namespace {

// For example a=1, b=2, a=3 becomes a=3, b=2.
const QString kFlashKey = QStringLiteral("flash");

// One value per key, the last one given, at the key's first place.
QueryItems lastValuePerKey(const QueryItems &items)
{
    QueryItems out;
    for (const auto &[key, value] : items) {
        auto same = std::find_if(out.begin(), out.end(), [&key](const auto &item) { return item.first == key; });
        if (same == out.end())
            out.append({key, value});
        else
            same->second = value;
    }
    return out;
}

} // namespace

QString verseLandingFlashQuery()
{
    // The reader runs on one thread; the counter never resets.
    static quint64 counter = 0;
    return QLatin1Char('&') + kFlashKey + QLatin1Char('=') + QString::number(++counter);
}

QString withVerseLandingFlash(const QString &location)
{
    const QUrl url(location, QUrl::StrictMode);
    if (!url.isValid() || url.path() != QStringLiteral("/bible"))
        return location;
    // Read still percent-encoded, so an escaped "&" inside a value is not taken for a separator
    // before decodeQuery runs.
    QueryItems query = lastValuePerKey(decodeQuery(url.query(QUrl::FullyEncoded)));
    const bool hasVerse =
        std::any_of(query.cbegin(), query.cend(), [](const auto &item) { return item.first == QStringLiteral("verse"); });
    if (!hasVerse)
        return location;
    query.removeIf([](const auto &item) { return item.first == kFlashKey; });
    // The query still holds "verse" here, so the token's leading "&" follows a pair.
    return QStringLiteral("/bible?") + encodeQuery(query) + verseLandingFlashQuery();
}

} // namespace lectorio
