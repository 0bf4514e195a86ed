#pragma once

// A passage's date in bold primary and, after it, its small muted tag
// ("disputed"): the date shrinks first, so the tag stays whole.

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace lectorio {

// Paints the row from the top left of `row`; gives where the tag was drawn
// (empty without a tag).
QRectF paintChronologyDateRow(QPainter &painter, const QRectF &row, const QFont &dateFont, const QFont &tagFont,
                              const QString &date, const QString &tag);

} // namespace lectorio
