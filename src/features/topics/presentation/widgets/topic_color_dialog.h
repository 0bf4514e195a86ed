#pragma once

// "Pick a color": a saturation/value square over a hue slider, no alpha;
// "Select" gives the colour as "#RRGGBB" in upper case.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// "#", then red, green and blue as two upper-case hexadecimal digits each.
[[nodiscard]] QString topicColorHex(const QColor &colour);

class TopicHsvPicker final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;
    static constexpr int kHueHeight = 18;

    TopicHsvPicker(QColor start, std::function<void(const QColor &)> onChanged, QWidget *parent = nullptr);

    [[nodiscard]] QColor colour() const { return QColor::fromHsvF(_hue, _saturation, _value); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void _pick(const QPointF &at, bool start);

    float _hue;
    float _saturation;
    float _value;
    bool _onHue = false;
    std::function<void(const QColor &)> _onChanged;
};

QCoro::Task<std::optional<QString>> pickTopicColorHex(QPointer<QWidget> context, QString current);

} // namespace lectorio
