#pragma once

// The transport of Bible listening: the chapter heard and its sounding
// verse, a scrubber, speed, skips of 15 s and chapter buttons. It closes by
// itself when Bible audio stops or another kind of track starts.

#include "features/listening/presentation/widgets/bible_listening_services.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class HymnAudioPlaybackStore;
class KitText;
class PaintedIconButton;
class ReaderRailScrubber;

// The speed followed by the suffix: "1x", "1.25x" (the read-aloud page writes "×").
[[nodiscard]] QString listeningSpeedText(double speed, const QString &suffix = QStringLiteral("x"));

// The speed sheet at the player's speed; the choice goes to the player.
void openPlayerSpeedSheet(QWidget *context, QPointer<HymnAudioPlaybackStore> player);

// When the sheet's recording is gone: hides its body and, once, closes it
// after the current turn. Answers whether it is gone.
bool closeNowPlayingSheetWhenGone(bool gone, QWidget &sheet, QWidget &body, bool &closing,
                                  std::function<void()> close);

// The speed disc of the sheet's title row.
class NowPlayingCircleButton final : public QWidget {
    Q_OBJECT
public:
    NowPlayingCircleButton(std::function<void()> action, QWidget *parent = nullptr);
    void setText(const QString &text);
    [[nodiscard]] QString text() const { return _text; }
    [[nodiscard]] PaintedIconButton *button() const { return _button; }

private:
    PaintedIconButton *_button;
    QString _text;
};

// The row of chapter, 15-second and play or pause buttons.
class BibleNowPlayingControls final : public QWidget {
    Q_OBJECT
public:
    explicit BibleNowPlayingControls(QWidget *parent = nullptr);

    struct State {
        bool playing = false;
        std::function<void()> previousChapter;
        std::function<void()> back;
        std::function<void()> playPause;
        std::function<void()> ahead;
        std::function<void()> nextChapter;
    };
    void setState(State state);
    [[nodiscard]] PaintedIconButton *previousButton() const { return _previous; }
    [[nodiscard]] PaintedIconButton *backButton() const { return _back; }
    [[nodiscard]] PaintedIconButton *playButton() const { return _play; }
    [[nodiscard]] PaintedIconButton *aheadButton() const { return _ahead; }
    [[nodiscard]] PaintedIconButton *nextButton() const { return _next; }

private:
    PaintedIconButton *_previous;
    PaintedIconButton *_back;
    PaintedIconButton *_play;
    PaintedIconButton *_ahead;
    PaintedIconButton *_next;
};

class BibleNowPlayingSheet final : public QWidget {
    Q_OBJECT
public:
    // `close` is asked for once, after the frame, when there is no Bible track any more.
    BibleNowPlayingSheet(BibleListeningServices services, std::function<void()> close, QWidget *parent = nullptr);

    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString verseText() const;
    [[nodiscard]] NowPlayingCircleButton *speedButton() const { return _speed; }
    [[nodiscard]] ReaderRailScrubber *scrubber() const { return _scrubber; }
    [[nodiscard]] BibleNowPlayingControls *controls() const { return _controls; }
    // From the translation's index; 0 when the book is unknown.
    [[nodiscard]] int chapterCount() const { return _chapterCount; }

private:
    void _sync();
    void _openSpeedSheet();

    BibleListeningServices _services;
    std::function<void()> _close;
    QWidget *_body;
    NowPlayingCircleButton *_speed;
    KitText *_title;
    KitText *_verse;
    ReaderRailScrubber *_scrubber;
    BibleNowPlayingControls *_controls;
    int _chapterCount = 0;
    bool _closing = false;
};

// The read-aloud page when the window is split by a fold (completing at
// once), else the sheet, completing when it closes.
QCoro::Task<> showBibleNowPlayingSheet(QPointer<QWidget> context, BibleListeningServices services);

} // namespace lectorio
