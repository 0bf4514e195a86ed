/*
 * Derives what a journal card shows from its entry: date, status, preview, picture address and
 * failure message, along with the column count of the grid. The functions keep no state between
 * calls. An empty string or nullopt tells the caller there is nothing to show.
 */
#include "features/journal/application/journal_card_text.h"

#include "services/study/notes/note_document_text.h"
#include "utils/youtube_video_id.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

int journalMasonryColumns(double availableWidth)
{
    // Rounded up, so a column is at most 372 wide until the limit of 8 is reached: 744 gives 2,
    // 745 gives 3. Narrow or zero widths still give 2.
    return std::clamp(int(std::ceil(availableWidth / 372.0)), 2, 8);
}

QString journalShortDate(QDate date)
{
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!date.isValid())
        return {};
    // Months count from 1 and the table from 0: 5 March 2024 gives "Mar 5, 2024".
    return QString::fromLatin1(kMonths[date.month() - 1]) + QLatin1Char(' ') + QString::number(date.day())
           + QStringLiteral(", ") + QString::number(date.year());
}

QString journalCardDate(const JournalEntry &entry)
{
    // Converted to local time before the day is taken, since near midnight the two can differ by a
    // day.
    return journalShortDate(entry.updatedAt.toDateTime().toLocalTime().date());
}

std::optional<QString> journalCardStatusText(JournalIngestStatus status)
{
    switch (status) {
    case JournalIngestStatus::processing:
        return QStringLiteral("Summarizing\u2026");
    case JournalIngestStatus::failed:
        return QStringLiteral("Failed \u2014 tap to retry");
    case JournalIngestStatus::rejected:
        return QStringLiteral("Not added \u2014 off-topic or unavailable");
    case JournalIngestStatus::ready:
        break;
    }
    return std::nullopt;
}

QString journalCardPreview(const JournalEntry &entry)
{
    if (!entry.content || entry.content->isEmpty())
        return {};
    QString text = plainTextProjection(*entry.content);
    QString title = entry.title;
    // A shortened title ends in an ellipsis that the text lacks. Without it "Grace and…" matches
    // the first line "Grace and truth", and that line is left out of the preview.
    if (title.endsWith(QChar(0x2026)))
        title.chop(1);
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const QString firstLine = lineEnd < 0 ? text : text.left(lineEnd);
    if (firstLine.trimmed().startsWith(title))
        text = lineEnd < 0 ? QString() : text.mid(lineEnd + 1);
    return text.trimmed().left(280);
}

std::optional<QString> journalCardThumbnailUrl(const JournalEntry &entry)
{
    if (!entry.sourceUrl || entry.sourceUrl->isEmpty())
        return std::nullopt;
    // A drawing's source is used as the picture itself.
    if (entry.kind == JournalEntryKind::drawing)
        return entry.sourceUrl;
    if (entry.kind == JournalEntryKind::youtube)
        return youtubeThumbnailUrl(*entry.sourceUrl, QStringLiteral("hqdefault"));
    return std::nullopt;
}

bool journalHasSourceLink(const JournalEntry &entry) { return entry.sourceUrl && !entry.sourceUrl->isEmpty(); }

QString journalFailedMessage(const JournalEntry &entry)
{
    if (journalHasSourceLink(entry))
        return entry.moderationReason.value_or(QStringLiteral("Something went wrong."));
    return entry.moderationReason.value_or(QStringLiteral("Upload failed."))
           + QStringLiteral(" The audio wasn't saved \u2014 please record or upload it again.");
}

} // namespace lectorio
