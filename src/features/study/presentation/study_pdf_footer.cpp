/*
 * Formats, measures and paints a page footer, with one font for measuring and painting so that the
 * reserved height fits the drawn line.
 */
#include "features/study/presentation/study_pdf_footer.h"

#include <QFontMetricsF>
#include <QPainter>

namespace lectorio {

QString studyPdfFooterText(int page, int pageCount)
{
    return QStringLiteral("Lectorio \u00B7 page %1 of %2").arg(page).arg(pageCount);
}

namespace {

QFont footerFont(const QPainter &painter)
{
    QFont font = painter.font();
    font.setPointSizeF(8);
    return font;
}

} // namespace

double studyPdfFooterHeight(QPainter &painter)
{
    // Points to device pixels, 72 to the inch: at 1200 dpi, 8 pt become about 133.
    const double margin = 8.0 * painter.device()->logicalDpiY() / 72.0;
    // Measured against the painter's device, as screen metrics would give the wrong height on a
    // PDF.
    return QFontMetricsF(footerFont(painter), painter.device()).height() + margin;
}

void paintStudyPdfFooter(QPainter &painter, const QRectF &pageBox, int page, int pageCount)
{
    painter.save();
    const QFont font = footerFont(painter);
    painter.setFont(font);
    painter.setPen(QColor(107, 107, 107));
    const double height = QFontMetricsF(font, painter.device()).height();
    const QRectF line(pageBox.left(), pageBox.bottom() - height, pageBox.width(), height);
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, studyPdfFooterText(page, pageCount));
    painter.restore();
}

} // namespace lectorio
