#pragma once

// A settled page whose parts changed without telling their layouts keeps
// hints its layouts took earlier: the next layout pass anything sets off (a
// hover, a tooltip) moves the page under the user's pointer. These read
// what a layout holds against what each widget says now, and what a forced
// full relayout would move.

#include "support/queued_work.h"

#include <QApplication>
#include <QHash>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <QWidgetItem>

namespace lectorio::test {

namespace stale_layout_detail {

inline QString classAndName(const QWidget *widget)
{
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QStringLiteral(" '%1'").arg(widget->objectName());
    return text;
}

// A plain holder is named by what it holds and where it stands.
inline QString nameOf(const QWidget *widget)
{
    QString text = classAndName(widget);
    if (widget->objectName().isEmpty()) {
        QStringList held;
        for (const QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (held.size() < 2)
                held << classAndName(child);
        if (!held.isEmpty())
            text += QStringLiteral(" holding ") + held.join(QStringLiteral(", "));
        const QWidget *named = widget->parentWidget();
        while (named && named->objectName().isEmpty())
            named = named->parentWidget();
        if (named)
            text += QStringLiteral(" in ") + classAndName(named);
    }
    return text;
}

inline QString sizeText(QSize size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

inline void collectStale(QLayout &layout, QStringList &stale)
{
    for (int i = 0; QLayoutItem *item = layout.itemAt(i); ++i) {
        if (QLayout *inner = item->layout()) {
            collectStale(*inner, stale);
            continue;
        }
        QWidget *widget = item->widget();
        if (!widget || widget->isHidden())
            continue;
        // A fresh item asks the widget itself; the layout's own item may answer from its cache.
        QWidgetItem fresh(widget);
        const QString name = nameOf(widget);
        if (item->sizeHint() != fresh.sizeHint())
            stale << QStringLiteral("%1: size hint %2 held, %3 now")
                         .arg(name, sizeText(item->sizeHint()), sizeText(fresh.sizeHint()));
        if (item->minimumSize() != fresh.minimumSize())
            stale << QStringLiteral("%1: minimum %2 held, %3 now")
                         .arg(name, sizeText(item->minimumSize()), sizeText(fresh.minimumSize()));
        if (item->hasHeightForWidth() && widget->width() > 0) {
            const int width = widget->width();
            const int held = item->heightForWidth(width);
            const int now = fresh.heightForWidth(width);
            if (held != now)
                stale << QStringLiteral("%1: height for %2 %3 held, %4 now").arg(name).arg(width).arg(held).arg(now);
        }
    }
}

inline QHash<QWidget *, QRect> shownGeometries(QWidget &root)
{
    QHash<QWidget *, QRect> geometries;
    for (QWidget *widget : root.findChildren<QWidget *>())
        if (widget->isVisible())
            geometries.insert(widget, widget->geometry());
    return geometries;
}

} // namespace stale_layout_detail

// Each shown widget of `root` whose layout holds a size hint, minimum size or
// height for its width other than what the widget gives now: "Name: what held, what now".
[[nodiscard]] inline QStringList staleLayoutHints(QWidget &root)
{
    QStringList stale;
    QList<QWidget *> widgets = root.findChildren<QWidget *>();
    widgets.prepend(&root);
    for (QWidget *widget : std::as_const(widgets))
        if (widget->isVisible() && widget->layout())
            stale_layout_detail::collectStale(*widget->layout(), stale);
    return stale;
}

// The shown widgets of `root` that a full relayout (every hint asked again,
// every layout redone) moves or resizes: "Name from rect to rect". Empty when
// what the page shows is what its parts ask for.
[[nodiscard]] inline QStringList movedByFullRelayout(QWidget &root)
{
    using namespace stale_layout_detail;
    const QHash<QWidget *, QRect> before = shownGeometries(root);
    QList<QWidget *> widgets = root.findChildren<QWidget *>();
    widgets.prepend(&root);
    for (QWidget *widget : std::as_const(widgets)) {
        // Drops the hints each layout keeps of the widget.
        widget->updateGeometry();
        if (widget->layout())
            widget->layout()->invalidate();
    }
    drainQueuedWork();
    QStringList moved;
    QList<QPointer<QWidget>> watched;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        watched << it.key();
    for (const QPointer<QWidget> &widget : std::as_const(watched)) {
        if (!widget)
            continue;
        const QRect was = before.value(widget.data());
        if (widget->geometry() != was)
            moved << QStringLiteral("%1 from %2,%3 %4 to %5,%6 %7")
                         .arg(nameOf(widget))
                         .arg(was.x())
                         .arg(was.y())
                         .arg(sizeText(was.size()))
                         .arg(widget->x())
                         .arg(widget->y())
                         .arg(sizeText(widget->size()));
    }
    moved.sort();
    return moved;
}

// A settled page's layout faults: the hints its layouts hold that its parts no
// longer give, then what a full relayout moves. Empty when it holds its places.
[[nodiscard]] inline QStringList layoutFaultsOfSettled(QWidget &root)
{
    QStringList faults = staleLayoutHints(root);
    faults += movedByFullRelayout(root);
    return faults;
}

} // namespace lectorio::test
