/*
 * Prepares a verse range for leaving the app, as clipboard text or as a share card. Copying joins
 * the non-blank verses and leaves quoting and reference to the single-verse copy; sharing keeps
 * what fits the card and words a notice for the rest.
 */
#include "features/verse_sheet/application/range_copy_text.h"

#include "features/verse_sheet/application/verse_copy_text.h"

namespace lectorio {

std::optional<QString> copiedRangeText(const QStringList &verseTexts, const QString &reference,
                                       const QString &translationId)
{
    QStringList kept;
    // Blank verses are dropped before the join, so they leave no doubled spaces behind.
    for (const QString &text : verseTexts)
        if (const QString trimmed = text.trimmed(); !trimmed.isEmpty())
            kept << trimmed;
    if (kept.isEmpty())
        return std::nullopt;
    return copiedVerseText(kept.join(QLatin1Char(' ')), reference, translationId);
}

std::optional<RangeShareCard> fitRangeShareCard(const QList<ShareCardVerse> &verses, const QString &bookName,
                                                int chapter, int lastVerse)
{
    const std::optional<ShareCardPassage> fitted = fitPassageToCard(verses);
    if (!fitted)
        return std::nullopt;
    RangeShareCard card{.passage = *fitted, .reference = fitted->reference(bookName, chapter)};
    // Measured by verse number: a range ending at 30 whose card ends at 28 gives 2, "The last 2
    // verses didn't fit."
    const int dropped = lastVerse - fitted->lastVerse;
    if (dropped > 0)
        card.notice = QStringLiteral("Trimmed to fit the card: ") + card.reference + QStringLiteral(". ")
                      + (dropped == 1 ? QStringLiteral("The last verse")
                                      : QStringLiteral("The last ") + QString::number(dropped) + QStringLiteral(" verses"))
                      + QStringLiteral(" didn't fit.");
    return card;
}

} // namespace lectorio
