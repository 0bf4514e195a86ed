#include "shared/widgets/layout/padding_box.h"

#include <QVBoxLayout>
#include <QWidget>

namespace lectorio {

QWidget *padded(QWidget *child, const QMargins &insets)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(insets);
    layout->setSpacing(0);
    layout->addWidget(child);
    return holder;
}

} // namespace lectorio
