/*
 * Answers layout questions about paragraphs and poetry from per-translation stores that are filled
 * in two ways. ensureLoaded reads a side-car once and hands it to adopt, which replaces the whole
 * translation; setOnlineChapter replaces a single chapter. The sets _loading and _missing keep a
 * side-car from being read twice, and _deepestLevel caches a value derived from _lines, so
 * whatever writes _lines must also drop the matching cache entries.
 */
#include "services/bible/sidecars/bible_paragraph_service.h"

#include "services/bible/sidecars/bible_paragraph_sidecar.h"
#include "services/bible/sidecars/bible_small_caps_service.h"

#include <QDebug>

namespace lectorio {
namespace {

// Uses constFind at each level, so asking about an unknown translation, book or chapter adds no
// entry to the store.
bool inSet(const QHash<QString, BookVerseSets> &store, const QString &translationId, const QString &bookId,
           int chapter, int verse)
{
    const auto translation = store.constFind(translationId.toLower());
    if (translation == store.constEnd())
        return false;
    const auto book = translation->constFind(bookId);
    if (book == translation->constEnd())
        return false;
    const auto chapterIt = book->constFind(chapter);
    return chapterIt != book->constEnd() && chapterIt->contains(verse);
}

} // namespace

BibleParagraphService &BibleParagraphService::instance()
{
    static BibleParagraphService service;
    return service;
}

bool BibleParagraphService::isParagraphStart(const QString &bookId, int chapter, const QString &translationId,
                                             int verse) const
{
    return inSet(_paragraphs, translationId, bookId, chapter, verse);
}

bool BibleParagraphService::isPoetry(const QString &bookId, int chapter, const QString &translationId,
                                     int verse) const
{
    return inSet(_poetry, translationId, bookId, chapter, verse);
}

const QList<PoeticLine> &BibleParagraphService::poeticLines(const QString &bookId, int chapter,
                                                            const QString &translationId, int verse) const
{
    return verseMarksIn(_lines, translationId, bookId, chapter, verse);
}

bool BibleParagraphService::hasCompleteLines(const QString &bookId, int chapter,
                                             const QString &translationId) const
{
    const QString id = translationId.toLower();
    // Completeness has two sources: a chapter flagged by setOnlineChapter, or a whole translation
    // flagged by its side-car.
    if (_completeChapters.contains(chapterMarksKey(id, bookId, chapter)))
        return true;
    if (!_completeTranslations.contains(id))
        return false;
    const auto translation = _lines.constFind(id);
    if (translation == _lines.constEnd())
        return false;
    const auto book = translation->constFind(bookId);
    // The side-car's flag counts only for books that have lines. The test is per book, so a
    // chapter without poetry still counts as complete when another chapter of its book has lines.
    return book != translation->constEnd() && !book->isEmpty();
}

// Finds the largest indent level in the chapter: lines at levels 0, 2 and 1 give 2. Not const,
// because the result is cached.
int BibleParagraphService::deepestLineLevel(const QString &bookId, int chapter, const QString &translationId)
{
    const QString key = chapterMarksKey(translationId, bookId, chapter);
    if (const auto cached = _deepestLevel.constFind(key); cached != _deepestLevel.constEnd())
        return *cached;
    int deepest = 0;
    const auto translation = _lines.constFind(translationId.toLower());
    if (translation != _lines.constEnd()) {
        const auto book = translation->constFind(bookId);
        if (book != translation->constEnd()) {
            const auto chapterIt = book->constFind(chapter);
            if (chapterIt != book->constEnd())
                for (const QList<PoeticLine> &lines : *chapterIt)
                    for (const PoeticLine &line : lines)
                        deepest = std::max(deepest, line.level);
        }
    }
    // A 0 is cached even when no lines are stored yet, which is why adopt and setOnlineChapter
    // must clear it when lines arrive.
    _deepestLevel.insert(key, deepest);
    return deepest;
}

bool BibleParagraphService::isLoaded(const QString &translationId) const
{
    const QString id = translationId.toLower();
    // Also true when the side-car is known to be missing, and as soon as one online chapter has
    // been stored.
    return _paragraphs.contains(id) || _missing.contains(id);
}

QCoro::Task<> BibleParagraphService::ensureLoaded(QString translationId)
{
    const QString id = translationId.toLower();
    if (_paragraphs.contains(id) || _missing.contains(id) || _loading.contains(id))
        co_return;
    // Must come before the co_await: a second call made while the read is suspended finds the id
    // here and returns.
    _loading.insert(id);
    try {
        const SidecarText read = co_await readParagraphSidecar(id);
        if (read.text) {
            const auto sidecar = ParagraphSidecar::tryParse(json::parse(*read.text));
            if (sidecar)
                adopt(id, *sidecar);
            else
                _missing.insert(id);
        } else if (!read.transientFailure) {
            // After a transient failure the id enters neither _paragraphs nor _missing, so nothing
            // blocks the next call from reading again.
            _missing.insert(id);
        }
    } catch (const std::exception &error) {
        qWarning().noquote() << "[BibleParagraphService] side-car of" << id << "unreadable:" << error.what();
        // Text that cannot be parsed counts as missing, so it is not read again on each call.
        _missing.insert(id);
    }
    _loading.remove(id);
}

// Expects a lower-case id, since it is used as the key unchanged.
void BibleParagraphService::adopt(const QString &id, const ParagraphSidecar &sidecar)
{
    _paragraphs.insert(id, sidecar.paragraphs);
    _poetry.insert(id, sidecar.poetry);
    _lines.insert(id, sidecar.lines);
    // The separator belongs to the prefix: clearing "web" must not also clear an id that merely
    // begins with it, such as "webx|psalms|23".
    const QString prefix = id + QLatin1Char('|');
    _deepestLevel.removeIf([&prefix](const auto &entry) { return entry.key().startsWith(prefix); });
    if (sidecar.complete)
        _completeTranslations.insert(id);
    BibleSmallCapsService::instance().setEdition(id, sidecar.smallCaps);
}

void BibleParagraphService::setOnlineChapter(const QString &bookId, int chapter, bool linesComplete,
                                             const QList<int> &paragraphs, const VerseMarks<PoeticLine> &lines,
                                             const QList<int> &poetry, const QString &translationId)
{
    const QString id = translationId.toLower();
    const QString key = chapterMarksKey(id, bookId, chapter);
    // Set or cleared each time, so a chapter delivered again with incomplete lines loses its
    // earlier flag.
    if (linesComplete)
        _completeChapters.insert(key);
    else
        _completeChapters.remove(key);
    _deepestLevel.remove(key);
    // Creates the translation's entry if there was none; from then on ensureLoaded returns without
    // reading a side-car for it.
    _paragraphs[id][bookId][chapter] = QSet<int>(paragraphs.cbegin(), paragraphs.cend());
    _poetry[id][bookId][chapter] = QSet<int>(poetry.cbegin(), poetry.cend());
    _lines[id][bookId][chapter] = lines;
    _missing.remove(id);
}

} // namespace lectorio
