#pragma once

// The Letters tab as a journey meets it.

#include "shared/widgets/text/kit_text.h"

#include <QWidget>

namespace lectorio::test {

// The shown card of the Letters tab that names the letter, or none.
inline QWidget *letterCardNaming(QWidget &window, const QString &title)
{
    for (auto *card : window.findChildren<QWidget *>())
        if (card->isVisible() && (card->objectName() == QLatin1String("LettersTraditionCard")
                                  || card->objectName() == QLatin1String("LettersRecentRow")))
            for (const KitText *line : card->findChildren<KitText *>())
                if (line->text().contains(title))
                    return card;
    return nullptr;
}

} // namespace lectorio::test
