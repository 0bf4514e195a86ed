/*
 * Finds original-language keywords by scanning a book's tagged text for glosses that share words
 * with a question or its answer. resolveAll groups the questions by book, loads the lexicon index,
 * then takes the books in turn: it awaits the cached text, sends text and jobs to a pool thread,
 * and looks up each winning Strong's id. The worker works on a message of its own, so the cache
 * and the index stay with the coroutine. A book that cannot be read or parsed costs only its own
 * questions their keywords.
 */
#include "features/living_scene/application/keyword_fallback.h"

#include "services/lexicon/index/lexicon_finder_index.h"
#include "features/living_scene/application/keyword_resolution.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/bible_book_table.h"
#include "utils/json.h"

#include <QDebug>
#include <QFuture>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <nlohmann/json.hpp>
#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace lectorio {

namespace {

using TaggedJson = nlohmann::json;

// Part of speech adds 1 or 2, so the weakest answer match (4 + 1 = 5) still beats the strongest
// question match (1 + 2 = 3).
constexpr int kAnswerBonus = 4;
constexpr int kQuestionBonus = 1;
// A token with fewer entries is skipped, while one with an entry of the wrong type fails the book.
constexpr std::size_t kTokenEntriesUsed = 4; // surface, Strong's id, morphology, gloss

// Leaves scanJob when the JSON has the wrong shape; scanBook catches it and passes its text on as
// the failure.
class MalformedTaggedText : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::optional<QString> readPackagedText(const QString &assetPath)
{
    try {
        // A load error becomes none here, which resolveAll treats as a book to skip.
        return AssetPacks::loadBuiltIn(assetPath);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The largest verse number among the chapter's keys; 0 when none is a number.
int largestVerseKey(const TaggedJson &chapter)
{
    int largest = 0;
    for (const auto &[key, value] : chapter.items()) {
        int verse = 0;
        // The whole key must be consumed: "12" counts, while "12a" parses as 12 but stops early
        // and is ignored, as is a number too large for int.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), verse);
        if (error == std::errc() && end == key.data() + key.size())
            largest = std::max(largest, verse);
    }
    return largest;
}

QSet<QString> wordSet(const QStringList &words)
{
    return QSet<QString>(words.cbegin(), words.cend());
}

// The index must be below the token's size, because operator[] on a const array does not check it;
// scanJob tests the size first. The reference points into the parsed book and is valid only as
// long as that is.
const std::string &tokenText(const TaggedJson &token, std::size_t index)
{
    const TaggedJson &entry = token[index];
    if (!entry.is_string())
        throw MalformedTaggedText("a token entry is not text");
    return entry.get_ref<const std::string &>();
}

// None means that the chapter is absent or that no token scored. A malformed chapter, verse or
// token throws instead, which ends the scan of the whole book.
std::optional<KeywordScanResult> scanJob(const TaggedJson &book, const KeywordScanJob &job)
{
    const auto chapter = book.find(std::to_string(job.chapter));
    if (chapter == book.end())
        return std::nullopt;
    if (!chapter->is_object())
        throw MalformedTaggedText("chapter " + std::to_string(job.chapter) + " is not an object of verses");
    const QSet<QString> answerWords = wordSet(job.answerWords);
    const QSet<QString> questionWords = wordSet(job.questionWords);
    int best = 0;
    KeywordScanResult found{job.questionId, {}, 0};
    // Caps the range at the last verse present, so a huge lastVerse does not cause a long run of
    // failed lookups.
    const int lastVerse = std::min(job.lastVerse, largestVerseKey(*chapter));
    for (int verse = job.firstVerse; verse <= lastVerse; ++verse) {
        const auto tokens = chapter->find(std::to_string(verse));
        // Verse numbers may have gaps, so a missing one is passed over.
        if (tokens == chapter->end())
            continue;
        if (!tokens->is_array())
            throw MalformedTaggedText("a verse is not a list of tokens");
        for (const TaggedJson &token : *tokens) {
            if (!token.is_array())
                throw MalformedTaggedText("a token is not a list of texts");
            if (token.size() < kTokenEntriesUsed)
                continue;
            const std::string &strong = tokenText(token, 1);
            if (strong.empty())
                continue;
            const int part = KeywordFallback::partOfSpeech(QString::fromStdString(tokenText(token, 2)));
            if (part == 0)
                continue;
            const QStringList gloss = contentWords(QString::fromStdString(tokenText(token, 3)));
            const auto inAnswer = [&](const QString &word) { return answerWords.contains(word); };
            const auto inQuestion = [&](const QString &word) { return questionWords.contains(word); };
            int bonus = 0;
            if (std::any_of(gloss.cbegin(), gloss.cend(), inAnswer))
                bonus = kAnswerBonus;
            else if (std::any_of(gloss.cbegin(), gloss.cend(), inQuestion))
                bonus = kQuestionBonus;
            else
                continue;
            // Strictly greater, so the earliest token wins a tie: after a noun matching the answer
            // (2 + 4 = 6) nothing later can replace it, whereas a verb matching the answer (5)
            // still gives way to such a noun.
            if (part + bonus > best) {
                best = part + bonus;
                found.strong = QString::fromStdString(strong);
                found.verse = verse;
            }
        }
    }
    if (best == 0)
        return std::nullopt;
    return found;
}

// The verses must not be empty, since first() and last() require an element; resolveAll drops such
// questions beforehand.
KeywordScanJob scanJobFor(const KeywordQuestion &question)
{
    return {question.id,
            question.chapter,
            question.verses.first(),
            question.verses.last(),
            contentWords(question.answer),
            contentWords(question.question)};
}

OriginalWord wordOfLemma(const FinderLemma &lemma)
{
    // The alternative transliteration is preferred when the lexicon has one. The word echoes no
    // other verse, hence the empty last field.
    return {lemma.lemma,
            lemma.altTranslit.isEmpty() ? lemma.translit : lemma.altTranslit,
            lemma.gloss,
            {lemma.strong},
            isHebrewStrong(lemma.strong),
            std::nullopt};
}

} // namespace

KeywordFallback::KeywordFallback() : _reader(readPackagedText) {}

KeywordFallback &KeywordFallback::instance()
{
    // Built on first use and kept for the life of the process, and with it the cached book texts.
    static KeywordFallback fallback;
    return fallback;
}

QCoro::Task<QHash<QString, KeywordMatch>> KeywordFallback::resolveAll(QList<KeywordQuestion> questions)
{
    // Keeps the books in order of first appearance, which iterating the hash would not give.
    QStringList books;
    QHash<QString, QList<KeywordQuestion>> byBook;
    for (const KeywordQuestion &question : questions) {
        if (question.verses.isEmpty())
            continue;
        if (!byBook.contains(question.bookId))
            books.push_back(question.bookId);
        byBook[question.bookId].push_back(question);
    }
    QHash<QString, KeywordMatch> matches;
    // Returns before the index is loaded when no question has verses.
    if (books.isEmpty())
        co_return matches;
    QCoro::Task<LexiconFinderIndexPtr> loadingIndex = LexiconFinderIndex::load();
    const LexiconFinderIndexPtr index = co_await std::move(loadingIndex);
    for (const QString &bookId : books) {
        QCoro::Task<std::optional<QString>> reading = _text(bookId);
        std::optional<QString> text = co_await std::move(reading);
        if (!text)
            continue;
        KeywordScanMessage message{std::move(*text), {}};
        for (const KeywordQuestion &question : byBook.value(bookId))
            message.jobs.push_back(scanJobFor(question));
        // The message is moved into the call, so the worker owns its input, and scanBook is static
        // and touches no member. The coroutine is suspended meanwhile instead of blocking its
        // thread.
        QFuture<KeywordBookScan> scanning = QtConcurrent::run(&KeywordFallback::scanBook, std::move(message));
        const KeywordBookScan scan = co_await scanning;
        if (!scan.failure.isEmpty()) {
            qWarning().noquote() << "[keywords] " + bookId + ": " + scan.failure;
            continue;
        }
        // An id the lexicon does not know yields no match, so its question is simply absent from
        // the result.
        for (const KeywordScanResult &result : scan.results)
            if (const FinderLemma *lemma = index->lemma(result.strong))
                matches.insert(result.questionId, KeywordMatch{wordOfLemma(*lemma), result.verse});
    }
    co_return matches;
}

// Exceptions are turned into a failure text here, so awaiting the future gives a value rather than
// rethrowing.
KeywordBookScan KeywordFallback::scanBook(const KeywordScanMessage &message)
{
    KeywordBookScan scan;
    try {
        const std::optional<TaggedJson> read = json::parseUnorderedOrNone(message.text.toUtf8());
        if (!read || !read->is_object())
            throw MalformedTaggedText("the tagged text is not an object of chapters");
        const TaggedJson &book = *read;
        for (const KeywordScanJob &job : message.jobs)
            if (std::optional<KeywordScanResult> result = scanJob(book, job))
                scan.results.push_back(std::move(*result));
    } catch (const std::exception &error) {
        // Results of jobs finished before the error are dropped too, so a scan never carries both
        // results and a failure.
        scan.results.clear();
        scan.failure = QString::fromUtf8(error.what());
    } catch (...) {
        scan.results.clear();
        scan.failure = QStringLiteral("the scan failed");
    }
    return scan;
}

// Only the first letter of each piece counts. A code starting with "H" but not "H-" loses that
// letter and is split at slashes; any other code is one piece. "HR/Ncfsa" gives "R" and "Ncfsa",
// so 2; "V-AAI-3S" gives 1. A noun piece wins wherever it stands, because a verb or adjective
// counts only while nothing has been found.
int KeywordFallback::partOfSpeech(const QString &morphology)
{
    QStringList parts{morphology};
    if (morphology.startsWith(QLatin1Char('H')) && !morphology.startsWith(QLatin1String("H-")))
        parts = morphology.mid(1).split(QLatin1Char('/'));
    int part = 0;
    for (const QString &piece : parts) {
        if (piece.isEmpty())
            continue;
        const QChar first = piece.front();
        if (first == QLatin1Char('N'))
            part = 2;
        else if ((first == QLatin1Char('V') || first == QLatin1Char('A')) && part == 0)
            part = 1;
    }
    return part;
}

std::optional<QString> KeywordFallback::taggedTextPath(const QString &bookId)
{
    const std::optional<int> position = bibleBookPosition(bookId);
    if (!position)
        return std::nullopt;
    // Positions below the Old Testament count take TAHOT, and the position equal to the count is
    // the first to take TAGNT.
    const QString edition = *position >= kOldTestamentBookCount ? QStringLiteral("TAGNT") : QStringLiteral("TAHOT");
    return QStringLiteral("assets/tagged_text/") + edition + QLatin1Char('_') + bookId + QStringLiteral(".json");
}

QCoro::Task<std::optional<QString>> KeywordFallback::_text(QString bookId)
{
    // The entry is stored before the first suspension, so a call arriving during a wait finds it
    // and does not read again. A failed read is cached as none as well and is not retried until
    // the cache is cleared.
    auto cached = _cache.find(bookId);
    if (cached == _cache.end())
        cached = _cache.emplace(bookId, SharedTask<std::optional<QString>>(_read(_reader, bookId))).first;
    // Copied out of the map, so clearing the cache during the wait does not take the handle away.
    const SharedTask<std::optional<QString>> reading = cached->second;
    QCoro::Task<std::optional<QString>> waiting = reading.get();
    std::optional<QString> text = co_await std::move(waiting);
    co_return text;
}

// Static with parameters by value: the coroutine owns its reader and id and does not depend on the
// member being left unchanged.
QCoro::Task<std::optional<QString>> KeywordFallback::_read(TextReader reader, QString bookId)
{
    const std::optional<QString> path = taggedTextPath(bookId);
    if (!path)
        co_return std::nullopt;
    std::optional<QString> text;
    try {
        text = reader(*path);
    } catch (const std::exception &) {
        text.reset();
    }
    co_return text;
}

void KeywordFallback::setReaderForTesting(TextReader reader)
{
    // An empty reader brings back the packaged one. The cache must go as well, or texts from the
    // previous reader would still be served.
    _reader = reader ? std::move(reader) : TextReader(readPackagedText);
    _cache.clear();
}

void KeywordFallback::resetForTesting()
{
    setReaderForTesting({});
}

} // namespace lectorio
