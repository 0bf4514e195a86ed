/*
 * Turns a pasted link into a video id, and the id into the address of its still. youtubeVideoId
 * parses the link, checks scheme and host, and picks one candidate from the path or the query;
 * validVideoId then accepts or refuses it by shape alone, with no network call.
 */
#include "utils/youtube_video_id.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace lectorio {
namespace {

std::optional<QString> validVideoId(const QString &candidate)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{11}$"));
    if (pattern.match(candidate).hasMatch())
        return candidate;
    return std::nullopt;
}

} // namespace

std::optional<QString> youtubeVideoId(const QString &link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The id is kept with the link and the link sent on: only a plain web link passes.
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) ||
        !url.userInfo().isEmpty())
        return std::nullopt;
    QString host = url.host().toLower();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    else if (host.startsWith(QLatin1String("m.")))
        host.remove(0, 2);
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (host == QLatin1String("youtu.be")) {
        if (segments.isEmpty())
            return std::nullopt;
        return validVideoId(segments.first());
    }
    if (host != QLatin1String("youtube.com") && !host.endsWith(QLatin1String(".youtube.com")))
        return std::nullopt;
    // A "v" key settles the answer alone: when its value has the wrong shape the result is none,
    // even if the path holds "embed" and a good id.
    const QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("v")))
        return validVideoId(query.queryItemValue(QStringLiteral("v"), QUrl::FullyDecoded));
    // The first marker decides, so a path of embed, shorts and an id tests the word "shorts" as
    // the id and gives none.
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString &segment = segments[i];
        if (segment == QLatin1String("shorts") || segment == QLatin1String("embed") || segment == QLatin1String("live")
            || segment == QLatin1String("v"))
            return i + 1 < segments.size() ? validVideoId(segments[i + 1]) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> youtubeThumbnailUrl(const QString &link, const QString &quality)
{
    const std::optional<QString> id = youtubeVideoId(link);
    if (!id)
        return std::nullopt;
    return QStringLiteral("https://i.ytimg.com/vi/") + *id + QLatin1Char('/') + quality + QStringLiteral(".jpg");
}

} // namespace lectorio
