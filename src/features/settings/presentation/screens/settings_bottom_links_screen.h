/*
 * Declares a page widget that exposes the scaffold and the slot customizer it builds.
 */
#pragma once

// "/settings/bottom-links": what the four bar slots show, changed in place.

#include <QPointer>
#include <QWidget>

namespace lectorio {

// Names suffice for pointers and references; code that uses what the accessors return needs the
// full headers.
class DrawerUtilityScaffold;
class NavSlotCustomizer;
class Router;
class TabConfigStore;

class SettingsBottomLinksScreen final : public QWidget {
    Q_OBJECT
public:
    SettingsBottomLinksScreen(QPointer<Router> router, TabConfigStore &store, QWidget *parent = nullptr);

    [[nodiscard]] DrawerUtilityScaffold *scaffold() const { return _scaffold; }
    [[nodiscard]] NavSlotCustomizer *customizer() const { return _customizer; }

private:
    // Plain pointers: Qt's parent-child tree owns both widgets.
    DrawerUtilityScaffold *_scaffold;
    NavSlotCustomizer *_customizer;
};

} // namespace lectorio
