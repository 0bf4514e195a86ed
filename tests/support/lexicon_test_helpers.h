#pragma once

// What the lexicon tests of every area share: emptying the caches the
// lexicon data keeps, and the Strong's numbers of a list of lexicon values.

#include "features/lexicon/application/lexeme_copy.h"
#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/index/lexeme_tagged_book.h"
#include "services/insights/tagged_canon_counts.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "features/lexicon/application/lexicon_theme_set.h"
#include "features/lexicon/application/root_family_index.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/lexicon/lexicon_service.h"

#include <QList>
#include <QStringList>

namespace lectorio::test {

inline void resetLexiconCaches()
{
    AssetPacks::resetForTesting();
    LexemeIndex::resetForTesting();
    TaggedCanonCounts::resetForTesting();
    LexemeCopy::resetForTesting();
    LexemeTaggedBook::instance().resetForTesting();
    LexiconFinderIndex::resetForTesting();
    RootFamilyIndex::resetForTesting();
    LexiconThemeCatalog::resetForTesting();
    LexiconService::resetForTesting();
}

// The Strong's numbers of lexicon values (lemmas, chips, members, hits), in order.
template <typename Item> QStringList strongsOf(const QList<Item> &items)
{
    QStringList strongs;
    for (const Item &item : items) {
        if constexpr (requires { item.lemma.strong; })
            strongs << item.lemma.strong;
        else
            strongs << item.strong;
    }
    return strongs;
}

} // namespace lectorio::test
