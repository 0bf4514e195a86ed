/*
 * Lines the cards up in a padded row, wraps that row in a horizontal scroll area and puts a fade
 * over it. Cards, row and strip all get the same fixed height, so the vertical parts of the inset
 * are left out.
 */
#include "features/analyze/presentation/widgets/analyze_card_row.h"

#include "features/analyze/presentation/widgets/analyze_edge_fade.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace lectorio {

QWidget *analyzeCardRow(const QList<QWidget *> &cards, int height, int gap, QMargins inset)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("analyze-card-row"));
    auto *layout = paddedRow(row, QMargins(inset.left(), 0, inset.right(), 0), gap);
    for (QWidget *card : cards) {
        card->setFixedHeight(height);
        layout->addWidget(card);
    }
    // Takes up the spare width when the cards are narrower than the strip, so they stay at the
    // left.
    layout->addStretch(1);
    row->setFixedHeight(height);
    auto *strip = new QScrollArea;
    makePlainHorizontalStrip(*strip, row);
    strip->setFixedHeight(height);
    AnalyzeEdgeFade::over(strip, 44);
    return strip;
}

} // namespace lectorio
