/*
 * Paints chips that show the download state of one part of an item, and puts a text chip and a
 * narration chip in a wrapping row. A chip gets its state and progress when it is built and has no
 * setter for them, so a change needs a new chip. The state decides whether it can be tapped, which
 * phrase is announced, its colours and its leading mark. That mark is an icon, a ring filled to
 * the progress, or an arc turned by the spin controller, whose values each ask for a repaint.
 */
#include "shared/widgets/pills/library_part_chips.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kPartMark = 14;
// The time for one full turn of the arc.
constexpr std::chrono::milliseconds kPartSpinTurn{1400};

QFont partChipFont() { return kitFont(12, 600); }

} // namespace

QString libraryPartPhrase(LibraryPartState state)
{
    switch (state) {
    case LibraryPartState::available:
        return QStringLiteral("available to download");
    case LibraryPartState::busy:
        return QStringLiteral("downloading");
    case LibraryPartState::installed:
        return QStringLiteral("downloaded");
    case LibraryPartState::unavailable:
        return QStringLiteral("not available");
    }
    // Reached only by a value outside the enumerators. With no default case in the switch, a
    // compiler can warn when a new state is left out.
    return {};
}

LibraryPartChip::LibraryPartChip(QString icon, QString activeIcon, QString label, LibraryPartState state,
                                 double progress, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _icon(std::move(icon)), _activeIcon(std::move(activeIcon)),
      _label(std::move(label)), _state(state), _progress(progress), _spin(new AnimationController(kPartSpinTurn, this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Busy and unavailable chips take no tap, even when given a callback. This has to come before
    // setSemantics(), which reads isTappable().
    setTappable(state == LibraryPartState::available || state == LibraryPartState::installed);
    setSemantics(this, _label + QLatin1Char(' ') + libraryPartPhrase(state), isTappable());
    connect(_spin, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // Busy with progress 0 spins; busy with progress 0.3 does not, because ringValue() then has a
    // value to show.
    repeatWhileAnimating(*_spin, [this] { return spinsWithoutValue(); });
}

// The colour of the label and of the icon. The busy ring does not use it: it takes the accent,
// while the label beside it stays secondary.
QColor LibraryPartChip::contentColour() const
{
    switch (_state) {
    case LibraryPartState::unavailable:
        return AppColors::textMuted();
    case LibraryPartState::installed:
        return accentOn(AppColors::surface());
    case LibraryPartState::available:
    case LibraryPartState::busy:
        break;
    }
    return AppColors::textSecondary();
}

// Progress of 0 or less counts as not yet known and gives no value, which makes a busy chip spin.
// Progress above 1 is held at a full ring: 1.2 gives 1.0.
std::optional<double> LibraryPartChip::ringValue() const
{
    if (_state != LibraryPartState::busy || _progress <= 0)
        return std::nullopt;
    return std::clamp(_progress, 0.0, 1.0);
}

QSize LibraryPartChip::sizeHint() const
{
    const QFontMetricsF metrics(partChipFont());
    // Padding 11, mark 14, gap 6, text, padding 11: a text 60.5 wide gives 102.5, rounded up to
    // 103. paintEvent() repeats these offsets.
    return {int(std::ceil(11 + kPartMark + 6 + metrics.horizontalAdvance(_label) + 11)),
            int(std::ceil(std::max(kPartMark, metrics.height()) + 14))};
}

// A value of 0.25 draws a quarter from 12 to 3 o'clock: start 1440, span -1440. Without a value
// the arc is always a quarter long and only its start moves: a spin of 0.25 draws it from 3 to 6
// o'clock.
void LibraryPartChip::_leading(QPainter &painter, const QRectF &box) const
{
    const QColor accent = accentOn(AppColors::surface());
    if (_state != LibraryPartState::busy) {
        paintIcon(painter, box, _state == LibraryPartState::installed ? _activeIcon : _icon, std::nullopt, contentColour(),
                  kPartMark);
        return;
    }
    QPen ring(accent, 2);
    // The default square cap would extend past both ends of the arc and make the share look larger
    // than it is.
    ring.setCapStyle(Qt::FlatCap);
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    // The 2 px pen is centred on the arc, so an inset of 1 keeps the stroke within the box.
    const QRectF arc = box.adjusted(1, 1, -1, -1);
    // Qt's arcs run counter-clockwise in sixteenths of a degree; ours from 12 o'clock clockwise.
    if (const auto value = ringValue())
        painter.drawArc(arc, 90 * 16, -int(std::lround(*value * 360 * 16)));
    else
        painter.drawArc(arc, int(std::lround((90 - _spin->value() * 360) * 16)), -90 * 16);
}

void LibraryPartChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor accent = accentOn(AppColors::surface());
    // The transparent fill of the other states is skipped by paintPill(), which leaves just the
    // outline.
    if (_state == LibraryPartState::installed)
        paintPill(painter, rect(), withAlpha(accent, 0.1), withAlpha(accent, 0.55));
    else
        paintPill(painter, rect(), Qt::transparent, AppColors::border());
    if (isPressed())
        paintPill(painter, rect(), withAlpha(AppColors::text(), 0.08));
    const double mid = height() / 2.0;
    _leading(painter, QRectF(11, mid - kPartMark / 2, kPartMark, kPartMark));
    painter.setFont(partChipFont());
    painter.setPen(contentColour());
    painter.drawText(QRectF(11 + kPartMark + 6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     _label);
}

LibraryPartChips::LibraryPartChips(LibraryPartChipsOptions options, QWidget *parent) : QWidget(parent)
{
    auto *wrap = new WrapLayout(8, 8, Qt::AlignRight, this);
    _text = new LibraryPartChip(QStringLiteral("article_outlined"), QStringLiteral("article"), options.textLabel,
                                options.textState, options.textProgress, std::move(options.onText), this);
    _narration = new LibraryPartChip(QStringLiteral("headphones_outlined"), QStringLiteral("headphones"),
                                     options.narrationLabel, options.narrationState, options.narrationProgress,
                                     std::move(options.onNarration), this);
    wrap->addWidget(_text);
    wrap->addWidget(_narration);
    // Chips wrapped into two rows need more height than in one, so the height has to be asked for
    // at a given width.
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
}

} // namespace lectorio
