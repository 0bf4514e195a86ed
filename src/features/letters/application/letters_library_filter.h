#pragma once

// What the letters library shows: the letters that pass the tradition, kind
// and text filters (in library order), the active-filter count, when the
// landing stands in for the list, and the landing's recent letters.

#include "models/letters/letter.h"
#include "models/letters/letter_kind.h"
#include "models/letters/letter_library.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>
#include <vector>

namespace lectorio {

enum class LettersView { all, authors, timeline, topics };

struct LettersFilter {
    QString query; // trimmed and lower-cased
    QSet<QString> traditions; // at most one name
    std::optional<LetterKind> kind;
    LettersView view = LettersView::all;
};

[[nodiscard]] bool letterMatchesTradition(const Letter &letter, const LettersFilter &filter);
[[nodiscard]] bool letterMatchesKind(const Letter &letter, const QHash<QString, QStringList> &topics,
                                     const LettersFilter &filter);
[[nodiscard]] bool letterMatchesSearch(const Letter &letter, const QString &query);

// The searched texts of a library's letters (title, author, recipient and
// description), case-folded once when the library loads, so that a search
// folds only its query. It finds what a match without case finds.
class LetterTextIndex {
public:
    LetterTextIndex() = default;
    explicit LetterTextIndex(const QList<Letter> &letters);

    // For each letter of the list it was made from, whether its texts hold the
    // query; none for a query holding the separator the index keeps between texts.
    [[nodiscard]] std::optional<std::vector<bool>> holding(const QString &query) const;

private:
    QString _folded; // each letter's texts, every one followed by a separator
    QList<qsizetype> _starts;
};

[[nodiscard]] QList<Letter> matchingLetters(const LetterLibrary &library, const LettersFilter &filter);
// The same, the query looked up in the library's index.
[[nodiscard]] QList<Letter> matchingLetters(const LetterLibrary &library, const LetterTextIndex &index,
                                            const LettersFilter &filter);

// Selected traditions, plus one for a kind, plus one for a view other than All.
[[nodiscard]] int activeFilterCount(const LettersFilter &filter);
// Tapping the selected tradition clears it; another one replaces it.
void toggleLetterTradition(LettersFilter &filter, const QString &tradition);

// The library's distinct traditions in display order, and the letters of each.
[[nodiscard]] QStringList libraryTraditions(const QList<Letter> &letters);
[[nodiscard]] QHash<QString, int> traditionCounts(const QList<Letter> &letters);

// The recent ids mapped to the library's letters, unknown ids skipped.
[[nodiscard]] QList<Letter> recentLettersOf(const LetterLibrary &library, const QStringList &recentIds);

} // namespace lectorio
