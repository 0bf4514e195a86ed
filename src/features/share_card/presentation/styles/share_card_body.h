#pragma once

// The main text of a card: sized by its length, laid out at exactly its
// width; on a word card the lexeme block instead.

#include "features/share_card/presentation/styles/share_card_shared.h"

namespace lectorio {

struct ShareCardConfig;

struct ShareCardBodySpec {
    double width = 0;
    ShareCardAlign align = ShareCardAlign::left;
    double baseSize = 0;
    double minSize = 0; // 0: no floor
    double lineHeight = 1.4;
};

class ShareCardBody final : public ShareCardComposite {
public:
    ShareCardBody(const ShareCardContent &content, const ShareCardConfig &config, const ShareCardSwatch &swatch,
                  ShareCardBodySpec spec);

    // The text's font size; 0 on a word card.
    [[nodiscard]] double fontSize() const { return _fontSize; }
    [[nodiscard]] double lineHeight() const { return _lineHeight; }
    [[nodiscard]] bool isWordCard() const { return _wordCard; }

private:
    double _fontSize = 0;
    double _lineHeight = 0;
    bool _wordCard = false;
};

// A word card's body for a style that sets its own text: left-aligned at
// `baseSize`, lines at 1.42.
[[nodiscard]] ShareCardPiecePtr shareCardWordBody(const ShareCardContent &content, const ShareCardConfig &config,
                                                  const ShareCardSwatch &swatch, double width, double baseSize);

} // namespace lectorio
