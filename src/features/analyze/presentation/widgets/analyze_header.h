#pragma once

// The top of the Analyze hub's setup column: the drawer toggle, the title
// "Analyze" with the hub's tour button, and the line under it.

#include <QWidget>

namespace lectorio {

class Router;

class AnalyzeHeader final : public QWidget {
    Q_OBJECT
public:
    explicit AnalyzeHeader(Router &router, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *drawerToggle() const { return _toggle; }
    [[nodiscard]] QWidget *tourButton() const { return _tour; }
    // The title and the line under it.
    [[nodiscard]] QStringList texts() const;

private:
    QWidget *_toggle = nullptr;
    QWidget *_tour = nullptr;
};

} // namespace lectorio
