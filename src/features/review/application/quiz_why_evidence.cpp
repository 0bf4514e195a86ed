/*
 * Shapes confession proof texts and commentary entries into what the why sheet shows, without any
 * loading of its own. Proof texts become verse references, and citing sections from several
 * lookups are folded into one match per document. Commentators are kept only if they have an entry
 * worth quoting, and the snippet is cut from that same entry, so the choice of voices and their
 * text agree.
 */
#include "features/review/application/quiz_why_evidence.h"

#include "services/insights/leading_snippet.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace lectorio {

std::optional<QuizVerseRef> proofTextRef(const ConfessionProofText &proof)
{
    if (!proof.verseStart || proof.bookId.isEmpty())
        return std::nullopt;
    const int first = *proof.verseStart;
    // A range that ends in another chapter is reduced to its first verse, because a reference
    // holds one chapter. Start 28 and end 30 in one chapter give 28 to 30; with a different
    // chapterEnd they give 28 alone. The max turns an end before the start into a single verse.
    int last = first;
    const bool sameChapter = !proof.chapterEnd || *proof.chapterEnd == proof.chapterStart;
    if (sameChapter && proof.verseEnd)
        last = std::max(first, *proof.verseEnd);
    return QuizVerseRef{proof.bookId, proof.chapterStart, first, last};
}

QList<QuizVerseRef> sectionProofRefs(const ConfessionSection &section)
{
    QList<QuizVerseRef> out;
    QSet<QString> taken;
    for (const ConfessionProofText &proof : section.uniqueProofTexts()) {
        const std::optional<QuizVerseRef> ref = proofTextRef(proof);
        if (!ref)
            continue;
        // The end verse is not in the key, so 8:28 and 8:28–30 count as the same passage and the
        // one met first is kept.
        const QString key = ref->book + QLatin1Char('|') + QString::number(ref->chapter) + QLatin1Char('|')
                            + QString::number(ref->verse);
        if (taken.contains(key))
            continue;
        taken.insert(key);
        out.append(*ref);
    }
    return out;
}

QList<QuizWhyConfessionMatch> mergeConfessionMatches(const QList<QList<QuizWhyConfessionMatch>> &lists,
                                                     const std::optional<QuizWhySectionMatch> &own)
{
    QSet<QString> taken;
    // The hash has no stable order, so the order of first sight is kept apart in this list.
    QStringList order;
    QHash<QString, QuizWhyConfessionMatch> byDocument;
    const auto add = [&](const ConfessionDocument &document, const ConfessionSection &section) {
        const QString &id = document.meta.id;
        // Section ids are qualified by the document id, so equal section ids in two documents stay
        // distinct.
        const QString key = id + QLatin1Char(':') + section.id;
        if (taken.contains(key))
            return;
        taken.insert(key);
        if (!byDocument.contains(id)) {
            order.append(id);
            byDocument.insert(id, QuizWhyConfessionMatch{document, {}});
        }
        byDocument[id].sections.append(section);
    };
    // Added before the lists so that its document leads the result and its section leads that
    // document; when a list brings the same section again, the key check drops it.
    if (own)
        add(own->document, own->section);
    for (const QList<QuizWhyConfessionMatch> &list : lists)
        for (const QuizWhyConfessionMatch &match : list)
            for (const ConfessionSection &section : match.sections)
                add(match.document, section);
    QList<QuizWhyConfessionMatch> out;
    for (const QString &id : order)
        out.append(byDocument.value(id));
    return out;
}

std::optional<CommentaryEntry> quizWhyQuotableEntry(const CommentaryVoice &voice)
{
    const QList<CommentaryEntry> candidates =
        voice.hasTranslationVariants() ? voice.entriesFor(CommentaryTranslationVariant::modern) : voice.entries;
    for (const CommentaryEntry &entry : candidates) {
        const QString work = entry.work.value_or(QString());
        // Leading white space is skipped before the title test. For a blank or absent work, start
        // equals the length, the view is empty and the entry is not taken for an introduction.
        const qsizetype start = std::find_if(work.cbegin(), work.cend(), [](QChar c) { return !c.isSpace(); }) - work.cbegin();
        if (QStringView(work).mid(start).startsWith(QLatin1String("Introduction to ")))
            continue;
        if (entry.text.trimmed().isEmpty())
            continue;
        return entry;
    }
    return std::nullopt;
}

QList<CommentaryVoice> quizWhyVoices(const QList<CommentaryEntry> &entries)
{
    QList<CommentaryVoice> out;
    for (const CommentaryVoice &voice : groupCommentaryVoices(entries)) {
        if (!quizWhyQuotableEntry(voice))
            continue;
        out.append(voice);
        // Voices without a quotable entry were passed over above, so they don't use up the limit.
        if (out.size() == kQuizWhyMaxVoices)
            break;
    }
    return out;
}

QString quizWhySnippet(const CommentaryVoice &voice)
{
    const std::optional<CommentaryEntry> entry = quizWhyQuotableEntry(voice);
    return entry ? leadingSnippet(entry->text, kQuizWhySnippetLength) : QString();
}

} // namespace lectorio
