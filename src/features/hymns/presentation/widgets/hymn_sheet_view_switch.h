#pragma once

// The segmented "Sheet / Notes / Lyrics / Portrait" switch of a hymn's sheet:
// a thumb glides under the chosen label, and a label changes colour exactly
// where the thumb covers it, by clipping a highlighted copy of the label row
// to the thumb.

#include "features/hymns/domain/hymn_sheet_view.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;

struct HymnSheetViewSwitchTones {
    QColor track;
    QColor thumb;
    QColor selectedLabel;
    QColor label;

    [[nodiscard]] static HymnSheetViewSwitchTones resolve();
};

// The thumb's rounded shape at a position (0 = the first segment).
struct HymnSheetViewThumb {
    double t = 0;
    int count = 1;
    QPointF inset;
    bool rightToLeft = false;

    [[nodiscard]] QPainterPath clipFor(QSizeF size) const;
    [[nodiscard]] QRectF rectFor(QSizeF size) const;
    [[nodiscard]] bool shouldReclip(const HymnSheetViewThumb &old) const;
    friend bool operator==(const HymnSheetViewThumb &, const HymnSheetViewThumb &) = default;
};

class HymnSheetViewSegment final : public QAbstractButton {
    Q_OBJECT
public:
    HymnSheetViewSegment(HymnSheetView view, QWidget *parent = nullptr);

    [[nodiscard]] HymnSheetView view() const { return _view; }
    void setSelectedView(bool selected);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HymnSheetView _view;
};

class HymnSheetViewSwitch final : public QWidget {
    Q_OBJECT
public:
    // Padded tap targets make the switch 48 px tall around its 32 px pill.
    HymnSheetViewSwitch(QList<HymnSheetView> views, HymnSheetView current,
                        std::function<void(HymnSheetView)> onSelect, bool paddedTargets = false,
                        QWidget *parent = nullptr);

    void setViews(QList<HymnSheetView> views);
    void setCurrent(HymnSheetView current);
    [[nodiscard]] HymnSheetViewThumb thumb() const;
    [[nodiscard]] QList<HymnSheetViewSegment *> segments() const { return _segments; }
    // Desktops have no haptics: the selection click is counted.
    [[nodiscard]] int selectionClicks() const { return _clicks; }
    [[nodiscard]] QSize sizeHint() const override;

    // Paints the label row in a colour, for the track and for the highlighted copy.
    void _labels(QPainter &painter, const QColor &colour) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuildSegments();
    void placeSegments();
    void select(HymnSheetView view);
    [[nodiscard]] int indexOfCurrent() const;
    [[nodiscard]] double verticalInset() const;

    QList<HymnSheetView> _views;
    HymnSheetView _current;
    std::function<void(HymnSheetView)> _onSelect;
    bool _padded;
    QList<HymnSheetViewSegment *> _segments;
    QWidget *_highlight;
    AnimationController *_position;
    int _clicks = 0;
};

} // namespace lectorio
