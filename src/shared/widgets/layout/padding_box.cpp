/*
 * Wraps the child in a new holder made without a parent, which the caller must place or delete.
 */
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/padding_box.h"

#include <QVBoxLayout>
#include <QWidget>

namespace lectorio {

QWidget *padded(QWidget *child, const QMargins &insets)
{
    auto *holder = new QWidget;
    auto *layout = paddedColumn(holder, insets, 0);
    layout->addWidget(child);
    return holder;
}

} // namespace lectorio
