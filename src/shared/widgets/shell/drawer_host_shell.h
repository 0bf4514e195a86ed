#pragma once

// The outer shell's page. In a narrow window it hosts the reader's drawer: a
// panel sliding in from the left while the page moves right, shrinks and
// turns away. Under the desktop shell the child shows alone.

#include "shared/widgets/shell/drawer_page_frame.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

class DrawerAnimationStore;
class DrawerDragFilter;
class AppServices;
class DrawerHostPanel;
class Router;

class DrawerHostShell final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEdgeStripWidth = 20;

    DrawerHostShell(QWidget *child, Router &router, AppServices &services, QWidget *parent = nullptr);
    ~DrawerHostShell() override;

    [[nodiscard]] QWidget *child() const { return _child; }
    [[nodiscard]] DrawerHostPanel *panel() const { return _panel; }
    [[nodiscard]] QWidget *edgeStrip() const { return _strip; }
    [[nodiscard]] QWidget *pageLayer() const { return _pageLayer; }
    [[nodiscard]] bool desktopLayout() const { return _desktop; }
    // The page's frame at the drawer's current value.
    [[nodiscard]] DrawerPageFrame currentFrame() const;
    [[nodiscard]] const QPixmap &pageImage() const { return _page; }
    // The assistant's launcher over the narrow layout; none under the desktop shell.
    [[nodiscard]] QObject *assistantLauncher() const { return _launcher; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onValue(double value);
    void relayout();
    void placeAssistantLauncher();
    [[nodiscard]] double curved() const;

    DrawerAnimationStore &_store;
    QWidget *_child;
    QWidget *_pageLayer;
    QWidget *_strip;
    DrawerHostPanel *_panel;
    DrawerDragFilter *_stripFilter;
    DrawerDragFilter *_pageFilter;
    QPixmap _page;
    Router &_router;
    AppServices &_services;
    QPointer<QObject> _launcher;
    std::function<void()> _detachWidgetAudio;
    bool _desktop = false;
};

} // namespace lectorio
