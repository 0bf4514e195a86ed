#pragma once

// "Browse Topics": the fixed featured topics as tiles, all 25 on the desktop
// and the first 8 or 12 on narrow windows.

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;
class QRegion;

namespace lectorio {

struct FeaturedTopic {
    QString id;
    QString label;
    QString icon;
    QColor color;
};

[[nodiscard]] const QList<FeaturedTopic> &featuredTopics();

struct NarrowFeaturedLayout {
    int columns = 4;
    int tiles = 8;
    bool operator==(const NarrowFeaturedLayout &) const = default;
};
// Width / 175 columns held within 4..8; 4 columns show 8 tiles, more show the short list of 12.
[[nodiscard]] NarrowFeaturedLayout narrowFeaturedLayout(int width);

class CardPointerFeedback;
class ShadowCaster;

// A tile's tap surface; the grid paints it, so that each tile's shadow falls
// on the tiles painted before it as it always has.
class FeaturedTopicTile final : public QWidget {
    Q_OBJECT
public:
    FeaturedTopicTile(const FeaturedTopic &topic, bool desktop, std::function<void()> onTap, QWidget *parent);

    [[nodiscard]] const FeaturedTopic &topic() const { return _topic; }
    [[nodiscard]] const QString &label() const { return _topic.label; }
    [[nodiscard]] const CardPointerFeedback &feedback() const { return *_feedback; }
    void setLabel(const QString &label);
    // Its face, with the shadows and feedback, at its place in the grid.
    void paintInto(QPainter &painter) const;

private:
    void paintFace(QPainter &painter, const QRectF &face) const;
    void repaintInGrid();

    FeaturedTopic _topic;
    bool _desktop;
    CardPointerFeedback *_feedback;
    ShadowCaster *_caster = nullptr;
};

class FeaturedTopicsGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesktopTileHeight = 60;
    static constexpr int kDesktopTileMaxWidth = 220;
    static constexpr int kGap = 10;

    FeaturedTopicsGrid(bool desktop, std::function<void(const QString &)> onTopicTap, std::function<void()> onViewAll,
                       QWidget *parent = nullptr);

    // The tiles shown, in order.
    [[nodiscard]] QList<FeaturedTopicTile *> tiles() const { return _tiles; }
    // The user's names for featured topics they renamed, by id; the others keep the catalogue's.
    void showNames(const QHash<QString, QString> &nameById);
    [[nodiscard]] int columns() const { return _columns; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintTiles(QPainter &painter, const QRegion &dirty) const;
    void fitTileCount(int width);
    [[nodiscard]] int gridTop() const;
    [[nodiscard]] int columnsFor(int width) const;
    [[nodiscard]] int tileCountFor(int width) const;
    [[nodiscard]] int tileHeightFor(int width) const;

    bool _desktop;
    std::function<void(const QString &)> _onTopicTap;
    QWidget *_header;
    QList<FeaturedTopicTile *> _tiles;
    QHash<QString, QString> _names;
    int _columns = 0;
};

} // namespace lectorio
