/*
 * Loads and keeps the word alignment of the verses in a window of chapters, and the Latin forms
 * that have lexicon entries. prefetchWindow drops the keys that left the window, then sends a
 * request for chapters whose key is not held; the answers come back through callbacks that fill
 * the members and run _stored. A chapter's key is therefore both the mark that it was asked for
 * and the test of whether a late answer is still wanted. The lookups only read what has arrived
 * and start no request themselves.
 */
#include "features/reader_core/application/word_selection/word_study_prefetch.h"

#include "services/lexicon/latin_lexicon_service.h"
#include "services/word_study/word_study_service.h"
#include "utils/async.h"

#include <QRegularExpression>

#include <algorithm>

namespace lectorio {
namespace {

// The parameters are taken by value because the coroutine can outlive the call that started it;
// references could dangle after the first suspension.
QCoro::Task<> alignPrefetchedChapter(QString bookId, int chapter, QString translationId, QList<int> verses,
                                     std::function<void(QHash<int, VerseAlignmentMap>)> done)
{
    QHash<int, VerseAlignmentMap> maps;
    try {
        maps = co_await WordStudyService::instance().alignChapterTokens(bookId, chapter, translationId, verses);
    } catch (const std::exception &) {
        co_return;
    }
    // Called outside the try block, so an exception thrown by the callback is not mistaken for a
    // failed request.
    done(std::move(maps));
}

QCoro::Task<> fetchLatinForms(QStringList forms, std::function<void(QSet<QString>)> done)
{
    QSet<QString> found;
    try {
        found = co_await LatinLexiconService::instance().formsWithEntries(forms);
    } catch (const std::exception &) {
        co_return;
    }
    done(std::move(found));
}

} // namespace

WordStudyPrefetch::Requests WordStudyPrefetch::programRequests()
{
    return {.alignChapter =
                [](const QString &bookId, int chapter, const QString &translationId, const QList<int> &verses,
                   std::function<void(QHash<int, VerseAlignmentMap>)> done) {
                    startDetached(alignPrefetchedChapter(bookId, chapter, translationId, verses, std::move(done)));
                },
            .formsWithEntries =
                [](const QStringList &forms, std::function<void(QSet<QString>)> done) {
                    startDetached(fetchLatinForms(forms, std::move(done)));
                }};
}

// _alive is the only lasting owner of the pointer to this object. The callbacks hold weak copies,
// which expire when the object is destroyed.
WordStudyPrefetch::WordStudyPrefetch(Requests requests, std::function<void()> stored)
    : _requests(std::move(requests)), _stored(std::move(stored)), _alive(std::make_shared<WordStudyPrefetch *>(this))
{
}

QString WordStudyPrefetch::chapterKey(const QString &translationId, const QString &bookId, int chapter)
{
    // A verse's map is stored under this key with one more part, as in "X|gen|3|16". The ids must
    // not contain the separator themselves, or cutting the verse off again would give a wrong
    // chapter key.
    return translationId + QLatin1Char('|') + bookId + QLatin1Char('|') + QString::number(chapter);
}

bool WordStudyPrefetch::isVulgate(const QString &translationId) { return WordStudyService::isLatinTranslation(translationId); }

void WordStudyPrefetch::prefetchWindow(const QList<PrefetchChapter> &window, const QString &bookId,
                                       const QString &translationId)
{
    // A later entry for the same chapter replaces the earlier list, in the first one's place.
    QList<PrefetchChapter> chapters;
    for (const PrefetchChapter &chapter : window) {
        auto same = std::find_if(chapters.begin(), chapters.end(), [&](const auto &c) { return c.chapter == chapter.chapter; });
        if (same == chapters.end())
            chapters.append(chapter);
        else
            *same = chapter;
    }
    QSet<QString> keys;
    for (const PrefetchChapter &chapter : std::as_const(chapters))
        keys.insert(chapterKey(translationId, bookId, chapter.chapter));

    // With the same set of keys nothing can have left the window. A change of translation changes
    // every key, so the maps of the old one are dropped here.
    if (_alignedChapterKeys != keys) {
        for (auto it = _alignedChapterKeys.begin(); it != _alignedChapterKeys.end();)
            it = keys.contains(*it) ? std::next(it) : _alignedChapterKeys.erase(it);
        for (auto it = _verseStrongMaps.begin(); it != _verseStrongMaps.end();) {
            // Parts 0 to 2 are the chapter key: "X|gen|3|16" gives "X|gen|3".
            const QString chapter = it.key().section(QLatin1Char('|'), 0, 2);
            it = keys.contains(chapter) ? std::next(it) : _verseStrongMaps.erase(it);
        }
    }
    for (const PrefetchChapter &chapter : std::as_const(chapters))
        _prefetchChapterAlignment(bookId, chapter, translationId);

    if (!isVulgate(translationId))
        return;
    // Only the chapter keys are dropped. The forms are merged into one set that does not record
    // their chapter, so they stay.
    for (auto it = _latinChapterKeys.begin(); it != _latinChapterKeys.end();)
        it = keys.contains(*it) ? std::next(it) : _latinChapterKeys.erase(it);
    for (const PrefetchChapter &chapter : std::as_const(chapters))
        _prefetchLatinChapterData(bookId, chapter, translationId);
}

void WordStudyPrefetch::_prefetchChapterAlignment(const QString &bookId, const PrefetchChapter &chapter,
                                                  const QString &translationId)
{
    const QString key = chapterKey(translationId, bookId, chapter.chapter);
    if (_alignedChapterKeys.contains(key))
        return;
    // Marked before the request goes out, so that an answer given at once passes the callback's
    // key test and a second window does not ask again. The mark also stays when the request fails,
    // until the chapter leaves the window.
    _alignedChapterKeys.insert(key);
    QList<int> missing;
    for (const PrefetchVerse &verse : chapter.verses)
        if (!_verseStrongMaps.contains(key + QLatin1Char('|') + QString::number(verse.number)))
            missing.append(verse.number);
    if (missing.isEmpty() || !_requests.alignChapter)
        return;
    std::weak_ptr<WordStudyPrefetch *> alive = _alive;
    _requests.alignChapter(bookId, chapter.chapter, translationId, missing,
                           [alive, key](QHash<int, VerseAlignmentMap> maps) {
                               const auto self = alive.lock();
                               // The object may be gone, or the chapter may have left the window
                               // while the request ran; storing its maps then would keep data that
                               // no chapter key accounts for.
                               if (!self || !(*self)->_alignedChapterKeys.contains(key))
                                   return;
                               for (auto it = maps.cbegin(); it != maps.cend(); ++it)
                                   (*self)->_verseStrongMaps.insert(key + QLatin1Char('|') + QString::number(it.key()),
                                                                    it.value());
                               if ((*self)->_stored)
                                   (*self)->_stored();
                           });
}

void WordStudyPrefetch::_prefetchLatinChapterData(const QString &bookId, const PrefetchChapter &chapter,
                                                  const QString &translationId)
{
    const QString key = chapterKey(translationId, bookId, chapter.chapter);
    if (_latinChapterKeys.contains(key))
        return;
    _latinChapterKeys.insert(key);
    // Takes runs of plain letters and of characters from U+00C0 to U+00FF, so "cælum, et" gives
    // "cælum" and "et". Repeated words stay in the list.
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z\u00C0-\u00FF]+"));
    QStringList words;
    for (const PrefetchVerse &verse : chapter.verses)
        for (auto match = latinWord.globalMatch(verse.text); match.hasNext();)
            words.append(match.next().captured());
    if (!_requests.formsWithEntries)
        return;
    std::weak_ptr<WordStudyPrefetch *> alive = _alive;
    _requests.formsWithEntries(words, [alive, key](QSet<QString> found) {
        const auto self = alive.lock();
        if (!self || !(*self)->_latinChapterKeys.contains(key))
            return;
        QSet<QString> merged = (*self)->_latinForms;
        merged.unite(found);
        (*self)->_latinForms = std::move(merged);
        // Runs after the merge, so a listener that asks latinTokenHasData already sees the new
        // forms.
        if ((*self)->_stored)
            (*self)->_stored();
    });
}

