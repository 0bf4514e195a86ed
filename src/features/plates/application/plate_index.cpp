/*
 * Loads the plate index and its captions once, groups the plates by book and chapter, and answers
 * lookups from memory. ensureLoaded has to finish first: it reads the local copy, falls back to
 * the remote one and decodes on a worker thread. Callers that arrive during a load share it.
 * Failures do not reach them; they see no plates, and a later call tries again.
 */
#include "features/plates/application/plate_index.h"

#include "features/plates/application/plate_index_codec.h"
#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_pack_service.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>

namespace lectorio {

namespace {

const QString kPlateIndexPath = QStringLiteral("assets/plates/index.json");
const QString kPlateCaptionsPath = QStringLiteral("assets/plates/captions.json");

// An empty artist and the literal "Unknown" both count as no maker.
bool plateHasKnownMaker(const PlateEntry &plate)
{
    return !plate.artist.isEmpty() && plate.artist != QLatin1String("Unknown");
}

PlateIndex::Readers programPlateReaders()
{
    return {.local = [](QString path) { return AssetPacks::loadString(std::move(path)); },
            .remote = [](QString path) { return AssetPackDownloader::instance().fetchString(std::move(path)); }};
}

} // namespace

PlateIndex::PlateIndex() : _readers(programPlateReaders()) {}

PlateIndex &PlateIndex::instance()
{
    static PlateIndex index;
    return index;
}

std::shared_ptr<ReaderPlateLookup> PlateIndex::shared()
{
    // The index is a static object, so the deleter does nothing; a default one would delete it
    // with the last copy.
    return std::shared_ptr<ReaderPlateLookup>(&instance(), [](ReaderPlateLookup *) {});
}

// The separator keeps keys apart: without it, book "A1" chapter 2 and book "A" chapter 12 would
// both give "A12".
QString PlateIndex::_key(const QString &bookId, int chapter) { return bookId + QLatin1Char('|') + QString::number(chapter); }

// A named maker wins over any year, then the earlier year, then the title. A missing year counts
// as 9999 and so sorts after dated plates of the same group.
bool PlateIndex::_bestFirst(const PlateEntry &a, const PlateEntry &b)
{
    const bool aNamed = plateHasKnownMaker(a);
    const bool bNamed = plateHasKnownMaker(b);
    if (aNamed != bNamed)
        return aNamed;
    const int aYear = a.year.value_or(9999);
    const int bYear = b.year.value_or(9999);
    if (aYear != bYear)
        return aYear < bYear;
    return a.title < b.title;
}

QCoro::Task<> PlateIndex::ensureLoaded()
{
    if (_loaded)
        co_return;
    // The local copy keeps the task alive while it is awaited, since _load clears _pending before
    // it ends.
    std::shared_ptr<SharedTask<void>> pending = _pending;
    if (!pending) {
        pending = std::make_shared<SharedTask<void>>(_load(this));
        // A load that ended at once has already cleared its slot.
        if (!pending->isSettled())
            _pending = pending;
    }
    co_await pending->get();
}

QCoro::Task<> PlateIndex::_load(PlateIndex *self)
{
    try {
        // Each task made before it is awaited: g++ 12 destroys a co_await operand's temporaries twice.
        QCoro::Task<QString> reading = _read(self, kPlateIndexPath, true);
        const QString text = co_await std::move(reading);
        QFuture<QList<Json>> decoding = QtConcurrent::run(decodePlateIndexRows, text);
        const QList<Json> rows = co_await decoding;
        QHash<QString, QList<PlateEntry>> chapters;
        for (const Json &row : rows) {
            PlateEntry plate = PlateEntry::fromJson(row);
            // Rows without a book or with a chapter below 1 are skipped; the rest of the index
            // still loads.
            if (plate.bookId.isEmpty() || plate.chapter < 1)
                continue;
            chapters[_key(plate.bookId, plate.chapter)].push_back(std::move(plate));
        }
        // Plates that compare equal keep the order of the index file.
        for (QList<PlateEntry> &plates : chapters)
            std::stable_sort(plates.begin(), plates.end(), &PlateIndex::_bestFirst);
        self->_chapters = std::move(chapters);
        QCoro::Task<> captions = _loadCaptions(self);
        co_await std::move(captions);
    } catch (...) {
        // Absorbed: callers see no plates, and the next call reads again.
        self->_chapters.clear();
    }
    // An index without a usable plate counts as not loaded, so the next call reads it again.
    self->_loaded = !self->_chapters.isEmpty();
    self->_pending.reset();
}

// Captions are optional: a failure ends here, because in _load it would clear the chapters as
// well.
QCoro::Task<> PlateIndex::_loadCaptions(PlateIndex *self)
{
    try {
        QCoro::Task<QString> reading = _read(self, kPlateCaptionsPath, false);
        const QString text = co_await std::move(reading);
        QFuture<QHash<QString, QString>> decoding = QtConcurrent::run(decodePlateCaptions, text);
        self->_captions = co_await decoding;
    } catch (...) {
        self->_captions.clear();
    }
}

QCoro::Task<QString> PlateIndex::_read(PlateIndex *self, QString path, bool critical)
{
    // co_await is not allowed inside a catch block, so the error is kept and the remote read
    // starts after it.
    std::exception_ptr localFailure;
    try {
        QCoro::Task<QString> reading = self->_readers.local(path);
        co_return co_await std::move(reading);
    } catch (...) {
        localFailure = std::current_exception();
    }
    // After a failed remote read of the index, further reads stay local and report the local
    // error.
    if (self->_remoteFailed)
        std::rethrow_exception(localFailure);
    try {
        QCoro::Task<QString> fetching = self->_readers.remote(path);
        co_return co_await std::move(fetching);
    } catch (...) {
        // A failed captions fetch does not set this, so it leaves remote reads open.
        if (critical)
            self->_remoteFailed = true;
        throw;
    }
}

// Returns at most one plate, the first match in best-first order. A plate without a verse stands
// at verse 1.
QList<PlateEntry> PlateIndex::markersForVerse(const QString &bookId, int chapter, int verse) const
{
    if (!_loaded)
        return {};
    const auto found = _chapters.constFind(_key(bookId, chapter));
    if (found == _chapters.cend())
        return {};
    for (const PlateEntry &plate : *found)
        if (plate.verse == verse || (!plate.verse && verse == 1))
            return {plate};
    return {};
}

QList<PlateEntry> PlateIndex::forChapter(const QString &bookId, int chapter) const
{
    // Does not look at _loaded, so it can already answer while the captions are being read; an
    // unknown chapter gives an empty list.
    return _chapters.value(_key(bookId, chapter));
}

std::optional<QString> PlateIndex::captionFor(const PlateEntry &plate) const
{
    const auto found = _captions.constFind(plate.ref);
    if (found == _captions.cend())
        return std::nullopt;
    return *found;
}

void PlateIndex::resetForTesting(Readers readers)
{
    // Readers without a local function bring back the program's own pair.
    _readers = readers.local ? std::move(readers) : programPlateReaders();
    _chapters.clear();
    _captions.clear();
    _loaded = false;
    _remoteFailed = false;
    _pending.reset();
}

} // namespace lectorio
