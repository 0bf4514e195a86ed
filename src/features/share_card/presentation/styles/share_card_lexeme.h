#pragma once

// The body of a word card: the lemma, its transliteration, the sense line
// under a short rule and the studied word in quotes, every line centred.

#include "features/share_card/presentation/styles/share_card_shared.h"

namespace lectorio {

struct ShareCardLexeme;
struct ShareCardConfig;

class ShareCardLexemeBlock final : public ShareCardComposite {
public:
    ShareCardLexemeBlock(const ShareCardLexeme &lexeme, const ShareCardConfig &config, const ShareCardSwatch &swatch,
                         double width, double size);

    // The lemma's size by its grapheme clusters: smaller for long lemmas.
    [[nodiscard]] double _lemmaSize() const { return _lemma; }
    [[nodiscard]] static double lemmaSizeFor(const QString &lemma, double size);
    // The sense line's size by its length in UTF-16 units.
    [[nodiscard]] static double senseSizeFor(qsizetype length);
    [[nodiscard]] bool rightToLeft() const { return _rightToLeft; }

private:
    double _lemma = 0;
    bool _rightToLeft = false;
};

} // namespace lectorio
