/*
 * Paints the small "Abc" samples and supplies the display name of a style. Both painters work the
 * same way: save the painter, centre a text box measured from the font in the given box, draw the
 * decoration, draw the letters over it, then restore. A switch on the style picks the decoration,
 * and small capitals leave that path early because their letters need two fonts. Nothing is kept
 * between calls.
 */
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_style_demo.h"

#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QFontMetricsF>
#include <QPainter>

namespace lectorio {
namespace {

constexpr double kDemoTextSize = 12.0;
// 12 × 0.8 puts the small capitals at 9.6.
constexpr double kDemoSmallCapsShare = 0.8;
constexpr double kDemoWashOpacity = 0.3;
constexpr double kDemoFrameWidth = 2.0;
constexpr double kDemoPadX = 6.0;
constexpr double kDemoPadY = 3.0;

const QString kDemoSample = QStringLiteral("Abc");

// Works on its own copy and replaces the alpha, so a colour that was already translucent does not
// get fainter still.
QColor demoAt(QColor colour, double opacity)
{
    colour.setAlphaF(float(opacity));
    return colour;
}

// The text's own box, centred in `box`.
QRectF demoTextBox(const QRectF &box, const QFontMetricsF &metrics, double width)
{
    // A text 24 wide and 15 high in an 80 × 40 box at the origin starts at (28, 12.5). Text wider
    // than the box spills over equally on both sides.
    return {box.center().x() - width / 2.0, box.center().y() - metrics.height() / 2.0, width, metrics.height()};
}

void drawDemoSample(QPainter &painter, const QRectF &text, const QFont &font, const QColor &colour)
{
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(text, Qt::AlignCenter, kDemoSample);
}

void drawDemoFrame(QPainter &painter, const QRectF &around, double radius, const QColor &colour,
               const std::optional<QColor> &fill)
{
    painter.setPen(QPen(colour, kDemoFrameWidth));
    // The brush is cleared explicitly, since the painter would otherwise fill the frame with
    // whatever brush it still holds.
    painter.setBrush(fill ? QBrush(*fill) : Qt::NoBrush);
    painter.drawRoundedRect(around, radius, radius);
}

// "ABC", its last two letters as small capitals.
void drawDemoSmallCaps(QPainter &painter, const QRectF &box, const QColor &colour)
{
    const QFont big = kitFont(kDemoTextSize);
    const QFont small = kitFont(kDemoTextSize * kDemoSmallCapsShare);
    const QFontMetricsF bigMetrics(big), smallMetrics(small);
    const QString head = QStringLiteral("A"), tail = QStringLiteral("BC");
    // Measured across both fonts, so the two pieces are centred as one word.
    const double width = bigMetrics.horizontalAdvance(head) + smallMetrics.horizontalAdvance(tail);
    const double left = box.center().x() - width / 2.0;
    // Centres ascent plus descent on the box: with an ascent of 11 and a descent of 3 the baseline
    // lies 4 below the centre, and the line reaches 7 up and 7 down. Both sizes are drawn on this
    // one baseline.
    const double baseline = box.center().y() + (bigMetrics.ascent() - bigMetrics.descent()) / 2.0;
    painter.setPen(colour);
    painter.setFont(big);
    painter.drawText(QPointF(left, baseline), head);
    painter.setFont(small);
    painter.drawText(QPointF(left + bigMetrics.horizontalAdvance(head), baseline), tail);
}

} // namespace

QString markStyleName(MarkupType type)
{
    switch (type) {
    case MarkupType::highlight:
        return QStringLiteral("Highlight");
    case MarkupType::underline:
        return QStringLiteral("Underline");
    case MarkupType::box:
        return QStringLiteral("Box");
    case MarkupType::circle:
        return QStringLiteral("Circle");
    case MarkupType::ink:
        return QStringLiteral("Ink");
    case MarkupType::bold:
        return QStringLiteral("Bold");
    case MarkupType::smallCaps:
        return QStringLiteral("Small caps");
    case MarkupType::connection:
        return QStringLiteral("Connection");
    case MarkupType::label:
        return QStringLiteral("Label");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new style lacks a name.
    return {};
}

void paintMarkStyleDemo(QPainter &painter, const QRectF &box, MarkupType type, const QColor &markColor)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The weight is chosen before measuring, so the bold sample is centred by its own, wider
    // letters.
    QFont font = kitFont(kDemoTextSize, type == MarkupType::bold ? 800 : 400);
    const QFontMetricsF metrics(font);
    const QRectF text = demoTextBox(box, metrics, metrics.horizontalAdvance(kDemoSample));
    // Grows the text box by 6 on the left and right but only 2 above and below (3 − 1): 24 × 15
    // becomes 36 × 19.
    const QRectF around = text.adjusted(-kDemoPadX, -kDemoPadY + 1, kDemoPadX, kDemoPadY - 1);
    QColor ink = AppColors::text();
    switch (type) {
    case MarkupType::highlight:
        painter.setPen(Qt::NoPen);
        painter.setBrush(demoAt(markColor, kDemoWashOpacity));
        painter.drawRoundedRect(text.adjusted(-3, 0, 3, 0), 3, 3);
        break;
    case MarkupType::underline: {
        // The line's centre is 2.5 below the baseline; at a width of 2.2 its upper edge stays 1.4
        // clear of it. The flat cap ends it exactly at the text's edges.
        const double y = text.top() + metrics.ascent() + 2.5;
        painter.setPen(QPen(markColor, 2.2, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(text.left(), y), QPointF(text.right(), y));
        break;
    }
    case MarkupType::box:
        drawDemoFrame(painter, around, 4, markColor, std::nullopt);
        break;
    case MarkupType::circle:
        // A radius of half the height rounds the ends fully, so a wide sample becomes a pill
        // rather than a true circle.
        drawDemoFrame(painter, around, around.height() / 2.0, markColor, std::nullopt);
        break;
    case MarkupType::ink:
        ink = readableHueOn(markColor, AppColors::background());
        break;
    case MarkupType::smallCaps:
        // Draws its own letters and skips the shared ending, so it has to restore the painter
        // itself.
        drawDemoSmallCaps(painter, box, ink);
        painter.restore();
        return;
    // Bold is already in the font; connection and label show plain letters.
    case MarkupType::bold:
    case MarkupType::connection:
    case MarkupType::label:
        break;
    }
    // Comes after the decoration, so the wash lies beneath the letters.
    drawDemoSample(painter, text, font, ink);
    painter.restore();
}

void paintMarkFillDemo(QPainter &painter, const QRectF &box, bool fill, const QColor &markColor)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = kitFont(kDemoTextSize);
    const QFontMetricsF metrics(font);
    const QRectF text = demoTextBox(box, metrics, metrics.horizontalAdvance(kDemoSample));
    // The same frame as the box style's sample, so the toggle differs from it only by the fill.
    drawDemoFrame(painter, text.adjusted(-kDemoPadX, -kDemoPadY + 1, kDemoPadX, kDemoPadY - 1), 4, markColor,
              fill ? std::optional(demoAt(markColor, kDemoWashOpacity)) : std::nullopt);
    drawDemoSample(painter, text, font, AppColors::text());
    painter.restore();
}

} // namespace lectorio
