/*
 * Turns the summary text received so far into progress that can be shown while the rest is still
 * being written. Each call parses the whole text again and takes a field only once a later key
 * shows that it is finished. Found values are laid over the previous progress, so a field already
 * shown doesn't go blank when a parse yields less.
 */
#include "features/journal/domain/journal_ingest_progress.h"

#include "services/analysis/partial_json.h"
#include "utils/json.h"

#include <QHashFunctions>

#include <algorithm>

namespace lectorio {
namespace {

// The texts of the key points in order, other elements skipped.
QStringList partialKeyPoints(const Json &summary)
{
    QStringList points;
    if (const Json *list = json::optional(summary, "key_points", json::Type::Array))
        for (const Json &point : *list)
            if (point.is_string())
                points.push_back(json::toQString(point));
    // Until the next field has begun, the last point may be cut off mid-sentence, so it is held
    // back: three points read show as two.
    if (!summary.contains("scripture_references") && !points.isEmpty())
        points.removeLast();
    return points;
}

int partialReferenceCount(const Json &summary)
{
    const Json *list = json::optional(summary, "references", json::Type::Array);
    if (!list)
        return 0;
    // A reference counts only once both its "ref" and its "type" have text, which leaves out one
    // whose object has just begun.
    return int(std::count_if(list->begin(), list->end(), [](const Json &reference) {
        return reference.is_object() && !json::optionalString(reference, "ref").value_or(QString()).isEmpty()
            && !json::optionalString(reference, "type").value_or(QString()).isEmpty();
    }));
}

} // namespace

JournalIngestProgress JournalIngestProgress::copyWith(const Changes &changes) const
{
    // Built field by field, so a new member must be added here too, or each copy would reset it to
    // its default.
    return JournalIngestProgress{.phase = changes.phase.value_or(phase),
                                 .source = changes.source.value_or(source),
                                 .transcriptPreview = changes.transcriptPreview.value_or(transcriptPreview),
                                 .transcriptWords = changes.transcriptWords.value_or(transcriptWords),
                                 .title = changes.title.value_or(title),
                                 .overview = changes.overview.value_or(overview),
                                 .keyPoints = changes.keyPoints.value_or(keyPoints),
                                 .referenceCount = changes.referenceCount.value_or(referenceCount)};
}

QString JournalIngestProgress::label() const
{
    // The switch has no default; queued leaves it and shares the starting text below.
    switch (phase) {
    case JournalIngestPhase::queued:
        break;
    case JournalIngestPhase::transcript:
        return source == QLatin1String("youtube") ? QStringLiteral("Fetching the transcript\u2026")
                                                  : QStringLiteral("Transcribing the audio\u2026");
    case JournalIngestPhase::cached:
        return QStringLiteral("Already summarized \u2014 loading\u2026");
    case JournalIngestPhase::gate:
        return QStringLiteral("Checking the content\u2026");
    case JournalIngestPhase::summary:
        return QStringLiteral("Writing the summary\u2026");
    }
    return QStringLiteral("Starting\u2026");
}

std::size_t qHash(const JournalIngestProgress &progress, std::size_t seed)
{
    // Takes in the same eight fields that copyWith carries, the key points by their content and
    // order.
    return qHashMulti(seed, int(progress.phase), progress.source, progress.transcriptPreview, progress.transcriptWords,
                      progress.title, progress.overview, qHashRange(progress.keyPoints.begin(), progress.keyPoints.end()),
                      progress.referenceCount);
}

JournalIngestProgress applyPartialSummary(const JournalIngestProgress &progress, const QString &summarySoFar)
{
    const std::optional<Json> summary = parsePartialJsonMap(summarySoFar);
    // Text that yields no object yet leaves the progress as it was.
    if (!summary || !summary->is_object())
        return progress;
    // Relies on the keys arriving in the order title, summary, key_points, scripture_references. A
    // title cut to "The Go" is ignored until "summary" appears; the overview in turn waits for
    // "key_points".
    const QString title = summary->contains("summary") ? json::stringOr(*summary, "title").trimmed() : QString();
    const bool pointsBegun = summary->contains("key_points");
    const QString overview = pointsBegun ? json::stringOr(*summary, "summary").trimmed() : QString();
    const QStringList keyPoints = pointsBegun ? partialKeyPoints(*summary) : QStringList();
    const int referenceCount = partialReferenceCount(*summary);

    // Starts from the old progress, and an empty result replaces nothing, so earlier texts stay on
    // show.
    JournalIngestProgress next = progress;
    if (!title.isEmpty())
        next.title = title;
    if (!overview.isEmpty())
        next.overview = overview;
    if (!keyPoints.isEmpty())
        next.keyPoints = keyPoints;
    // The count never falls: after 3, a parse that finds 2 still shows 3.
    next.referenceCount = std::max(progress.referenceCount, referenceCount);
    return next;
}

} // namespace lectorio
