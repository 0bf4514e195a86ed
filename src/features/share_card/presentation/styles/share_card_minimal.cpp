/*
 * Lays out a plain card: a short rule at the top, the text in the middle and the reference with
 * the wordmark at the bottom. The variant decides whether everything is centred or set from the
 * left, and that choice also changes the foot from a stacked column to a single row. Either way
 * arrange() works out footTop first, since the text area is what remains between the rule and the
 * foot.
 */
#include "features/share_card/presentation/styles/share_card_minimal.h"

#include "features/share_card/presentation/styles/share_card_body.h"
#include "features/share_card/presentation/styles/share_card_reference.h"
#include "features/share_card/presentation/styles/share_card_trim.h"

#include <algorithm>

namespace lectorio {

namespace {

constexpr double kMinimalPadding = 40;
constexpr double kMinimalRowGap = 12;

} // namespace

ShareCardMinimal::ShareCardMinimal(ShareCardContent content, ShareCardConfig config, QWidget *parent)
    : ShareCardLayoutView(std::move(content), std::move(config), parent)
{
    refresh();
}

void ShareCardMinimal::arrange()
{
    // Right and bottom take negative values because adjusted() adds to each edge, and positive
    // ones there would push the area off the card.
    const QRectF inner = QRectF(0, 0, kShareCardSide, kShareCardSide)
                             .adjusted(kMinimalPadding, kMinimalPadding, -kMinimalPadding, -kMinimalPadding);
    // The local hides the method of the same name, so the call needs this->.
    const ShareCardSwatch &swatch = this->swatch();
    const bool centre = centred();
    const ShareCardAlign align = centre ? ShareCardAlign::centre : ShareCardAlign::left;

    const QSizeF rule(26, 1);
    place(std::make_shared<ShareCardRule>(rule, shareCardColour(swatch.accent, 0.7).rgba()),
          QPointF(centre ? inner.center().x() - rule.width() / 2 : inner.left(), inner.top()));

    double footTop = 0;
    if (centre) {
        // The column has the full inner width and centres its pieces itself, so it is placed at
        // the left edge.
        auto foot = std::make_shared<ShareCardColumn>(ShareCardColumn::Align::centre, inner.width());
        foot->add(std::make_shared<ShareCardReference>(content(), swatch, 8.5, ShareCardAlign::centre, inner.width()));
        foot->gap(8);
        foot->add(std::make_shared<ShareCardWordmark>(swatch, 7.5, ShareCardAlign::centre, inner.width()));
        footTop = inner.bottom() - foot->size().height();
        place(foot, QPointF(inner.left(), footTop));
    } else {
        // The wordmark is measured first, because the reference may only use the width left beside
        // it less the row gap.
        auto wordmark = std::make_shared<ShareCardWordmark>(swatch, 7.5, ShareCardAlign::left, inner.width());
        const QSizeF mark = wordmark->size();
        auto reference = std::make_shared<ShareCardReference>(content(), swatch, 8.5, ShareCardAlign::left,
                                                              inner.width() - mark.width() - kMinimalRowGap);
        const QSizeF ref = reference->size();
        // The taller piece sets the row's height and the other is centred against it. With heights
        // of 10 and 16 the row is 16 high and the smaller piece starts 3 below footTop.
        const double rowHeight = std::max(mark.height(), ref.height());
        footTop = inner.bottom() - rowHeight;
        place(reference, QPointF(inner.left(), footTop + (rowHeight - ref.height()) / 2));
        place(wordmark, QPointF(inner.right() - mark.width(), footTop + (rowHeight - mark.height()) / 2));
    }

    // The foot holds no space above itself here, so the 20 that keeps the text off it is taken
    // from this area.
    const QRectF textArea(QPointF(inner.left(), inner.top() + rule.height()), QPointF(inner.right(), footTop - 20));
    placeTextColumn(textArea, align,
                    std::make_shared<ShareCardBody>(content(), config(), swatch,
                                                    ShareCardBodySpec{.width = 280, .align = align, .baseSize = 18,
                                                                      .minSize = 10, .lineHeight = 1.62}),
                    centre ? ShareCardColumn::Align::centre : ShareCardColumn::Align::start);
}

} // namespace lectorio
