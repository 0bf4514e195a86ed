/*
 * Words a verse for copying as quoted text followed by its reference. copiedVerseText trims the
 * text and leaves the reference to copiedReference, which asks shareTranslationLabel for the name
 * of a licensed translation. The reference passed in is expected to be finished text, such as
 * verseReferenceText returns.
 */
#include "features/verse_sheet/application/verse_copy_text.h"

#include "constants/bible_translations.h"

namespace lectorio {

QString verseReferenceText(const QString &bookName, int chapter, int verse)
{
    return bookName + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

QString shareTranslationLabel(const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    if (!entry)
        return translationId;
    return entry->citationLabel.value_or(entry->abbreviation);
}

QString copiedReference(const QString &reference, const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    // An id the catalogue does not know is treated like an unlicensed translation, and the
    // reference stays bare.
    if (!entry || !entry->publisherLicensed)
        return reference;
    return reference + QStringLiteral(" (") + shareTranslationLabel(translationId) + QLatin1Char(')');
}

std::optional<QString> copiedVerseText(const QString &verseText, const QString &reference,
                                       const QString &translationId)
{
    const QString text = verseText.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return QLatin1Char('"') + text + QStringLiteral("\" - ") + copiedReference(reference, translationId);
}

} // namespace lectorio
