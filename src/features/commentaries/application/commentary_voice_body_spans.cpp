/*
 * Turns one commentator's voice into the ordered runs that a card draws. The variant picks the
 * entries; for each of them the loop emits a separator, then a verse heading if the verses
 * changed, then either an introduction or a work heading with prose. Introductions are known by
 * their position in the shown entries, and the same number links a heading span with the caller's
 * set of opened ones. The glossary marks are shared by all prose of one build and are reset at its
 * start.
 */
#include "features/commentaries/application/commentary_voice_body_spans.h"

#include "features/commentaries/application/commentary_text_repair.h"
#include "features/commentaries/application/commentary_gloss_marks.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace lectorio {
namespace {

QString oneLine(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char(' ')); }

// The remark's own opening "Verses 6-13" under the heading that already says
// it, in the commentator's numbering or in the one of the text being read.
QString withoutRepeatedLabel(const QString &prose, const QStringList &labels)
{
    // The text has been through sanitizeCommentaryText, which spaces out dashes, so "Verses 6 -
    // 13" must be accepted here and is brought to "Verses 6–13" before it is compared.
    static const QRegularExpression lead(QStringLiteral("^\\s*(Verses?\\s+\\d+(?:\\s*[-\u2013]\\s*\\d+)?)[\\s.,:;]*"));
    const QRegularExpressionMatch match = lead.match(prose);
    if (!match.hasMatch())
        return prose;
    QString said = match.captured(1);
    said.replace(QRegularExpression(QStringLiteral("\\s*[-\u2013]\\s*")), QStringLiteral("\u2013"));
    // The match starts at 0, so its length is also where the remark goes on. A label for other
    // verses than the heading's stays in the prose.
    return labels.contains(said) ? prose.mid(match.capturedLength()) : prose;
}

} // namespace

QList<CommentaryEntry> commentaryShownEntries(const CommentaryVoice &voice, CommentaryTranslationVariant variant)
{
    return voice.hasTranslationVariants() ? voice.entriesFor(variant) : voice.entries;
}

CommentarySpans commentaryVoiceBodySpans(const CommentaryVoice &voice, CommentaryTranslationVariant variant,
                                         const QSet<int> &openIntroductions, CommentaryGlossMarks &marks)
{
    marks.reset();
    const QList<CommentaryEntry> shown = commentaryShownEntries(voice, variant);
    const bool multiVerse = voice.spansVerses();
    // A voice that spans verses but has a single base work needs no work headings, since they
    // would repeat one name under each verse.
    const bool workHeadings = shown.size() > 1 && !(multiVerse && voice.baseWorks().size() == 1);
    // A remark on a run of verses names the run, so that a verse inside it reads where the remark begins.
    const bool verseHeadings =
        multiVerse || std::any_of(shown.begin(), shown.end(), [](const CommentaryEntry &e) { return e.runEnd.has_value(); });
    CommentarySpans spans;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const CommentaryEntry &entry = shown.at(i);
        const QString work = entry.work.value_or(QString()).trimmed();
        const bool introduction = work.startsWith(kCommentaryIntroductionPrefix);
        if (i > 0)
            spans.append({.text = QStringLiteral("\n\n")});
        // Entries are compared with their direct predecessor only, so several excerpts on the same
        // verses share one heading if they stand next to each other.
        const bool newVerses = i == 0 || shown.at(i - 1).verse != entry.verse || shown.at(i - 1).runEnd != entry.runEnd;
        const QString verses = entry.runEnd ? QStringLiteral("Verses ") : QStringLiteral("Verse ");
        const QString verseLabel = verses + voice.entryVerses(entry);
        const bool headed = verseHeadings && newVerses;
        if (headed)
            spans.append({.kind = CommentarySpan::Kind::verseHeading, .text = verseLabel + QLatin1Char('\n')});
        if (!work.isEmpty() && introduction) {
            // The index counts within the shown entries, not voice.entries, so a set of opened
            // introductions belongs to one variant.
            const bool open = openIntroductions.contains(int(i));
            spans.append({.kind = CommentarySpan::Kind::introHeading,
                          .text = oneLine(sanitizeCommentaryText(work)),
                          .entry = int(i),
                          .open = open});
            if (open)
                spans.append({.kind = CommentarySpan::Kind::introBody, .text = sanitizeCommentaryText(entry.text).trimmed()});
            // An introduction's text skips commentaryProseSpans and so adds nothing to the marks.
            continue;
        }
        if (!work.isEmpty() && workHeadings)
            spans.append({.kind = CommentarySpan::Kind::workHeading,
                          .text = oneLine(sanitizeCommentaryText(work)) + QLatin1Char('\n')});
        const QString prose = sanitizeCommentaryText(entry.text);
        // The label is cut only under a heading that was just emitted; without one, the prose is
        // the only place that names the verses.
        spans.append(commentaryProseSpans(headed ? withoutRepeatedLabel(prose, {verseLabel, verses + commentaryEntryVerses(entry)}) : prose, marks));
    }
    return spans;
}

QString commentaryOriginalLabel(const CommentaryVoice &voice)
{
    // Searches all entries of the voice, not the shown ones, so the label stays the same whichever
    // variant is on.
    for (const CommentaryEntry &entry : voice.entries) {
        if (!isOriginalLanguageWork(entry.work))
            continue;
        const QString work = entry.work->trimmed();
        const qsizetype cut = work.indexOf(QStringLiteral(" ("));
        // Without " (" the index is -1 and the whole work name is the label.
        return cut >= 1 ? work.left(cut) : work;
    }
    return QStringLiteral("Original");
}

} // namespace lectorio
