#pragma once

// The kit's on/off switch: a track in the primary colour when on, its thumb
// sliding across; a tap asks for the opposite value.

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
    [[nodiscard]] QSize sizeHint() const override { return {40, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _value;
    std::function<void(bool)> _onChanged;
    AnimationController *_thumb;
};

} // namespace lectorio
