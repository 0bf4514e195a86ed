#pragma once

// The transient pill a pinch shows with the value it sets ("Font Size: 26pt",
// "Zoom: 60%"); it reads the value anew each time it paints.

#include <QWidget>

#include <functional>

namespace lectorio {

[[nodiscard]] QString fontSizeBadgeText(double size);
[[nodiscard]] QString scoreZoomBadgeText(double zoom);

class PinchValueBadge final : public QWidget {
    Q_OBJECT
public:
    // Room around the pill for its shadow.
    static constexpr int kShadowRoom = 10;

    PinchValueBadge(std::function<QString()> text, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const { return _text(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<QString()> _text;
};

} // namespace lectorio
