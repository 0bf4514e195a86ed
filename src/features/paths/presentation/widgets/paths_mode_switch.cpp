/*
 * Draws a two-segment selector whose highlight cross-fades while one animated value runs between 0
 * and 1. A click only reports the wanted mode through the callback; the selection moves when
 * setMode is called, which stores the mode and starts the animation. Animation values pass through
 * follow, which gives the segments complementary fills and derives their checked state from the
 * stored mode.
 */
#include "features/paths/presentation/widgets/paths_mode_switch.h"

#include "shared/widgets/effects/outlined_surface.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace lectorio {
namespace {

// A 36-pixel segment plus 4 pixels of padding above and below makes 44, so a radius of 22 gives
// fully round ends.
constexpr double kSwitchRadius = 22;
constexpr int kSwitchPadding = 4;

} // namespace

PathsModeSegment::PathsModeSegment(PathsMode mode, QString label, QString icon, QWidget *parent)
    : QAbstractButton(parent), _mode(mode), _icon(std::move(icon))
{
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PathsModeSegment::setFill(double fill)
{
    _fill = fill;
    update();
}

QSize PathsModeSegment::sizeHint() const
{
    // Uses the same font as paintEvent. The extra 56 holds its 18-pixel icon and 8-pixel gap and
    // leaves 30 pixels of side room.
    const QFontMetrics metrics(kitFont(14, QFont::Bold));
    return {metrics.horizontalAdvance(text()) + 56, 36};
}

void PathsModeSegment::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_fill > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(AppColors::primary(), _fill));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
    // The ink fades in step with the fill, so the label stays matched to its background halfway
    // through a switch.
    const QColor ink = lerpColor(AppColors::textSecondary(), legibleOn(AppColors::primary()), _fill);
    const QFont font = kitFont(14, QFont::Bold);
    const QFontMetricsF metrics(font);
    const double iconSize = 18;
    const double width = iconSize + 8 + metrics.horizontalAdvance(text());
    const double left = (box.width() - width) / 2;
    paintIcon(painter, QRectF(left, (height() - iconSize) / 2, iconSize, iconSize), _icon, std::nullopt, ink, iconSize);
    painter.setPen(ink);
    painter.setFont(font);
    painter.drawText(QRectF(left + iconSize + 8, 0, width, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

PathsModeSwitch::PathsModeSwitch(PathsMode mode, std::function<void(PathsMode)> onChanged, QWidget *parent)
    : QWidget(parent), _mode(mode), _onChanged(std::move(onChanged)),
      _trivia(new PathsModeSegment(PathsMode::trivia, QStringLiteral("Bible Trivia"), QStringLiteral("quiz"), this)),
      _catechism(new PathsModeSegment(PathsMode::catechism, QStringLiteral("Catechism"), QStringLiteral("menu_book"), this)),
      _fill(new AnimationController(std::chrono::milliseconds(200), this))
{
    auto *row = paddedRow(this, QMargins(kSwitchPadding, kSwitchPadding, kSwitchPadding, kSwitchPadding), kSwitchPadding);
    row->addWidget(_trivia, 1);
    row->addWidget(_catechism, 1);
    // A checkable button toggles itself before it emits clicked, so the handler first puts the
    // checked state back to what _mode says. With trivia selected, a click on "Catechism" is
    // unchecked again and then reported.
    for (PathsModeSegment *segment : {_trivia, _catechism})
        connect(segment, &QAbstractButton::clicked, this, [this, segment] {
            // The selected segment does not react.
            segment->setChecked(segment->mode() == _mode);
            if (segment->mode() != _mode && _onChanged)
                _onChanged(segment->mode());
        });
    connect(_fill, &AnimationController::valueChanged, this, &PathsModeSwitch::follow);
    _fill->setValue(mode == PathsMode::catechism ? 1 : 0);
    // Called directly so the first fills and checked states do not depend on valueChanged being
    // emitted.
    follow();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

PathsModeSegment *PathsModeSwitch::segment(PathsMode mode) const { return mode == PathsMode::trivia ? _trivia : _catechism; }

void PathsModeSwitch::setMode(PathsMode mode)
{
    if (mode == _mode)
        return;
    _mode = mode;
    if (mode == PathsMode::catechism)
        _fill->forward();
    else
        _fill->reverse();
    // Moves the checked states at once; the fills catch up as the animation runs.
    follow();
}

// The two fills add up to 1: a value of 0.25 gives trivia 0.75 and catechism 0.25.
void PathsModeSwitch::follow()
{
    const double toCatechism = _fill->value();
    _trivia->setFill(1 - toCatechism);
    _catechism->setFill(toCatechism);
    _trivia->setChecked(_mode == PathsMode::trivia);
    _catechism->setChecked(_mode == PathsMode::catechism);
}

void PathsModeSwitch::paintEvent(QPaintEvent *)
{
    paintOutlinedSurface(*this, kSwitchRadius);
}

} // namespace lectorio
