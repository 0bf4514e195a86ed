#pragma once

// Where a word of the reader's text is shown: the visible flow holding the
// verse's token and the token's item.

#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/reader_scroll_view.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"

namespace lectorio::test {

struct ShownWord {
    VerseFlowView *flow = nullptr;
    int item = -1;
};

inline ShownWord shownWord(BibleScreen &reader, const QString &verseId, const QString &text)
{
    for (VerseFlowView *flow : reader.scrollView()->findChildren<VerseFlowView *>()) {
        if (!flow->isVisible())
            continue;
        for (int i = 0; i < flow->items().size(); ++i)
            if (flow->items().at(i).verseId == verseId && flow->items().at(i).text == text)
                return {flow, i};
    }
    return {};
}

} // namespace lectorio::test
