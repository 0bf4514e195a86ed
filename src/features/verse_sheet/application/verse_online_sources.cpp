/*
 * Loads catalogue hymns and letters in detached coroutines and keeps the results on a QObject
 * owned by the sheet. The ensure methods decide whether a load is needed and mark it as started
 * before launching it. Each coroutine stores its result and emits changed() after checking that
 * the object still exists. Failures also end in changed(), with empty results, so listeners see
 * the loading state finish.
 */
#include "features/verse_sheet/application/verse_online_sources.h"

#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "utils/async.h"

namespace lectorio {

VerseOnlineSources &VerseOnlineSources::of(QObject &owner)
{
    // Direct children only, so an instance belonging to a nested object is not taken for this
    // owner's.
    if (auto *sources = owner.findChild<VerseOnlineSources *>(QString(), Qt::FindDirectChildrenOnly))
        return *sources;
    return *new VerseOnlineSources(&owner);
}

VerseOnlineSources::VerseOnlineSources(QObject *parent) : QObject(parent) {}

void VerseOnlineSources::ensureHymns(const QString &bookId, int chapter, int verse)
{
    const QString key = bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verse);
    if (key == _hymnsKey)
        return;
    // Set before the load starts, so repeated calls for the same verse return above while it runs.
    // A failed load keeps the key too, and is tried again only after another verse has been asked
    // for.
    _hymnsKey = key;
    _hymnsLoading = true;
    _hymns.clear();
    _hymnLibrary.reset();
    startDetached(_loadOnlineHymns(this, key, bookId, chapter, verse));
}

QCoro::Task<> VerseOnlineSources::_loadOnlineHymns(QPointer<VerseOnlineSources> self, QString key, QString bookId,
                                                   int chapter, int verse)
{
    // Any failure finds nothing.
    QList<Hymn> hymns;
    std::optional<HymnLibrary> library;
    try {
        QCoro::Task<QList<Hymn>> finding = HymnDataService::instance().catalogHymnsForVerse(bookId, chapter, verse);
        hymns = co_await std::move(finding);
    } catch (const std::exception &) {
        hymns.clear();
    }
    if (!hymns.isEmpty()) {
        try {
            QCoro::Task<HymnLibrary> loading = HymnDataService::instance().loadCatalog();
            library = co_await std::move(loading);
        } catch (const std::exception &) {
            library.reset();
        }
    }
    // The object may be gone, or the verse may have changed, during the awaits. If 3:17 is
    // requested while 3:16 loads, the answer for 3:16 is dropped and the loading flag stays set
    // for 3:17.
    if (!self || self->_hymnsKey != key)
        co_return;
    self->_hymnsLoading = false;
    ++self->_hymnLoads;
    self->_hymns = std::move(hymns);
    self->_hymnLibrary = std::move(library);
    Q_EMIT self->changed();
}

void VerseOnlineSources::ensureLetters()
{
    if (_lettersStarted)
        return;
    _lettersStarted = true;
    startDetached(_loadLetters(this));
}

QCoro::Task<> VerseOnlineSources::_loadLetters(QPointer<VerseOnlineSources> self)
{
    std::optional<LetterLibrary> library;
    try {
        QCoro::Task<LetterLibrary> loading = LetterDataService::instance().loadCatalogFull();
        library = co_await std::move(loading);
    } catch (const std::exception &) {
        library.reset();
    }
    if (!self)
        co_return;
    // Set on failure as well, so lettersLoading() turns false with no letters held.
    self->_lettersDone = true;
    self->_letters = std::move(library);
    Q_EMIT self->changed();
}

} // namespace lectorio
