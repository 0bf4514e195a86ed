#pragma once

// Pieces every layout places: the eyebrow above the text and the wordmark.

#include "features/share_card/presentation/styles/share_card_piece.h"

namespace lectorio {

struct ShareCardContent;
struct ShareCardSwatch;

enum class ShareCardAlign { left, centre };

// A named piece built from other pieces.
class ShareCardComposite : public ShareCardPiece {
public:
    [[nodiscard]] QSizeF size() const override { return _inner ? _inner->size() : QSizeF(); }
    void paint(QPainter &painter, QPointF topLeft) const override;
    [[nodiscard]] QStringList texts() const override { return _inner ? _inner->texts() : QStringList{}; }
    [[nodiscard]] bool isEmpty() const { return !_inner; }
    [[nodiscard]] const ShareCardPiece *inner() const { return _inner.get(); }

protected:
    void setInner(ShareCardPiecePtr inner) { _inner = std::move(inner); }

private:
    ShareCardPiecePtr _inner;
};

// The eyebrow upper-cased with 10 of space below; nothing when blank.
class ShareCardEyebrow final : public ShareCardComposite {
public:
    ShareCardEyebrow(const ShareCardContent &content, const ShareCardSwatch &swatch, ShareCardAlign align,
                     double width);
};

// The product's web-site name on one line.
class ShareCardWordmark final : public ShareCardComposite {
public:
    ShareCardWordmark(const ShareCardSwatch &swatch, double size, ShareCardAlign align, double width);
};

[[nodiscard]] Qt::Alignment shareCardTextAlign(ShareCardAlign align);
[[nodiscard]] ShareCardColumn::Align shareCardColumnAlign(ShareCardAlign align);

} // namespace lectorio
