/*
 * Declares a port that owns none of the three objects it works through and tolerates their being
 * destroyed first. Its only state of its own is the last playback key, which turns the player's
 * general change signal into the narrower playbackChanged.
 */
#pragma once

// The reader's audio port over the program's player, audio cursor and
// listening store.

#include "features/reader_core/application/reader_audio/reader_audio_port.h"

#include <QPointer>

namespace lectorio {

// Declared only, so users of this header do not pull in the headers of these three classes.
class BibleAudioCursorController;
class BibleListenStore;
class HymnAudioPlaybackStore;

class ReaderAudioPlayerAdapter final : public ReaderAudioPort {
    Q_OBJECT
public:
    ReaderAudioPlayerAdapter(HymnAudioPlaybackStore &player, BibleAudioCursorController &cursor,
                             BibleListenStore &listen, QObject *parent = nullptr);

    [[nodiscard]] std::optional<ReaderAudioTrack> currentTrack() const override;
    [[nodiscard]] int queueIndex() const override;
    [[nodiscard]] bool durationKnown() const override;
    void seek(Duration position) override;
    [[nodiscard]] std::optional<int> soundingVerse() const override;
    [[nodiscard]] std::optional<BiblePlayingChapter> playing() const override;
    [[nodiscard]] bool isActiveVerse(const QString &bookId, int chapter, const QString &translation,
                                     int verse) const override;
    [[nodiscard]] std::optional<Duration> positionForVerse(const QString &bookId, int chapter,
                                                           const QString &translation, int verse) const override;
    // The strings are taken by value because the coroutine may resume after the caller's own are
    // gone.
    QCoro::Task<std::optional<Duration>> timedPositionFor(QString bookId, int chapter, QString translation,
                                                          int verse) override;
    void requestChapter(int chapter) override;
    void setListening(bool listening) override;

private:
    // The comparison covers all the fields, so a field added here also becomes a reason to emit
    // playbackChanged. No track is an empty optional, which differs from a track with an empty id.
    struct PlaybackKey {
        std::optional<QString> trackId;
        int queueIndex = 0;
        bool durationKnown = false;
        friend bool operator==(const PlaybackKey &, const PlaybackKey &) = default;
    };
    [[nodiscard]] PlaybackKey _playbackKey() const;
    void _onPlayer();

    QPointer<HymnAudioPlaybackStore> _player;
    QPointer<BibleAudioCursorController> _cursor;
    QPointer<BibleListenStore> _listen;
    // Has to stay below _player: members are initialised in declaration order, and the constructor
    // computes this one by reading the player.
    PlaybackKey _lastKey;
};

} // namespace lectorio
