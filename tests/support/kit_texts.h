#pragma once

// The texts of the kit text views a widget shows, in widget order.

#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"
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

// The kit texts, then the lexicon texts without their markup.
inline QStringList shownStudyTexts(const QWidget &root)
{
    QStringList texts = visibleKitTexts(root);
    for (const LexiconRichText *text : root.findChildren<LexiconRichText *>())
        if (text->isVisibleTo(&root))
            texts << text->plainText();
    return texts;
}

} // namespace lectorio::test
