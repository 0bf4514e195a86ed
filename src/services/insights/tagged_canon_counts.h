#pragma once

// How often each lexeme key occurs in a whole tagged corpus, counted from the
// tagged original-language text itself: the canon the insights score a book
// against. The lexeme index counts one translation's English tags, which miss
// most occurrences of the commonest words.

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

struct LexemeCorpus;

struct CanonCounts final {
    qint64 words = 0; // every tagged token, as the term scan counts words
    QHash<QString, int> occurrences;

    // The key as the tagged text writes it, else in its normalised form; 0 when absent.
    [[nodiscard]] int of(const QString &strong) const;
    // The lexeme index's figures, for a tagged text that carries no counts of its own.
    [[nodiscard]] static CanonCounts of(const LexemeCorpus &corpus);
};

class TaggedCanonCounts;
using TaggedCanonCountsPtr = std::shared_ptr<const TaggedCanonCounts>;

// The table the tagged text's pack carries beside its books:
// {"TAHOT": {"words": n, "lemmas": {key: n}}, "TAGNT": …}.
class TaggedCanonCounts final {
public:
    inline static const QString kAssetPath = QStringLiteral("assets/tagged_text/lemma_counts.json");

    QHash<QString, CanonCounts> corpora;

    // The shared load; never null, empty when no table is installed. A pack
    // installed or updated later is read again.
    static QCoro::Task<TaggedCanonCountsPtr> load();
    static void resetForTesting();
};

// None when the text is not JSON; a corpus without a positive word count is left out.
[[nodiscard]] std::optional<TaggedCanonCounts> parseTaggedCanonCounts(const QString &text);

} // namespace lectorio
