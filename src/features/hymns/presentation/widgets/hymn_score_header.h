#pragma once

// The row above a hymn's score: the verse label, the ask-the-assistant
// button, the view switch or the transport, and the lyrics and fullscreen
// toggles. It shows what it is given and reports taps through its actions.

#include <QWidget>

#include <functional>

namespace lectorio {

class KitText;
class PaintedIconButton;

struct HymnScoreHeaderInputs {
    int verse = 1;
    // The verse label shows from two passes on.
    int verseCount = 1;
    bool lyricsShown = true;
    std::function<void()> onToggleLyrics;
    std::function<void()> onToggleFullscreen;
    bool fullscreen = false;
    std::function<void()> onAsk;
    // Placed in the row when given; the header takes them over.
    QWidget *viewSwitch = nullptr;
    QWidget *transport = nullptr;
};

// "Verse 2 of 4"; empty under two passes.
[[nodiscard]] QString hymnVerseLabel(int verse, int verseCount);

class HymnScoreHeader final : public QWidget {
    Q_OBJECT
public:
    explicit HymnScoreHeader(HymnScoreHeaderInputs inputs, QWidget *parent = nullptr);

    // In place: the verse moves on every pass without rebuilding the row.
    void setVerse(int verse, int verseCount);
    [[nodiscard]] QString verseText() const;
    [[nodiscard]] QWidget *askButton() const { return _ask; }
    [[nodiscard]] PaintedIconButton *fullscreenButton() const { return _fullscreen; }
    [[nodiscard]] PaintedIconButton *lyricsButton() const { return _lyrics; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *_verse;
    QWidget *_ask = nullptr;
    PaintedIconButton *_fullscreen = nullptr;
    PaintedIconButton *_lyrics = nullptr;
};

} // namespace lectorio
