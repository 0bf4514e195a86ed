/*
 * Works out where a commentator's citation leads and builds the in-app location of a commentator's
 * page. commentarySourceUri is the main path: it parses the voice's source URL, compares its host
 * label with the configured site, and only for that site builds a verse page from the first entry.
 * Whenever such a page cannot be built, the parsed URL is returned instead.
 */
#include "features/commentaries/application/commentary_source_link.h"

#include "config/outside_sites.h"
#include "services/commentators/commentary_voice.h"
#include "services/bible/bible_book_table.h"
#include "utils/uri_encoding.h"

namespace lectorio {

std::optional<QUrl> parseCommentarySourceUrl(const std::optional<QString> &text)
{
    // A missing text is treated as an empty one, which is not a valid URL. Text without a scheme
    // parses as a relative URL and is refused by the scheme check.
    const QUrl url(text.value_or(QString()).trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QString> commentarySiteBookSlug(const QString &bookName)
{
    const QString name = bookName.trimmed();
    if (name == QLatin1String("Song of Songs"))
        return QStringLiteral("songofsolomon");
    // The 66 names call the Song only "Song of Songs".
    if (name == QLatin1String("Song of Solomon"))
        return std::nullopt;
    // The match is exact, capitals included; only the blanks are removed and the letters lowered,
    // so a listed "1 John" gives "1john".
    for (const BibleBookEntry &book : bibleBookTable())
        if (name == QLatin1String(book.name))
            return name.toLower().remove(QLatin1Char(' '));
    return std::nullopt;
}

QString commentaryHostLabel(const QUrl &url)
{
    const QString host = url.host();
    return host.startsWith(QLatin1String("www.")) ? host.mid(4) : host;
}

QString commentatorPageLocation(const QString &commentatorId, const QString &bookId)
{
    QString location = QStringLiteral("/theologian/") + encodeUriComponent(commentatorId);
    if (!bookId.isEmpty())
        location += QStringLiteral("?book=") + encodeQueryComponent(bookId);
    return location;
}

std::optional<QUrl> commentarySourceUri(const CommentaryVoice &voice)
{
    const std::optional<QUrl> parsed = parseCommentarySourceUrl(voice.sourceUrl);
    if (!parsed)
        return std::nullopt;
    const QString site = commentarySiteHost();
    if (commentaryHostLabel(*parsed) != site)
        return parsed;
    // The voice must have at least one entry by this point, since first() may not be called on an
    // empty list.
    const CommentaryEntry &first = voice.entries.first();
    const std::optional<QString> slug = commentarySiteBookSlug(first.bookName);
    if (!slug || first.chapter <= 0 || first.verse <= 0)
        return parsed;
    // Built from nothing, so the path, query and fragment of the source URL are dropped. Romans
    // 8:28 gives the path "/romans/8/28".
    QUrl page;
    page.setScheme(QStringLiteral("https"));
    page.setHost(site);
    page.setPath(QLatin1Char('/') + *slug + QLatin1Char('/') + QString::number(first.chapter) + QLatin1Char('/')
                 + QString::number(first.verse));
    return page;
}

} // namespace lectorio
