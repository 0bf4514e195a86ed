#pragma once

// The page frame of the drawer's utility pages and the settings pages: a
// title bar over one scrolling column, with an optional header pinned above
// the scrolling part and an optional view laid over it; and the titled card
// such pages stack in their column.

#include "shared/widgets/effects/box_decoration.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QScrollArea;

namespace lectorio {

class Router;

struct DrawerUtilityScaffoldOptions {
    QString title;
    // The scrolling body's content.
    QWidget *child = nullptr;
    // Stands at the start of the title bar in place of the back control.
    QWidget *leading = nullptr;
    // Stands at the end of the title bar (a page action).
    QWidget *trailing = nullptr;
    // Laid over the scrolling body, filling the same area.
    QWidget *overlay = nullptr;
    // Pinned above the scrolling body.
    QWidget *header = nullptr;
    // The back control shows when it can go back.
    QPointer<Router> router;
};

class DrawerUtilityScaffold final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideMargin = 20;
    static constexpr int kTopMargin = 12;
    static constexpr int kBottomMargin = 28;
    static constexpr int kTitleBarHeight = 56;

    explicit DrawerUtilityScaffold(DrawerUtilityScaffoldOptions options, QWidget *parent = nullptr);

    // The body's scroll view, for pages that scroll it themselves.
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] QWidget *titleBar() const { return _titleBar; }
    [[nodiscard]] QWidget *backButton() const { return _back; }
    [[nodiscard]] QWidget *content() const { return _options.child; }
    [[nodiscard]] QWidget *overlay() const { return _options.overlay; }
    // The area the scroll view and the overlay share.
    [[nodiscard]] QWidget *bodyArea() const { return _stack; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildTitleBar();
    QWidget *buildBody();

    DrawerUtilityScaffoldOptions _options;
    QWidget *_titleBar = nullptr;
    QWidget *_back = nullptr;
    QWidget *_stack = nullptr;
    QScrollArea *_scroll = nullptr;
};

// A full-width outlined card with a title (16, bold) over its child.
class DrawerUtilitySection final : public DecoratedBox {
    Q_OBJECT
public:
    DrawerUtilitySection(const QString &title, QWidget *child, QWidget *parent = nullptr);

    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] QWidget *child() const { return _child; }

    [[nodiscard]] static BoxDecoration sectionDecoration();

private:
    QString _title;
    QWidget *_child;
};

} // namespace lectorio
