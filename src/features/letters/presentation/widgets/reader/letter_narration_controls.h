#pragma once

// A letter's narration on the app-wide player (one clip per paragraph):
// starting it, moving it to a contents entry, the reader's floating listen
// control, the desktop rail's player and the full-player sheet.

#include "models/letters/letter_body.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class ConfessionListenPill;
class HymnAudioPlaybackStore;
class KitText;
class NowPlayingCircleButton;
class PaintedIconButton;
class ReaderRailPlayer;
class ReaderRailScrubber;

inline const QString kLetterAudioMissing = QStringLiteral("Audio for this letter isn't available yet.");

// Probes the first clip; a missing one is told in a snack bar and leaves the player alone.
QCoro::Task<> startLetterNarration(QPointer<QWidget> context, LetterBody body, std::optional<QString> portraitUrl,
                                   QPointer<HymnAudioPlaybackStore> player);
// Jumps the narration to the entry's clip while this letter is the current track.
void seekLetterAudioToAnchor(HymnAudioPlaybackStore *player, const LetterBody &body, int anchorIndex);

class LetterListenButton final : public QWidget {
    Q_OBJECT
public:
    LetterListenButton(LetterBody body, std::optional<QString> portraitUrl, HymnAudioPlaybackStore &player,
                       QWidget *parent = nullptr);
    [[nodiscard]] bool showsPill() const { return _pill != nullptr; }
    [[nodiscard]] PaintedIconButton *circle() const { return _circle; }
    [[nodiscard]] ConfessionListenPill *pill() const { return _pill; }
    void listen();

signals:
    // The control changed form (and size).
    void reshaped();

private:
    void _sync();

    LetterBody _body;
    std::optional<QString> _portraitUrl;
    QPointer<HymnAudioPlaybackStore> _player;
    PaintedIconButton *_circle = nullptr;
    ConfessionListenPill *_pill = nullptr;
    // Whether the pill (the narration is this letter's) or the circle is shown.
    std::optional<bool> _shown;
};

[[nodiscard]] ReaderRailPlayer *letterRailPlayer(const LetterBody &body, const std::optional<QString> &portraitUrl,
                                                 const std::optional<QString> &tradition, HymnAudioPlaybackStore &player);

class LetterNowPlayingSheet final : public QWidget {
    Q_OBJECT
public:
    LetterNowPlayingSheet(HymnAudioPlaybackStore &player, std::function<void()> close, QWidget *parent = nullptr);
    [[nodiscard]] QString speedText() const;
    [[nodiscard]] QString titleText() const;

private:
    void _sync();
    QPointer<HymnAudioPlaybackStore> _player;
    std::function<void()> _close;
    bool _closing = false;
    QWidget *_body;
    NowPlayingCircleButton *_speed;
    KitText *_title;
    KitText *_author;
    ReaderRailScrubber *_scrubber;
    PaintedIconButton *_playPause;
};

QCoro::Task<> showLetterNowPlayingSheet(QPointer<QWidget> context, QPointer<HymnAudioPlaybackStore> player);

} // namespace lectorio
