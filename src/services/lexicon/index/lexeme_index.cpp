/*
 * Parses the index of lemma counts into corpora, books and records, and answers lookups by number.
 * Parsing goes downwards from the root to each corpus and each lemma, filling in missing totals
 * from the counts below them. One load object, shared by the whole process, hands the parsed index
 * to its callers as a shared pointer to const. Lookups return pointers into that index, so a
 * caller must hold on to it while using them.
 */
#include "services/lexicon/index/lexeme_index.h"

#include "services/lexicon/index/lexicon_file_load.h"
#include "services/lexicon/index/lexicon_json_number.h"
#include "services/word_study/tagged_book_file.h"
#include "utils/json.h"
#include "utils/shared_strings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace lectorio {
namespace {

using IndexJson = nlohmann::json; // keyed lookups; the file's order lives in "order"

// Book id to a positive count, the rest skipped.
LexemeBookCounts lexemeBookCounts(const IndexJson &value, bool positiveOnly, SharedStrings &bookIds)
{
    LexemeBookCounts counts;
    if (!value.is_object())
        return counts;
    // A count that does not read as an integer is left out and not stored as 0. With positiveOnly
    // unset, zeros and negative numbers are kept as they stand.
    for (const auto &[book, count] : value.items()) {
        const std::optional<int> number = lexiconFileInteger(count);
        if (number && (!positiveOnly || *number > 0))
            counts.insert(bookIds(book), *number);
    }
    return counts;
}

qint64 lexemeCountSum(const LexemeBookCounts &counts)
{
    // Added in 64 bits, since counts that each fit an int can together exceed it.
    qint64 sum = 0;
    for (const int count : counts)
        sum += count;
    return sum;
}

int lexemeClampedSum(const LexemeBookCounts &counts)
{
    // A sum of 3,000,000,000 becomes 2,147,483,647 here, where a plain cast would give an
    // unrelated number.
    return int(std::min<qint64>(lexemeCountSum(counts), std::numeric_limits<int>::max()));
}

// The order of the steps matters: the count falls back on the books, and the verses fall back on
// the count. With books of 3 and 2 and neither "n" nor "v", both come out as 5; with "n" at 7 and
// no "v", both are 7.
LexemeRecord lexemeRecordOf(const QString &strong, const IndexJson &lemma, SharedStrings &bookIds)
{
    LexemeRecord record{.strong = strong};
    if (const auto b = lemma.find("b"); b != lemma.end())
        record.books = lexemeBookCounts(*b, true, bookIds);
    // A form counts if its array has two or more elements, though the first alone is kept. Other
    // shapes are passed over without losing the lemma.
    if (const auto f = lemma.find("f"); f != lemma.end() && f->is_array())
        for (const IndexJson &form : *f)
            if (form.is_array() && form.size() >= 2)
                record.forms.push_back({taggedScalarText(form.at(0))});
    const auto n = lemma.find("n");
    const std::optional<int> count = n == lemma.end() ? std::nullopt : lexiconFileInteger(*n);
    record.count = count.value_or(lexemeClampedSum(record.books));
    const auto v = lemma.find("v");
    const std::optional<int> verses = v == lemma.end() ? std::nullopt : lexiconFileInteger(*v);
    record.verses = verses.value_or(record.count);
    return record;
}

LexemeCorpus lexemeCorpusOf(const QString &name, const IndexJson &corpus)
{
    // One string pool serves the whole corpus, as the same book ids recur under lemma after lemma.
    SharedStrings bookIds;
    LexemeCorpus out{.name = name};
    if (const auto books = corpus.find("books"); books != corpus.end())
        out.books = lexemeBookCounts(*books, false, bookIds);
    if (const auto order = corpus.find("order"); order != corpus.end() && order->is_array())
        for (const IndexJson &book : *order)
            out.order.push_back(taggedScalarText(book));
    if (const auto lemmas = corpus.find("lemmas"); lemmas != corpus.end() && lemmas->is_object()) {
        out.lemmas.reserve(qsizetype(lemmas->size()));
        for (const auto &[key, lemma] : lemmas->items()) {
            if (!lemma.is_object())
                continue;
            const QString strong = QString::fromStdString(key);
            out.lemmas.insert(strong, lexemeRecordOf(strong, lemma, bookIds));
        }
    }
    const auto total = corpus.find("totalWords");
    const std::optional<int> totalWords = total == corpus.end() ? std::nullopt : lexiconFileInteger(*total);
    // Without a readable total the words of the books are added up, in 64 bits and without a
    // clamp, as the field is a qint64.
    out.totalWords = totalWords ? qint64(*totalWords) : lexemeCountSum(out.books);
    return out;
}

LexiconFileLoad<LexemeIndex> &lexemeIndexLoad()
{
    // Built on the first call and shared by load(), letGo() and resetForTesting(), which therefore
    // act on the same state.
    static LexiconFileLoad<LexemeIndex> load(LexemeIndex::kAssetPath, parseLexemeIndex);
    return load;
}

} // namespace

