#pragma once

// The kit's on/off switch: a track in the primary colour when on, its thumb
// sliding across; a tap, or Space or Return once Tab reached it, asks for the opposite value.

#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;

class KitSwitch final : public QWidget {
    Q_OBJECT
public:
    KitSwitch(bool value, std::function<void(bool)> onChanged, QString semanticLabel = {}, QWidget *parent = nullptr);

    [[nodiscard]] bool value() const { return _value; }
    // Shown without asking the callback.
    void setValue(bool value);
    // Drawn smaller or larger about its left-centre point, its size with it.
    void setScale(double scale);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool _value;
    std::function<void(bool)> _onChanged;
    AnimationController *_thumb;
    double _scale = 1.0;
};

} // namespace lectorio
