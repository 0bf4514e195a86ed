#pragma once

// The info button at the topics map's top right corner that opens and closes
// the card "How the map is drawn": lighter while the card shows.

#include "shared/widgets/gestures/tap_surface.h"

#include <functional>

namespace lectorio {

class TopicsMapInfoButton final : public TapSurface {
    Q_OBJECT
public:
    static inline const QString kLabel = QStringLiteral("How the map is drawn");
    static constexpr int kSide = 38;

    TopicsMapInfoButton(bool open, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] bool isOpen() const { return _open; }
    void setOpen(bool open);
    [[nodiscard]] QColor fillColour() const;

    [[nodiscard]] QSize sizeHint() const override { return {kSide, kSide}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _open;
};

} // namespace lectorio
