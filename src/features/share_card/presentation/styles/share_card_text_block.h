#pragma once

// Card text laid out once at a width: runs of differing styles, a line
// height per run as a multiple of its size, a line limit cut with an
// ellipsis, and an optional square box set into the text (the illuminated
// initial).

#include "features/share_card/presentation/styles/share_card_piece.h"
#include "features/share_card/presentation/styles/share_card_raster_cache.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QTextLayout;

namespace lectorio {

struct ShareCardTextStyle {
    QFont font;
    QColor colour;
    double lineHeight = 1.2;
};

struct ShareCardTextRun {
    QString text;
    ShareCardTextStyle style;
};

// A square box standing in the text before one run, centred on its line.
struct ShareCardInlineBox {
    qsizetype beforeRun = 0;
    double side = 0;
    double gapAfter = 0;
    QColor fill;
    QString text;
    ShareCardTextStyle textStyle;
};

struct ShareCardTextOptions {
    double width = 0;
    bool exactWidth = true; // false: as wide as its longest line
    Qt::Alignment align = Qt::AlignLeft;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int maxLines = 0; // 0: no limit
    bool wrap = true;
};

class ShareCardTextBlock final : public ShareCardPiece {
public:
    ShareCardTextBlock(QList<ShareCardTextRun> runs, ShareCardTextOptions options,
                       std::optional<ShareCardInlineBox> box = std::nullopt);
    ~ShareCardTextBlock() override;

    [[nodiscard]] QSizeF size() const override { return _size; }
    void paint(QPainter &painter, QPointF topLeft) const override;
    [[nodiscard]] QStringList texts() const override;

    [[nodiscard]] const QList<ShareCardTextRun> &runs() const { return _runs; }
    [[nodiscard]] const std::optional<ShareCardInlineBox> &box() const { return _box; }
    // The text as shown (an ellipsis included).
    [[nodiscard]] QString shownText() const { return _shown; }
    [[nodiscard]] int lineCount() const;
    // Where the box stands, relative to the block.
    [[nodiscard]] std::optional<QRectF> boxRect() const;

private:
    void layOut();
    void draw(QPainter &painter, QPointF topLeft) const;
    // Room around the block for glyphs that reach past their lines.
    [[nodiscard]] double overhang() const;

    QList<ShareCardTextRun> _runs;
    ShareCardTextOptions _options;
    std::optional<ShareCardInlineBox> _box;
    std::unique_ptr<QTextLayout> _layout;
    QString _shown;
    qsizetype _boxAt = -1;
    QList<double> _lineTops;
    QList<double> _lineSteps;
    QSizeF _size;
    double _xShift = 0;
    ShareCardRasterCache _pixels;
};

} // namespace lectorio
