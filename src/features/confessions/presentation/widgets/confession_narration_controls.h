#pragma once

// Starting a confession's narration on the app-wide player, the reader's
// floating listen control (a round play button, or the pill while this
// document is the current track) and the side-rail player of the desktop.

#include "models/confessions/confession_document.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class HymnAudioPlaybackStore;
class PaintedIconButton;
class ReaderRailPlayer;

// The primary tradition and the period, those present, joined by " · ".
[[nodiscard]] std::optional<QString> confessionNarrationSubtitle(const ConfessionDocument &document);

// One queue item per section; nothing for a document without sections, or
// when the context went away while the queue or the artwork resolved.
QCoro::Task<> startConfessionNarration(QPointer<QWidget> context, ConfessionDocument document, bool preferModern,
                                       QPointer<HymnAudioPlaybackStore> player);

class ConfessionListenPill final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onStop;
        std::function<void()> onOpen;
        std::function<void()> onPlayPause;
    };
    ConfessionListenPill(const QString &label, bool playing, Actions actions, QWidget *parent = nullptr);
    [[nodiscard]] PaintedIconButton *stopButton() const { return _stop; }
    [[nodiscard]] PaintedIconButton *playPauseButton() const { return _playPause; }
    // Its button shows pause while playing, else play.
    void setPlaying(bool playing);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PaintedIconButton *_stop;
    PaintedIconButton *_playPause;
};

class ConfessionListenButton final : public QWidget {
    Q_OBJECT
public:
    ConfessionListenButton(ConfessionDocument document, bool preferModern, HymnAudioPlaybackStore &player,
                           QWidget *parent = nullptr);
    [[nodiscard]] bool showsPill() const { return _pill != nullptr; }
    [[nodiscard]] PaintedIconButton *circle() const { return _circle; }
    [[nodiscard]] ConfessionListenPill *pill() const { return _pill; }
    void listen();

private:
    void _sync();

    ConfessionDocument _document;
    bool _preferModern;
    QPointer<HymnAudioPlaybackStore> _player;
    PaintedIconButton *_circle = nullptr;
    ConfessionListenPill *_pill = nullptr;
    std::optional<bool> _shown;
};

// The shared rail player of the readers, for this document.
[[nodiscard]] ReaderRailPlayer *confessionRailPlayer(const ConfessionDocument &document, bool preferModern,
                                                     HymnAudioPlaybackStore &player);

} // namespace lectorio
