/*
 * Turns the pager's fractional page into the footer's look. follow() runs once at construction and
 * again on each positionChanged: it stores the page, moves the dots, fades the buttons and sets
 * the height, then arrange() places the children. One number, ctaWeight(), drives both the fade
 * and the collapse. heightAt() and arrange() work out the same geometry, one for the total and one
 * for the parts, so a new gap or height belongs in both.
 */
#include "features/onboarding/presentation/widgets/welcome_footer.h"

#include "features/onboarding/presentation/widgets/welcome_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "theme/app_colors.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kSetupDotGap = 7;
constexpr int kFooterButtonHeight = 50;
constexpr int kFooterSkipHeight = 30;
constexpr int kFooterButtonMaxWidth = 360;
// A desktop window has no system padding at its bottom edge: it keeps this
// much, as a phone's home bar would, so the dots never sit on the edge.
constexpr int kWindowBottomInset = 32;

QColor dotColourMix(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

} // namespace

SetupProgressDots::SetupProgressDots(int count, QWidget *parent) : QWidget(parent), _count(count)
{
    setObjectName(QStringLiteral("SetupProgressDots"));
    setFixedHeight(8);
}

// At page 1.25 dot 1 has 0.75 and dot 2 has 0.25, so they are 20 and 12 wide. Between two dots the
// widths add up to 32 throughout, which keeps the row from changing length during a swipe.
double SetupProgressDots::closeness(int index, double page) { return std::clamp(1.0 - std::abs(page - index), 0.0, 1.0); }

void SetupProgressDots::setPage(double page)
{
    if (page == _page)
        return;
    _page = page;
    update();
}

// The extra 16 is what the one pill adds to a plain dot: three dots ask for 3 × 22 + 16 = 82.
QSize SetupProgressDots::sizeHint() const { return {_count * (8 + 2 * kSetupDotGap) + 16, 8}; }

void SetupProgressDots::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    double total = 0;
    for (int i = 0; i < _count; ++i)
        total += dotWidth(i, _page) + 2 * kSetupDotGap;
    // A row too long for the widget shrinks as a whole, gaps and height included: 82 in a width of
    // 41 gives 0.5.
    const double scale = total > width() && total > 0 ? width() / total : 1.0;
    double x = (width() - total * scale) / 2;
    for (int i = 0; i < _count; ++i) {
        const double c = closeness(i, _page);
        const double w = dotWidth(i, _page) * scale;
        x += kSetupDotGap * scale;
        QPainterPath dot;
        dot.addRoundedRect(QRectF(x, 0, w, 8 * scale), 4 * scale, 4 * scale);
        painter.fillPath(dot, dotColourMix(AppColors::borderLight(), AppColors::primary(), c));
        x += w + kSetupDotGap * scale;
    }
}

WelcomeFooter::WelcomeFooter(PageViewController *controller, int currentPage, int slideCount,
                             std::function<void()> onAdvance, std::function<void()> onSkip, QSet<int> ownCtaSlides,
                             QWidget *parent)
    : QWidget(parent), _controller(controller), _ownCta(std::move(ownCtaSlides)), _page(currentPage),
      _dots(new SetupProgressDots(slideCount, this)), _block(new QWidget(this)), _fade(new QGraphicsOpacityEffect(this))
{
    setObjectName(QStringLiteral("WelcomeFooter"));
    WelcomeButton::Look look;
    look.height = kFooterButtonHeight;
    look.weight = 600;
    _button = new WelcomeButton(QStringLiteral("Continue"), look, std::move(onAdvance), _block);
    // Without onSkip the link stays null and the block is 50 high instead of 50 + 4 + 30 = 84.
    if (onSkip) {
        WelcomeButton::Look link;
        link.kind = WelcomeButton::Kind::text;
        link.height = kFooterSkipHeight;
        link.fontSize = 12;
        link.weight = 600;
        link.label = [] { return AppColors::textMuted(); };
        _skip = new WelcomeButton(QStringLiteral("Skip setup"), link, std::move(onSkip), _block);
    }
    _fade->setOpacity(1.0);
    _block->setGraphicsEffect(_fade);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(controller, &PageViewController::positionChanged, this, &WelcomeFooter::follow);
    // Until a pager is attached, the page passed in stands for the controller's position.
    follow(controller->isAttached() ? controller->page() : double(currentPage));
}

double WelcomeFooter::ctaWeight(double page, const QSet<int> &ownCtaSlides)
{
    double a = 0;
    // The nearest such slide counts, not the sum: with slides 3 and 4 in the set, page 3.5 gives
    // 0.5. An empty set gives 0.
    for (int j : ownCtaSlides)
        a = std::max(a, std::clamp(1.0 - std::abs(page - j), 0.0, 1.0));
    return a;
}

void WelcomeFooter::setLabel(const QString &label) { _button->setText(label); }

int WelcomeFooter::heightAt(double t) const
{
    const int blockHeight = kFooterButtonHeight + (_skip ? 4 + kFooterSkipHeight : 0);
    const int inset = std::clamp(kWindowBottomInset - 16, 0, 40);
    // With the skip link this is 24 + 8 + 84 + 6 + 16 = 138 at t = 0, and 8 + 8 + 0 + 2 + 16 = 34
    // at t = 1.
    return int(std::lround((24 - 16 * t) + 8 + (1 - t) * blockHeight + (6 - 4 * t) + inset));
}

QSize WelcomeFooter::sizeHint() const
{
    // Only the geometry is eased: at a weight of 0.25, t is 0.0625 while the opacity is already
    // 0.75.
    const double t = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(ctaWeight());
    return {kFooterButtonMaxWidth, heightAt(t)};
}

void WelcomeFooter::follow(double page)
{
    _page = page;
    _dots->setPage(page);
    const double a = ctaWeight();
    _fade->setOpacity(1.0 - a);
    // At full opacity the effect is off and the block paints directly.
    _fade->setEnabled(a > 0);
    // Exactly 0.5 still takes taps, as in buttonsTakeTaps().
    _block->setAttribute(Qt::WA_TransparentForMouseEvents, a > 0.5);
    _button->setAvailable(a <= 0.5);
    if (_skip)
        _skip->setAvailable(a <= 0.5);
    const int wanted = sizeHint().height();
    if (height() != wanted)
        setFixedHeight(wanted);
    // Needed even when the height stays the same, as no resize event follows then.
    arrange();
}

void WelcomeFooter::resizeEvent(QResizeEvent *) { arrange(); }

void WelcomeFooter::arrange()
{
    const double t = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(ctaWeight());
    const int top = int(std::lround(24 - 16 * t));
    _dots->setGeometry(0, top, width(), 8);
    const int buttonWidth = std::min(width() - 32, kFooterButtonMaxWidth);
    const int blockHeight = kFooterButtonHeight + (_skip ? 4 + kFooterSkipHeight : 0);
    const int shown = int(std::lround((1 - t) * blockHeight));
    // The buttons keep their full height, so the shrinking block cuts them off from below: at t =
    // 0.5 it shows 42 of 84.
    _block->setGeometry((width() - buttonWidth) / 2, top + 8, buttonWidth, shown);
    _block->setVisible(shown > 0);
    _button->setGeometry(0, 0, buttonWidth, kFooterButtonHeight);
    if (_skip)
        _skip->setGeometry((buttonWidth - 120) / 2, kFooterButtonHeight + 4, 120, kFooterSkipHeight);
}

} // namespace lectorio
