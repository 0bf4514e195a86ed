/*
 * Builds the small pieces that layouts share as wrappers round an inner piece, which the
 * constructor sets as its last step; a wrapper left without one paints nothing and reports itself
 * empty.
 */
#include "features/share_card/presentation/styles/share_card_shared.h"

#include "config/website_config.h"
#include "features/share_card/application/share_card_content.h"
#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/presentation/styles/share_card_trim.h"

namespace lectorio {

void ShareCardComposite::paint(QPainter &painter, QPointF topLeft) const
{
    if (_inner)
        _inner->paint(painter, topLeft);
}

Qt::Alignment shareCardTextAlign(ShareCardAlign align)
{
    return align == ShareCardAlign::centre ? Qt::AlignHCenter : Qt::AlignLeft;
}

ShareCardColumn::Align shareCardColumnAlign(ShareCardAlign align)
{
    return align == ShareCardAlign::centre ? ShareCardColumn::Align::centre : ShareCardColumn::Align::start;
}

ShareCardEyebrow::ShareCardEyebrow(const ShareCardContent &content, const ShareCardSwatch &swatch,
                                   ShareCardAlign align, double width)
{
    // Trimmed first, so an eyebrow of spaces alone counts as blank; returning before setInner()
    // leaves isEmpty() true.
    const QString eyebrow = content.eyebrow.trimmed();
    if (eyebrow.isEmpty())
        return;
    auto column = std::make_shared<ShareCardColumn>(shareCardColumnAlign(align));
    column->add(std::make_shared<ShareCardTextBlock>(
        QList<ShareCardTextRun>{{eyebrow.toUpper(), shareCardTrim(shareCardColour(swatch.ink, 0.5), 8)}},
        ShareCardTextOptions{.width = width, .exactWidth = false, .align = shareCardTextAlign(align)}));
    // The space is part of the piece, so a blank eyebrow leaves no gap behind in the layout.
    column->gap(10);
    setInner(std::move(column));
}

ShareCardWordmark::ShareCardWordmark(const ShareCardSwatch &swatch, double size, ShareCardAlign align, double width)
{
    // Without wrapping the limit is one line, and a name wider than `width` is cut with an
    // ellipsis.
    setInner(std::make_shared<ShareCardTextBlock>(
        QList<ShareCardTextRun>{{websiteHost(), shareCardTrim(QColor::fromRgba(swatch.wordmark()), size, 2.2, 500)}},
        ShareCardTextOptions{.width = width, .exactWidth = false, .align = shareCardTextAlign(align), .wrap = false}));
}

} // namespace lectorio
