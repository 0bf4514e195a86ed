/*
 * Serves the verses of online chapters from memory, fetching through ApiBibleService those not yet
 * stored. A fetch also reports to HostedTranslations what it showed about the translation, and
 * hands the chapter's headings, lines and other marks to recordOnlineChapterMarks. cached does not
 * fetch and finds only what verses has stored.
 */
#include "services/bible/online/online_bible_chapters.h"

#include "services/bible/online/api_bible_service.h"
#include "services/bible/online/online_chapter_marks.h"
#include "services/bible/translation_availability.h"

namespace lectorio {
namespace {

QString chapterKey(const QString &translationId, const QString &bookId, int chapter)
{
    // Only the translation id is lower-cased: "ABC", "gen" and 1 give "abc:gen:1", but "GEN" would
    // give another key.
    return translationId.toLower() + QLatin1Char(':') + bookId + QLatin1Char(':') + QString::number(chapter);
}

} // namespace

QCoro::Task<QList<BibleVerseData>> OnlineBibleChapters::verses(QString translationId, QString onlineBibleId,
                                                               QString bookId, int chapter)
{
    const QString key = chapterKey(translationId, bookId, chapter);
    if (const auto it = _chapters.constFind(key); it != _chapters.constEnd()) {
        QList<BibleVerseData> stored = *it;
        co_return stored;
    }
    const FetchedOnlineChapter answer =
        co_await ApiBibleService::instance().fetchChapter(onlineBibleId, bookId, chapter);
    if (answer.notOnServer())
        HostedTranslations::instance().noteAnswer(translationId, false);
    // Runs after a good answer too, then with no reason in it.
    HostedTranslations::instance().noteFailure(translationId, answer.unavailable);
    const std::optional<OnlineChapter> &fetched = answer.chapter;
    // A chapter without verses is no proof that the translation is missing; only notOnServer()
    // above notes that.
    if (!fetched || fetched->verses.isEmpty())
        co_return {};
    HostedTranslations::instance().noteAnswer(translationId, true);
    QList<BibleVerseData> verses;
    verses.reserve(fetched->verses.size());
    for (const auto &[number, text] : fetched->verses)
        verses.push_back(BibleVerseData{number, text, std::nullopt});
    _chapters.insert(key, verses);
    // Marks are recorded only on a fetch, not when the chapter comes from _chapters.
    recordOnlineChapterMarks(bookId, chapter, fetched->linesComplete, fetched->headings, fetched->lines,
                             fetched->paragraphs, fetched->poetry, fetched->quotes, fetched->smallCaps,
                             translationId.toLower());
    co_return verses;
}

std::optional<QList<BibleVerseData>> OnlineBibleChapters::cached(const QString &translationId, const QString &bookId,
                                                                 int chapter) const
{
    const auto it = _chapters.constFind(chapterKey(translationId, bookId, chapter));
    if (it == _chapters.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace lectorio