std::optional<QString> WordStudyPrefetch::strongForVerseToken(const QString &bookId, int chapter, const QString &word,
                                                              int occurrence, const QString &translationId,
                                                              int verse) const
{
    const auto map = _verseStrongMaps.constFind(chapterKey(translationId, bookId, chapter) + QLatin1Char('|')
                                                + QString::number(verse));
    // No map is held for the verse, perhaps because its answer has not come yet. The caller gets
    // the same empty result as for a word without a number.
    if (map == _verseStrongMaps.constEnd())
        return std::nullopt;
    if (const auto found = map->constFind(alignmentKey(word, occurrence)); found != map->constEnd())
        return *found;
    // If the map holds occurrences 0 and 1 of a word and 2 is asked for, the number of occurrence
    // 0 is returned.
    if (const auto first = map->constFind(alignmentKey(word, 0)); first != map->constEnd())
        return *first;
    return std::nullopt;
}

bool WordStudyPrefetch::latinTokenHasData(const QString &word) const
{
    // Before any form has arrived the answer is no, without the work of normalising the word.
    if (_latinForms.isEmpty())
        return false;
    // The word is normalised before the lookup, so it matches only if the stored forms are spelled
    // the same way.
    return _latinForms.contains(LatinLexiconService::normalizeLatin(word));
}

} // namespace lectorio
