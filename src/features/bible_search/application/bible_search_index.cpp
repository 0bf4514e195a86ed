/*
 * Builds the on-device search index of one translation from its book payloads and answers queries
 * on it. Building lays the verses' display texts and normalized forms end to end in two byte
 * arrays, with parallel lists of starts and packed keys, so one position names the same verse in
 * all of them. A search looks in the query cache first, then narrows by word list or trigrams
 * where it can, and otherwise sweeps the normalized bytes. Hits are positions; hitAt turns one
 * back into book, chapter, verse and text.
 */
#include "features/bible_search/application/bible_search_index.h"

#include "features/bible_search/application/bible_search_text.h"
#include "services/word_study/word_study_service.h"
#include "utils/json.h"

#include <QDebug>
#include <QElapsedTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string.h>
#include <string_view>

namespace lectorio {
namespace {

constexpr int kQueryCacheSize = 24;
// Closes each verse's form, so a needle without a line break cannot match across two verses.
constexpr char kFormEnd = '\n';

// Keys pack chapter and verse into three decimal places each.
bool fitsVerseKey(qsizetype bookPosition, std::int64_t chapter, std::int64_t verse)
{
    // Book 2146 gives at most 2146999999, which fits 32 bits; book 2147 could reach 2147999999,
    // above the limit of 2147483647.
    return bookPosition < 2147 && chapter >= 0 && chapter < 1000 && verse >= 0 && verse < 1000;
}

std::int64_t requireInteger(const nlohmann::json &value, const char *what)
{
    if (!value.is_number_integer())
        throw JsonError(std::string("search index: ") + what + " is not an integer");
    return value.get<std::int64_t>();
}

// The result refers into the object passed, which must stay alive while the list is walked.
const nlohmann::json &requireArray(const nlohmann::json &object, const char *key)
{
    if (!object.is_object())
        throw JsonError(std::string("search index: expected an object holding \"") + key + "\"");
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array())
        throw JsonError(std::string("search index: \"") + key + "\" is not a list");
    return *found;
}

// A missing or null text counts as empty, and the build then leaves the verse out; any other type
// that is not a string is an error.
QString verseText(const nlohmann::json &verse)
{
    const auto text = verse.find("text");
    if (text == verse.end() || text->is_null())
        return {};
    if (!text->is_string())
        throw JsonError(std::string("search index: a verse text is not a string"));
    const std::string &bytes = text->get_ref<const std::string &>();
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// The verse cleaner, skipped for text without markup, where it only
// collapses white space.
QString displayText(const QString &raw)
{
    const QString body = WordStudyService::splitSuperscription(raw).first;
    if (!body.contains(QLatin1Char('\\')) && !body.contains(QLatin1Char('*')))
        return body.simplified();
    return WordStudyService::cleanDisplayText(body);
}

bool contains(std::string_view haystack, std::string_view needle)
{
    // Compares bytes, which is enough for UTF-8, since a whole character never matches in the
    // middle of another. An empty needle counts as found.
    return ::memmem(haystack.data(), haystack.size(), needle.data(), needle.size()) != nullptr;
}

} // namespace

// Throws JsonError for a payload that is not JSON or has the wrong shape, so one bad book stops
// the whole build.
BibleSearchIndex buildBibleSearchIndex(const BibleSearchIndexInput &input)
{
    BibleSearchIndex index;
    index._translationId = input.translationId;
    index._books = input.books;
    for (qsizetype position = 0; position < input.books.size() && position < input.payloads.size(); ++position) {
        const std::optional<QByteArray> &payload = input.payloads.at(position);
        // A book without a payload adds no verses but keeps its position, so the keys of later
        // books still point at the right entry of _books.
        if (!payload)
            continue;
        const std::optional<nlohmann::json> read = json::parseUnorderedOrNone(*payload);
        if (!read)
            throw JsonError("search index: book " + input.books.at(position).id.toStdString() + " is not JSON");
        const nlohmann::json &book = *read;
        bool warned = false;
        for (const nlohmann::json &chapter : requireArray(book, "chapters")) {
            if (!chapter.is_object())
                throw JsonError(std::string("search index: a chapter is not an object"));
            // A missing number becomes null here and is refused by requireInteger.
            const std::int64_t chapterNumber = requireInteger(chapter.value("number", nlohmann::json()), "a chapter number");
            for (const nlohmann::json &verse : requireArray(chapter, "verses")) {
                if (!verse.is_object())
                    throw JsonError(std::string("search index: a verse is not an object"));
                const QString text = displayText(verseText(verse));
                // Read before the empty check, so even a verse without text must have a whole
                // number.
                const std::int64_t verseNumber = requireInteger(verse.value("number", nlohmann::json()), "a verse number");
                if (text.isEmpty())
                    continue;
                if (!fitsVerseKey(position, chapterNumber, verseNumber)) {
                    if (!warned)
                        qWarning().noquote() << "[search] skipped verses of" << input.books.at(position).id
                                             << "whose chapter or verse does not fit a verse key, first"
                                             << chapterNumber << verseNumber;
                    warned = true;
                    continue;
                }
                // Book position 42, chapter 3, verse 16 becomes 42003016.
                index._keys.push_back(std::int32_t(position * 1000000 + chapterNumber * 1000 + verseNumber));
                index._textStarts.push_back(index._texts.size());
                index._texts.append(text.toUtf8());
                index._starts.push_back(index._normalized.size());
                index._normalized.append(normalizeForSearch(text).toUtf8());
                index._normalized.append(kFormEnd);
            }
        }
    }
    // One start more than there are verses: the end of verse i is read as start i + 1, for the
    // last verse too.
    index._starts.push_back(index._normalized.size());
    index._textStarts.push_back(index._texts.size());
    index._texts.squeeze();
    index._textStarts.shrink_to_fit();
    index._normalized.squeeze();
    index._keys.shrink_to_fit();
    index._starts.shrink_to_fit();
    // Viewed only after the squeeze, which may move the bytes to a new block.
    const std::string_view forms(index._normalized.constData(), std::size_t(index._normalized.size()));
    index._trigrams = BibleSearchTrigrams::build(forms, index._starts);
    index._words = BibleSearchWords::build(forms, index._starts);
    return index;
}

// Keeps the latest 24 queries, with _queryOrder running from least to most recently used. A cached
// answer carries the elapsed time of the scan that made it.
BibleLocalHits BibleSearchIndex::search(const BibleSearchQuery &query)
{
    const QString key = query.key();
    if (const auto cached = _queryCache.constFind(key); cached != _queryCache.constEnd()) {
        _queryOrder.removeOne(key);
        _queryOrder.append(key);
        return *cached;
    }
    BibleLocalHits hits = scan(query);
    // Drops the oldest key from both containers before the new one goes in, so they hold the same
    // keys.
    if (_queryOrder.size() >= kQueryCacheSize)
        _queryCache.remove(_queryOrder.takeFirst());
    _queryOrder.append(key);
    _queryCache.insert(key, hits);
    return hits;
}

BibleLocalHits BibleSearchIndex::scan(const BibleSearchQuery &query) const { return _scan(query, true); }

// Leaves both the word list and the trigrams aside and sweeps the forms directly.
BibleLocalHits BibleSearchIndex::scanEveryVerse(const BibleSearchQuery &query) const { return _scan(query, false); }

// Tries the cheapest route first: the word list for a single word, then trigram candidates, then a
// sweep of all forms. The last two end in keep, which tests the verse itself and so decides what
// is a hit.
BibleLocalHits BibleSearchIndex::_scan(const BibleSearchQuery &query, bool useTrigrams) const
{
    QElapsedTimer clock;
    clock.start();
    std::vector<std::string> needles;
    // The set drops repeated words. The leading space ties a needle to the start of a word: " lov"
    // is found in " loved" but not in " beloved".
    for (const QString &word : QSet<QString>(query.words.cbegin(), query.words.cend()))
        needles.push_back(' ' + word.toStdString());
    // Longest first, because the sweep below searches for the front needle and tests the others
    // only in verses that hold it.
    std::sort(needles.begin(), needles.end(), [](const auto &a, const auto &b) { return a.size() > b.size(); });
    const std::optional<std::string> phrase
        = query.phrase() ? std::optional<std::string>(query.phrase()->toStdString()) : std::nullopt;

    BibleLocalHits hits;
    const std::string_view all(_normalized.constData(), std::size_t(_normalized.size()));
    // `from` skips the needles already found in the verse.
    const auto keep = [&](int position, std::size_t from) {
        const std::string_view form = all.substr(std::size_t(_starts[std::size_t(position)]),
                                                 std::size_t(_starts[std::size_t(position) + 1] - _starts[std::size_t(position)]));
        for (std::size_t i = from; i < needles.size(); ++i)
            if (!contains(form, needles[i]))
                return;
        const bool hasPhrase = phrase && contains(form, *phrase);
        // A quoted query demands the phrase; an unquoted one keeps the verse and merely leaves it
        // out of phraseIndices.
        if (query.quoted && phrase && !hasPhrase)
            return;
        hits.indices.append(position);
        if (hasPhrase)
            hits.phraseIndices.insert(position);
    };
    // One word and no phrase: the verses holding a word it begins are the answer.
    if (useTrigrams && needles.size() == 1 && !phrase) {
        // The needle's leading space is cut off, as the word list is asked for the bare beginning.
        // Without an answer the search goes on below.
        if (const auto verses = _words.versesWithWordStarting(all, std::string_view(needles.front()).substr(1))) {
            hits.indices = QList<int>(verses->cbegin(), verses->cend());
            hits.elapsed = std::chrono::microseconds(clock.nsecsElapsed() / 1000);
            return hits;
        }
    }
    std::optional<std::vector<int>> candidates;
    if (useTrigrams) {
        std::vector<std::string_view> required(needles.begin(), needles.end());
        if (query.quoted && phrase)
            required.push_back(*phrase);
        candidates = _trigrams.candidates(required);
    }
    // An empty candidate list means no hits, while an absent one means the trigrams could not
    // narrow the search and the forms must be swept.
    if (candidates) {
        for (const int position : *candidates)
            keep(position, 0);
    } else if (needles.empty()) {
        for (int position = 0; position < size(); ++position)
            keep(position, 0);
    } else {
        // Each hit of the longest needle names a verse; the verse's other
        // needles are then tested inside that verse alone.
        const std::string &first = needles.front();
        std::size_t from = 0;
        while (from < all.size()) {
            const void *found = ::memmem(all.data() + from, all.size() - from, first.data(), first.size());
            if (!found)
                break;
            const auto offset = qsizetype(static_cast<const char *>(found) - all.data());
            // With starts 0, 20, 45 and 60, a hit at offset 30 finds 45 as the next start, so the
            // position is 1. The closing start lies beyond any hit, so next can be dereferenced.
            const auto next = std::upper_bound(_starts.begin(), _starts.end(), offset);
            const int position = int(next - _starts.begin()) - 1;
            // Begins at 1 because the sweep has just found needle 0 in this verse.
            keep(position, 1);
            // Jumps to the next verse, so a verse holding the needle several times is listed once
            // and positions stay ascending.
            from = std::size_t(*next);
        }
    }
    hits.elapsed = std::chrono::microseconds(clock.nsecsElapsed() / 1000);
    return hits;
}

// Unpacks the key: 42003016 gives book 42003016 / 1000000 = 42, chapter 42003 % 1000 = 3 and verse
// 16. The position must be that of an indexed verse.
BibleSearchHit BibleSearchIndex::hitAt(int position, bool isPhrase) const
{
    const std::int32_t key = keyAt(position);
    const BibleSearchBook &book = _books.at(key / 1000000);
    return {.bookId = book.id,
            .bookName = book.name,
            .chapter = key / 1000 % 1000,
            .verse = key % 1000,
            .text = _textAt(position),
            .isPhrase = isPhrase};
}

const BibleSearchBook &BibleSearchIndex::bookAt(int position) const { return _books.at(keyAt(position) / 1000000); }

QString BibleSearchIndex::_textAt(int position) const
{
    const auto start = _textStarts[std::size_t(position)];
    return QString::fromUtf8(_texts.constData() + start, _textStarts[std::size_t(position) + 1] - start);
}

QByteArrayView BibleSearchIndex::normalizedAt(int position) const
{
    const auto start = _starts[std::size_t(position)];
    // The last 1 taken off is the line break that closes the form.
    return QByteArrayView(_normalized.constData() + start, _starts[std::size_t(position) + 1] - start - 1);
}

std::optional<int> BibleSearchIndex::indexOf(const QString &bookId, int chapter, int verse) const
{
    // The id table is filled on the first call; if an id occurs twice, the later position stands.
    if (_bookPositions.isEmpty())
        for (qsizetype i = 0; i < _books.size(); ++i)
            _bookPositions.insert(_books.at(i).id, int(i));
    const auto book = _bookPositions.constFind(bookId);
    // The range check matters: chapter 1, verse 1000 would otherwise pack to the same key as
    // chapter 2, verse 0.
    if (book == _bookPositions.constEnd() || !fitsVerseKey(*book, chapter, verse))
        return std::nullopt;
    const std::int32_t key = *book * 1000000 + chapter * 1000 + verse;
    // The binary search needs _keys in ascending order, so it relies on payloads listing chapters
    // and verses by rising number. A verse left out of the index gives no position.
    const auto found = std::lower_bound(_keys.begin(), _keys.end(), key);
    if (found == _keys.end() || *found != key)
        return std::nullopt;
    return int(found - _keys.begin());
}

} // namespace lectorio
