/*
 * Chooses the main piece of a card: a lexeme block when the content carries a lexeme, otherwise
 * its trimmed text at a size picked from the length. Either way the constructor hands one finished
 * piece to setInner(), and the getters report which case was taken.
 */
#include "features/share_card/presentation/styles/share_card_body.h"

#include "features/share_card/application/share_card_config.h"
#include "features/share_card/application/share_card_content.h"
#include "features/share_card/application/share_card_fonts.h"
#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/presentation/styles/share_card_lexeme.h"
#include "features/share_card/presentation/styles/share_card_trim.h"

namespace lectorio {

ShareCardBody::ShareCardBody(const ShareCardContent &content, const ShareCardConfig &config,
                             const ShareCardSwatch &swatch, ShareCardBodySpec spec)
{
    // A word card leaves fontSize() and lineHeight() at 0 and reads only width and baseSize from
    // the spec; a baseSize of 20 gives the lexeme block 36 to start from.
    if (content.lexeme) {
        _wordCard = true;
        setInner(std::make_shared<ShareCardLexemeBlock>(*content.lexeme, config, swatch, spec.width,
                                                        spec.baseSize * 1.8));
        return;
    }
    _fontSize = shareCardBodySize(content.length(), spec.baseSize, spec.minSize);
    // Blackletter faces get 0.12 more line height, so 1.4 becomes 1.52.
    _lineHeight = spec.lineHeight + (isBlackletter(shareCardFont(config.fontId).family) ? 0.12 : 0.0);
    setInner(std::make_shared<ShareCardTextBlock>(
        QList<ShareCardTextRun>{{content.text.trimmed(),
                                 {shareCardTextFont(config.fontId, _fontSize), shareCardColour(swatch.ink), _lineHeight}}},
        ShareCardTextOptions{.width = spec.width, .align = shareCardTextAlign(spec.align)}));
}

ShareCardPiecePtr shareCardWordBody(const ShareCardContent &content, const ShareCardConfig &config,
                                    const ShareCardSwatch &swatch, double width, double baseSize)
{
    // With a lexeme present, align, minSize and lineHeight have no effect; they count only for
    // content without one.
    return std::make_shared<ShareCardBody>(content, config, swatch,
                                           ShareCardBodySpec{.width = width, .align = ShareCardAlign::left,
                                                             .baseSize = baseSize, .minSize = 0, .lineHeight = 1.42});
}

} // namespace lectorio
