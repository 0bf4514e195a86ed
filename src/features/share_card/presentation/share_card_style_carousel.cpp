/*
 * Lets the user step through the card styles with two arrows and paints the counter and style name
 * between them. An arrow tap reports a changed copy of the configuration through the callback; the
 * carousel's own state moves on only when setConfig() is called. That call also starts the
 * cross-fade, whose value drives repainting and the opacity of the old and new names.
 */
#include "features/share_card/presentation/share_card_style_carousel.h"

#include "features/share_card/application/share_card_style.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QPainter>

#include <chrono>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kStyleFadeDuration{180};
constexpr int kCarouselHeight = 64;
constexpr double kChevronSize = 24;

// A bordered circle holding a chevron; the whole circle takes the tap.
class ShareCardArrow final : public TapSurface {
public:
    ShareCardArrow(QString icon, const QString &label, std::function<void()> onTap, QWidget *parent)
        : TapSurface(std::move(onTap), parent), _icon(std::move(icon))
    {
        setFixedSize(ShareCardStyleCarousel::kArrowSide, ShareCardStyleCarousel::kArrowSide);
        setSemantics(this, label, true);
        setToolTip(label);
    }

protected:
    void pressChanged(bool) override { update(); }
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // Half a pixel of inset keeps the 1 px outline, which straddles the circle's edge, inside
        // the widget.
        const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(isPressed() ? AppColors::surfaceLight() : AppColors::surface());
        painter.drawEllipse(circle);
        const QRectF glyph(circle.center() - QPointF(kChevronSize / 2, kChevronSize / 2), QSizeF(kChevronSize, kChevronSize));
        paintIcon(painter, glyph, _icon, std::nullopt, AppColors::text(), kChevronSize);
    }

private:
    QString _icon;
};

} // namespace

ShareCardStyleCarousel::ShareCardStyleCarousel(ShareCardConfig config,
                                               std::function<void(const ShareCardConfig &)> onChanged, QWidget *parent)
    : QWidget(parent), _config(std::move(config)), _onChanged(std::move(onChanged)),
      _previous(new ShareCardArrow(QStringLiteral("chevron_left"), QStringLiteral("Previous style"), [this] { step(-1); },
                                   this)),
      _next(new ShareCardArrow(QStringLiteral("chevron_right"), QStringLiteral("Next style"), [this] { step(1); }, this)),
      _fade(new AnimationController(kStyleFadeDuration, this))
{
    // Starting at the end of the fade makes the first paint show the name at full opacity.
    _fade->setValue(1.0);
    connect(_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ShareCardStyleCarousel::sizeHint() const { return {320, kCarouselHeight}; }

// A style not found in the list counts as the first, so the counter, name and stepping stay in
// range.
int ShareCardStyleCarousel::index() const
{
    const int index = shareCardStyleIndex(_config.style);
    return index < 0 ? 0 : index;
}

int ShareCardStyleCarousel::steppedIndex(int index, int step)
{
    const int count = int(shareCardStyles().size());
    // The remainder of a negative number is negative in C++, hence the added count: with six
    // styles, stepping -1 from 0 gives (-1 + 6) % 6 = 5, and +1 from 5 gives 0. The list must not
    // be empty.
    return ((index + step) % count + count) % count;
}

// Leaves _config untouched: two steps without a setConfig() between them report the same style
// twice.
void ShareCardStyleCarousel::step(int step)
{
    const ShareCardStyle style = shareCardStyles().at(steppedIndex(index(), step)).style;
    if (_onChanged)
        _onChanged(_config.copyWith({.style = style}));
}

void ShareCardStyleCarousel::setConfig(const ShareCardConfig &config, bool animate)
{
    // Read before _config is replaced, since styleLabel() follows the current configuration.
    const QString before = styleLabel();
    _config = config;
    if (!animate) {
        // Jumping to the end also cuts short a fade still running. With animation on and an
        // unchanged name, a running fade carries on.
        _fade->setValue(1.0);
    } else if (styleLabel() != before) {
        // A change in mid-fade starts again from 0, with the latest name fading out and the one
        // before it dropped.
        _fadingLabel = before;
        _fade->setValue(0.0);
        _fade->animateTo(1.0, kStyleFadeDuration);
    }
    update();
}

QString ShareCardStyleCarousel::counterText() const
{
    return QStringLiteral("STYLE %1 / %2").arg(index() + 1).arg(shareCardStyles().size());
}

QString ShareCardStyleCarousel::styleLabel() const { return shareCardStyles().at(index()).label; }

void ShareCardStyleCarousel::resizeEvent(QResizeEvent *)
{
    const int top = (height() - kArrowSide) / 2;
    _previous->move(0, top);
    _next->move(width() - kArrowSide, top);
}

void ShareCardStyleCarousel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The arrows and an 8 px gap are taken from both sides: a width of 320 leaves 320 - 2 * 54 =
    // 212, starting at 54. Narrower than 108, the width is held at 0.
    const QRectF middle(kArrowSide + 8, 0, std::max(0, width() - 2 * (kArrowSide + 8)), height());
    painter.setFont(kitFont(11, 700, 2.0));
    painter.setPen(AppColors::textMuted());
    const QRectF counter(middle.left(), middle.top() + 6, middle.width(), 16);
    painter.drawText(counter, Qt::AlignCenter, counterText());
    // At a height of 64 the counter spans 6 to 22 and the name 24 to 62.
    const QRectF label(middle.left(), counter.bottom() + 2, middle.width(), middle.height() - counter.bottom() - 4);
    painter.setFont(kitFont(24, 600));
    const double t = _fade->value();
    // At 0.25 the old name is drawn at 0.75 opacity under the new one at 0.25. _fadingLabel is
    // kept after the fade, but at 1.0 this branch is skipped.
    if (t < 1.0 && !_fadingLabel.isEmpty()) {
        painter.setOpacity(1.0 - t);
        painter.setPen(AppColors::text());
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, _fadingLabel);
    }
    painter.setOpacity(t);
    painter.setPen(AppColors::text());
    painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, styleLabel());
}

} // namespace lectorio
