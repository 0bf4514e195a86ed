/*
 * Splits a text into runs of digits and runs of other characters, then measures or draws it with
 * digits stepping by one shared cell. Measuring and drawing walk the same runs with the same cell,
 * so the measured width is the distance the pen travels when painting.
 */
#include "shared/widgets/text/equal_width_figures.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace lectorio {
namespace {

double digitCell(const QFontMetricsF &metrics)
{
    double widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest;
}

} // namespace

// Calls fn(run, isDigit) for each run of digits or of other characters.
template <typename Fn> void forEachFigureRun(const QString &text, Fn fn)
{
    qsizetype start = 0;
    // Goes one step past the last character to hand over the final run: "12:30" gives "12", ":",
    // "30", and an empty text gives no call.
    for (qsizetype i = 1; i <= text.size(); ++i)
        if (i == text.size() || text.at(i).isDigit() != text.at(start).isDigit()) {
            fn(text.mid(start, i - start), text.at(start).isDigit());
            start = i;
        }
}

double equalWidthFiguresAdvance(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const double cell = digitCell(metrics);
    double width = 0;
    forEachFigureRun(text, [&](const QString &run, bool digits) {
        width += digits ? cell * double(run.size()) : metrics.horizontalAdvance(run);
    });
    return width;
}

void drawEqualWidthFigures(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                           const QColor &colour)
{
    const QFontMetricsF metrics(font);
    const double cell = digitCell(metrics);
    // Centres ascent plus descent in the box: height 20, ascent 12 and descent 4 put the baseline
    // 14 below the top.
    const double baseline = box.top() + (box.height() + metrics.ascent() - metrics.descent()) / 2.0;
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    double x = box.left();
    forEachFigureRun(text, [&](const QString &run, bool digits) {
        if (!digits) {
            painter.drawText(QPointF(x, baseline), run);
            x += metrics.horizontalAdvance(run);
            return;
        }
        for (const QChar digit : run) {
            // Centres the digit in its cell: an advance of 5 in a cell of 8 starts 1.5 in.
            painter.drawText(QPointF(x + (cell - metrics.horizontalAdvance(digit)) / 2.0, baseline), QString(digit));
            x += cell;
        }
    });
    painter.restore();
}

} // namespace lectorio
