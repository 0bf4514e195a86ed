/*
 * Two paths run through one object and share its port. A sounding-verse signal goes through
 * followAudioVerse to _scrollIntoView, which may repeat over several frames; _lastFollowed both
 * filters repeats and cancels older scrolls. A tap goes through seekAudioToVerse, which seeks at
 * once or stores a pending seek that a later playback change completes in a coroutine. Until
 * setPort has been given a port, neither path moves anything.
 */
#include "features/reader_core/application/reader_audio/reader_audio_follow.h"

#include "utils/async.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

std::optional<int> topVisibleVerse(const QList<RevealableVerse> &rows, double offset)
{
    std::optional<RevealableVerse> best;
    std::optional<int> lowest;
    for (const RevealableVerse &row : rows) {
        if (!lowest || row.verse < *lowest)
            lowest = row.verse;
        // With tops 40, 104 and 180 and an offset of 100, the limit is 104, so the second row
        // wins. The rows may come in any order, and of two equal tops the earlier one is kept.
        if (row.top <= offset + kTopVerseTolerance && (!best || row.top > best->top))
            best = row;
    }
    return best ? std::optional<int>(best->verse) : lowest;
}

ReaderAudioFollow::ReaderAudioFollow(ReaderAudioFollowHost &host, std::function<qint64()> now, QObject *parent)
    : QObject(parent), _host(host), _now(std::move(now))
{
}

void ReaderAudioFollow::setPort(ReaderAudioPort *port)
{
    if (port == _port)
        return;
    // Only the two connections made here are dropped, so other listeners of the old port keep
    // theirs. A pending seek survives the switch and is checked against the new port.
    disconnect(_verseConnection);
    disconnect(_playbackConnection);
    _port = port;
    if (!port)
        return;
    _verseConnection = connect(port, &ReaderAudioPort::soundingVerseChanged, this, &ReaderAudioFollow::_onSoundingVerse);
    _playbackConnection =
        connect(port, &ReaderAudioPort::playbackChanged, this, &ReaderAudioFollow::applyPendingAudioSeek);
}

// A scroll at 10000 suspends the follow until 16000; at exactly 16000 it may run again.
void ReaderAudioFollow::noteUserVerseScroll() { _suspendedUntil = _now() + kUserScrollPauseMs; }

// Forgetting the target lets the same verse be followed again, and also stops a scroll step still
// waiting for its frame, since that step compares its target with this field.
void ReaderAudioFollow::resetForChapter() { _lastFollowed.reset(); }

void ReaderAudioFollow::_onSoundingVerse()
{
    // Emitted before the checks below, so listeners hear of the new verse even when the reader
    // will not scroll.
    Q_EMIT soundingVerseChanged();
    const std::optional<QString> book = _host.bookId();
    const std::optional<BiblePlayingChapter> playing = _port ? _port->playing() : std::nullopt;
    if (!book || !playing)
        return;
    followAudioVerse(*book, playing->chapter, _host.loadedTranslation(), _port->soundingVerse());
}

void ReaderAudioFollow::followAudioVerse(const QString &bookId, int chapter, const QString &translationId,
                                         std::optional<int> verse)
{
    if (!verse || !_host.chapter() || !_port)
        return;
    const std::pair<int, int> target{chapter, *verse};
    if (_lastFollowed == target)
        return;
    if (!_port->isActiveVerse(bookId, chapter, translationId, *verse) || !_host.isChapterOnScreen(chapter))
        return;
    if (followSuspended() || _host.sourcesSurfaceOpen() || _host.wordStudySurfaceOpen() || _host.wordsSelected())
        return;
    // Recorded only once every check has passed. A verse turned away during a pause or under an
    // open surface is therefore tried again on the next call.
    _lastFollowed = target;
    // The host runs the step later, when this object may already be gone.
    QPointer<ReaderAudioFollow> self = this;
    _host.afterFrame([self, target] {
        if (self)
            self->_scrollIntoView(target, 0);
    });
}

