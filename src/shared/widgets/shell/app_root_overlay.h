#pragma once

#include <QPointer>
#include <QWidget>

namespace lectorio {

class ConnectivityBanner;
class ConnectivityStore;
class Router;
class RouterView;

// Around the routed content, back to front: the backdrop (when the palette
// has a gradient), the content, the offline pill 90 px above the bottom, the
// update banner's place at the bottom-right, and one layer above every route
// for sheets, popovers and flights.
class AppRootOverlay final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBannerBottomGap = 90;
    static constexpr int kUpdateBannerInset = 16;

    // The routed content is built inside the overlay: a tree moved in afterwards would be styled twice.
    AppRootOverlay(Router &router, ConnectivityStore &connectivity, QWidget *parent = nullptr);

    // An animated backdrop drawn under the content while the palette has a
    // gradient of two or more colours; the content then paints none of its own.
    void setBackdrop(QWidget *backdrop);
    void setUpdateBanner(QWidget *banner);
    // Shown only while a child of it is shown; takes pointers only where one
    // lies that takes them.
    [[nodiscard]] QWidget *topLayer() const { return _topLayer; }
    [[nodiscard]] ConnectivityBanner *connectivityBanner() const { return _banner; }
    [[nodiscard]] RouterView *content() const { return _content; }
    // After a palette change: the backdrop shows exactly when there is a gradient.
    void refreshBackdrop();
    [[nodiscard]] QWidget *backdrop() const { return _backdrop; }
    // True while a backdrop is set and the palette has a gradient of two or more colours.
    [[nodiscard]] bool backdropShown() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend void stopTakingThePointer(QWidget *surface);
    void layoutLayers();
    void refreshTopLayer(QObject *leaving);

    RouterView *_content = nullptr;
    ConnectivityBanner *_banner = nullptr;
    QWidget *_topLayer = nullptr;
    QPointer<QWidget> _backdrop;
    QPointer<QWidget> _updateBanner;
};

// Where sheets, dialogs and notices over a widget go: its window's top layer,
// or the window itself outside the app root (tests, galleries).
[[nodiscard]] QWidget *overlayHostOf(QWidget *context);

// A surface on its way out (a dialog fading) lets the pointer through to what
// lies below, the layer it stands on included.
void stopTakingThePointer(QWidget *surface);

} // namespace lectorio
