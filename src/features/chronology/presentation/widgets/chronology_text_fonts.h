#pragma once

// The few type sizes and the label the chronology's views share.

#include <QApplication>
#include <QColor>
#include <QFont>

class QLabel;
class QWidget;

namespace lectorio {

[[nodiscard]] inline QFont chronologyFont(double pixelSize, QFont::Weight weight = QFont::Normal,
                                          double letterSpacing = 0)
{
    QFont font = QApplication::font();
    font.setPixelSize(int(pixelSize));
    font.setWeight(weight);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

// A wrapping label in a font and colour.
[[nodiscard]] QLabel *chronologyLabel(const QString &text, const QFont &font, const QColor &colour, QWidget *parent);

// The height of text wrapped to a width.
[[nodiscard]] double chronologyWrappedHeight(const QFont &font, const QString &text, double width);

} // namespace lectorio
