#pragma once

// The composer's choice rows: a header (label, the current choice's caption)
// over a sideways strip of 40 × 40 tiles; and the colour, font and variant
// rows built on it, each passing a changed configuration on.

#include "features/share_card/application/share_card_config.h"

#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace lectorio {

class AnimationController;
class KitText;
class ShareCardChoiceTile;

class ShareCardControlRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTileWidth = 40;
    static constexpr int kTileHeight = 40;
    static constexpr int kTileGap = 10;

    // The face of tile `index`, drawn inside the tile's rounded corners.
    using TileBuilder = std::function<QWidget *(int index, bool selected, QWidget *parent)>;

    ShareCardControlRow(QString label, std::function<void(int index)> onSelect, QWidget *parent = nullptr);

    // The caption, the tiles and the highlighted one; a changed selection animates its borders.
    void setChoices(const QString &value, int count, int selected, const TileBuilder &tileBuilder);

    [[nodiscard]] const QString &label() const { return _label; }
    void setLabel(const QString &label);
    [[nodiscard]] QString value() const;
    [[nodiscard]] int count() const { return int(_tiles.size()); }
    [[nodiscard]] int selected() const { return _selected; }
    [[nodiscard]] ShareCardChoiceTile *tile(int index) const { return _tiles.value(index); }

private:
    QString _label;
    std::function<void(int index)> _onSelect;
    KitText *_title;
    KitText *_value;
    QHBoxLayout *_strip;
    QList<ShareCardChoiceTile *> _tiles;
    int _selected = -1;
};

// One tile: its face clipped to corners of radius 10, a 2 px border in the
// text colour when selected, else 1 px in the border colour at 0.7.
class ShareCardChoiceTile final : public QWidget {
    Q_OBJECT
public:
    ShareCardChoiceTile(std::function<void()> onTap, QWidget *parent = nullptr);

    void setFace(QWidget *face);
    [[nodiscard]] QWidget *face() const { return _face; }
    void setSelected(bool selected, bool animate);
    [[nodiscard]] bool isSelected() const { return _selected; }
    // While the border runs to its new look.
    [[nodiscard]] bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _onTap;
    QWidget *_face = nullptr;
    AnimationController *_border;
    bool _selected = false;
};

// A row that picks one field of a card's configuration: a tap reports the
// configuration with the tile's choice in that field.
class ShareCardConfigRow : public ShareCardControlRow {
    Q_OBJECT
public:
    using Choose = std::function<ShareCardConfig(const ShareCardConfig &config, int index)>;

    ShareCardConfigRow(QString label, Choose choose, std::function<void(const ShareCardConfig &)> onChanged,
                       QWidget *parent = nullptr);

protected:
    ShareCardConfig _config;
};

// "Color": the twelve swatches, a dot of the accent on the background.
class ShareCardColorRow final : public ShareCardConfigRow {
    Q_OBJECT
public:
    ShareCardColorRow(ShareCardConfig config, std::function<void(const ShareCardConfig &)> onChanged,
                      QWidget *parent = nullptr);
    void setConfig(const ShareCardConfig &config);
};

// "Font": "Aa" in each of the four faces.
class ShareCardFontRow final : public ShareCardConfigRow {
    Q_OBJECT
public:
    ShareCardFontRow(ShareCardConfig config, std::function<void(const ShareCardConfig &)> onChanged,
                     QWidget *parent = nullptr);
    void setConfig(const ShareCardConfig &config);
};

// The style's own choice (pattern, ornament or alignment); hidden, taking
// no space, for a style without one.
class ShareCardVariantRow final : public ShareCardConfigRow {
    Q_OBJECT
public:
    ShareCardVariantRow(ShareCardConfig config, std::function<void(const ShareCardConfig &)> onChanged,
                        QWidget *parent = nullptr);
    void setConfig(const ShareCardConfig &config);
    // True when the configuration's style offers variants.
    [[nodiscard]] static bool appliesTo(const ShareCardConfig &config);
};

} // namespace lectorio
