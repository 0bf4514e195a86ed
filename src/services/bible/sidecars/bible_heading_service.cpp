/*
 * Stores heading lines by translation, book, chapter and verse, and decides where a verse's
 * heading comes from. setOnlineChapter fills the store and linesFor reads it; splitTitle uses
 * either those lines or a split of the text itself, and withoutHeadings applies it across a list
 * of verses.
 */
#include "services/bible/sidecars/bible_heading_service.h"

#include "models/bible/bible_verse_data.h"
#include "services/bible/translation_catalogue_flags.h"
#include "services/word_study/word_study_service.h"

namespace lectorio {

BibleHeadingService &BibleHeadingService::instance()
{
    static BibleHeadingService service;
    return service;
}

void BibleHeadingService::setOnlineChapter(const QString &bookId, int chapter, const VerseMarks<QString> &headings,
                                           const QString &translationId)
{
    // Lower-cased because verseMarksIn looks up the lower-case id. The assignment replaces all
    // headings the chapter had.
    _headings[translationId.toLower()][bookId][chapter] = headings;
}

const QStringList &BibleHeadingService::linesFor(const QString &bookId, int chapter, const QString &translationId,
                                                 int verse) const
{
    // The reference points into the store or at the shared empty list, so do not keep it across a
    // setOnlineChapter call.
    return verseMarksIn(_headings, translationId, bookId, chapter, verse);
}

std::pair<QString, std::optional<QString>> BibleHeadingService::splitTitle(const QString &bookId, int chapter,
                                                                           const QString &text,
                                                                           const QString &translationId,
                                                                           int verse) const
{
    // Other translations have their heading split out of the verse text; for online and licensed
    // ones the heading is stored apart and the text is returned unchanged.
    if (!translationOnlineBibleId(translationId) && !translationIsLicensed(translationId))
        return WordStudyService::splitSuperscription(text);
    const QStringList &lines = linesFor(bookId, chapter, translationId, verse);
    if (lines.isEmpty())
        return {text, std::nullopt};
    return {text, lines.join(QLatin1Char('\n'))};
}

QMap<int, QString> BibleHeadingService::withoutHeadings(const QString &bookId, int chapter,
                                                        const QString &translationId,
                                                        const QList<BibleVerseData> &verses) const
{
    QMap<int, QString> out;
    const bool psalms = bookId == QLatin1String("psalms");
    for (const BibleVerseData &verse : verses) {
        // Verse 1 of a psalm bypasses splitTitle, so its text is kept whole.
        if (psalms && verse.number == 1)
            out.insert(verse.number, verse.text);
        else
            out.insert(verse.number, splitTitle(bookId, chapter, verse.text, translationId, verse.number).first);
    }
    return out;
}

} // namespace lectorio
