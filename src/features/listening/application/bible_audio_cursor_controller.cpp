/*
 * Turns the player's change signals into the number of the verse being heard. `_onPlayback`
 * compares the playing chapter's key with `_loadedKey`: a new chapter drops the old timing and
 * starts `_load`, the same chapter just recomputes the verse from the position. Results pass
 * through `_publish`, which signals real changes alone. `_loadedKey` names the chapter being
 * followed, even before its timing has arrived.
 */
#include "features/listening/application/bible_audio_cursor_controller.h"

#include "features/listening/application/bible_audio_timing_source.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/audio/bible_audio_library_port.h"
#include "services/audio/bible_audio_storage_service.h"
#include "utils/async.h"

namespace lectorio {

BibleAudioCursorController::BibleAudioCursorController(HymnAudioPlaybackStore &player, QObject *parent)
    : BibleAudioCursorController(player, BibleAudioStorageService::instance(), parent)
{
}

BibleAudioCursorController::BibleAudioCursorController(HymnAudioPlaybackStore &player, BibleAudioLibraryPort &library,
                                                       QObject *parent)
    : QObject(parent), _player(&player)
{
    _playerConnection = connect(&player, &HymnAudioPlaybackStore::changed, this, &BibleAudioCursorController::_onPlayback);
    // A book installed or removed may bring the timing a chapter missed.
    connect(&library, &BibleAudioLibraryPort::changed, this, [this] { _missedKeys.clear(); });
    // Picks up a chapter that was already playing, for which no signal may come soon.
    _onPlayback();
}

BibleAudioCursorController::~BibleAudioCursorController() { dispose(); }

// Cuts the player's connection alone, and can run twice, as it does when the destructor follows an
// earlier call. The last published verse stays.
void BibleAudioCursorController::dispose() { disconnect(_playerConnection); }

std::optional<BiblePlayingChapter> BibleAudioCursorController::playing() const
{
    return _player ? playingBibleChapter(*_player) : std::nullopt;
}

void BibleAudioCursorController::_onPlayback()
{
    const std::optional<BiblePlayingChapter> current = playing();
    if (!current) {
        _clear();
        return;
    }
    const QString key = current->key();
    // Same chapter, so the position is what may have moved; timing is requested once per change of
    // chapter.
    if (_loadedKey == key) {
        _recompute();
        return;
    }
    // The key is set before the load starts because `_load` compares against it when it finishes.
    // Recomputing without timing withdraws the previous chapter's verse at once.
    _timing.reset();
    _loadedKey = key;
    _recompute();
    startDetached(_load(QPointer(this), *current));
}

void BibleAudioCursorController::_clear()
{
    _timing.reset();
    _loadedKey.reset();
    _publish(std::nullopt);
}

void BibleAudioCursorController::_recompute()
{
    const std::optional<BiblePlayingChapter> current = playing();
    if (!_timing || !current || _loadedKey != current->key()) {
        _publish(std::nullopt);
        return;
    }
    _publish(_timing->verseAt(_player->position().count()));
}

void BibleAudioCursorController::_publish(std::optional<int> verse)
{
    // Position changes within one verse stop here.
    if (verse == _activeVerse)
        return;
    _activeVerse = verse;
    Q_EMIT changed();
}

QCoro::Task<> BibleAudioCursorController::_load(QPointer<BibleAudioCursorController> self, BiblePlayingChapter chapter)
{
    const QString key = chapter.key();
    // Skips a chapter already being fetched or known to have no timing.
    if (self->_loadingKey == key || self->_missedKeys.contains(key))
        co_return;
    self->_loadingKey = key;
    try {
        const std::optional<QString> text
            = co_await BibleAudioTimingSource::fetchRaw(chapter.bookId, chapter.chapter, chapter.translation);
        if (!self)
            co_return;
        if (!text)
            self->_missedKeys.insert(key);
        // The player may have moved on during the fetch. If chapter 3 arrives while chapter 4 is
        // followed, its timing is dropped, though a miss is still remembered.
        if (self->_loadedKey == key) {
            // A malformed document is not a miss: it is fetched again next time.
            self->_timing = text ? BibleVerseTiming::tryParse(*text) : std::nullopt;
            self->_recompute();
        }
    } catch (...) {
        if (!self)
            co_return;
        // A thrown error, such as an unreadable timing file, counts as a miss too.
        self->_missedKeys.insert(key);
    }
    // A later load may have put its own key here, and that one must stay.
    if (self->_loadingKey == key)
        self->_loadingKey.reset();
}

std::optional<BibleAudioCursorController::Duration>
BibleAudioCursorController::positionForVerse(const QString &bookId, int chapter, const QString &translation,
                                             int verse) const
{
    const std::optional<BiblePlayingChapter> current = playing();
    if (!current || !_timing || *current != BiblePlayingChapter{translation, bookId, chapter}
        || _loadedKey != current->key())
        return std::nullopt;
    return _timing->startOf(verse);
}

bool BibleAudioCursorController::isActiveVerse(const QString &bookId, int chapter, const QString &translation,
                                               int verse) const
{
    // The verse number alone would also match in other chapters, so the chapter is compared as
    // well.
    return _activeVerse == verse && playing() == BiblePlayingChapter{translation, bookId, chapter};
}

QCoro::Task<std::optional<BibleAudioCursorController::Duration>>
BibleAudioCursorController::timedPositionFor(QString bookId, int chapter, QString translation, int verse)
{
    if (_timing && _loadedKey == bibleChapterKey(translation, bookId, chapter))
        co_return _timing->startOf(verse);
    // Nothing after this wait touches a member, so no QPointer is needed; the parameters are taken
    // by value to outlive the suspension.
    const std::optional<QString> text = co_await BibleAudioTimingSource::fetchRaw(bookId, chapter, translation);
    if (!text)
        co_return std::nullopt;
    const std::optional<BibleVerseTiming> timing = BibleVerseTiming::tryParse(*text);
    co_return timing ? timing->startOf(verse) : std::nullopt;
}

} // namespace lectorio