const LexemeRecord *LexemeCorpus::record(const QString &strong) const
{
    // constFind looks up without inserting or detaching the shared hash. The pointer holds until
    // `lemmas` is changed or destroyed.
    const auto found = lemmas.constFind(strong);
    return found == lemmas.constEnd() ? nullptr : &*found;
}

std::optional<LexemeIndex> parseLexemeIndex(const QString &text)
{
    const std::optional<IndexJson> read = json::parseUnorderedOrNone(text.toUtf8());
    // None is kept for text that does not parse; the checks below return an index without corpora
    // instead, so the two cases stay distinct for the caller.
    if (!read)
        return std::nullopt;
    const IndexJson &root = *read;
    LexemeIndex index;
    if (!root.is_object())
        return index;
    const auto corpora = root.find("corpora");
    if (corpora == root.end() || !corpora->is_object())
        return index;
    for (const auto &[key, corpus] : corpora->items())
        if (corpus.is_object()) {
            const QString name = QString::fromStdString(key);
            index.corpora.insert(name, lexemeCorpusOf(name, corpus));
        }
    return index;
}

QCoro::Task<LexemeIndexPtr> LexemeIndex::load()
{
    LexiconFileLoad<LexemeIndex> &load = lexemeIndexLoad();
    QCoro::Task<LexemeIndexPtr> loading = load.get();
    LexemeIndexPtr index = co_await std::move(loading);
    co_return index;
}

void LexemeIndex::letGo() { lexemeIndexLoad().letGo(); }

void LexemeIndex::resetForTesting() { lexemeIndexLoad().forget(); }

const LexemeCorpus *LexemeIndex::corpusFor(const QString &strong) const
{
    // The first letter decides, so an empty string or a number without a prefix goes to the Greek
    // corpus.
    const auto found = corpora.constFind(strong.startsWith(QLatin1Char('H')) ? kHebrew : kGreek);
    return found == corpora.constEnd() ? nullptr : &*found;
}

// Works because "TAGNT" does not begin with "H" and so takes the Greek branch.
const LexemeCorpus *LexemeIndex::greek() const { return corpusFor(kGreek); }

const LexemeCorpus *LexemeIndex::hebrew() const
{
    // Looked up directly, since corpusFor(kHebrew) would see the "T" of "TAHOT" and answer with
    // the Greek corpus.
    const auto found = corpora.constFind(kHebrew);
    return found == corpora.constEnd() ? nullptr : &*found;
}

const LexemeRecord *LexemeIndex::record(const QString &strong) const
{
    // Null means either that the corpus is absent or that it has no such lemma; the caller cannot
    // tell which.
    const LexemeCorpus *corpus = corpusFor(strong);
    return corpus ? corpus->record(strong) : nullptr;
}

} // namespace lectorio
