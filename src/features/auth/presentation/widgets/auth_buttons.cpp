/*
 * Holds the shared controls of the sign-in pages: a main button with a busy ring, an error line
 * and the provider buttons with their divider. The owner pushes state in through setters, which
 * switch tapping and trigger repaints, while the paint handlers derive the look from that state.
 * Nothing here starts a sign-in by itself; taps run the callbacks given at construction.
 */
#include "features/auth/presentation/widgets/auth_buttons.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/content_sized_scroll.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kAuthButtonHeight = 50;
constexpr double kAuthButtonRadius = 14;
constexpr int kAuthRingDiameter = 20;
constexpr int kAuthRingStepMs = 16;
// 8 degrees every 16 ms makes a full turn in 45 steps, about 720 ms.
constexpr int kAuthRingStepDegrees = 8;
constexpr int kProviderButtonHeight = 50;

} // namespace

AuthPrimaryButton::AuthPrimaryButton(const QString &label, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _turn(new QTimer(this))
{
    setFixedHeight(kAuthButtonHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    _label = new KitText(label, {.font = kitFont(16, 700), .colour = &AppColors::background, .wrap = false,
                                 .alignment = Qt::AlignCenter});
    layout->addWidget(_label, 1, Qt::AlignCenter);
    setSemantics(this, label, true);
    _turn->setInterval(kAuthRingStepMs);
    connect(_turn, &QTimer::timeout, this, [this] {
        // The remainder keeps the angle between 0 and 352: after 352 the next step gives 360,
        // which wraps to 0.
        _angle = (_angle + kAuthRingStepDegrees) % 360;
        update();
    });
}

QString AuthPrimaryButton::label() const { return _label->text(); }

// A fixed hint, so the preferred size stays the same when the label is hidden for the busy ring.
QSize AuthPrimaryButton::sizeHint() const { return {240, kAuthButtonHeight}; }

void AuthPrimaryButton::setBusy(bool busy)
{
    // A repeated call changes nothing; without this test a second `true` would restart the running
    // timer's interval.
    if (_busy == busy)
        return;
    _busy = busy;
    // Tapping needs both flags, here and in setActive(), so the end of a busy spell does not
    // enable a button that was switched off meanwhile.
    setTappable(_active && !busy);
    // The label is a child widget that would be drawn over the ring, so it gives way while the
    // ring shows.
    _label->setVisible(!busy);
    if (busy)
        _turn->start();
    else
        _turn->stop();
    update();
}

void AuthPrimaryButton::setActive(bool active)
{
    _active = active;
    setTappable(_active && !_busy);
}

void AuthPrimaryButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    const QColor fill = _busy ? withAlpha(AppColors::primary(), 0.5) : AppColors::primary();
    painter.setBrush(isPressed() ? fill.darker(110) : fill);
    painter.drawRoundedRect(QRectF(rect()), kAuthButtonRadius, kAuthButtonRadius);
    if (!_busy)
        return;
    // Centred in the button: at 240 by 50 the ring's square starts at x = 110, y = 15.
    const QRectF ring(width() / 2.0 - kAuthRingDiameter / 2.0, height() / 2.0 - kAuthRingDiameter / 2.0,
                      kAuthRingDiameter, kAuthRingDiameter);
    painter.setPen(QPen(AppColors::background(), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the negated start
    // makes the ring turn clockwise: at 8 degrees it is -128. The 270-degree span leaves a quarter
    // open, which makes the turning visible.
    painter.drawArc(ring, -_angle * 16, 270 * 16);
}

AuthErrorText::AuthErrorText(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    _text = new KitText(QString(), {.font = kitFont(13), .colour = [] { return kAuthDangerRed; },
                                    .alignment = Qt::AlignHCenter | Qt::AlignTop});
    layout->addWidget(_text);
    // Starts hidden, as there is no message yet; its 8-pixel top margin then takes no room in a
    // layout.
    hide();
}

void AuthErrorText::setMessage(const std::optional<QString> &message)
{
    _message = message;
    _text->setText(message.value_or(QString()));
    // Presence decides, not content: an empty string still shows the line, and only nullopt hides
    // it.
    setVisible(message.has_value());
}

AuthProviderButton::AuthProviderButton(const QString &icon, const QString &label, std::function<void()> onTap,
                                       QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    setFixedHeight(kProviderButtonHeight);
    auto *layout = paddedRow(this, QMargins(16, 0, 16, 0), 10);
    layout->addStretch(1);
    layout->addWidget(new KitIcon(icon, 20, &AppColors::text), 0, Qt::AlignVCenter);
    _label = new KitText(label, {.font = kitFont(15, 700), .wrap = false});
    layout->addWidget(_label, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    setSemantics(this, label, true);
}

QString AuthProviderButton::label() const { return _label->text(); }

void AuthProviderButton::setActive(bool active)
{
    setTappable(active);
    // The paint handler reads the tappable state for its opacity, so a change has to be followed
    // by a repaint.
    update();
}

void AuthProviderButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Fades the box and its border only; the icon and the label are child widgets with their own
    // painting.
    painter.setOpacity(isTappable() ? 1.0 : 0.5);
    painter.setPen(QPen(AppColors::borderLight(), 1));
    painter.setBrush(isPressed() ? withAlpha(AppColors::text(), 0.06) : AppColors::surface());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kAuthButtonRadius, kAuthButtonRadius);
}

AuthProviderSection::AuthProviderSection(bool showApple, std::function<void()> onApple, std::function<void()> onGoogle,
                                         QWidget *parent)
    : QWidget(parent)
{
    auto *layout = flushColumn(this, 12);
    // Without Apple its button is never built and `onApple` goes unused.
    if (showApple) {
        _apple = new AuthProviderButton(QStringLiteral("apple"), QStringLiteral("Continue with Apple"), std::move(onApple));
        layout->addWidget(_apple);
    }
    _google = new AuthProviderButton(QStringLiteral("mail_outline"), QStringLiteral("Continue with Google"),
                                     std::move(onGoogle));
    layout->addWidget(_google);
    // Painted rules, not opaque filled widgets: Qt draws an opaque child of
    // the block that Sign Up fades on its own, past the fade, and leaves
    // what it showed before on the screen when the block moves.
    auto *divider = new QHBoxLayout;
    divider->setSpacing(12);
    divider->addWidget(new SheetRule, 1, Qt::AlignVCenter);
    divider->addWidget(new KitText(QStringLiteral("or use email"),
                                   {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false}),
                       0, Qt::AlignVCenter);
    divider->addWidget(new SheetRule, 1, Qt::AlignVCenter);
    layout->addSpacing(4);
    layout->addLayout(divider);
}

void AuthProviderSection::setBusy(bool busy)
{
    // The null test covers the section built without an Apple button. Both providers are switched
    // together, so neither can be tapped while the other's sign-in is marked as running.
    for (AuthProviderButton *button : {_apple, _google})
        if (button)
            button->setActive(!busy);
}

} // namespace lectorio
