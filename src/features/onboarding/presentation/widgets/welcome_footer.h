#pragma once

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsOpacityEffect;

namespace lectorio {

class PageViewController;
class WelcomeButton;

// One dot per slide; the dot of the viewed position is a 24-wide pill that
// slides between dots while swiping.
class SetupProgressDots final : public QWidget {
    Q_OBJECT
public:
    SetupProgressDots(int count, QWidget *parent = nullptr);

    // Closeness of dot i to the page, 0..1.
    [[nodiscard]] static double closeness(int index, double page);
    [[nodiscard]] static double dotWidth(int index, double page) { return 8 + 16 * closeness(index, page); }
    void setPage(double page);
    [[nodiscard]] double page() const { return _page; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _count;
    double _page = 0;
};

// The carousel's footer: the dots, then "Continue"/"Next" and "Skip setup",
// which step aside on the slides that carry their own call to action.
class WelcomeFooter final : public QWidget {
    Q_OBJECT
public:
    WelcomeFooter(PageViewController *controller, int currentPage, int slideCount, std::function<void()> onAdvance,
                  std::function<void()> onSkip, QSet<int> ownCtaSlides, QWidget *parent = nullptr);

    // How much a page of its own call to action is in view, 0..1.
    [[nodiscard]] static double ctaWeight(double page, const QSet<int> &ownCtaSlides);
    [[nodiscard]] double ctaWeight() const { return ctaWeight(_page, _ownCta); }
    // Whether the button block takes taps now.
    [[nodiscard]] bool buttonsTakeTaps() const { return ctaWeight() <= 0.5; }
    [[nodiscard]] double buttonOpacity() const { return 1.0 - ctaWeight(); }

    void setLabel(const QString &label);
    [[nodiscard]] WelcomeButton *button() const { return _button; }
    [[nodiscard]] WelcomeButton *skipLink() const { return _skip; }
    [[nodiscard]] SetupProgressDots *dots() const { return _dots; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow(double page);
    void arrange();
    [[nodiscard]] int heightAt(double t) const;

    QPointer<PageViewController> _controller;
    QSet<int> _ownCta;
    double _page;
    SetupProgressDots *_dots;
    QWidget *_block;
    WelcomeButton *_button;
    WelcomeButton *_skip = nullptr;
    QGraphicsOpacityEffect *_fade;
};

} // namespace lectorio
