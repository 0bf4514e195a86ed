#pragma once

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace lectorio {

class ConnectivityStore;
class Router;

// The offline pill: shown while the network is down, outside the reader and
// until the user closes it; closed, it stays hidden until the network is back.
class ConnectivityBanner final : public QWidget {
    Q_OBJECT
public:
    ConnectivityBanner(Router &router, ConnectivityStore &connectivity, QWidget *parent = nullptr);

    static constexpr int kAnimationMs = 220;
    // Room around the pill for its shadow.
    static constexpr int kShadowMargin = 8;

    // Whether the pill is meant to show (its animation may still be running).
    [[nodiscard]] bool isPillShown() const { return _shown; }
    [[nodiscard]] bool isDismissed() const { return _dismissed; }
    [[nodiscard]] QRect closeButtonRect() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refresh();
    [[nodiscard]] QRect pillRect() const;

    QPointer<Router> _router;
    QPointer<ConnectivityStore> _connectivity;
    QVariantAnimation *_animation = nullptr;
    bool _dismissed = false;
    bool _shown = false;
    bool _wasOnline = true;
};

} // namespace lectorio
