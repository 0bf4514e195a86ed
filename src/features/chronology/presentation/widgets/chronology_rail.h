#pragma once

// The reader's timeline strip: era bands from creation to the last era, a
// cursor at the current pericope and a meta row with its date and era. The
// strip scrubs: resting 550 ms zooms into a twelfth of the rail, releasing
// reports the rail fraction under the pointer, cancelling reports nothing.

#include "features/chronology/application/chronology_hold_window.h"
#include "models/chronology/pericope.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QTimer;

namespace lectorio {

class AnimationController;
class ChronologyIndex;
class ChronologyPeek;
class MeanwhileButton;

class ChronologyRail final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 22;
    static constexpr int kHeight = 51;
    static constexpr int kDwellMs = 550;

    struct Actions {
        std::function<void(double fraction)> onSeek;
        // Shown as the Meanwhile pill only while a pericope is current.
        std::function<void()> onMeanwhile;
    };

    ChronologyRail(const ChronologyIndex &index, Actions actions, QWidget *parent = nullptr);
    ~ChronologyRail() override;

    void setPericope(std::optional<Pericope> pericope);
    [[nodiscard]] const std::optional<Pericope> &pericope() const { return _pericope; }

    // The pointer at a local x of the strip, its release, and a cancelled gesture.
    void updateFrom(double x);
    void release();
    void cancel();
    // The dwell elapsed with the pointer at rest: hold the selected point and zoom.
    void dwellElapsed();

    [[nodiscard]] std::optional<double> selected() const { return _selected; }
    [[nodiscard]] std::optional<double> held() const { return _held; }
    [[nodiscard]] bool dwellArmed() const;
    [[nodiscard]] double zoom() const;
    [[nodiscard]] std::optional<RailWindow> drawnWindow() const;
    // The cursor's left edge on the strip, none when no cursor is drawn.
    [[nodiscard]] std::optional<double> cursorX() const;
    [[nodiscard]] bool cursorDashed() const;
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] QString metaText() const;
    [[nodiscard]] bool showsMeanwhile() const;
    [[nodiscard]] QList<double> ticks() const;
    [[nodiscard]] QRect meanwhileRect() const;
    [[nodiscard]] MeanwhileButton *meanwhileButton() const { return _meanwhile; }
    // The card floating under the strip while it is scrubbed, on the window's top layer.
    [[nodiscard]] ChronologyPeek *peek() const;

    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _armDwell();
    void _reset();
    void _showPeek();
    void _removePeek();
    void _placeMeanwhile();
    [[nodiscard]] bool _scrubbing() const { return _selected.has_value(); }
    [[nodiscard]] ChronologyHoldWindow _holdWindow() const { return ChronologyHoldWindow(_held); }
    void _paintStrip(QPainter &painter) const;
    void _paintMeta(QPainter &painter) const;

    const ChronologyIndex &_index;
    Actions _actions;
    std::optional<Pericope> _pericope;
    std::optional<double> _selected;
    std::optional<double> _held;
    double _dragX = 0;
    QTimer *_dwell;
    AnimationController *_zoom;
    QPointer<ChronologyPeek> _peek;
    MeanwhileButton *_meanwhile;
    bool _pressOnStrip = false;
};

} // namespace lectorio
