#pragma once

// The short celebration after the step that banks the day: the streak flame
// counting up to the new streak, "N day streak" and the level's tally of
// today counting up by one. As a card in the session (reports when it has
// counted up) or as a full-window overlay that fades in and out by itself
// without catching input.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QEasingCurve;
class QGraphicsOpacityEffect;

namespace lectorio {

class AnimationController;
class DevotionalFallbackFlame;
class StreakFireRive;

// 0 up to a, 1 from b, the curve in between.
[[nodiscard]] double devotionalFlourishPhase(double v, double a, double b, const QEasingCurve &curve);

struct DevotionalFlourishCounts {
    int fromStreak = 0;
    int toStreak = 0;
    int fromDone = 0;
    int toDone = 0;
    int total = 0;
    // From a (done, streak, total) record: streak − 1 → streak, max(done − 1, 0) → done.
    [[nodiscard]] static DevotionalFlourishCounts of(int done, int streak, int total);
};

// The flame over the streak line and the tally chip, at a point of the count-up.
class DevotionalFlourishContent final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSize = 168;
    explicit DevotionalFlourishContent(DevotionalFlourishCounts counts, QWidget *parent = nullptr);

    void setProgress(double progress);
    // About the content's centre.
    void setScale(double scale);
    [[nodiscard]] double progress() const { return _progress; }
    [[nodiscard]] double scale() const { return _scale; }
    [[nodiscard]] int shownStreak() const;
    [[nodiscard]] int shownDone() const;
    // "1 day streak", "4 day streak".
    [[nodiscard]] QString streakLine() const;
    // "1/8 today".
    [[nodiscard]] QString tallyText() const;
    [[nodiscard]] StreakFireRive *flame() const { return _flame; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _placeFlame();

    DevotionalFlourishCounts _counts;
    double _progress = 0;
    double _scale = 1;
    StreakFireRive *_flame;
    DevotionalFallbackFlame *_fallback;
};

// Takes the place of the step card until the user continues; onDone runs
// once the 1250 ms count-up has ended (also when animations are disabled).
class DevotionalStepFlourishCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 1250;
    DevotionalStepFlourishCard(DevotionalFlourishCounts counts, std::function<void()> onDone, QWidget *parent = nullptr);

    [[nodiscard]] DevotionalFlourishContent *content() const { return _content; }
    [[nodiscard]] AnimationController *controller() const { return _controller; }
    [[nodiscard]] bool isFinished() const { return _finished; }

private:
    void _apply(double v);

    DevotionalFlourishContent *_content;
    AnimationController *_controller;
    std::function<void()> _onDone;
    bool _finished = false;
};

// The overlay over the whole window: a scrim and the content, fading in and
// out over 1650 ms; mouse input passes through.
class DevotionalStepFlourishView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 1650;
    DevotionalStepFlourishView(DevotionalFlourishCounts counts, std::function<void()> onDone, QWidget *window);

    [[nodiscard]] DevotionalFlourishContent *content() const { return _content; }
    [[nodiscard]] AnimationController *controller() const { return _controller; }
    [[nodiscard]] double opacity() const { return _opacity; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _apply(double v);

    DevotionalFlourishContent *_content;
    AnimationController *_controller;
    QGraphicsOpacityEffect *_fade;
    std::function<void()> _onDone;
    double _opacity = 0;
    bool _finished = false;
};

// Replaces any flourish overlay on screen with a new one over the context's
// window; nothing without a window.
void showDevotionalStepFlourish(QWidget *context, int done, int streak, int total);
void dismissDevotionalStepFlourish();
// The overlay on screen, if any.
[[nodiscard]] DevotionalStepFlourishView *shownDevotionalStepFlourish();

} // namespace lectorio
