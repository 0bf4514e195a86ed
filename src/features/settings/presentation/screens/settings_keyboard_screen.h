#pragma once

// "/settings/keyboard": the "Keyboard Shortcuts" page, read from the table
// the window's shortcuts are made from.

#include <QPointer>
#include <QWidget>

namespace lectorio {

class DrawerUtilityScaffold;
class Router;

class SettingsKeyboardScreen final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsKeyboardScreen(QPointer<Router> router, QWidget *parent = nullptr);

    // Each row's description and keys, as shown.
    [[nodiscard]] QList<QPair<QString, QString>> rows() const { return _rows; }

private:
    QList<QPair<QString, QString>> _rows;
};

} // namespace lectorio
