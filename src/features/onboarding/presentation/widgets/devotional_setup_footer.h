#pragma once

// The devotional set-up's footer: a dot per page, the main button
// ("Continue", "Start my journey" on the last page, a spinner while saving)
// in a ring that turns on the last page, and "Skip for now".

#include <QWidget>

#include <functional>

namespace lectorio {

class AnimatedGradientBorder;
class AnimationController;
class WelcomeButton;

// One dot per page: the current one a 24 px pill with a glow, earlier ones
// dimmed primary, later ones in the light border colour.
class DevotionalSetupDots final : public QWidget {
    Q_OBJECT
public:
    DevotionalSetupDots(int count, int current, QWidget *parent = nullptr);
    void setCurrent(int current);
    [[nodiscard]] int current() const { return _current; }
    // Dot i's width now, easing between its looks.
    [[nodiscard]] double dotWidth(int index) const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _count;
    int _current;
    int _previous;
    AnimationController *_move;
};

class DevotionalSetupFooter final : public QWidget {
    Q_OBJECT
public:
    DevotionalSetupFooter(int pageCount, int currentPage, bool submitting, std::function<void()> onNext,
                          std::function<void()> onSkip, QWidget *parent = nullptr);

    void setState(int currentPage, bool submitting);
    [[nodiscard]] WelcomeButton *button() const { return _button; }
    [[nodiscard]] WelcomeButton *skipButton() const { return _skip; }
    [[nodiscard]] AnimatedGradientBorder *ring() const { return _ring; }
    [[nodiscard]] DevotionalSetupDots *dots() const { return _dots; }

private:
    int _pageCount;
    DevotionalSetupDots *_dots;
    WelcomeButton *_button;
    AnimatedGradientBorder *_ring;
    WelcomeButton *_skip;
};

} // namespace lectorio
