#pragma once

// Follows the app-wide player and publishes the verse sounding in the Bible
// chapter it plays, from that chapter's verse timing. One per app.

#include "features/listening/application/bible_playing_chapter.h"
#include "features/listening/application/bible_verse_timing.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace lectorio {

class BibleAudioLibraryPort;
class HymnAudioPlaybackStore;

class BibleAudioCursorController final : public QObject {
    Q_OBJECT
public:
    using Duration = std::chrono::milliseconds;

    // Listens to the program's downloaded Bible audio unless given another.
    explicit BibleAudioCursorController(HymnAudioPlaybackStore &player, QObject *parent = nullptr);
    BibleAudioCursorController(HymnAudioPlaybackStore &player, BibleAudioLibraryPort &library,
                               QObject *parent = nullptr);
    ~BibleAudioCursorController() override;

    [[nodiscard]] std::optional<int> activeVerse() const { return _activeVerse; }
    [[nodiscard]] std::optional<BiblePlayingChapter> playing() const;
    // Only for the playing chapter once its timing is loaded; never fetches.
    [[nodiscard]] std::optional<Duration> positionForVerse(const QString &bookId, int chapter,
                                                           const QString &translation, int verse) const;
    [[nodiscard]] bool isActiveVerse(const QString &bookId, int chapter, const QString &translation, int verse) const;
    // Fetches the chapter's timing when it is not the loaded one; keeps
    // nothing of it. Fails when a downloaded timing file cannot be read.
    QCoro::Task<std::optional<Duration>> timedPositionFor(QString bookId, int chapter, QString translation,
                                                          int verse);
    // Stops following the player.
    void dispose();

Q_SIGNALS:
    // Only when the active verse changes.
    void changed();

private:
    void _onPlayback();
    void _clear();
    void _recompute();
    void _publish(std::optional<int> verse);
    static QCoro::Task<> _load(QPointer<BibleAudioCursorController> self, BiblePlayingChapter chapter);

    QPointer<HymnAudioPlaybackStore> _player;
    QMetaObject::Connection _playerConnection;
    std::optional<BibleVerseTiming> _timing;
    std::optional<QString> _loadedKey;
    std::optional<QString> _loadingKey;
    // Chapters whose timing could not be fetched, until the installed audio changes.
    QSet<QString> _missedKeys;
    std::optional<int> _activeVerse;
};

} // namespace lectorio
