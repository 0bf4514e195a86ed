/*
 * Fills a composite piece in its constructor: the upper-cased reference line goes into a column
 * first, then the lexicon source when the content has one, and the finished column becomes the
 * inner piece.
 */
#include "features/share_card/presentation/styles/share_card_reference.h"

#include "features/share_card/application/share_card_content.h"
#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/presentation/styles/share_card_trim.h"

namespace lectorio {

ShareCardReference::ShareCardReference(const ShareCardContent &content, const ShareCardSwatch &swatch, double size,
                                       ShareCardAlign align, double width)
{
    auto column = std::make_shared<ShareCardColumn>(shareCardColumnAlign(align));
    const ShareCardTextOptions options{.width = width, .exactWidth = false, .align = shareCardTextAlign(align)};
    ShareCardTextOptions first = options;
    first.maxLines = 2;
    column->add(std::make_shared<ShareCardTextBlock>(
        QList<ShareCardTextRun>{{content.referenceLine().toUpper(), shareCardTrim(shareCardColour(swatch.accent), size, 2.4)}},
        first));
    // A lexeme with an empty source adds neither gap nor line. The source is 1.5 smaller than the
    // reference, so a size of 9 gives 7.5, and it stays on one line, cut with an ellipsis at
    // `width`.
    if (content.lexeme && !content.lexeme->source.isEmpty()) {
        ShareCardTextOptions second = options;
        second.wrap = false;
        column->gap(5);
        column->add(std::make_shared<ShareCardTextBlock>(
            QList<ShareCardTextRun>{{content.lexeme->source.toUpper(),
                                     shareCardTrim(shareCardColour(swatch.ink, 0.62), size - 1.5, 1.8, 500)}},
            second));
    }
    setInner(std::move(column));
}

} // namespace lectorio
