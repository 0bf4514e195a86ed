#pragma once

// The texts a word-study view shows: its visible plain and lexicon texts.

#include "features/bible/presentation/widgets/lexicon/lexicon_rich_text.h"
#include "shared/widgets/text/kit_text.h"

#include <QStringList>
#include <QWidget>

namespace lectorio::test {

inline QStringList shownStudyTexts(const QWidget &root)
{
    QStringList texts;
    for (const KitText *text : root.findChildren<KitText *>())
        if (text->isVisibleTo(&root))
            texts << text->text();
    for (const LexiconRichText *text : root.findChildren<LexiconRichText *>())
        if (text->isVisibleTo(&root))
            texts << text->plainText();
    return texts;
}

} // namespace lectorio::test
