/*
 * Builds the study assistant's request for a verse range. The chapter's verses are cut to the
 * range and joined into one numbered passage, which goes through the single-verse request builder
 * before the range's own wording replaces part of the result. When no passage can be had, the
 * request is still built, without text.
 */
#include "features/verse_sheet/application/range_assistant_request.h"

#include "services/bible/ai_safe_bible_text.h"

#include <QStringList>

namespace lectorio {

std::optional<QString> rangePassageText(const QList<BibleVerseData> &chapter, int firstVerse, int lastVerse)
{
    QStringList pieces;
    // Both bounds are inclusive and a number the chapter lacks is skipped: 28 to 30 with no row 29
    // gives "28 … 30 …".
    for (const BibleVerseData &row : chapter)
        if (row.number >= firstVerse && row.number <= lastVerse)
            pieces << QString::number(row.number) + QLatin1Char(' ') + row.text.trimmed();
    if (pieces.isEmpty())
        return std::nullopt;
    return pieces.join(QLatin1Char(' '));
}

VerseAssistantRequest rangeAssistantRequest(const QString &label, const std::optional<QString> &text,
                                            const QString &aiLabel, const QString &provenance)
{
    // The verse's request carries the same prompt and hint; the range names itself differently.
    VerseAssistantRequest request = verseAssistantRequest(label, text, aiLabel, provenance);
    request.description = QStringLiteral("the multi-verse drawer for ") + label + QStringLiteral(" in the Bible reader");
    if (!text)
        request.summary = QStringLiteral("The reader has ") + label + QStringLiteral(" selected.");
    return request;
}

VerseAssistantRequest rangeAssistantRequestFor(const BibleJsonService &bible, const QString &label,
                                               const QString &bookId, int chapter, int firstVerse, int lastVerse,
                                               const QString &translationId)
{
    // Stays empty when the chapter's verses can't be had and also when they hold none of the
    // range's numbers; both end in the textless summary.
    std::optional<QString> text;
    if (const auto verses = AiSafeBibleText::chapterVersesSync(bible, bookId, chapter, translationId))
        text = rangePassageText(*verses, firstVerse, lastVerse);
    return rangeAssistantRequest(label, text, AiSafeBibleText::labelFor(translationId),
                                 AiSafeBibleText::provenanceNote(translationId));
}

} // namespace lectorio
