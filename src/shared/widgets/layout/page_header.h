#pragma once

// The title row at the top of a page: a back button when the page was
// pushed over another, else the drawer toggle (at the start, or at the end
// where the shell wants it), the title with an optional tour button right
// after it, and an optional trailing control.

#include <QPointer>
#include <QWidget>

namespace lectorio {

class Router;

class PageHeader final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBackButtonSize = 44;

    // The header decides when it is built, as the page it heads is shown.
    PageHeader(QString title, double titleSize, Router &router, QWidget *trailing = nullptr,
               QWidget *tourButton = nullptr, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *backButton() const { return _back; }
    [[nodiscard]] QWidget *drawerToggle() const { return _toggle; }
    [[nodiscard]] bool toggleAtEnd() const { return _toggleAtEnd; }

private:
    QPointer<Router> _router;
    QWidget *_back = nullptr;
    QWidget *_toggle = nullptr;
    bool _toggleAtEnd = false;
};

} // namespace lectorio
