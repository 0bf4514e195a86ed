/*
 * Builds the texts handed to the study assistant for one verse: a label, a description, a summary,
 * an input hint and the first prompt. verseAssistantRequestFor composes the reference, looks the
 * verse up in its chapter and passes on what it finds. verseAssistantRequest then does all the
 * wording, so a caller that already holds the text can use it directly.
 */
#include "features/verse_sheet/application/verse_assistant_request.h"

#include "services/bible/ai_safe_bible_text.h"

namespace lectorio {

VerseAssistantRequest verseAssistantRequest(const QString &reference, const std::optional<QString> &verseText,
                                            const QString &aiLabel, const QString &provenance)
{
    QString summary;
    if (verseText) {
        // The label and the provenance are used in this branch alone, since without a quotation
        // there is nothing to attribute.
        summary = reference + QStringLiteral(" (") + aiLabel + QStringLiteral("): \"") + *verseText
                  + QLatin1Char('"');
        if (!provenance.isEmpty())
            summary += QLatin1Char('\n') + provenance;
    } else {
        summary = QStringLiteral("The reader is on ") + reference + QLatin1Char('.');
    }
    return {.label = reference,
            .description = QStringLiteral("the verse drawer for ") + reference + QStringLiteral(" in the Bible reader"),
            .summary = summary,
            .inputHint = QStringLiteral("Ask about ") + reference + QChar(0x2026),
            .prompt = QStringLiteral("Exegete ") + reference
                      + QStringLiteral(". Give me the passage in its context, what the key terms carry in the "
                                       "original, what it teaches, and how the confessions read it.")};
}

VerseAssistantRequest verseAssistantRequestFor(const BibleJsonService &bible, const QString &bookName,
                                               const QString &bookId, int chapter, int verse,
                                               const QString &translationId)
{
    const QString reference = bookName + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':')
                              + QString::number(verse);
    std::optional<QString> text;
    // A chapter that yields no value, or one without this verse number, leaves the text unset, so
    // the summary becomes "The reader is on John 3:16." instead of a quotation.
    if (const auto verses = AiSafeBibleText::chapterVersesSync(bible, bookId, chapter, translationId))
        for (const BibleVerseData &row : *verses)
            if (row.number == verse) {
                text = row.text.trimmed();
                break;
            }
    return verseAssistantRequest(reference, text, AiSafeBibleText::labelFor(translationId),
                                 AiSafeBibleText::provenanceNote(translationId));
}

} // namespace lectorio
