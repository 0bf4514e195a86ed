/*
 * Wraps and paints formatted text without keeping a layout: heightForWidth and paintEvent build a
 * fresh QTextLayout through _layOut, so the height reported for a width is the one painted at it.
 * Both ask for the formats again, which lets a plain repaint pick up new colours.
 */
#include "shared/widgets/text/runs_paragraph.h"

#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/text/stepped_lines.h"

#include <QPainter>

#include <cmath>

namespace lectorio {

RunsParagraph::RunsParagraph(QString text, QFont font, double lineHeight, Formats formats, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _font(std::move(font)), _lineHeight(lineHeight),
      _formats(std::move(formats))
{
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    setAccessibleName(_text);
}

int RunsParagraph::heightForWidth(int width) const
{
    QTextLayout layout;
    // Rounded up so that a fraction does not clip the last line: three steps of 22.4 make 67.2,
    // reported as 68.
    return int(std::ceil(_layOut(layout, width)));
}

void RunsParagraph::paintEvent(QPaintEvent *)
{
    QTextLayout layout;
    (void)_layOut(layout, width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    layout.draw(&painter, QPointF(0, 0));
}

double RunsParagraph::_layOut(QTextLayout &layout, int width) const
{
    layout.setText(_text);
    layout.setFont(_font);
    // Calling an empty std::function throws, so no callback means no formats.
    layout.setFormats(_formats ? _formats() : QList<QTextLayout::FormatRange>());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    return layOutSteppedLines(layout, width, fontPixelSize(_font) * _lineHeight);
}

} // namespace lectorio
