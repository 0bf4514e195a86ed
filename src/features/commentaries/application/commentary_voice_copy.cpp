/*
 * Assembles the clipboard text of a voice from top to bottom: excerpts, attribution, source, link.
 * It goes through all entries of the voice, whatever variant a card shows, and opens with the
 * repaired text rather than the stored one. Optional parts are left out together with their
 * punctuation or line break.
 */
#include "features/commentaries/application/commentary_voice_copy.h"
#include "models/commentary/commentary_category_label.h"

#include "features/commentaries/application/commentary_source_link.h"
#include "features/commentaries/application/commentary_text_repair.h"
#include "services/commentators/commentary_voice.h"

#include <QStringList>

namespace lectorio {

QString commentaryVoiceCopyText(const CommentaryVoice &voice)
{
    QString out;
    const qsizetype count = voice.entries.size();
    for (qsizetype i = 0; i < count; ++i) {
        const CommentaryEntry &entry = voice.entries.at(i);
        const QString work = entry.work.value_or(QString()).trimmed();
        // A single excerpt gets no heading, as the attribution line below names the works anyway.
        if (count > 1 && !work.isEmpty())
            out += sanitizeCommentaryText(work) + QLatin1Char('\n');
        out += sanitizeCommentaryText(entry.text) + QLatin1Char('\n');
        // Together with the line feed that ends the text, this leaves an empty line between
        // excerpts. After the last one, the line feed behind the loop does the same for the
        // attribution.
        if (i < count - 1)
            out += QLatin1Char('\n');
    }
    out += QLatin1Char('\n');

    QStringList works;
    for (const QString &work : voice.works())
        works.append(sanitizeCommentaryText(work));
    out += QStringLiteral("\u2014 ") + voice.author;
    const QString period = voice.period.value_or(QString()).trimmed();
    if (!period.isEmpty())
        out += QStringLiteral(" (") + period + QLatin1Char(')');
    // Gives a line such as "— Author (period), Work A; Work B (reference)"; a voice without works
    // shows its category in their place.
    out += QStringLiteral(", ") + (works.isEmpty() ? commentaryCategoryLabel(voice.category) : works.join(QStringLiteral("; ")));
    out += QStringLiteral(" (") + voice.reference() + QLatin1Char(')');

    const QString source = voice.source.value_or(QString()).trimmed();
    if (!source.isEmpty())
        out += QLatin1Char('\n') + source;
    // This may be the page of the first verse rather than the stored source URL, as
    // commentarySourceUri decides.
    if (const std::optional<QUrl> link = commentarySourceUri(voice))
        out += QLatin1Char('\n') + link->toString();
    return out;
}

QString commentaryVoiceCopiedMessage(const CommentaryVoice &voice)
{
    return QStringLiteral("Copied ") + voice.author + QStringLiteral(" on ") + voice.reference();
}

} // namespace lectorio
