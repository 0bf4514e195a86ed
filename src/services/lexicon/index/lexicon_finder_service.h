#pragma once

#include "services/lexicon/index/lexeme_token.h"
#include "services/lexicon/index/lexicon_finder_index.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleJsonService;

struct FinderEnglishHit final {
    FinderLemma lemma;
    int count = 0;
};

// The original words behind an English word: principal hits by language,
// rare ones of either language apart.
struct FinderEnglishResult final {
    QString query; // trimmed, lower-cased
    QList<FinderEnglishHit> greek;
    QList<FinderEnglishHit> hebrew;
    QList<FinderEnglishHit> other;

    [[nodiscard]] int principalCount() const { return int(greek.size() + hebrew.size()); }
    [[nodiscard]] bool isEmpty() const { return principalCount() == 0 && other.isEmpty(); }
    [[nodiscard]] QString headline() const;
};

struct FinderVerseWord final {
    LexemeToken token;
    [[nodiscard]] bool isSignificant() const { return !token.strong.isEmpty(); }
};

struct FinderVerseResult final {
    QString bookId;
    int chapter = 0;
    int verse = 0;
    QList<FinderVerseWord> words;
    QString english; // "" when the translation lacks the verse
};

// The finder's three searches over the finder index and the tagged books.
class LexiconFinderService final {
public:
    [[nodiscard]] static LexiconFinderService &instance();
    // A verse's English is read through it; the composition root hands it in
    // once. Until then verses come without their English.
    void readTextFrom(BibleJsonService &text) { _text = &text; }

    // A Strong's number's lemma, else the original-language search.
    QCoro::Task<QList<FinderLemma>> original(QString query);
    // The lemma of a query written as a Strong's number with its letter ("H1254", "g 26"); none for anything else.
    QCoro::Task<std::optional<FinderLemma>> numbered(QString query);
    QCoro::Task<FinderEnglishResult> english(QString query, QString translationId);
    // The tagged words of the typed verse, Greek first, then Hebrew.
    QCoro::Task<std::optional<FinderVerseResult>> verse(QString reference, QString translationId);
    // The verse numbers the tagged text has in the chapter, ascending.
    QCoro::Task<QList<int>> taggedVerses(QString bookId, int chapter);

private:
    LexiconFinderService() = default;

    BibleJsonService *_text = nullptr;
};

} // namespace lectorio
