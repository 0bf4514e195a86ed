#pragma once

// A piece of a card's face: it knows its size and paints itself at a point.
// The layouts place pieces; a piece too large for its space is scaled down
// as a whole, never up.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <memory>

class QPainter;

namespace lectorio {

class ShareCardPiece {
public:
    virtual ~ShareCardPiece() = default;
    [[nodiscard]] virtual QSizeF size() const = 0;
    virtual void paint(QPainter &painter, QPointF topLeft) const = 0;
    // The texts the piece shows, in reading order.
    [[nodiscard]] virtual QStringList texts() const { return {}; }
};

using ShareCardPiecePtr = std::shared_ptr<const ShareCardPiece>;

// A piece at a place on the card, at a scale.
struct ShareCardPlacement {
    ShareCardPiecePtr piece;
    QPointF at;
    double scale = 1.0;

    [[nodiscard]] QRectF rect() const { return {at, piece->size() * scale}; }
};

// The scale that fits `size` into `space`: at most 1.
[[nodiscard]] double shareCardFitScale(QSizeF size, QSizeF space);

// A filled bar (the layouts' short rules and the rail's hairline).
class ShareCardRule final : public ShareCardPiece {
public:
    ShareCardRule(QSizeF size, quint32 argb) : _size(size), _argb(argb) {}
    [[nodiscard]] QSizeF size() const override { return _size; }
    void paint(QPainter &painter, QPointF topLeft) const override;

private:
    QSizeF _size;
    quint32 _argb;
};

// A filled circle (the studio card's dot).
class ShareCardDot final : public ShareCardPiece {
public:
    ShareCardDot(double diameter, quint32 argb) : _diameter(diameter), _argb(argb) {}
    [[nodiscard]] QSizeF size() const override { return {_diameter, _diameter}; }
    void paint(QPainter &painter, QPointF topLeft) const override;

private:
    double _diameter;
    quint32 _argb;
};

// A piece drawn at a scale (a body shrunk into the space left to it).
class ShareCardScaled final : public ShareCardPiece {
public:
    ShareCardScaled(ShareCardPiecePtr inner, double scale) : _inner(std::move(inner)), _scale(scale) {}
    [[nodiscard]] const ShareCardPiece &inner() const { return *_inner; }
    [[nodiscard]] double scale() const { return _scale; }
    [[nodiscard]] QSizeF size() const override { return _inner->size() * _scale; }
    void paint(QPainter &painter, QPointF topLeft) const override;
    [[nodiscard]] QStringList texts() const override { return _inner->texts(); }

private:
    ShareCardPiecePtr _inner;
    double _scale;
};

// Pieces stacked top to bottom, each aligned in the column's width; a gap is
// a null piece with its height.
class ShareCardColumn final : public ShareCardPiece {
public:
    enum class Align { start, centre, end };
    explicit ShareCardColumn(Align align, double width = -1) : _align(align), _width(width) {}

    ShareCardColumn &add(ShareCardPiecePtr piece);
    ShareCardColumn &gap(double height);
    [[nodiscard]] bool isEmpty() const { return _items.isEmpty(); }

    [[nodiscard]] QSizeF size() const override;
    void paint(QPainter &painter, QPointF topLeft) const override;
    [[nodiscard]] QStringList texts() const override;

private:
    struct Item {
        ShareCardPiecePtr piece;
        double gap = 0;
    };
    Align _align;
    double _width;
    QList<Item> _items;
};

} // namespace lectorio
