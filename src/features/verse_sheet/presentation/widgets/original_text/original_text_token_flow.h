#pragma once

// One verse of the original text panel as a wrapping row of tappable words,
// left to right or right to left. A word carries the punctuation after it:
// the punctuation is in its tap target but never highlighted.

#include "features/reader_core/application/original_text/original_text_pieces.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class OriginalTextTokenFlow final : public QWidget {
    Q_OBJECT
public:
    OriginalTextTokenFlow(QList<OriginalTextFlowPiece> pieces, QFont font, double lineHeight,
                          Qt::LayoutDirection direction, std::function<void(int tokenIndex)> onTap,
                          QWidget *parent = nullptr);

    [[nodiscard]] const QList<OriginalTextFlowPiece> &pieces() const { return _pieces; }
    // The tap target of a piece (word and its punctuation) at the current width.
    [[nodiscard]] QRectF pieceRect(int piece) const;
    // The highlighted box of a piece: the word alone.
    [[nodiscard]] QRectF wordRect(int piece) const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Placed {
        QRectF word;
        QRectF tail;
    };
    [[nodiscard]] QList<Placed> _layout(double width, double *height = nullptr) const;
    [[nodiscard]] int _pieceAt(QPointF point) const;

    QList<OriginalTextFlowPiece> _pieces;
    QFont _font;
    double _lineStep;
    Qt::LayoutDirection _direction;
    std::function<void(int)> _onTap;
    QList<Placed> _placed;
    int _pressed = -1;
};

} // namespace lectorio
