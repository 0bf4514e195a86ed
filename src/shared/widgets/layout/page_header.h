#pragma once

// The title row at the top of a page: a back button when the page was
// pushed over another, else the drawer toggle (at the start, or at the end
// where the shell wants it), the title with an optional tour button right
// after it, and an optional trailing control. On a tab page it keeps one
// inset from the page's top-left corner, whatever margins the page lays
// around it.

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <optional>

class QSpacerItem;

namespace lectorio {

class FeatureTourButton;
class KitText;
class Router;

class PageHeader final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBackButtonSize = 44;
    // From the page's top-left corner to a tab page's header.
    static constexpr QMargins kTabPageInset{20, 20, 20, 8};

    // The header decides when it is built, as the page it heads is shown.
    PageHeader(QString title, double titleSize, Router &router, QWidget *trailing = nullptr,
               FeatureTourButton *tourButton = nullptr, QWidget *parent = nullptr);
    // A page a link can open with nothing under it: its back button then
    // leads to `wayBack`, the page it belongs under.
    PageHeader(QString title, double titleSize, Router &router, QString wayBack);

    // A page whose title arrives with its data keeps its header (and a Back
    // already pressed) and names it here.
    void setTitle(const QString &title);

    [[nodiscard]] QWidget *backButton() const { return _back; }
    [[nodiscard]] FeatureTourButton *tourButton() const { return _tour; }
    [[nodiscard]] QWidget *drawerToggle() const { return _toggle; }
    [[nodiscard]] bool toggleAtEnd() const { return _toggleAtEnd; }

protected:
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PageHeader(QString title, double titleSize, Router &router, std::optional<QString> wayBack, QWidget *trailing,
               FeatureTourButton *tourButton, QWidget *parent);

    // The gap after the leading drawer toggle, none while the toggle takes no room (the desktop shell).
    void fitToggleGap();
    // Pads the row so that it stands at the tab page inset from the page.
    void keepTabPageInset();

    QPointer<Router> _router;
    KitText *_title = nullptr;
    QWidget *_back = nullptr;
    QWidget *_toggle = nullptr;
    QSpacerItem *_toggleGap = nullptr;
    FeatureTourButton *_tour = nullptr;
    bool _toggleAtEnd = false;
    bool _tabPage = false;
};

} // namespace lectorio
