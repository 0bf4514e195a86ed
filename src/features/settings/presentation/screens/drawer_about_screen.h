#pragma once

// "/about": what the program is, and the credits of every outside source
// whose data it shows.

#include <QPointer>
#include <QWidget>

namespace lectorio {

class DrawerUtilityScaffold;
class LibraryCitationsProvider;
class Router;

class DrawerAboutScreen final : public QWidget {
    Q_OBJECT
public:
    explicit DrawerAboutScreen(QPointer<Router> router, QWidget *parent = nullptr);
    DrawerAboutScreen(QPointer<Router> router, LibraryCitationsProvider &citations, QWidget *parent = nullptr);

    [[nodiscard]] DrawerUtilityScaffold *scaffold() const { return _scaffold; }

private:
    DrawerUtilityScaffold *_scaffold;
};

} // namespace lectorio
