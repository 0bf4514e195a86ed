#pragma once

// Lays its tiles out in rows of equal columns: the column count comes from
// the width, and every tile of a row stands at the row's top and takes its
// height, that of the row's tallest tile (within the limit, when there is one). Each tile's widget
// reaches `bleed` past its cell, so a card inside, kept that far in by its
// own margins, casts its shadow unclipped.

#include <QList>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

// Room for the resting shadow of an InteractiveCard: a whole 12 px gap at the
// sides, so the shadow fades out before it is cut (neighbours overlap only in
// the gap, never over a card), and deep enough below.
inline const QMargins kCardShadowBleed(12, 6, 12, 30);

class LibraryTileGrid final : public QWidget {
    Q_OBJECT
public:
    struct Rule {
        std::function<int(int width)> columnsFor;
        int columnGap = 12;
        int rowGap = 12;
        std::optional<int> maxTileHeight;
        QMargins bleed;
    };

    explicit LibraryTileGrid(Rule rule, QWidget *parent = nullptr);

    // Tiles at most `maxTileWidth` wide and `maxTileHeight` high, `gap` apart both ways.
    [[nodiscard]] static Rule boundedTiles(int maxTileWidth, int maxTileHeight, int gap);
    // `columns(width)` columns, `columnGap` between, rows `rowGap` apart.
    [[nodiscard]] static Rule columns(std::function<int(int width)> columns, int columnGap, int rowGap);

    void addTile(QWidget *tile);
    [[nodiscard]] const QList<QWidget *> &tiles() const { return _tiles; }
    [[nodiscard]] int columnCountAt(int width) const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    // A tile asking for a new size (its text changed, say) lays the rows out again.
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int arrange(int width, bool apply) const;

    Rule _rule;
    QList<QWidget *> _tiles;
};

} // namespace lectorio
