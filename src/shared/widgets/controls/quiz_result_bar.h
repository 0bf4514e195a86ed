#pragma once

// The panel that rises after an answer is checked: right or wrong, the right
// answer when it was wrong, "Why?" and "Continue" (or "Finish").

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;
class QuizPushButton;
class SurfaceEffect;

struct QuizResultBarOptions {
    bool isLast = false;
    std::function<void()> onWhy; // "Why?" is disabled without it
    bool docked = false;         // on the screen's bottom edge, else floating in the content
    std::optional<QColor> surfaceColor; // AppColors::surface
    std::optional<QColor> answerColor;  // AppColors::text
};

class QuizResultBar final : public QWidget {
    Q_OBJECT
public:
    QuizResultBar(bool correct, QString answer, std::function<void()> onContinue, QuizResultBarOptions options = {},
                  QWidget *parent = nullptr);

    // 14 plus the bottom safe-area inset when docked, 16 when floating.
    [[nodiscard]] static double bottomPadding(bool docked, double safeAreaBottom);
    [[nodiscard]] QColor accent() const;
    [[nodiscard]] QuizPushButton *whyButton() const { return _why; }
    [[nodiscard]] QuizPushButton *continueButton() const { return _continue; }
    [[nodiscard]] QWidget *answerLine() const { return _answer; }
    // The rise now, 0 (below its place, invisible) to 1 (in place).
    [[nodiscard]] double rise() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void follow();

    bool _correct;
    QuizResultBarOptions _options;
    QWidget *_answer = nullptr;
    QuizPushButton *_why = nullptr;
    QuizPushButton *_continue = nullptr;
    AnimationController *_rise;
    SurfaceEffect *_slide;
    bool _started = false;
};

} // namespace lectorio
