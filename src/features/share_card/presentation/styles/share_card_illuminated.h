#pragma once

#include "features/share_card/presentation/styles/share_card_layout.h"

namespace lectorio {

// The illuminated card's own text: its own size table and the initial in a
// filled square set into the first line.
class ShareCardIlluminatedText final : public ShareCardComposite {
public:
    ShareCardIlluminatedText(const ShareCardContent &content, const ShareCardConfig &config,
                             const ShareCardSwatch &swatch, double width);
    [[nodiscard]] static double sizeFor(qsizetype length);
    [[nodiscard]] double fontSize() const { return _fontSize; }

private:
    double _fontSize = 0;
};

// The ornament painted in the colophon's two boxes, one kept drawing each.
struct ShareCardOrnamentPair {
    ShareCardPaintedLayer left;
    ShareCardPaintedLayer right;
};

// The reference between two ornament boxes.
class ShareCardColophon final : public ShareCardPiece {
public:
    ShareCardColophon(const ShareCardContent &content, const ShareCardSwatch &swatch, int variant, double width,
                      std::shared_ptr<const ShareCardOrnamentPair> ornaments);
    // 22 for the Chi-Rho, 16 for the others.
    [[nodiscard]] static double boxSide(int variant);
    [[nodiscard]] double box() const { return _box; }
    [[nodiscard]] QSizeF size() const override;
    void paint(QPainter &painter, QPointF topLeft) const override;
    [[nodiscard]] QStringList texts() const override { return _reference->texts(); }

private:
    ShareCardPiecePtr _reference;
    std::shared_ptr<const ShareCardOrnamentPair> _ornaments;
    double _box;
};

// A ruled frame, the wordmark at the head, the text with its initial and
// the colophon at the foot.
class ShareCardIlluminated final : public ShareCardLayoutView {
    Q_OBJECT
public:
    ShareCardIlluminated(ShareCardContent content, ShareCardConfig config, QWidget *parent = nullptr);
    [[nodiscard]] const ShareCardPaintedLayer &frame() const { return ground(); }
    [[nodiscard]] const ShareCardOrnamentPair &ornaments() const { return *_ornaments; }
    [[nodiscard]] const ShareCardColophon *colophon() const { return _colophon.get(); }

protected:
    void arrange() override;
    [[nodiscard]] std::unique_ptr<ShareCardGroundPainter> groundPainter() const override;
    [[nodiscard]] QRectF groundArea() const override;
    void updatePainters() override;

private:
    std::shared_ptr<ShareCardOrnamentPair> _ornaments = std::make_shared<ShareCardOrnamentPair>();
    std::shared_ptr<const ShareCardColophon> _colophon;
};

} // namespace lectorio
