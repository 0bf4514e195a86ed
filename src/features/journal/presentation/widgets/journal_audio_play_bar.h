#pragma once

// A recorded sermon's play bar: play and pause, a slider to seek and the
// position and length, over the app's one player, so that every journal view
// playing the same recording moves the same bar.

#include "features/journal/domain/journal_entry.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace lectorio {

class HymnAudioPlaybackStore;
class KitText;
class LoadingRing;
class ScrubSlider;
class TapSurface;

// "0:00", "9:05", "59:59"; from an hour on "1:00:00", "2:05:09".
[[nodiscard]] QString journalPlayTime(std::chrono::milliseconds time);

inline const QString kJournalRecordingLoadFailed = QStringLiteral("Couldn't load the recording.");

class JournalAudioPlayBar final : public QWidget {
    Q_OBJECT
public:
    JournalAudioPlayBar(JournalEntry entry, HymnAudioPlaybackStore &player, QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _loading; }
    // "play_arrow" or "pause"; empty while loading.
    [[nodiscard]] QString buttonIcon() const;
    [[nodiscard]] QString timeText() const;
    [[nodiscard]] ScrubSlider *slider() const { return _slider; }
    [[nodiscard]] TapSurface *button() const { return _button; }

    // The button's work: toggles this entry's track, or signs and starts it.
    QCoro::Task<> playPause();
    // Follows the player; public so that a position tick can be measured.
    void follow();

private:
    void setLoading(bool loading);

    JournalEntry _entry;
    QPointer<HymnAudioPlaybackStore> _player;
    bool _loading = false;
    TapSurface *_button;
    ScrubSlider *_slider;
    KitText *_time;
};

} // namespace lectorio