void ReaderAudioFollow::_scrollIntoView(std::pair<int, int> target, int attempt)
{
    // A newer verse or a user scroll between frames ends this chain.
    if (_lastFollowed != target || followSuspended())
        return;
    const double viewport = _host.viewportHeight();
    if (const std::optional<double> top = _host.builtVerseTop(target.first, target.second)) {
        // Puts the verse's top 30% down the viewport: top 1000 in a viewport of 800 gives 1000 -
        // 240 = 760. The clamp needs minOffset to be no larger than maxOffset.
        const double offset = std::clamp(*top - kAlignment * viewport, _host.minOffset(), _host.maxOffset());
        _host.scrollTo(offset, attempt == 0 ? kFirstScrollMs : kLaterScrollMs);
        return;
    }
    // Attempts 0 to 3 may jump, so there are at most four jumps; attempt 4 can only scroll to a
    // row that has been built by then.
    if (attempt >= kJumpAttempts || !_host.textAttached())
        return;
    const std::optional<double> estimate = _host.estimatedVerseTop(target.first, target.second);
    if (!estimate)
        return;
    const double offset = std::clamp(*estimate - kAlignment * viewport, _host.minOffset(), _host.maxOffset());
    // A jump this short would bring hardly any new rows into view, so the chain ends here.
    if (std::abs(offset - _host.offset()) < kJumpSlack)
        return;
    _host.jumpTo(offset);
    QPointer<ReaderAudioFollow> self = this;
    _host.afterFrame([self, target, attempt] {
        if (self)
            self->_scrollIntoView(target, attempt + 1);
    });
}

bool ReaderAudioFollow::seekAudioToVerse(const QString &bookId, int chapter, const QString &translationId, int verse)
{
    if (_host.sourcesSurfaceOpen() || _host.wordStudySurfaceOpen() || _host.wordsSelected())
        return false;
    const std::optional<ReaderAudioTrack> track = _port ? _port->currentTrack() : std::nullopt;
    if (!track || track->kind != QStringLiteral("bible"))
        return false;
    // Tried first because it needs no loading: the port answers from the timing it already holds.
    if (const auto position = _port->positionForVerse(bookId, chapter, translationId, verse)) {
        _port->seek(*position);
        return true;
    }
    const std::optional<BiblePlayingChapter> playing = _port->playing();
    // A tap in the playing chapter that found no position above does not count here and returns
    // false, as does a tap in another book or translation.
    if (playing && playing->translation == translationId && playing->bookId == bookId && playing->chapter != chapter) {
        _jumpAudioToOtherChapter({translationId, bookId, chapter, verse});
        return true;
    }
    return false;
}

void ReaderAudioFollow::_jumpAudioToOtherChapter(PendingSeek seek)
{
    const int chapter = seek.chapter;
    // Stored before the request, so a playback change raised during requestChapter already finds
    // it.
    _setPending(std::move(seek));
    _port->requestChapter(chapter);
}

void ReaderAudioFollow::dropPendingAudioSeekUnlessFor(const QString &bookId, int chapter)
{
    if (_pending && (_pending->bookId != bookId || _pending->chapter != chapter))
        _setPending(std::nullopt);
}

void ReaderAudioFollow::applyPendingAudioSeek()
{
    if (!_pending || !_port)
        return;
    const std::optional<BiblePlayingChapter> playing = _port->playing();
    if (!playing) {
        _setPending(std::nullopt);
        return;
    }
    const PendingSeek seek = *_pending;
    // The seek stays pending while another chapter plays or the duration is unknown; the next
    // playback change tries again.
    if (playing->translation != seek.translationId || playing->bookId != seek.bookId
        || playing->chapter != seek.chapter || !_port->durationKnown())
        return;
    // Cleared before the coroutine starts, so further playback changes cannot start it twice.
    // Clearing also raises the generation, say from 5 to 6, and the coroutine carries 6; a new
    // pending seek makes it 7 and the late result is dropped.
    _setPending(std::nullopt);
    startDetached(_seekOnceTimed(this, seek, _pendingGeneration));
}

// Static, with a guarded pointer and parameters held by value, because the wait can outlast the
// object and the caller's variables.
QCoro::Task<> ReaderAudioFollow::_seekOnceTimed(QPointer<ReaderAudioFollow> self, PendingSeek seek, quint64 generation)
{
    QPointer<ReaderAudioPort> port = self->_port;
    std::optional<Duration> position;
    try {
        QCoro::Task<std::optional<Duration>> timed =
            port->timedPositionFor(seek.bookId, seek.chapter, seek.translationId, seek.verse);
        position = co_await timed;
    } catch (...) {
        // An unreadable timing file: the chapter plays on from where it is.
        position.reset();
    }
    // A newer tap, another reader or another chapter playing makes this seek stale.
    if (!self || !port || !position || self->_port != port || self->_pendingGeneration != generation)
        co_return;
    const std::optional<BiblePlayingChapter> playing = port->playing();
    if (!playing || playing->chapter != seek.chapter || playing->bookId != seek.bookId)
        co_return;
    port->seek(*position);
}

// Each change of _pending goes through here; a direct assignment would leave a running seek unable
// to tell that it is stale.
void ReaderAudioFollow::_setPending(std::optional<PendingSeek> seek)
{
    _pending = std::move(seek);
    ++_pendingGeneration;
}

} // namespace lectorio
