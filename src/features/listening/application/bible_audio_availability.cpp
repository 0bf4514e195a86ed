/*
 * Decides whether a translation has audio by asking the nearest source first: the installed
 * manifest, then the catalogue, then the online look-up. Callers that ask while a look-up runs
 * share its task, and the first to resume stores a result worth keeping and emits `changed`.
 * Coroutines that touch members after a wait hold a QPointer, because the object may be destroyed
 * meanwhile.
 */
#include "features/listening/application/bible_audio_availability.h"

#include "constants/bible_translations.h"
#include "services/audio/bible_audio_catalog_service.h"
#include "services/audio/bible_audio_library_port.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/bible/online/api_bible_audio_service.h"

#include <algorithm>

namespace lectorio {
BibleAudioAvailability::BibleAudioAvailability(QObject *parent)
    : BibleAudioAvailability(BibleAudioStorageService::instance(), parent)
{
}

// The library is held by reference and has to outlive this object.
BibleAudioAvailability::BibleAudioAvailability(BibleAudioLibraryPort &library, QObject *parent)
    : QObject(parent), _library(library)
{
}

// One installed entry is enough; the translation need not be complete.
bool BibleAudioAvailability::_hasAnyInstalled(const QString &translation) const
{
    const QList<BibleAudioManifestEntry> entries = _library.manifest();
    return std::any_of(entries.cbegin(), entries.cend(),
                       [&](const BibleAudioManifestEntry &entry) { return entry.translation == translation; });
}

QCoro::Task<BibleAudioAvailability::CatalogRead> BibleAudioAvailability::_fetchCatalog()
{
    std::optional<QList<BibleAudioCatalogEntry>> entries = co_await BibleAudioCatalogService::tryFetchCatalog();
    CatalogRead read;
    // An empty optional means the fetch failed, which `succeeded` keeps apart from a catalogue
    // that is really empty.
    if (entries) {
        read.entries = std::move(*entries);
        read.succeeded = true;
    }
    co_return read;
}

QCoro::Task<BibleAudioAvailability::CatalogRead> BibleAudioAvailability::_readCatalog()
{
    if (_catalog) {
        CatalogRead kept;
        kept.entries = *_catalog;
        kept.succeeded = true;
        co_return kept;
    }
    if (!_catalogLoad)
        _catalogLoad.emplace(_fetchCatalog());
    // A copy of the shared task, since another waiter may reset the member before this one
    // resumes.
    const SharedTask<CatalogRead> load = *_catalogLoad;
    QPointer<BibleAudioAvailability> self(this);
    CatalogRead read = co_await load.get();
    if (!self)
        co_return read;
    // Dropping the finished load lets a failed fetch be tried again. Several waiters can pass
    // here, and the `!_catalog` test below leaves storing and signalling to the first.
    _catalogLoad.reset();
    if (read.succeeded && !_catalog) {
        _catalog = read.entries;
        Q_EMIT changed();
    }
    co_return read;
}

QCoro::Task<QList<BibleAudioCatalogEntry>> BibleAudioAvailability::bibleAudioCatalogProvider()
{
    CatalogRead read = co_await _readCatalog();
    co_return std::move(read.entries);
}

QCoro::Task<std::optional<BibleAudioCatalogEntry>>
BibleAudioAvailability::downloadableBibleAudioProvider(QString translation)
{
    const CatalogRead read = co_await _readCatalog();
    co_return BibleAudioCatalogService::entryFor(read.entries, translation);
}

QCoro::Task<BibleAudioAvailability::AudioAnswer>
BibleAudioAvailability::_computeAnswer(QPointer<BibleAudioAvailability> self, QString translation)
{
    if (!self)
        co_return AudioAnswer{};
    if (self->_hasAnyInstalled(translation))
        co_return AudioAnswer{.hasAudio = true, .keep = true};
    const CatalogRead catalog = co_await self->_readCatalog();
    if (!self)
        co_return AudioAnswer{};
    if (BibleAudioCatalogService::entryFor(catalog.entries, translation))
        co_return AudioAnswer{.hasAudio = true, .keep = true};
    // A failed catalogue counts as no entry, but then "no audio" is not kept.
    const BibleTranslation *known = translationById(translation);
    // An unknown translation and one without an audio id end the same way, with no online look-up.
    const std::optional<QString> audioId = known ? known->audioId() : std::nullopt;
    if (!audioId)
        co_return AudioAnswer{.hasAudio = false, .keep = catalog.succeeded};
    const AudioBibleLookup lookup = co_await ApiBibleAudioService::instance().lookUpAudio(*audioId);
    const bool hasAudio = lookup.audioBibleId.has_value();
    // Finding audio is conclusive even if the catalogue failed. "No audio" needs both sources to
    // have answered: with a failed catalogue and a look-up that answered without an id, the result
    // is false with `keep` false, and the next call asks again.
    co_return AudioAnswer{.hasAudio = hasAudio, .keep = hasAudio || (lookup.answered && catalog.succeeded)};
}

QCoro::Task<bool> BibleAudioAvailability::translationHasAudioProvider(QString translation)
{
    if (const auto known = _answers.constFind(translation); known != _answers.constEnd())
        co_return *known;
    auto pending = _pendingAnswers.find(translation);
    if (pending == _pendingAnswers.end())
        pending = _pendingAnswers.emplace(translation, SharedTask(_computeAnswer(QPointer(this), translation))).first;
    // Copied out of the map, because the entry is erased once the first waiter resumes.
    const SharedTask<AudioAnswer> task = pending->second;
    QPointer<BibleAudioAvailability> self(this);
    const AudioAnswer answer = co_await task.get();
    if (!self)
        co_return answer.hasAudio;
    // Erased whether or not the answer is kept; an answer that is not kept would otherwise be
    // served from here for good.
    _pendingAnswers.erase(translation);
    if (answer.keep && !_answers.contains(translation)) {
        _answers.insert(translation, answer.hasAudio);
        Q_EMIT changed();
    }
    co_return answer.hasAudio;
}

// Runs the look-up for its side effects alone: the answer is dropped, and views hear of it through
// `changed`.
QCoro::Task<> BibleAudioAvailability::_learn(QPointer<BibleAudioAvailability> self, QString translation)
{
    if (self)
        (void)co_await self->translationHasAudioProvider(translation);
}

std::optional<bool> BibleAudioAvailability::hasAudioIfKnown(const QString &translation)
{
    if (const auto known = _answers.constFind(translation); known != _answers.constEnd())
        return *known;
    // Repeated asks while the look-up runs start nothing new.
    if (!_pendingAnswers.contains(translation))
        startDetached(_learn(QPointer(this), translation));
    return std::nullopt;
}

} // namespace lectorio
