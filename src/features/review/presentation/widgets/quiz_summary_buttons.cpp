/*
 * Paints the summary's two kinds of button, one filled and one of text alone, on top of
 * TapSurface, which is given the tap callback. The kind is fixed at construction and decides the
 * object name and the colours; size and label drawing are shared.
 */
#include "features/review/presentation/widgets/quiz_summary_buttons.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QPainterPath>

namespace lectorio {
namespace {

constexpr double kSummaryPressedInk = 0.08;

} // namespace

QuizSummaryButton::QuizSummaryButton(QString label, Kind kind, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _kind(kind)
{
    setObjectName(kind == Kind::filled ? QStringLiteral("QuizSummaryFilledButton") : QStringLiteral("QuizSummaryTextButton"));
    setFixedHeight(kHeight);
    setMinimumWidth(kMinWidth);
    setSemantics(this, _label, true);
}

QSize QuizSummaryButton::sizeHint() const { return {kMinWidth, kHeight}; }

void QuizSummaryButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    // One ink serves both the label and the pressed wash. The filled kind swaps it for a colour
    // legible on primary, since primary on primary would hide both.
    QColor ink = AppColors::primary();
    if (_kind == Kind::filled) {
        painter.fillPath(shape, AppColors::primary());
        ink = legibleOn(AppColors::primary());
    }
    // Drawn after the fill and before the label, so the wash tints the button without dimming its
    // text.
    if (isPressed())
        painter.fillPath(shape, withAlpha(ink, kSummaryPressedInk));
    painter.setFont(kitFont(kFontSize, 600));
    painter.setPen(ink);
    painter.drawText(rect(), Qt::AlignCenter, _label);
}

} // namespace lectorio
