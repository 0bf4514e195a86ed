/*
 * Keeps the open translation and chapter as two loads, each with a state and a generation counter.
 * What the text service already holds is taken at once; otherwise a detached coroutine fetches it,
 * and its callback checks the generation before handing the change to _apply. openTranslation has
 * to run before openChapter, since it closes the old chapter and openChapter does not compare
 * translations.
 */
#include "features/reader_core/application/chapter_model.h"

#include "services/bible/bible_json_service.h"
#include "services/bible/reader/translation_store.h"
#include "utils/async.h"

#include <QDebug>
#include <QPointer>

namespace lectorio {
namespace {

// The coroutine can outlive the model, hence the QPointer, and its arguments are taken by value
// because references could dangle after the first suspension.
QCoro::Task<> loadTranslation(QPointer<ChapterModel> model, QString translationId, std::function<void(bool)> done)
{
    BibleJsonService &text = model->text();
    bool ok = true;
    try {
        co_await text.loadBibleData(translationId);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[Reader] book list of" << translationId << "not loaded:" << error.what();
        ok = false;
    }
    // A load that ends without an exception still counts as failed unless the service now reports
    // the translation as loaded.
    ok = ok && text.isBibleLoaded(translationId);
    // The callback captures the model's bare pointer, so it may run only while the model exists.
    if (model)
        done(ok);
}

QCoro::Task<> loadChapterVerses(QPointer<ChapterModel> model, QString bookId, int chapter, QString translationId,
                                std::function<void(std::optional<QList<BibleVerseData>>)> done)
{
    std::optional<QList<BibleVerseData>> verses;
    try {
        verses = co_await model->text().getChapterVerses(bookId, chapter, translationId);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[Reader]" << translationId << bookId << chapter << "not loaded:" << error.what();
        verses.reset();
    }
    // An empty chapter is only logged here; the callback turns it into the failed state, just like
    // a missing result.
    if (verses && verses->isEmpty())
        qWarning().noquote() << "[Reader]" << translationId << bookId << chapter << "came back without verses";
    if (model)
        done(std::move(verses));
}

// Loads a neighbouring chapter into the text service's caches; the result is not needed.
QCoro::Task<> warmChapter(BibleJsonService &text, QString bookId, int chapter, QString translationId)
{
    // A failed read-ahead stays silent: opening that chapter later starts its own load, which does
    // log the error.
    try {
        (void)co_await text.getChapterVerses(bookId, chapter, translationId);
    } catch (const std::exception &) {
    }
}

} // namespace

ChapterModel::ChapterModel(BibleJsonService &text, TranslationStore &translations, ParallelChapterLoaders parallel,
                           Apply apply, QObject *parent)
    : QObject(parent), _text(text), _translations(translations), _apply(std::move(apply))
{
    _adoptParallel(std::move(parallel));
}

void ChapterModel::openTranslation(const QString &translationId)
{
    // This also holds after a failed load, so a retry needs forgetTranslation first.
    if (translationId == _loadedTranslation)
        return;
    _loadedTranslation = translationId;
    // Closing the chapter makes the next openChapter load it even when book and number are the
    // same as before.
    _book.reset();
    _chapter.reset();
    // Raised before the shortcut below, so that a slower load of the previous translation cannot
    // overwrite the state set there.
    const quint64 generation = ++_translationGeneration;
    if (_text.isBibleLoaded(translationId)) {
        _translationState = LoadState::ready;
        return;
    }
    _translationState = LoadState::loading;
    startDetached(loadTranslation(this, translationId, [this, generation](bool ok) {
        if (generation != _translationGeneration)
            return;
        _apply([this, ok] { _translationState = ok ? LoadState::ready : LoadState::failed; });
    }));
}

bool ChapterModel::translationReady(const QString &translationId) const
{
    // The state belongs to the translation opened last, whereas the service is asked about the one
    // given; both must agree.
    return _translationState == LoadState::ready && _text.isBibleLoaded(translationId);
}

bool ChapterModel::openChapter(const QString &translationId, const QString &bookId, int chapter, int chapterCount)
{
    // A chapter that failed is also "open" here; reloadChapter is the way to try it again.
    if (_book == bookId && _chapter == chapter)
        return false;
    _book = bookId;
    _chapter = chapter;
    _startChapterLoad(translationId, bookId, chapter);
    // Both neighbours are bounded: opening chapter 50 of 50 reads ahead only 49, and a book of one
    // chapter reads ahead nothing.
    if (chapter > 1)
        startDetached(warmChapter(_text, bookId, chapter - 1, translationId));
    if (chapter < chapterCount)
        startDetached(warmChapter(_text, bookId, chapter + 1, translationId));
    return true;
}

void ChapterModel::reloadChapter()
{
    // The translation the chapter was opened in, which the route may have chosen over the store's.
    if (_book && _chapter && _loadedTranslation)
        _startChapterLoad(*_loadedTranslation, *_book, *_chapter);
}

void ChapterModel::_startChapterLoad(const QString &translationId, const QString &bookId, int chapter)
{
    const quint64 generation = ++_chapterGeneration;
    if (auto verses = _text.getChapterVersesSync(bookId, chapter, translationId)) {
        _verses = std::move(*verses);
        _versesState = _verses.isEmpty() ? LoadState::failed : LoadState::ready;
        return;
    }
    // The old verses go at once, so they never stand under the new chapter while it loads.
    _verses.clear();
    _versesState = LoadState::loading;
    startDetached(loadChapterVerses(this, bookId, chapter, translationId,
                                    [this, generation](std::optional<QList<BibleVerseData>> verses) {
                                        // A load for a chapter no longer shown is dropped.
                                        if (generation != _chapterGeneration)
                                            return;
                                        _apply([this, verses = std::move(verses)] {
                                            _verses = verses.value_or(QList<BibleVerseData>{});
                                            _versesState = _verses.isEmpty() ? LoadState::failed : LoadState::ready;
                                        });
                                    }));
}

std::optional<QString> ChapterModel::parallelTranslationId(const QString &translationId) const
{
    return _translations.secondFor(translationId);
}

void ChapterModel::setParallelLoaders(ParallelChapterLoaders loaders)
{
    // deleteLater frees the old cache only once control is back in the event loop, so its signals
    // are cut first. References obtained from parallel() must not be kept across this call.
    _parallel->disconnect(this);
    _parallel->deleteLater();
    _adoptParallel(std::move(loaders));
}

void ChapterModel::_adoptParallel(ParallelChapterLoaders loaders)
{
    _parallel = new ParallelChapterCache(std::move(loaders), this);
    connect(_parallel, &ParallelChapterCache::changed, this, &ChapterModel::parallelChanged);
}

// Leaves the marks revision alone; raising it through marksChanged is up to the caller.
bool ChapterModel::noteShownMarks(QList<Markup> marks)
{
    if (marks == _shownMarks)
        return false;
    _shownMarks = std::move(marks);
    return true;
}

} // namespace lectorio
