#pragma once

#include "features/share_card/presentation/styles/share_card_layout.h"

#include <QMarginsF>

namespace lectorio {

// A rounded, bordered panel holding a piece inside its padding.
class ShareCardPanel final : public ShareCardPiece {
public:
    ShareCardPanel(ShareCardPiecePtr inner, double width, QMarginsF padding, const ShareCardSwatch &swatch);
    [[nodiscard]] QSizeF size() const override;
    void paint(QPainter &painter, QPointF topLeft) const override;
    [[nodiscard]] QStringList texts() const override { return _inner->texts(); }

private:
    ShareCardPiecePtr _inner;
    double _width;
    QMarginsF _padding;
    QColor _fill;
    QColor _border;
};

// Stained glass behind, the wordmark at the head and the text with its
// reference on a panel in the middle.
class ShareCardStained final : public ShareCardLayoutView {
    Q_OBJECT
public:
    ShareCardStained(ShareCardContent content, ShareCardConfig config, QWidget *parent = nullptr);

protected:
    void arrange() override;
    [[nodiscard]] std::unique_ptr<ShareCardGroundPainter> groundPainter() const override;
};

} // namespace lectorio
