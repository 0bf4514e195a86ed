#pragma once

// The desktop inspector at the right of the reading column: a box whose
// width opens to the panel's width and closes to nothing, uncovering a card
// anchored to its right edge that holds the switcher of its content.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace lectorio {

class AnimationController;
class InspectorSwitcher;

class DesktopInspectorPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 452;
    static constexpr int kWidthMs = 220;
    static constexpr int kPadTop = 12;
    static constexpr int kPadRight = 16;
    static constexpr int kPadBottom = 16;
    static constexpr double kCardRadius = 16.0;

    explicit DesktopInspectorPanel(QWidget *parent = nullptr);

    // Opens (or keeps open) with the content under its key.
    void open(QWidget *content, const QString &key);
    // Closes; the content goes once the box is closed. A focus inside goes
    // back to what had it before the panel opened (the reader's text).
    void close();

    [[nodiscard]] bool isOpen() const { return _open; }
    // The box's width now, between 0 and the panel's width.
    [[nodiscard]] double boxWidth() const;
    [[nodiscard]] bool isResizing() const;
    [[nodiscard]] InspectorSwitcher *switcher() const { return _switcher; }
    // The card's area; the panel paints its decoration and shadow.
    [[nodiscard]] QWidget *card() const { return _card; }
    // Where the panel would be in its parent for a parent width.
    [[nodiscard]] QRect geometryWithin(int parentWidth, int parentHeight) const;

Q_SIGNALS:
    void boxWidthChanged(double width);
    // The width animation ended.
    void resized();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The card is painted here rather than through a graphics effect, which
    // would draw the whole card and its content into a new picture at every
    // step of the width animation.
    void paintEvent(QPaintEvent *event) override;

private:
    void _placeCard();
    void _handBackFocus();

    AnimationController *_width;
    QWidget *_card;
    InspectorSwitcher *_switcher;
    bool _open = false;
    QPointer<QWidget> _focusBeforeOpen;
};

} // namespace lectorio
