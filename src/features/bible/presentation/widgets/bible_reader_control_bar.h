#pragma once

// The row of controls under the reader's text: previous and next chapter at
// the ends and, between them as far as they apply, the lexicon underline
// pill, the insights button, the reading-mode pill and the listen control,
// with the one-time underline hint above. Everything it shows is decided
// again from the stores on every change.

#include "features/listening/presentation/widgets/bible_listening_services.h"
#include "shared/widgets/buttons/painted_icon_button.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;
class KitText;
class LexiconUnderlineHintBand;
class LexiconUnderlinePill;
class ReaderControlPill;
class ScaleSwitch;

struct BibleReaderControlBarSettings {
    QString translationId;
    QString bookId;
    // Absent when there is no previous or next chapter.
    std::function<void()> previous;
    std::function<void()> next;
    bool previousCrossesBook = false;
    bool nextCrossesBook = false;
    std::optional<QString> previousTooltip;
    std::optional<QString> nextTooltip;
    // What the play button does instead of only turning listening on.
    std::function<void()> listen;
    // Opens the book dashboard from the button's rectangle; no button without it.
    std::function<void(std::optional<QRectF> origin)> insights;
};

// The bar's round chapter and play buttons.
class ReaderControlCircleButton final : public PaintedIconButton {
    Q_OBJECT
public:
    explicit ReaderControlCircleButton(const QString &icon, QWidget *parent = nullptr);
    void setState(std::function<void()> action, bool bookStyle, const std::optional<QString> &tooltip);
    [[nodiscard]] bool bookStyled() const { return _bookStyle; }

private:
    QString _icon;
    bool _bookStyle = false;
};

// The enabled insights circle, shrunk to 0.88 while pressed.
class ReaderInsightsButton final : public PaintedIconButton {
    Q_OBJECT
public:
    explicit ReaderInsightsButton(QWidget *parent = nullptr);
    void setInsights(std::function<void(std::optional<QRectF>)> insights);
    [[nodiscard]] bool pressedFlag() const { return _pressedFlag; }
    [[nodiscard]] double currentScale() const;

protected:
    void pressChanged(bool pressed) override;
    [[nodiscard]] double paintScale() const override { return currentScale(); }

private:
    std::function<void(std::optional<QRectF>)> _insights;
    AnimationController *_scale;
    bool _pressedFlag = false;
};

// The pill that stands for the chapter heard: stop, the label, play or pause.
class ReaderListenPill final : public QWidget {
    Q_OBJECT
public:
    ReaderListenPill(QWidget *parent = nullptr);
    void setState(const QString &label, bool playing, std::function<void()> open, std::function<void()> close,
                  std::function<void()> playPause, int maxLabelWidth);
    [[nodiscard]] QString label() const { return _labelText; }
    [[nodiscard]] QString spokenLabel() const;
    [[nodiscard]] PaintedIconButton *closeButton() const { return _close; }
    [[nodiscard]] QWidget *labelArea() const { return _labelArea; }
    [[nodiscard]] PaintedIconButton *playPauseButton() const { return _playPause; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PaintedIconButton *_close;
    QWidget *_labelArea;
    KitText *_label;
    PaintedIconButton *_playPause;
    QString _labelText;
    std::function<void()> _open;
};

class BibleReaderControlBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 56;

    explicit BibleReaderControlBar(BibleListeningServices services, QWidget *parent = nullptr);

    void setSettings(BibleReaderControlBarSettings settings);
    [[nodiscard]] const BibleReaderControlBarSettings &settings() const { return _settings; }

    // "א" for the Old Testament's books, "α" for every other.
    [[nodiscard]] static QString glyphFor(const QString &bookId);

    // The object names of the middle items shown, left to right
    // ("lexicon-pill", "insights", "reading-mode", "listen-play", "listen-pill").
    [[nodiscard]] QStringList middleItems() const;
    [[nodiscard]] ReaderControlCircleButton *previousButton() const { return _previous; }
    [[nodiscard]] ReaderControlCircleButton *nextButton() const { return _nextButton; }
    [[nodiscard]] LexiconUnderlinePill *lexiconPill() const { return _lexicon; }
    [[nodiscard]] ReaderInsightsButton *insightsButton() const { return _insights; }
    [[nodiscard]] ReaderControlPill *readingModePill() const { return _readingMode; }
    [[nodiscard]] LexiconUnderlineHintBand *hintBand() const { return _hint; }
    // The listen control's current form; none without audio.
    [[nodiscard]] QWidget *listenControl() const;

    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    // The bar's height changed (the hint band came or went).
    void heightChanged();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void _rebuild();
    void _scheduleMask();
    void _updateMask();
    void _listen(bool bibleTrack, bool hasAudio);
    void _countedListen();
    void _closeAudio();
    void _toggleReadingMode();
    void _countedLexiconToggle();
    void _count(const QString &action);
    [[nodiscard]] QString _listenLabel() const;

    BibleListeningServices _services;
    BibleReaderControlBarSettings _settings;
    LexiconUnderlineHintBand *_hint;
    QWidget *_row;
    ReaderControlCircleButton *_previous;
    ReaderControlCircleButton *_nextButton;
    LexiconUnderlinePill *_lexicon;
    ReaderInsightsButton *_insights;
    ReaderControlPill *_readingMode;
    ScaleSwitch *_listenSlot;
    bool _hintShown = false;
    bool _maskPending = false;
    std::optional<bool> _audioActive;
    std::optional<QString> _askedTranslation;
    bool _hasAudio = false;
    int _asks = 0;
};

} // namespace lectorio
