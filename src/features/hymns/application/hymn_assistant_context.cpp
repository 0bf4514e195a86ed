/*
 * Turns a playing track, and its catalogue entry when there is one, into a labelled text summary
 * and an opening question. The fields are trimmed first, so a value of blanks counts as missing,
 * and missing values drop out of both texts.
 */
#include "features/hymns/application/hymn_assistant_context.h"

namespace lectorio {

namespace {

QString trimmedOrEmpty(const std::optional<QString> &text) { return text.value_or(QString()).trimmed(); }

} // namespace

HymnAssistantRequest hymnAssistantRequest(const HymnTrack &track, const std::optional<Hymn> &hymn,
                                          const QStringList &topicNames)
{
    // The catalogue title wins; the track's title is used only when there is no catalogue entry.
    const QString title = (hymn ? hymn->title : track.title).trimmed();
    const QString author = hymn ? trimmedOrEmpty(hymn->author) : QString();
    const QString meter = hymn ? trimmedOrEmpty(hymn->meter) : QString();
    const QString firstLine = hymn ? trimmedOrEmpty(hymn->firstLine) : QString();
    // The track's author field is listed under the hymnal and tune label; the "Author: " line
    // comes from the catalogue entry alone.
    const QString authorLine = trimmedOrEmpty(track.author);

    QStringList lines{QStringLiteral("Hymn: ") + title};
    const auto add = [&lines](const QString &label, const QString &value) {
        if (!value.isEmpty())
            lines << label + value;
    };
    add(QStringLiteral("Author: "), author);
    if (hymn && hymn->yearWritten)
        add(QStringLiteral("Written: "), QString::number(*hymn->yearWritten));
    add(QStringLiteral("Meter: "), meter);
    add(QStringLiteral("Hymnal · tune: "), authorLine);
    add(QStringLiteral("First line: "), firstLine);
    // Joining an empty list gives an empty string, so without topics this line is left out.
    add(QStringLiteral("Topics: "), topicNames.join(QStringLiteral(", ")));

    // Carries its own leading space and "by", so that without an author the sentence simply goes
    // on after the quoted title.
    const QString byAuthor = author.isEmpty() ? QString() : QStringLiteral(" by ") + author;
    const QString quoted = QLatin1Char('"') + title + QLatin1Char('"');
    return {.context = {.label = title,
                        .description = QStringLiteral("the Now Playing score view for the hymn ") + quoted + byAuthor,
                        .summary = lines.join(QLatin1Char('\n')),
                        .inputHint = QStringLiteral("Ask about this hymn…")},
            .prompt = QStringLiteral("Tell me the history of the hymn ") + quoted + byAuthor +
                      QStringLiteral(". Who wrote it and what occasioned it, the Scripture it draws on, what its key "
                                     "phrases carry theologically, and how it came into congregational use.")};
}

} // namespace lectorio
