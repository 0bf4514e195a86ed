#pragma once

// The foot of the slide-in drawer: a "Settings & Account" pill that unfolds
// a card of link rows above it and dims the drawer behind a scrim. Every
// visual follows one curved 0..1 value: 280 ms out, 260 ms back.

#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;
class AuthStore;
class DrawerMenuRow;
class TapSurface;

struct DrawerSettingsDockActions {
    // Reset, drawer closed: push the route.
    std::function<void(const QString &route)> openRoute;
    // Reset, drawer closed: sign in or sign out, by the session.
    std::function<void()> signRow;
};

class DrawerSettingsDock final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kForwardMs = 280;
    static constexpr int kReverseMs = 260;
    static constexpr double kScrimOpacity = 0.35;

    DrawerSettingsDock(QWidget *content, AuthStore &auth, DrawerSettingsDockActions actions, QWidget *parent = nullptr);

    void toggle();
    // Only when open: back to closed, animated.
    void close();
    // Closed at once, no animation.
    void reset();

    [[nodiscard]] bool isOpen() const { return _open; }
    // The curved value all visuals follow (0 closed, 1 open).
    [[nodiscard]] double curveValue() const;
    [[nodiscard]] AnimationController *controller() const { return _controller; }
    [[nodiscard]] QWidget *content() const { return _content; }
    [[nodiscard]] QWidget *scrim() const { return _scrim; }
    [[nodiscard]] TapSurface *pill() const { return _pill; }
    // None while closed and at rest.
    [[nodiscard]] QWidget *card() const { return _card; }
    [[nodiscard]] QList<DrawerMenuRow *> rows() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onValue();
    void rebuildCard();
    void dropCard();
    void place();

    AuthStore &_auth;
    DrawerSettingsDockActions _actions;
    QWidget *_content;
    QWidget *_scrim;
    QWidget *_cardClip;
    QWidget *_card = nullptr;
    TapSurface *_pill;
    AnimationController *_controller;
    bool _open = false;
    bool _reversing = false;
};

} // namespace lectorio
