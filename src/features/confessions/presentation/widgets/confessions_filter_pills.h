#pragma once

// The six filter pills of the confessions tab: Creeds, Confessions,
// Catechisms, the Tradition and Century menus and Saved. Holds no state:
// every tap hands a new ConfessionFilters to the callback.

#include "features/confessions/application/confession_filters.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QMenu;

namespace lectorio {

class AnimationController;

// One pill: icon (or SVG asset), label cut to its width, optional trailing view.
class ConfessionsFilterPill final : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString icon;
        std::optional<QString> svgAsset;
        QString label;
        bool active = false;
        double maxLabelWidth = 120;
        bool chevron = false;
    };
    ConfessionsFilterPill(Look look, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const Look &look() const { return _look; }
    [[nodiscard]] QSize sizeHint() const override;
    void tap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QString shownLabel() const;

    Look _look;
    std::function<void()> _onTap;
    AnimationController *_fill;
};

class ConfessionsFilterPills final : public QWidget {
    Q_OBJECT
public:
    using OnChanged = std::function<void(ConfessionFilters)>;

    ConfessionsFilterPills(ConfessionFilters filters, QStringList traditions, QList<int> centuries, OnChanged onChanged,
                           QWidget *parent = nullptr);

    [[nodiscard]] QList<ConfessionsFilterPill *> pills() const { return _pills; }
    [[nodiscard]] ConfessionsFilterPill *pill(const QString &name) const;
    // The entries of the Tradition or Century menu ("All" first while one is chosen).
    [[nodiscard]] QStringList menuEntries(const QString &name) const;
    // Chooses the menu entry at the index, as a click in the open menu would.
    void chooseMenuEntry(const QString &name, int index);
    // Whether the pills stand in one wrapping row (desktop shell).
    [[nodiscard]] bool isDesktopLayout() const { return _desktop.value_or(false); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct MenuEntry {
        QString text;
        std::function<ConfessionFilters()> next;
        bool current = false;
    };
    [[nodiscard]] QList<MenuEntry> traditionEntries() const;
    [[nodiscard]] QList<MenuEntry> centuryEntries() const;
    [[nodiscard]] QList<MenuEntry> entriesOf(const QString &name) const;
    [[nodiscard]] ConfessionFilters toggledKind(const QString &kind) const;
    void openMenu(const QString &name);
    void emitChange(ConfessionFilters next);
    void arrange();

    ConfessionFilters _filters;
    QStringList _traditions;
    QList<int> _centuries;
    OnChanged _onChanged;
    QList<ConfessionsFilterPill *> _pills;
    std::optional<bool> _desktop;
};

} // namespace lectorio
