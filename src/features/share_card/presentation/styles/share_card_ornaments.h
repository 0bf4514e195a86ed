#pragma once

// The illuminated card's double frame and the ornaments beside its reference.

#include "features/share_card/application/share_card_palette.h"
#include "features/share_card/presentation/styles/share_card_ground.h"

namespace lectorio {

class BorderRulePainter final : public ShareCardGroundPainter {
public:
    explicit BorderRulePainter(ShareCardSwatch swatch) : _swatch(std::move(swatch)) {}
    void paint(QPainter &painter, QSizeF size) const override;
    [[nodiscard]] bool shouldRepaint(const ShareCardGroundPainter &old) const override;

private:
    ShareCardSwatch _swatch;
};

class OrnamentPainter final : public ShareCardGroundPainter {
public:
    // 0 Plain, 1 Fleuron, 2 Cross, 3 Trefoil, 4 Chi-Rho; anything else Trefoil.
    OrnamentPainter(ShareCardSwatch swatch, int variant) : _swatch(std::move(swatch)), _variant(variant) {}
    void paint(QPainter &painter, QSizeF size) const override;
    [[nodiscard]] bool shouldRepaint(const ShareCardGroundPainter &old) const override;

private:
    ShareCardSwatch _swatch;
    int _variant;
};

} // namespace lectorio
