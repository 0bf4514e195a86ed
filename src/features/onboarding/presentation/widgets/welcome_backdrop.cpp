/*
 * Paints the coloured glow and the dark stage behind the welcome slides, repainting whenever the
 * page controller's position changes. Both widgets read the fractional page through
 * carouselPage(), blend the tints of the two nearest slides and hand the result to the same tint
 * pool; WelcomeBackdrop then lays the stage over it at the strength given by stageWeight(). Tints
 * are looked up by position in the key list, so that list must keep the order of the pages. Once
 * the controller is gone, neither paints anything.
 */
#include "features/onboarding/presentation/widgets/welcome_backdrop.h"

#include "features/onboarding/presentation/widgets/welcome_carousel.h"
#include "shared/widgets/navigation/page_view_controller.h"

#include <QHash>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

QColor blendedTint(const QColor &a, const QColor &b, double t)
{
    const auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()), mix(a.alpha(), b.alpha()));
}

// Replaces the colour's own alpha, it doesn't multiply it.
QColor tintWithOpacity(QColor colour, double opacity)
{
    colour.setAlphaF(float(opacity));
    return colour;
}

// A radial gradient placed as an alignment (−1 … 1 per axis) with a radius
// in shortest sides of the box.
QRadialGradient welcomeAlignedRadial(const QRectF &box, double alignX, double alignY, double radius)
{
    const QPointF centre(box.center().x() + alignX * box.width() / 2, box.center().y() + alignY * box.height() / 2);
    return QRadialGradient(centre, radius * std::min(box.width(), box.height()));
}

} // namespace

WelcomeSlideTintBackdrop::WelcomeSlideTintBackdrop(PageViewController *controller, QStringList slideKeys, QWidget *parent)
    : QWidget(parent), _controller(controller), _keys(std::move(slideKeys))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The overload without arguments drops the signal's position; paintEvent() reads it from the
    // controller.
    connect(controller, &PageViewController::positionChanged, this, qOverload<>(&QWidget::update));
}

QColor WelcomeSlideTintBackdrop::tintFor(const QString &key)
{
    static const QHash<QString, QRgb> tints{
        {"overview", 0xFF6D4AA3},      {"i_am", 0xFF6D4AA3},          {"analyze", 0xFF3B5FA8},
        {"libraries", 0xFFB07E2E},     {"demo", 0xFF2E8C7F},          {"topics", 0xFF9C3B4E},
        {"journal", 0xFF4C4FA3},       {"devotional", 0xFFB08A2E},    {"sync", 0xFF4A6B8A},
        {"widgets", 0xFF2E8C55},       {"appearance", 0xFFA34A7E},    {"font_size", 0xFF8C6B3B},
        {"nav_swap", 0xFF8A4AC2},      {"notifications", 0xFFB07E2E}, {"library_setup", 0xFF2E8C7F},
        {"topics_history", 0xFF8C6B3B}, {"studies", 0xFF4F6DB8},      {"paths", 0xFFB0662E},
    };
    const auto found = tints.constFind(key);
    return found == tints.cend() ? QColor(0, 0, 0, 0) : QColor::fromRgba(*found);
}

QColor WelcomeSlideTintBackdrop::tintAt(const QStringList &keys, double page)
{
    // Page 2.25 gives f = 2 and a blend of three quarters key 2 and one quarter key 3. Rounding
    // down, not towards zero, keeps the fraction positive before the first slide: page -0.25 gives
    // f = -1 and 0.75. Indexes outside the list count as transparent.
    const int f = int(std::floor(page));
    const auto at = [&keys](int i) { return i >= 0 && i < keys.size() ? tintFor(keys[i]) : QColor(0, 0, 0, 0); };
    return blendedTint(at(f), at(f + 1), page - f);
}

void WelcomeSlideTintBackdrop::paintEvent(QPaintEvent *)
{
    if (!_controller)
        return;
    QPainter painter(this);
    WelcomeSlideTintPool::paint(painter, rect(), tintAt(_keys, carouselPage(*_controller)));
}

void WelcomeSlideTintPool::paint(QPainter &painter, const QRectF &box, const QColor &colour)
{
    // Needed because the stops below set an alpha of their own, which would make a fully
    // transparent colour visible.
    if (colour.alpha() == 0)
        return;
    // In a box of 400 by 800 the centre lies at x 200, y 400 - 0.6 × 400 = 160, with a radius of
    // 1.2 × 400 = 480.
    QRadialGradient pool = welcomeAlignedRadial(box, 0, -0.6, 1.2);
    pool.setColorAt(0, tintWithOpacity(colour, 0.20));
    pool.setColorAt(0.55, tintWithOpacity(colour, 0.08));
    pool.setColorAt(1, tintWithOpacity(colour, 0.0));
    painter.fillRect(box, pool);
}

WelcomeBackdrop::WelcomeBackdrop(PageViewController *controller, QStringList slideKeys, QWidget *parent)
    : QWidget(parent), _controller(controller), _keys(std::move(slideKeys))
{
    setObjectName(QStringLiteral("WelcomeBackdrop"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(controller, &PageViewController::positionChanged, this, qOverload<>(&QWidget::update));
}

// Takes the stronger of two ramps, each falling to 0 one page away from its slide. With the
// library slide at index 5 and its stage on, page 4.6 gives 1 - 0.4 = 0.6. Further away the ramps
// turn negative, which the clamp cuts to 0; a missing key or a stage that is off adds nothing.
double WelcomeBackdrop::stageWeight(const QStringList &keys, double page, bool libraryStage)
{
    const double intro = !keys.isEmpty() && keys.front() == QStringLiteral("welcome") ? 1.0 - page : 0.0;
    const qsizetype library = keys.indexOf(QStringLiteral("library_setup"));
    const double stage = library >= 0 && libraryStage ? 1.0 - std::abs(page - double(library)) : 0.0;
    return std::clamp(std::max(intro, stage), 0.0, 1.0);
}

double WelcomeBackdrop::stageWeight() const
{
    return _controller ? stageWeight(_keys, carouselPage(*_controller), _libraryStage) : 0.0;
}

void WelcomeBackdrop::setLibraryStage(bool on)
{
    if (on == _libraryStage)
        return;
    _libraryStage = on;
    update();
}

void WelcomeBackdrop::paintEvent(QPaintEvent *)
{
    if (!_controller)
        return;
    QPainter painter(this);
    const double page = carouselPage(*_controller);
    WelcomeSlideTintPool::paint(painter, rect(), WelcomeSlideTintBackdrop::tintAt(_keys, page));
    const double w = stageWeight();
    if (w <= 0)
        return;
    QRadialGradient stage = welcomeAlignedRadial(rect(), 0, -0.3, 1.1);
    stage.setColorAt(0, QColor(0x3A, 0x27, 0x18));
    stage.setColorAt(0.7, QColor(0x1F, 0x14, 0x0C));
    stage.setColorAt(1, QColor(0x24, 0x18, 0x0E));
    // The stage's colours are opaque, so this opacity alone decides how much tint shows through;
    // at 1 the stage covers it wholly.
    painter.setOpacity(w);
    painter.fillRect(rect(), stage);
}

} // namespace lectorio
