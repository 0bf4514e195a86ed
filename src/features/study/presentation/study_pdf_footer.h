#pragma once

// The footer of every page of an exported study PDF.

#include <QRectF>
#include <QString>

class QPainter;

namespace lectorio {

// "Lectorio · page 2 of 5".
[[nodiscard]] QString studyPdfFooterText(int page, int pageCount);
// The room the footer takes at the bottom of a page: its line and the 8 pt above it.
[[nodiscard]] double studyPdfFooterHeight(QPainter &painter);
// Right-aligned at 8 pt in grey 107 along the bottom of the page box.
void paintStudyPdfFooter(QPainter &painter, const QRectF &pageBox, int page, int pageCount);

} // namespace lectorio
