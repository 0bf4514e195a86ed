#pragma once

// The texts of the kit text views a widget shows, in widget order.

#include "shared/widgets/text/kit_text.h"

#include <QStringList>
#include <QWidget>

namespace lectorio::test {

inline QStringList visibleKitTexts(const QWidget &root)
{
    QStringList texts;
    for (const KitText *text : root.findChildren<KitText *>())
        if (text->isVisibleTo(&root))
            texts << text->text();
    return texts;
}

} // namespace lectorio::test
