#pragma once

// The switcher of a sermon's four tabs: a 2 × 2 grid of tiles, each with its
// hue and glyph, over a coloured thumb that glides from tile to tile while
// the selection moves, blending its colour on the way.

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class JournalTabController;
class PressBounce;
struct JournalTabTravel;

struct JournalTabSpec {
    QColor hue;
    QString icon;
    QString label;
};

// Summary, Transcript, References and Quiz, in tab order.
[[nodiscard]] const QList<JournalTabSpec> &journalTabSpecs();

// The hue at 22 % (dark palette) or 16 % (light) over the palette's surfaceLight.
[[nodiscard]] QColor journalTabThumbFill(const QColor &hue);
// Size 14, weight 700 when bold, else 600.
[[nodiscard]] QFont journalTabLabelStyle(bool bold);

class JournalTabThumb final : public QWidget {
    Q_OBJECT
public:
    explicit JournalTabThumb(QWidget *parent = nullptr);

    // The cell box in this widget's coordinates, the colour, its fill and the scale.
    void setThumb(QRectF box, QColor hue, QColor fill, double scale);
    [[nodiscard]] QRectF box() const { return _box; }
    [[nodiscard]] QColor hue() const { return _hue; }
    [[nodiscard]] QColor fill() const { return _fill; }
    [[nodiscard]] double scale() const { return _scale; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF _box;
    QColor _hue;
    QColor _fill;
    double _scale = 1;
};

class JournalTabTile final : public QWidget {
    Q_OBJECT
public:
    JournalTabTile(JournalTabSpec spec, std::function<void()> onTap, QWidget *parent = nullptr);

    void setState(double emphasis, bool selected, QColor fill, int contentWidth);
    [[nodiscard]] const JournalTabSpec &spec() const { return _spec; }
    [[nodiscard]] double emphasis() const { return _emphasis; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] bool labelBold() const { return _emphasis > 0.5; }
    [[nodiscard]] QColor labelColour() const;
    [[nodiscard]] int contentWidth() const { return _contentWidth; }
    [[nodiscard]] PressBounce *bounce() const { return _bounce; }

private:
    friend class JournalTabTileFace;
    JournalTabSpec _spec;
    double _emphasis = 0;
    bool _selected = false;
    QColor _fill;
    int _contentWidth = 0;
    QWidget *_face;
    PressBounce *_bounce;
};

class JournalSegmentedGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kInset = 5;
    static constexpr int kInnerHeight = 94;

    explicit JournalSegmentedGrid(JournalTabController &controller, QWidget *parent = nullptr);

    [[nodiscard]] JournalTabTile *tile(int index) const { return _tiles.at(index); }
    [[nodiscard]] JournalTabThumb *thumb() const { return _thumb; }
    // The inner area's width (the frame's inside).
    [[nodiscard]] double innerWidth() const { return width() - 2 * kInset; }
    // The common width of every tile's badge and label.
    [[nodiscard]] int _contentWidth() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The arrows move through the 2 × 2 cells, Home and End to the first and last tab.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void follow();

    JournalTabController &_controller;
    bool _focusByKeyboard = false;
    JournalTabThumb *_thumb;
    QList<JournalTabTile *> _tiles;
};

} // namespace lectorio
