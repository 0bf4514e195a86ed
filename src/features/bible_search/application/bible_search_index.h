#pragma once

#include "features/bible_search/application/bible_search_models.h"
#include "features/bible_search/application/bible_search_query.h"
#include "features/bible_search/application/bible_search_trigrams.h"
#include "features/bible_search/application/bible_search_words.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace lectorio {

struct BibleSearchBook final {
    QString id;
    QString name;
    // "OT" or "NT", as the book index gives it.
    QString testament;

    friend bool operator==(const BibleSearchBook &, const BibleSearchBook &) = default;
};

// What the worker builds from: plain data only.
struct BibleSearchIndexInput final {
    QString translationId;
    QList<BibleSearchBook> books;
    // One per book: the book file, or none when it could not be read.
    QList<std::optional<QByteArray>> payloads;
};

// One query's answer: verse positions in index order.
struct BibleLocalHits final {
    QList<int> indices;
    // The positions whose normal form holds the query's phrase.
    QSet<int> phraseIndices;
    std::chrono::microseconds elapsed{0};
};

// Every verse of one translation in memory. The normal forms sit in one
// UTF-8 buffer, each followed by a newline (which no form holds), so that a
// needle is found with one pass over all of them; the trigram lists name the
// few verses worth that test when the needles are long enough, and the word
// lists answer a one-word query outright.
class BibleSearchIndex final {
public:
    [[nodiscard]] const QString &translationId() const { return _translationId; }
    [[nodiscard]] const QList<BibleSearchBook> &books() const { return _books; }
    [[nodiscard]] int size() const { return int(_keys.size()); }

    // The answer, from the last 24 queries' cache when asked before.
    BibleLocalHits search(const BibleSearchQuery &query);
    // The answer without the cache.
    [[nodiscard]] BibleLocalHits scan(const BibleSearchQuery &query) const;
    // The same answer from one pass over every verse, the trigram and word lists unused.
    [[nodiscard]] BibleLocalHits scanEveryVerse(const BibleSearchQuery &query) const;
    [[nodiscard]] std::size_t trigramMemoryBytes() const { return _trigrams.memoryBytes(); }

    [[nodiscard]] BibleSearchHit hitAt(int position, bool isPhrase = false) const;
    [[nodiscard]] std::optional<int> indexOf(const QString &bookId, int chapter, int verse) const;
    // Book position × 1,000,000 + chapter × 1,000 + verse.
    [[nodiscard]] std::int32_t keyAt(int position) const { return _keys[std::size_t(position)]; }
    [[nodiscard]] const BibleSearchBook &bookAt(int position) const;
    [[nodiscard]] QByteArrayView normalizedAt(int position) const;
    // Keys of the cached answers, least recently used first.
    [[nodiscard]] const QStringList &cachedQueryKeys() const { return _queryOrder; }

private:
    friend BibleSearchIndex buildBibleSearchIndex(const BibleSearchIndexInput &input);

    [[nodiscard]] BibleLocalHits _scan(const BibleSearchQuery &query, bool useTrigrams) const;
    [[nodiscard]] QString _textAt(int position) const;

    QString _translationId;
    QList<BibleSearchBook> _books;
    std::vector<std::int32_t> _keys;
    // Each verse's cleaned text in UTF-8, one after another (half the memory
    // of a string per verse); _textStarts[i] to _textStarts[i + 1] is verse i.
    QByteArray _texts;
    std::vector<qsizetype> _textStarts;
    QByteArray _normalized;
    // Start of each verse's form in _normalized, and one past the last.
    std::vector<qsizetype> _starts;
    BibleSearchTrigrams _trigrams;
    BibleSearchWords _words;

    QHash<QString, BibleLocalHits> _queryCache;
    QStringList _queryOrder;
    mutable QHash<QString, int> _bookPositions;
};

// Parses every readable book and keeps each verse's cleaned text and its
// normal form. Throws JsonError for a book file of another shape.
[[nodiscard]] BibleSearchIndex buildBibleSearchIndex(const BibleSearchIndexInput &input);

} // namespace lectorio
