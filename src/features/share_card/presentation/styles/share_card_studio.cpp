/*
 * Lays out a left-aligned card from its two ends towards the middle. The dot and the optional
 * translation label set the height of the top row, the wordmark and the reference are stacked up
 * from the foot, and the body text gets the area between them. Both ends have to be measured
 * before that area is known.
 */
#include "features/share_card/presentation/styles/share_card_studio.h"

#include "features/share_card/presentation/styles/share_card_body.h"
#include "features/share_card/presentation/styles/share_card_reference.h"
#include "features/share_card/presentation/styles/share_card_trim.h"

#include <algorithm>

namespace lectorio {

namespace {

constexpr double kStudioPadding = 28;

} // namespace

ShareCardStudio::ShareCardStudio(ShareCardContent content, ShareCardConfig config, QWidget *parent)
    : ShareCardLayoutView(std::move(content), std::move(config), parent)
{
    refresh();
}

void ShareCardStudio::arrange()
{
    const QRectF inner = QRectF(0, 0, kShareCardSide, kShareCardSide).adjusted(kStudioPadding, kStudioPadding,
                                                                                -kStudioPadding, -kStudioPadding);
    const ShareCardSwatch &swatch = this->swatch();

    // The dot starts 3 down and is 5 high, so the row is at least 8; a taller label raises it.
    double rowHeight = 3 + 5;
    place(std::make_shared<ShareCardDot>(5, swatch.accent), inner.topLeft() + QPointF(0, 3));
    if (!content().translation.isEmpty()) {
        // The label leaves 12 of the width free for the dot. As it is only as wide as its text, it
        // is moved to the right edge by its measured width.
        auto label = std::make_shared<ShareCardTextBlock>(
            QList<ShareCardTextRun>{{content().translation.toUpper(), shareCardTrim(shareCardColour(swatch.ink, 0.4), 9)}},
            ShareCardTextOptions{.width = inner.width() - 12, .exactWidth = false, .align = Qt::AlignRight, .wrap = false});
        rowHeight = std::max(rowHeight, label->size().height());
        place(label, QPointF(inner.right() - label->size().width(), inner.top()));
    }

    auto wordmark = std::make_shared<ShareCardWordmark>(swatch, 8, ShareCardAlign::left, inner.width());
    auto reference = std::make_shared<ShareCardReference>(content(), swatch, 10, ShareCardAlign::left, inner.width());
    // Worked out from the bottom up: the wordmark ends at the inner edge and the reference ends 7
    // above it, so a reference of two lines grows upwards and takes height from the text.
    const double wordmarkTop = inner.bottom() - wordmark->size().height();
    const double referenceTop = wordmarkTop - 7 - reference->size().height();
    place(reference, QPointF(inner.left(), referenceTop));
    place(wordmark, QPointF(inner.left(), wordmarkTop));

    // The top row's height and 20 of space above the reference are kept out of the text area.
    const QRectF textArea(QPointF(inner.left(), inner.top() + rowHeight), QPointF(inner.right(), referenceTop - 20));
    placeTextColumn(textArea, ShareCardAlign::left,
                    std::make_shared<ShareCardBody>(content(), config(), swatch,
                                                    ShareCardBodySpec{.width = 304, .align = ShareCardAlign::left,
                                                                      .baseSize = 26, .minSize = 0, .lineHeight = 1.42}),
                    ShareCardColumn::Align::start);
}

} // namespace lectorio
