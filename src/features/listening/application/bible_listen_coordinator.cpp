/*
 * Keeps the player in step with the open passage and the listening switch. Changes of either go
 * through `_scheduleSync` to a deferred `_sync`, which starts the wanted queue, stops Bible
 * playback or leaves things as they are. In the other direction, `_onPlaybackChanged` follows the
 * player and sends the reader on through `_requestAdvance`. `_syncing` mutes that second path
 * while a scheduled sync is outstanding, and `_left` ends both for good.
 */
#include "features/listening/application/bible_listen_coordinator.h"

#include "features/listening/application/bible_listen_sources.h"
#include "features/listening/application/bible_listen_store.h"
#include "features/listening/application/bible_playing_chapter.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/recording_refusal.h"
#include "services/bible/bible_json_service.h"
#include "utils/async.h"

#include <QDebug>

#include <utility>

namespace lectorio {
namespace {

void logListenFailure(const QString &cause) { qWarning().noquote() << QStringLiteral("[listen] ") + cause; }

} // namespace

BibleListenCoordinator::BibleListenCoordinator(const BibleJsonService &text, BibleListenStore &listen,
                                               HymnAudioPlaybackStore &player, QString translation, QString bookId,
                                               int chapter, AdvanceCallback onAdvance, QObject *parent)
    : QObject(parent), _text(text), _listen(listen), _store(player), _translation(std::move(translation)),
      _bookId(std::move(bookId)), _chapter(chapter), _onAdvance(std::move(onAdvance)),
      _completedSeen(player.completedCount())
{
    connect(&_store, &HymnAudioPlaybackStore::changed, this, &BibleListenCoordinator::_onPlaybackChanged);
    connect(&_listen, &BibleListenStore::changed, this, &BibleListenCoordinator::_scheduleSync);
    // Opening a view that listens starts silent, whatever played before.
    deferCall(this, [this] {
        _listen.setListening(false);
        startDetached(_sync(QPointer(this)));
    });
}

BibleListenCoordinator::~BibleListenCoordinator() { leave(); }

void BibleListenCoordinator::leave()
{
    // The destructor calls this again after an explicit `leave`, and the second call does nothing.
    if (std::exchange(_left, true))
        return;
    // Disconnected before stopping, so the stop does not come back as a playback change. A track
    // that is not a Bible one keeps playing.
    disconnect(&_store, nullptr, this, nullptr);
    disconnect(&_listen, nullptr, this, nullptr);
    if (isBibleTrackCurrent(_store))
        startDetached(_store.stopAndClear());
}

void BibleListenCoordinator::setPassage(const QString &translation, const QString &bookId, int chapter)
{
    if (_left)
        return;
    if (translation == _translation && bookId == _bookId && chapter == _chapter)
        return;
    _translation = translation;
    _bookId = bookId;
    _chapter = chapter;
    // The reader arrived where it was sent.
    if (_lastAdvance == chapter)
        _lastAdvance.reset();
    // A chapter requested earlier would outrank the new passage in `_wantChapter`, so `_sync`
    // clears it before deciding what to play.
    _clearRequest = true;
    _scheduleSync();
}

QString BibleListenCoordinator::_wantId() const { return bibleTrackId(_translation, _bookId); }

int BibleListenCoordinator::_wantChapter() const { return _listen.requestedChapter().value_or(_chapter); }

// The id covers translation and book; the chapter is compared apart, since one queue can run
// through several.
bool BibleListenCoordinator::_playsWanted() const
{
    return _store.currentTrack() && _store.currentTrack()->id == _wantId() && bibleChapterAt(_store) == _wantChapter();
}

void BibleListenCoordinator::_scheduleSync()
{
    // Raised here and not in `_sync`, so player changes that arrive before the deferred call are
    // ignored too.
    _syncing = true;
    deferCall(this, [this] { startDetached(_sync(QPointer(this))); });
}

QCoro::Task<> BibleListenCoordinator::_sync(QPointer<BibleListenCoordinator> self)
{
    if (!self || self->_left)
        co_return;
    std::optional<QString> failure;
    try {
        if (self->_clearRequest) {
            // Lowered before the request is cleared, so a sync set off by that change does not
            // clear again.
            self->_clearRequest = false;
            self->_listen.requestChapter(std::nullopt);
        }
        if (self->_listen.listening()) {
            // When the queue has run on to chapter 4 and the reader follows it there, the wanted
            // chapter is already playing and must not restart.
            if (!self->_playsWanted())
                co_await _startQueue(self);
        } else if (isBibleTrackCurrent(self->_store)) {
            co_await self->_store.stopAndClear();
        }
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (!self)
        co_return;
    // Settled before the failure is handled, so `_syncing` comes down with or without an error.
    self->_settleSync();
    if (failure)
        self->_endListeningAfter(*failure);
}

void BibleListenCoordinator::_settleSync()
{
    _syncing = false;
    // Chapters completed up to now count as seen; otherwise the end of the replaced playback could
    // advance the reader.
    _completedSeen = _store.completedCount();
}

void BibleListenCoordinator::_endListeningAfter(const QString &cause)
{
    logListenFailure(cause);
    _listen.setListening(false);
}

QCoro::Task<> BibleListenCoordinator::_startQueue(QPointer<BibleListenCoordinator> self, std::optional<int> chapter)
{
    const int first = chapter.value_or(self->_wantChapter());
    // Copied before the wait, so the queue stays consistent if the passage changes during the
    // look-up.
    const QString bookId = self->_bookId;
    const QString translation = self->_translation;
    const QString trackId = self->_wantId();
    const BibleChapterSources sources =
            co_await BibleListenSources::resolve(bookId, first, translation, self->_autoAdvance());
    // Listening turned off, or the view left, while the sources were looked up plays nothing.
    if (!self || self->_left || !self->_listen.listening())
        co_return;
    if (sources.paths.isEmpty()) {
        self->_refuse({.block = sources.block});
        co_return;
    }
    const std::optional<BibleBookMeta> book = self->_text.getBookMeta(bookId, translation);
    QCoro::Task<std::optional<RecordingRefusal>> starting =
        startRecording(QPointer(&self->_store), HymnTrack::bibleChapter(bookId, trackId, sources.paths, first,
                                                                        translation.toUpper(), book ? book->name : bookId));
    const std::optional<RecordingRefusal> refusal = co_await std::move(starting);
    // Someone who has stopped listening meanwhile gets no message.
    if (refusal && self && self->_listen.listening())
        self->_refuse(*refusal);
}

void BibleListenCoordinator::_refuse(const RecordingRefusal &refusal)
{
    // Switched off first, so receivers of `cannotPlay` already find listening off.
    _listen.setListening(false);
    Q_EMIT cannotPlay(recordingRefusalMessage(QStringLiteral("this chapter"), refusal));
}

QCoro::Task<> BibleListenCoordinator::_startFollowing(QPointer<BibleListenCoordinator> self, int chapter)
{
    // Started detached, with no caller to catch an error, so failures end listening here.
    try {
        co_await _startQueue(self, chapter);
    } catch (...) {
        if (self)
            self->_endListeningAfter(describeException(std::current_exception()));
    }
}

void BibleListenCoordinator::_onPlaybackChanged()
{
    // The current track is dereferenced in the last test, behind the check that a Bible track is
    // current.
    if (!_autoAdvance() || _syncing || !_listen.listening() || !isBibleTrackCurrent(_store)
        || _store.currentTrack()->id != _wantId())
        return;
    const int want = _wantChapter();
    const int at = *bibleChapterAt(_store);
    if (at != want) {
        // The queue moved on to the next downloaded chapter.
        _requestAdvance(at);
        return;
    }
    // The player signals for other reasons as well; a higher count is what marks a finished
    // chapter. With 5 seen and a count of 6, the reader moves on once, and later changes at 6 stop
    // here.
    if (_store.completedCount() == _completedSeen)
        return;
    _completedSeen = _store.completedCount();
    const int next = want + 1;
    // After chapter 28 of 28, `next` is 29 and listening ends. A book whose data cannot be read
    // counts 0 chapters and ends it as well.
    if (_bookChapterCount() < next) {
        _listen.setListening(false);
        return;
    }
    // `next` is passed explicitly because `_wantChapter` still names the finished chapter until
    // the reader has moved.
    startDetached(_startFollowing(QPointer(this), next));
    _requestAdvance(next);
}

int BibleListenCoordinator::_bookChapterCount()
{
    try {
        const std::optional<BibleBookMeta> book = _text.getBookMeta(_bookId, _translation);
        return book ? book->chapterCount : 0;
    } catch (...) {
        logListenFailure(describeException(std::current_exception()));
        return 0;
    }
}

void BibleListenCoordinator::_requestAdvance(int chapter)
{
    // The player may signal many times before the reader arrives; the same chapter is asked for
    // once, until `setPassage` reaches it and resets this.
    if (_lastAdvance == chapter)
        return;
    _lastAdvance = chapter;
    deferCall(this, [this, chapter] {
        // A later request for another chapter replaces this one while it waits.
        if (_left || _lastAdvance != chapter)
            return;
        // The callback may replace the view, and this coordinator with it.
        BibleListenStore &listen = _listen;
        // Copied to a local so the callback survives the destruction of its owner while it runs.
        // After it returns, no member may be touched, which is why the store is reached through
        // `listen`.
        const AdvanceCallback advance = _onAdvance;
        advance(chapter);
        listen.requestChapter(std::nullopt);
    });
}

} // namespace lectorio
