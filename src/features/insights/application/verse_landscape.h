#pragma once

// The verses of a book, or of one chapter, ranked by how much the
// commentators say about them and how firmly they carry topics, with the few
// that nearly every commentator treats ("Most commented") and the firmly
// linked ones that few treat ("Hidden gem").

#include "features/insights/application/insights_scope.h"
#include "services/insights/book_insights_index.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <optional>

namespace lectorio {

enum class VerseTag { none, mostCommented, hiddenGem };

// "Most commented", "Hidden gem"; empty for none.
[[nodiscard]] QString verseTagLabel(VerseTag tag);

struct VerseHighlight final {
    int chapter = 0;
    int verse = 0;
    int commentators = 0;
    // century -> commentators of the verse; 0 counts the undated.
    std::map<int, int> centuries;
    // Confessional, citation, inferred; by topic id within one provenance.
    QList<VerseTopicLink> topics;
    double weight = 0;
    VerseTag tag = VerseTag::none;

    // "3:16"
    [[nodiscard]] QString reference() const;
    friend bool operator==(const VerseHighlight &, const VerseHighlight &) = default;
};

struct VerseLandscape final {
    QList<VerseHighlight> highlights;
    int commentatorTotal = 0;
    int initialVisible = 0;

    [[nodiscard]] bool isEmpty() const { return highlights.isEmpty(); }
    // The one empty value every empty build returns.
    [[nodiscard]] static const VerseLandscape &empty();
    friend bool operator==(const VerseLandscape &, const VerseLandscape &) = default;
};

// Distinct installed authors on a verse.
using VerseCommentatorCount = std::function<int(int chapter, int verse)>;
// Whether the reading translation has the verse.
using VerseExists = std::function<bool(int chapter, int verse)>;

class VerseLandscapeService final {
public:
    static constexpr int kWindow = 6;
    static constexpr int kMostCommentedKept = 3;
    static constexpr double kTagWeight = 2.0;
    static constexpr int kGemMinimumMaximum = 4;

    static VerseLandscapeService &instance();

    // The landscape of the scope over the book's insights index.
    QCoro::Task<VerseLandscape> build(VerseCommentatorCount commentatorCount, InsightsScope scope,
                                      std::optional<VerseExists> verseExists);
    [[nodiscard]] static VerseLandscape landscapeOf(const BookInsightsIndex &index, const InsightsScope &scope,
                                                    const VerseCommentatorCount &commentatorCount,
                                                    const std::optional<VerseExists> &verseExists);
};

} // namespace lectorio
