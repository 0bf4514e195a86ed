/*
 * Builds the layouts from two helpers: boxOn creates one with margins, and spaced sets the gap and
 * returns the same pointer, so the calls nest.
 */
#include "shared/widgets/layout/box_layouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

template <class Box> Box *boxOn(QWidget *host, const QMargins &margins)
{
    // A host takes the layout as its own and owns it; with a null host the caller must place the
    // layout.
    auto *box = new Box(host);
    box->setContentsMargins(margins);
    return box;
}

template <class Box> Box *spaced(Box *box, int spacing)
{
    box->setSpacing(spacing);
    return box;
}

} // namespace

// Empty braces mean zero margins; the spacing stays the style's.
QVBoxLayout *flushColumn(QWidget *host) { return boxOn<QVBoxLayout>(host, {}); }

QVBoxLayout *flushColumn(QWidget *host, int spacing) { return spaced(flushColumn(host), spacing); }

QHBoxLayout *flushRow(QWidget *host) { return boxOn<QHBoxLayout>(host, {}); }

QHBoxLayout *flushRow(QWidget *host, int spacing) { return spaced(flushRow(host), spacing); }

QVBoxLayout *paddedColumn(QWidget *host, const QMargins &margins, int spacing)
{
    return spaced(boxOn<QVBoxLayout>(host, margins), spacing);
}

QHBoxLayout *paddedRow(QWidget *host, const QMargins &margins, int spacing)
{
    return spaced(boxOn<QHBoxLayout>(host, margins), spacing);
}

} // namespace lectorio
