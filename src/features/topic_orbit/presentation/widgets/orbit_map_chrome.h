#pragma once

// The buttons over an orbit map: a back pill to the root while another node
// is focused, then zoom in, zoom out and recenter, each a translucent glass pill.

#include "features/topic_orbit/domain/orbit_graph.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

// A stadium of the surface colour at 0.92 with a thin border, holding an
// icon, and optionally a dot and a one-line label; one button for
// assistive technology.
class OrbitGlassPill final : public TapSurface {
    Q_OBJECT
public:
    struct Look {
        QString icon;
        std::optional<QColor> dot;
        QString label; // none when empty: a round icon button
    };

    OrbitGlassPill(Look look, QString spokenLabel, std::function<void()> onTap, QWidget *parent = nullptr);

    void setLook(Look look, const QString &spokenLabel);
    [[nodiscard]] const Look &look() const { return _look; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look _look;
};

class OrbitMapChrome final : public QWidget {
    Q_OBJECT
public:
    static constexpr double zoomInFactor = 0.78;
    static constexpr double zoomOutFactor = 1.28;

    OrbitMapChrome(std::function<void()> onHome, std::function<void(double factor)> onZoom,
                   QWidget *parent = nullptr);

    // The back pill shows while a node other than the root is focused.
    void setState(const OrbitGraphPtr &graph, const std::optional<QString> &focusedId);

    [[nodiscard]] OrbitGlassPill *backPill() const { return _back; }
    [[nodiscard]] OrbitGlassPill *recenterPill() const { return _recenter; }

private:
    OrbitGlassPill *_back;
    OrbitGlassPill *_zoomIn;
    OrbitGlassPill *_zoomOut;
    OrbitGlassPill *_recenter;
};

} // namespace lectorio
