#pragma once

// The reference line of a card, and under it a word card's lexicon source.

#include "features/share_card/presentation/styles/share_card_shared.h"

namespace lectorio {

class ShareCardReference final : public ShareCardComposite {
public:
    ShareCardReference(const ShareCardContent &content, const ShareCardSwatch &swatch, double size,
                       ShareCardAlign align, double width);
};

} // namespace lectorio
