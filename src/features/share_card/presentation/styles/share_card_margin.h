#pragma once

#include "features/share_card/presentation/styles/share_card_layout.h"
#include "features/share_card/presentation/styles/share_card_text_block.h"

namespace lectorio {

// The margin card's rail: the reference turned to read from the bottom up.
class ShareCardMarginRail final : public ShareCardPiece {
public:
    ShareCardMarginRail(const ShareCardContent &content, const ShareCardSwatch &swatch, double height);
    [[nodiscard]] QSizeF size() const override { return {62, _height}; }
    void paint(QPainter &painter, QPointF topLeft) const override;
    [[nodiscard]] QStringList texts() const override { return _line->texts(); }
    [[nodiscard]] double lineScale() const { return _scale; }

private:
    std::shared_ptr<ShareCardTextBlock> _line;
    double _height;
    double _scale;
};

// The margin card's own text: sized by its own table, with an enlarged initial in accent.
class ShareCardMarginMeasure final : public ShareCardComposite {
public:
    ShareCardMarginMeasure(const ShareCardContent &content, const ShareCardConfig &config,
                           const ShareCardSwatch &swatch, double width);
    [[nodiscard]] static double sizeFor(qsizetype length);
    [[nodiscard]] double fontSize() const { return _fontSize; }

private:
    double _fontSize = 0;
};

// The reference in a rail at the left, the text beside a hairline, the
// source and the wordmark at the bottom right.
class ShareCardMargin final : public ShareCardLayoutView {
    Q_OBJECT
public:
    ShareCardMargin(ShareCardContent content, ShareCardConfig config, QWidget *parent = nullptr);

protected:
    void arrange() override;
};

} // namespace lectorio
