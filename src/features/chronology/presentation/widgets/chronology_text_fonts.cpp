/*
 * Measures wrapped text and builds wrapping labels, so that painted cards and label widgets can
 * share the same fonts.
 */
#include "features/chronology/presentation/widgets/chronology_text_fonts.h"

#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>

namespace lectorio {

QLabel *chronologyLabel(const QString &text, const QFont &font, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// Never less than one line, even for empty text. The width is raised to at least 1, and the very
// tall rectangle leaves the height unbounded.
double chronologyWrappedHeight(const QFont &font, const QString &text, double width)
{
    const QFontMetricsF metrics(font);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6),
                                               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return std::max(metrics.height(), bounds.height());
}

} // namespace lectorio
