/*
 * Reads the tagged text's table of lemma counts and answers how often a key occurs in a corpus.
 * The parsed table is shared through one LexiconFileLoad, which is forgotten when asset packs
 * change so that the next load reads the file again. The same CanonCounts can be filled from a
 * LexemeCorpus instead, and lookups then work alike.
 */
#include "services/insights/tagged_canon_counts.h"

#include "services/asset_packs/asset_pack_changes.h"
#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "services/lexicon/index/lexicon_file_load.h"
#include "services/lexicon/index/lexicon_json_number.h"
#include "utils/json.h"

namespace lectorio {

namespace {

LexiconFileLoad<TaggedCanonCounts> &taggedCanonCountsLoad()
{
    // Declared before the connection because the lambda refers to it; both are made once, on the
    // first call.
    static LexiconFileLoad<TaggedCanonCounts> load(TaggedCanonCounts::kAssetPath, parseTaggedCanonCounts);
    // The table belongs to the installed tagged text: a pack installed, updated or removed brings its own.
    static const QMetaObject::Connection forgetting =
        QObject::connect(&AssetPackChanges::instance(), &AssetPackChanges::changed, &AssetPackChanges::instance(),
                         [] { load.forget(); });
    return load;
}

} // namespace

// The exact key wins over the normalised one. The second lookup is skipped when normalising gives
// nothing or the same key, which has just been missed.
int CanonCounts::of(const QString &strong) const
{
    if (const auto found = occurrences.constFind(strong); found != occurrences.constEnd())
        return *found;
    const QString normalised = LexiconExplorerService::normalizeStrong(strong);
    return normalised.isEmpty() || normalised == strong ? 0 : occurrences.value(normalised);
}

CanonCounts CanonCounts::of(const LexemeCorpus &corpus)
{
    CanonCounts counts{.words = corpus.totalWords};
    counts.occurrences.reserve(corpus.lemmas.size());
    for (auto record = corpus.lemmas.constBegin(); record != corpus.lemmas.constEnd(); ++record)
        counts.occurrences.insert(record.key(), record->count);
    return counts;
}

std::optional<TaggedCanonCounts> parseTaggedCanonCounts(const QString &text)
{
    const std::optional<nlohmann::json> read = json::parseUnorderedOrNone(text.toUtf8());
    if (!read)
        return std::nullopt;
    TaggedCanonCounts table;
    // Valid JSON that is not an object gives an empty table, while unreadable text gave nullopt
    // above.
    if (!read->is_object())
        return table;
    for (const auto &[name, corpus] : read->items()) {
        if (!corpus.is_object())
            continue;
        const auto words = corpus.find("words");
        const std::optional<int> total = words == corpus.end() ? std::nullopt : lexiconFileInteger(*words);
        // The total must be a positive integer, so callers can divide by words of a parsed corpus.
        if (!total || *total <= 0)
            continue;
        CanonCounts counts{.words = *total};
        // Missing lemmas leave the corpus in place with its word total; a count that is not a
        // positive integer drops just that key, which then reads as 0.
        if (const auto lemmas = corpus.find("lemmas"); lemmas != corpus.end() && lemmas->is_object())
            for (const auto &[strong, count] : lemmas->items())
                if (const std::optional<int> occurrences = lexiconFileInteger(count); occurrences && *occurrences > 0)
                    counts.occurrences.insert(QString::fromStdString(strong), *occurrences);
        table.corpora.insert(QString::fromStdString(name), std::move(counts));
    }
    return table;
}

QCoro::Task<TaggedCanonCountsPtr> TaggedCanonCounts::load()
{
    QCoro::Task<TaggedCanonCountsPtr> loading = taggedCanonCountsLoad().get();
    TaggedCanonCountsPtr table = co_await std::move(loading);
    co_return table;
}

void TaggedCanonCounts::resetForTesting() { taggedCanonCountsLoad().forget(); }

} // namespace lectorio
