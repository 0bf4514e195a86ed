#pragma once

// The desktop shell's collapsible rail: brand and collapse toggle, the tabs
// in two sections, the assistant entry and the account menu.

#include "shared/state/nav_slot_option.h"
#include "shared/widgets/effects/kept_picture.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVariantAnimation;

namespace lectorio {

class DesktopUtilityMenuButton;

// One rail entry: tab, glyph, label and optional SVG, as a slot option has
// them; an entry with a location opens it instead of a tab and is selected
// at every location that begins with it.
struct ShellNavItem : NavSlotOption {
    ShellNavItem(NavSlotOption option, std::optional<QString> opens = std::nullopt)
        : NavSlotOption(std::move(option)), location(std::move(opens))
    {
    }
    std::optional<QString> location;
};

struct ShellNavSection {
    QString title;
    QList<ShellNavItem> items;
};

// The rail's two sections, the same entries the drawer lists.
[[nodiscard]] const QList<ShellNavSection> &desktopRailSections();

class DesktopRailItem final : public QAbstractButton {
    Q_OBJECT
public:
    DesktopRailItem(ShellNavItem item, QWidget *parent = nullptr);

    [[nodiscard]] const ShellNavItem &item() const { return _item; }
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return _selected; }
    void setCompact(bool compact);
    [[nodiscard]] bool isCompact() const { return _compact; }
    [[nodiscard]] QSize sizeHint() const override { return {64, 44}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintPicture(QPainter &painter) const;

    ShellNavItem _item;
    KeptPicture _picture;
    bool _selected = false;
    bool _compact = false;
};

class DesktopNavigationRail final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCollapsedWidth = 64;
    static constexpr int kExpandedWidth = 224;
    static constexpr int kCompactBelow = 140;
    static constexpr int kWidthMs = 220;

    explicit DesktopNavigationRail(QWidget *parent = nullptr);

    // Selects the entry whose location begins the current one, else the tab.
    void setSelection(int index, const QString &location);
    // Animates the width unless `animate` is false.
    void setCollapsed(bool collapsed, bool animate = true);
    void setAssistantActive(bool active);
    [[nodiscard]] bool compact() const { return width() < kCompactBelow; }
    [[nodiscard]] DesktopUtilityMenuButton *accountButton() const { return _account; }
    [[nodiscard]] QList<DesktopRailItem *> items() const { return _items; }
    [[nodiscard]] DesktopRailItem *assistantItem() const { return _assistant; }
    [[nodiscard]] QAbstractButton *collapseToggle() const { return _toggle; }

Q_SIGNALS:
    void tabTapped(int tabIndex);
    void locationTapped(const QString &location);
    void collapseToggled();
    void assistantToggled();
    // The width changed, as while it collapses or expands.
    void widthChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int kRevealMargin = 8;
public:
    // How far the list of entries is scrolled.
    [[nodiscard]] int listScroll() const;

private:

    void applyForm();
    void _revealSelection();

    QList<DesktopRailItem *> _items;
    QList<QWidget *> _sectionTitles;
    DesktopRailItem *_assistant;
    QAbstractButton *_toggle;
    QWidget *_brand;
    DesktopUtilityMenuButton *_account;
    QScrollArea *_list = nullptr;
    QVariantAnimation *_width;
    bool _formCompact = false;
    bool _selectionToReveal = false;
    // Until the user scrolls the list, a new height shows the selection again
    // from the top: one revealed while the list was still short kept its scroll.
    bool _followSelection = false;
};

} // namespace lectorio
