/*
 * Runs a commentator's browser as a small state machine: a pick resets whatever depends on it,
 * announces the change, and starts a load when new data is needed. A book load fetches the chapter
 * list, takes its first chapter and continues into that chapter's entries, while picking a chapter
 * enters at the second step. Verse and page work only on entries already held. The loads are
 * static coroutines holding a QPointer, so they can outlive the controller and check for it after
 * each wait.
 */
#include "features/theologian/application/commentator_browse_controller.h"

#include "utils/async.h"

#include <algorithm>

namespace lectorio {

namespace {

const QString kLoadFailed = QStringLiteral("Couldn't load their commentary — try again.");

} // namespace

CommentatorBrowseController::CommentatorBrowseController(Commentator commentator, CommentatorBrowse browse,
                                                         std::optional<QString> initialBook, QObject *parent)
    : QObject(parent), _commentator(std::move(commentator)), _browse(std::move(browse)),
      _book(defaultBook(_commentator, initialBook))
{
}

std::optional<QString> CommentatorBrowseController::defaultBook(const Commentator &commentator,
                                                               const std::optional<QString> &bookId)
{
    // A missing, empty or uncovered book falls through to the first entry of the commentator's
    // list.
    if (bookId && !bookId->isEmpty() && commentator.covers(*bookId))
        return bookId;
    if (commentator.books.isEmpty())
        return std::nullopt;
    return commentator.books.front().first;
}

QList<CommentatorEntry> CommentatorBrowseController::filtered() const
{
    if (!_verse)
        return _entries;
    QList<CommentatorEntry> matching;
    for (const CommentatorEntry &entry : _entries)
        if (entry.verse == *_verse)
            matching.push_back(entry);
    return matching;
}

QList<int> CommentatorBrowseController::versesWithEntries() const
{
    QList<int> verses;
    for (const CommentatorEntry &entry : _entries)
        verses.push_back(entry.verse);
    std::sort(verses.begin(), verses.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first: 3, 1, 3
    // becomes 1, 3, 3 and then 1, 3.
    verses.erase(std::unique(verses.begin(), verses.end()), verses.end());
    return verses;
}

// Rounds up, so 7 filtered entries at 3 a page give (7 + 2) / 3 = 3 pages. No entries give 0
// pages, which also makes nextPage() stop at once.
int CommentatorBrowseController::pageCount() const { return int((filtered().size() + kPageSize - 1) / kPageSize); }

QList<CommentatorEntry> CommentatorBrowseController::pageEntries() const
{
    // mid() stops at the end of the list, so page 2 of 7 entries starts at index 6 and holds a
    // single entry.
    return filtered().mid(qsizetype(_page) * kPageSize, kPageSize);
}

QString CommentatorBrowseController::offlineMessage() const
{
    return _commentator.name
           + QStringLiteral(" isn't downloaded, and you're offline. Download it from the Commentaries catalog to read it "
                            "offline.");
}

void CommentatorBrowseController::pickBook(const QString &bookId)
{
    if (_book == bookId)
        return;
    _book = bookId;
    loadChapters();
}

void CommentatorBrowseController::pickChapter(int chapter)
{
    if (_chapter == chapter)
        return;
    _chapter = chapter;
    // A verse and page belong to the chapter they were picked in, and the old entries must not
    // show under the new chapter number while its own are loading.
    _verse.reset();
    _page = 0;
    _entries.clear();
    _error.reset();
    _loading = true;
    _notify();
    // Makes any load still waiting stale. The new chapter is already stored at this point, and
    // loadEntriesOf() reads it from there.
    ++_generation;
    startDetached(loadEntriesOf(QPointer<CommentatorBrowseController>(this), _generation));
}

// Only narrows the entries already loaded, so it starts no load and leaves the generation alone.
// An empty verse removes the filter.
void CommentatorBrowseController::pickVerse(std::optional<int> verse)
{
    if (_verse == verse)
        return;
    _verse = verse;
    // The filtered list may have fewer pages than the current page number, so paging starts over.
    _page = 0;
    _notify();
}

void CommentatorBrowseController::nextPage()
{
    if (_page + 1 >= pageCount())
        return;
    ++_page;
    _notify();
}

void CommentatorBrowseController::previousPage()
{
    if (_page <= 0)
        return;
    --_page;
    _notify();
}

void CommentatorBrowseController::dispose()
{
    // Makes _current() false for every generation, so loads still waiting drop their results.
    _disposed = true;
    disconnect(this, &CommentatorBrowseController::changed, nullptr, nullptr);
}

void CommentatorBrowseController::loadChapters() { startDetached(_loadChapters()); }

QCoro::Task<> CommentatorBrowseController::_loadChapters()
{
    return loadChaptersOf(QPointer<CommentatorBrowseController>(this));
}

QCoro::Task<> CommentatorBrowseController::loadChaptersOf(QPointer<CommentatorBrowseController> self)
{
    if (!self || !self->_book)
        co_return;
    const int generation = ++self->_generation;
    self->_loading = true;
    self->_error.reset();
    self->_chapters.clear();
    self->_chapter.reset();
    self->_verse.reset();
    self->_page = 0;
    self->_entries.clear();
    self->_notify();
    // Everything the request needs is copied into the coroutine before the wait, because the
    // controller may be destroyed while it is suspended.
    const CommentatorBrowse browse = self->_browse;
    const QString commentaryId = self->_commentator.id;
    const QString book = *self->_book;
    const QString offline = self->offlineMessage();
    try {
        CommentatorBrowse::Chapters answer = co_await browse.chapters(commentaryId, book);
        // The null check must come first: after the wait the controller may be gone, disposed, or
        // busy with a newer load.
        if (!self || !self->_current(generation))
            co_return;
        self->_chapters = std::move(answer.chapters);
        self->_source = answer.source;
        self->_chapter = self->_chapters.isEmpty() ? std::nullopt : std::optional<int>(self->_chapters.front());
        // Loading stays on when there is a chapter, since its entries are fetched next. With no
        // chapters it ends here and loadEntriesOf() returns without a request.
        self->_loading = self->_chapter.has_value();
        self->_notify();
    } catch (const CommentatorBrowseOffline &) {
        if (self)
            self->_fail(generation, offline);
        co_return;
    } catch (...) {
        if (self)
            self->_fail(generation, kLoadFailed);
        co_return;
    }
    // Passes on the same generation, so both steps count as one load and a pick made in between
    // cancels the second one too.
    co_await loadEntriesOf(self, generation);
}

QCoro::Task<> CommentatorBrowseController::loadEntriesOf(QPointer<CommentatorBrowseController> self, int generation)
{
    if (!self || !self->_book || !self->_chapter)
        co_return;
    const CommentatorBrowse browse = self->_browse;
    const QString commentaryId = self->_commentator.id;
    const QString book = *self->_book;
    const int chapter = *self->_chapter;
    const QString offline = self->offlineMessage();
    try {
        CommentatorBrowse::Entries answer = co_await browse.entries(commentaryId, book, chapter);
        if (!self || !self->_current(generation))
            co_return;
        self->_entries = std::move(answer.entries);
        self->_source = answer.source;
        self->_loading = false;
        self->_notify();
    } catch (const CommentatorBrowseOffline &) {
        if (self)
            self->_fail(generation, offline);
    } catch (...) {
        if (self)
            self->_fail(generation, kLoadFailed);
    }
}

void CommentatorBrowseController::_fail(int generation, const QString &message)
{
    // A late failure of a replaced load must not put an error over the newer one or end its
    // loading state.
    if (!_current(generation))
        return;
    _loading = false;
    _error = message;
    _notify();
}

void CommentatorBrowseController::_notify()
{
    if (!_disposed)
        Q_EMIT changed();
}

} // namespace lectorio
