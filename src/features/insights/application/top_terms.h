#pragma once

// The content words of a book or chapter, ranked by how much more often the
// scope uses them than the whole Hebrew or Greek canon, or by raw count.

#include "services/insights/book_term_scan.h"
#include "services/insights/tagged_canon_counts.h"
#include "features/insights/application/insights_scope.h"
#include "models/lexicon/lexicon_entry_record.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class LexiconStrongLookup;
struct FinderLemma;

struct TopTerm final {
    QString strong;
    QString lemma;
    QString transliteration;
    QString gloss; // at most 28 characters
    int count = 0;
    double share = 0; // 0 to 100, against the first term's score
    friend bool operator==(const TopTerm &, const TopTerm &) = default;
};

// A term kept by the ranking, before its lexicon entry is read.
struct RankedTerm final {
    int count = 0;
    double score = 0;
    const TermScan *term = nullptr;
};

class TopTermsService final {
public:
    static constexpr int kLimit = 8;

    [[nodiscard]] static TopTermsService &instance();

    // At most eight terms, best first; the lexicon may be absent.
    QCoro::Task<QList<TopTerm>> rank(InsightsRank rank, InsightsScope scope, LexiconStrongLookup *lexicon);

    // The best eight candidates of a loaded scan against the canon's counts (which may be absent).
    [[nodiscard]] static QList<RankedTerm> candidates(InsightsRank rank, const InsightsScope &scope,
                                                      const BookTermScan &scan, const CanonCounts *canon);
    // The finder's lemma gives the English when neither the tagged text nor
    // the lexicon entry carries a gloss: its dictionary line, or the KJV's
    // commonest rendering where that line is an etymology or a note.
    [[nodiscard]] static TopTerm term(const RankedTerm &ranked, double reference,
                                      const std::optional<LexiconEntryRecord> &entry,
                                      const FinderLemma *finder = nullptr);
    // Cut before the first ";", "," or "(", then at a word boundary to 28 characters.
    [[nodiscard]] static QString shortGloss(const QString &gloss);
};

} // namespace lectorio
