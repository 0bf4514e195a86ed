#pragma once

// One user's choice of card: style, swatch, font and the variant as chosen.
// Neither id is checked against the tables: readers resolve them, so a
// foreign id shows as the fallback row and stays stored as it was.

#include "features/share_card/application/share_card_style.h"

#include <QString>

#include <optional>

namespace lectorio {

struct ShareCardConfig {
    ShareCardStyle style = ShareCardStyle::studio;
    QString swatchId = QStringLiteral("navy");
    QString fontId = QStringLiteral("EB Garamond");
    int variant = 0;

    struct Changes {
        std::optional<ShareCardStyle> style;
        std::optional<QString> swatchId;
        std::optional<QString> fontId;
        std::optional<int> variant;
    };
    // Changing the style keeps the variant.
    [[nodiscard]] ShareCardConfig copyWith(const Changes &changes) const;
    // The variant reduced into the style's variants, never negative; 0 without variants.
    [[nodiscard]] int safeVariant() const;

    // "style|swatch|font|variant", the variant unreduced.
    [[nodiscard]] QString encode() const;
    // The tolerant reading of a stored value: fewer than four parts give the
    // default, an unknown style studio, an unreadable variant 0.
    [[nodiscard]] static ShareCardConfig decode(const QString &stored);

    friend bool operator==(const ShareCardConfig &, const ShareCardConfig &) = default;
};

} // namespace lectorio
