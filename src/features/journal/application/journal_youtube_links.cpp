/*
 * Checks, rewrites and shortens pasted video links, and turns them into journal entries. A new
 * entry keeps its link as given, and the set of held videos is later read back from those stored
 * links. Nothing here fetches anything or keeps state.
 */
#include "features/journal/application/journal_youtube_links.h"

#include "utils/youtube_video_id.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace lectorio {

bool looksLikeYoutubeLink(const QString &text)
{
    const QString lowered = text.trimmed().toLower();
    if (!lowered.startsWith(QLatin1String("http://")) && !lowered.startsWith(QLatin1String("https://")))
        return false;
    return lowered.contains(QLatin1String("youtube.com/")) || lowered.contains(QLatin1String("youtu.be/"));
}

QString youtubeUrlAt(const QString &link, int seconds)
{
    QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return link;
    const QString start = QString::number(seconds) + QLatin1Char('s');
    // The query is rebuilt in its old order, and a repeated name keeps its first place only:
    // "v=a&t=5&t=9" at second 90 becomes "v=a&t=90s".
    QUrlQuery next;
    for (const auto &[name, value] : QUrlQuery(url).queryItems(QUrl::FullyEncoded))
        if (!next.hasQueryItem(name))
            next.addQueryItem(name, name == QLatin1String("t") ? start : value);
    if (!next.hasQueryItem(QStringLiteral("t")))
        next.addQueryItem(QStringLiteral("t"), start);
    // Names and values were read fully encoded and go back the same way, so escapes in other
    // parameters survive.
    url.setQuery(next.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

QString youtubeDisplayUrl(const QString &link)
{
    static const QRegularExpression scheme(QStringLiteral("^https?://"));
    static const QRegularExpression www(QStringLiteral("^www\\."));
    QString shown = link.trimmed();
    shown.remove(scheme);
    // Must follow the scheme's removal, because the pattern matches at the start of the text only.
    shown.remove(www);
    return shown;
}

JournalEntry newJournalYoutubeEntry(const QString &link, const std::optional<QString> &title, const MicroDateTime &now)
{
    JournalEntry entry;
    entry.id = JournalEntry::idFor(now);
    entry.kind = JournalEntryKind::youtube;
    entry.title = title && !title->isEmpty() ? *title : QStringLiteral("YouTube sermon");
    entry.subtitle = QStringLiteral("YouTube");
    entry.sourceUrl = link;
    entry.status = JournalIngestStatus::processing;
    entry.createdAt = now;
    entry.updatedAt = now;
    return entry;
}

QSet<QString> ingestedVideoIds(const QList<JournalEntry> &entries)
{
    // Links without a recognised id add nothing, and two entries for one video add one id.
    QSet<QString> ids;
    for (const JournalEntry &entry : entries)
        if (entry.kind == JournalEntryKind::youtube && entry.sourceUrl)
            if (const std::optional<QString> id = youtubeVideoId(*entry.sourceUrl))
                ids.insert(*id);
    return ids;
}

} // namespace lectorio
