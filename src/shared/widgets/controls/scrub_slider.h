#pragma once

// A painted playback slider: a 3 px track, the primary colour before the
// thumb and the border colour after it, a thumb of radius 5 and, while held,
// a halo of radius 10. Every change under the pointer is reported at once.

#include <QWidget>

#include <functional>

namespace lectorio {

class ScrubSlider final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 24;

    explicit ScrubSlider(std::function<void(qint64)> onScrub = {}, QWidget *parent = nullptr);

    // The maximum is at least 1; the value is clamped into 0..maximum.
    void setRange(qint64 maximum);
    void setValue(qint64 value);
    void setOnScrub(std::function<void(qint64)> onScrub) { _onScrub = std::move(onScrub); }
    [[nodiscard]] qint64 maximum() const { return _maximum; }
    [[nodiscard]] qint64 value() const { return _value; }
    [[nodiscard]] bool isHeld() const { return _held; }
    // The value under an x position of the widget.
    [[nodiscard]] qint64 valueAt(double x) const;

    [[nodiscard]] QSize sizeHint() const override { return {200, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void _scrubTo(double x);
    [[nodiscard]] double _trackLeft() const { return 10; }
    [[nodiscard]] double _trackRight() const { return width() - 10.0; }

    std::function<void(qint64)> _onScrub;
    qint64 _maximum = 1;
    qint64 _value = 0;
    bool _held = false;
};

} // namespace lectorio
