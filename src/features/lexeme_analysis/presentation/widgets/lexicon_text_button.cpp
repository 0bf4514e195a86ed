/*
 * Sizes and paints a rounded, tappable label with an optional icon before it. Tap handling and the
 * pressed state come from TapSurface; this code only reads isPressed while painting. sizeHint and
 * paintEvent share one font function and the same icon constants, so a change to either must keep
 * the measured and the painted width in step.
 */
#include "features/lexeme_analysis/presentation/widgets/lexicon_text_button.h"

#include "features/lexeme_analysis/presentation/widgets/lexicon_scale.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

QFont lexiconTextButtonFont(bool outlined) { return kitFont(outlined ? 13 : 12, 600); }

constexpr int kIcon = 14;
constexpr int kIconGap = 4;

} // namespace

LexiconTextButton::LexiconTextButton(QString label, bool outlined, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _outlined(outlined)
{
    // `label` has been moved from by now, so the body reads the member.
    setObjectName(QStringLiteral("LexiconTextButton:") + _label);
    setAccessibleName(_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LexiconTextButton::setIcon(const QString &name)
{
    _icon = name;
    // The icon widens the size hint, and with a Fixed policy the layout has to ask for it again.
    updateGeometry();
    update();
}

QSize LexiconTextButton::sizeHint() const
{
    const double text = QFontMetricsF(lexiconTextButtonFont(_outlined)).horizontalAdvance(_label) +
                        (_icon.isEmpty() ? 0 : kIcon + kIconGap);
    // The width is rounded up before padding: 40.2 pixels of text give 41 + 32 = 73 outlined, or
    // 41 + 16 = 57 compact.
    return _outlined ? QSize(int(std::ceil(text)) + 32, 34) : QSize(int(std::ceil(text)) + 16, 26);
}

void LexiconTextButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor primary = AppColors::primary();
    painter.setPen(_outlined ? QPen(lexiconAlpha(primary, 0.6), 1) : QPen(Qt::NoPen));
    painter.setBrush(isPressed() ? lexiconAlpha(primary, 0.12) : QColor(Qt::transparent));
    painter.drawRoundedRect(box, 8, 8);
    painter.setFont(lexiconTextButtonFont(_outlined));
    painter.setPen(primary);
    if (_icon.isEmpty()) {
        painter.drawText(rect(), Qt::AlignCenter, _label);
        return;
    }
    const double text = QFontMetricsF(painter.font()).horizontalAdvance(_label);
    // Icon, gap and text are centred as one group: at width 100 with 50 pixels of text, the group
    // is 68 wide and starts at 16.
    const double left = (width() - (kIcon + kIconGap + text)) / 2.0;
    paintIcon(painter, QRectF(left, (height() - kIcon) / 2.0, kIcon, kIcon), _icon, std::nullopt, primary, kIcon);
    painter.drawText(QRectF(left + kIcon + kIconGap, 0, text + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
}

} // namespace lectorio
