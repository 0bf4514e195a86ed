/*
 * Parses the finder file into lemmas that are ready at once and search tables that stay raw JSON
 * text until a search asks for them. Parsing checks the whole file first, so the later reads work
 * on text already accepted. Two loads of the same file are kept: the whole index for searches, and
 * the lemma table's text for callers that want a few lemmas. Loading the whole index lets the
 * other go. Searches normalise the query, pick numbers from a table, then resolve them through the
 * lemma hash, so a number without a lemma drops out of the results.
 */
#include "services/lexicon/index/lexicon_finder_index.h"

#include "services/lexicon/index/finder_lemma_reader.h"
#include "services/lexicon/index/finder_table_reader.h"
#include "services/lexicon/index/lexicon_file_load.h"
#include "services/word_study/tagged_book_file.h"
#include "utils/json.h"
#include "utils/json_object_split.h"

#include <nlohmann/json.hpp>

#include <QSet>

#include <algorithm>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

namespace lectorio {
namespace {

using FinderJson = nlohmann::json;

// Stands in wherever the requested translation has no table or a lemma has no rendering in it.
const QString kDefaultTranslation = QStringLiteral("kjv");

// Reads through constData(), so a byte array that shares its buffer is not detached and views
// taken earlier stay valid.
std::string_view viewOf(const QByteArray &utf8) { return {utf8.constData(), std::size_t(utf8.size())}; }

// Wraps the text without copying it; the result must not outlive the buffer behind the view.
QByteArray bytesOf(std::string_view text) { return QByteArray::fromRawData(text.data(), qsizetype(text.size())); }

// Looks at the first character alone, so it tells an object from other values but does not show
// that the object is well formed.
bool isJsonObjectText(std::string_view text) { return !text.empty() && text.front() == '{'; }

} // namespace

// The keys and English tables left as the file's text until a search first
// reads each: a first search needs the lemmas and one of them.
class FinderSearchTables final {
public:
    using EnglishTable = QHash<QString, QList<EnglishRendering>>;

    explicit FinderSearchTables(QByteArray utf8) : _utf8(std::move(utf8)) {}

    [[nodiscard]] const QByteArray &utf8() const { return _utf8; }
    [[nodiscard]] std::string_view whole() const { return viewOf(_utf8); }
    void setKeysText(std::string_view text) { _keysText = text; }
    // Replaces the slots and with them every table already read, so it belongs to parsing, before
    // the index is handed out and pointers from english() exist.
    void setEnglishTexts(std::vector<std::pair<QString, std::string_view>> texts)
    {
        _english.clear();
        for (auto &[translation, text] : texts)
            _english.emplace(std::move(translation), EnglishSlot{text, std::nullopt});
    }

    // The lock is held through the first read, so callers arriving together wait for one parse
    // instead of each doing their own. The reference stays good after the lock is released because
    // the map, once read, is not assigned again.
    const QMap<QString, QStringList> &keys(const QHash<QString, FinderLemma> &lemmas)
    {
        const std::lock_guard lock(_mutex);
        if (!_keys)
            _keys = readKeys(lemmas);
        return *_keys;
    }

    // Null means the file has no table for the translation; a table that is present but empty
    // gives a pointer to an empty hash. Each translation is parsed on its own first use, so asking
    // for one leaves the others as text.
    const EnglishTable *english(const QString &translation, const QHash<QString, FinderLemma> &lemmas)
    {
        const std::lock_guard lock(_mutex);
        const auto slot = _english.find(translation);
        if (slot == _english.end())
            return nullptr;
        if (!slot->second.table)
            slot->second.table = readEnglish(slot->second.text, lemmas);
        return &*slot->second.table;
    }

    // Needs no lock: the ids are fixed during parsing, and english() later changes only what is
    // inside a slot.
    [[nodiscard]] QStringList translations() const
    {
        QStringList ids;
        for (const auto &[translation, slot] : _english)
            ids.push_back(translation);
        return ids;
    }

private:
    struct EnglishSlot {
        std::string_view text;
        std::optional<EnglishTable> table;
    };

    // The lemma's own string for a number it has, else one string for each other number.
    const QString &strongOf(QString strong, const QHash<QString, FinderLemma> &lemmas)
    {
        if (const auto lemma = lemmas.constFind(strong); lemma != lemmas.constEnd())
            return lemma->strong;
        // Inserting a number already in the set returns the element that is there, so its
        // repetitions across keys and English tables share one string buffer. The set is changed
        // only while the caller holds the mutex.
        return *_otherStrongs.insert(std::move(strong));
    }

    QMap<QString, QStringList> readKeys(const QHash<QString, FinderLemma> &lemmas)
    {
        QMap<QString, QStringList> keys;
        // The lambda returns a QString by value, which shares the buffer but not the place in the
        // set; a reference could dangle when the next insertion makes the set grow.
        const auto number = [&](QString strong) { return strongOf(std::move(strong), lemmas); };
        // Checked when the file was read, so it parses.
        readFinderKeys(_keysText, keys, number);
        return keys;
    }

    EnglishTable readEnglish(std::string_view text, const QHash<QString, FinderLemma> &lemmas)
    {
        EnglishTable table;
        const auto number = [&](QString strong) { return strongOf(std::move(strong), lemmas); };
        readFinderEnglish(text, table, number);
        return table;
    }

    QByteArray _utf8; // the views below are of it
    std::string_view _keysText;
    std::map<QString, EnglishSlot> _english; // nodes stay put, so a table handed out stays valid
    std::optional<QMap<QString, QStringList>> _keys;
    QSet<QString> _otherStrongs;
    // Guards the tables filled on first use and the set of strings they share. It also makes the
    // class impossible to copy or move, which keeps the views above tied to one buffer.
    std::mutex _mutex;
};

namespace {

// One load for the whole process, created on first use; load(), loadLemmas() and resetForTesting()
// must all go through it to see the same state.
LexiconFileLoad<LexiconFinderIndex> &finderIndexLoad()
{
    static LexiconFileLoad<LexiconFinderIndex> load(LexiconFinderIndex::kAssetPath, parseFinderIndex);
    return load;
}

// The members of the document's top level, the last of a repeated name only.
std::optional<std::map<std::string, std::string_view>> finderSections(std::string_view utf8)
{
    const std::optional<std::vector<JsonMember>> members = splitJsonObject(utf8);
    if (!members)
        return std::nullopt;
    std::map<std::string, std::string_view> sections;
    for (const JsonMember &member : *members)
        sections[member.key] = member.value;
    return sections;
}

FinderFoldTable foldOf(const FinderJson &fold)
{
    // A fold that is not an object leaves the table empty and does not fail the file.
    FinderFoldTable table;
    if (fold.is_object())
        for (const auto &[character, replacement] : fold.items())
            table.insert(QString::fromStdString(character), taggedScalarText(replacement));
    return table;
}

// Each translation's table as its text; a translation whose table is no object has none.
std::optional<std::vector<std::pair<QString, std::string_view>>> englishTexts(std::string_view english)
{
    std::vector<std::pair<QString, std::string_view>> texts;
    // A section of another kind, such as a list, means no translations and is not an error; only
    // an object that cannot be split fails.
    if (!isJsonObjectText(english))
        return texts;
    const std::optional<std::map<std::string, std::string_view>> tables = finderSections(english);
    if (!tables)
        return std::nullopt;
    for (const auto &[translation, text] : *tables)
        if (isJsonObjectText(text))
            texts.emplace_back(QString::fromStdString(translation), text);
    return texts;
}

} // namespace

std::optional<LexiconFinderIndex> parseFinderIndex(const QString &text)
{
    // The bytes get their final home on the heap before any view is taken, so the views survive
    // when the pointer is later moved into the index.
    auto search = std::make_shared<FinderSearchTables>(text.toUtf8());
    // Nesting is bounded before any JSON reader runs over the text.
    if (!json::depthWithin(search->utf8()))
        return std::nullopt;
    LexiconFinderIndex index;
    const std::optional<std::map<std::string, std::string_view>> sections = finderSections(search->whole());
    // Valid JSON that is no object, such as "[1]", gives an index without search tables, on which
    // every search finds nothing; broken text such as "[1" gives none.
    if (!sections)
        return FinderJson::accept(search->whole()) ? std::optional<LexiconFinderIndex>(index) : std::nullopt;
    for (const auto &[name, part] : *sections) {
        if (name == "fold") {
            const std::optional<FinderJson> fold = json::parseUnorderedOrNone(bytesOf(part));
            if (!fold)
                return std::nullopt;
            index.fold = foldOf(*fold);
        } else if (name == "lemmas") {
            // Each number is kept as the reader makes it. These strings are the ones the keys and
            // English tables share later, which works in any order of sections because those
            // tables are read only after parsing.
            if (!readFinderLemmaTable(part, index.lemmas, [](QString strong) { return strong; }))
                return std::nullopt;
        } else if (!FinderJson::accept(part)) {
            // The tables read later are checked now, so that a broken file is no index at all.
            return std::nullopt;
        } else if (name == "keys") {
            search->setKeysText(part);
        } else if (name == "english") {
            std::optional<std::vector<std::pair<QString, std::string_view>>> tables = englishTexts(part);
            if (!tables)
                return std::nullopt;
            search->setEnglishTexts(std::move(*tables));
        }
    }
    // Copies of the index share this one object, so a table read through one copy is ready for the
    // others.
    index._search = std::move(search);
    return index;
}

std::optional<FinderLemmaTexts> parseFinderLemmaTexts(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (!json::depthWithin(utf8))
        return std::nullopt;
    const std::optional<std::map<std::string, std::string_view>> sections = finderSections(viewOf(utf8));
    if (!sections)
        return FinderJson::accept(viewOf(utf8)) ? std::optional<FinderLemmaTexts>(FinderLemmaTexts()) : std::nullopt;
    FinderLemmaTexts texts;
    const auto table = sections->find("lemmas");
    if (table == sections->end() || !isJsonObjectText(table->second))
        return texts;
    // Copies the lemma table alone, so the text of the rest of the file can be freed when this
    // function returns.
    texts.utf8 = QByteArray(table->second.data(), qsizetype(table->second.size()));
    // Split from the copy and not from the sections above, since the entries must point into the
    // buffer that travels with them.
    const std::optional<std::vector<JsonMember>> entries = splitJsonObject(viewOf(texts.utf8));
    if (!entries)
        return std::nullopt;
    // The last entry of a number is the one read.
    for (const JsonMember &entry : *entries)
        texts.entries.insert(QString::fromStdString(entry.key), entry.value);
    return texts;
}

LexiconFinderIndex FinderLemmaTexts::lemmasOf(const QSet<QString> &strongs) const
{
    // The result has lemmas only: with no fold and no search tables, its searches come back empty.
    LexiconFinderIndex index;
    for (const QString &strong : strongs) {
        const auto entry = entries.constFind(strong);
        if (entry == entries.constEnd())
            continue;
        if (std::optional<FinderLemma> lemma = readFinderLemma(strong, *entry))
            index.lemmas.insert(strong, std::move(*lemma));
    }
    return index;
}

std::optional<LexiconFinderIndex> parseFinderLemmas(const QString &text, const QSet<QString> &strongs)
{
    const std::optional<FinderLemmaTexts> texts = parseFinderLemmaTexts(text);
    if (!texts)
        return std::nullopt;
    return texts->lemmasOf(strongs);
}

namespace {

// The lemma table's text, read once and kept: a verse's few lemmas are then
// read from their own entries instead of from the whole file each time.
LexiconFileLoad<FinderLemmaTexts> &finderLemmaTextsLoad()
{
    static LexiconFileLoad<FinderLemmaTexts> load(LexiconFinderIndex::kAssetPath, parseFinderLemmaTexts);
    return load;
}

} // namespace

QCoro::Task<LexiconFinderIndexPtr> LexiconFinderIndex::loadLemmas(QSet<QString> strongs)
{
    // Once the whole index is loading or loaded, it is awaited and returned as it is, whatever
    // numbers were asked for, so the lemma text is not read as well. After a failed load started()
    // is false again and the call takes the path below.
    if (finderIndexLoad().started()) {
        QCoro::Task<LexiconFinderIndexPtr> loading = load();
        LexiconFinderIndexPtr index = co_await std::move(loading);
        co_return index->lemmas.isEmpty() ? LexiconFinderIndexPtr() : index;
    }
    QCoro::Task<std::shared_ptr<const FinderLemmaTexts>> reading = finderLemmaTextsLoad().get();
    const std::shared_ptr<const FinderLemmaTexts> texts = co_await std::move(reading);
    LexiconFinderIndex named = texts->lemmasOf(strongs);
    // Turns both a failed read, which arrives as empty texts, and a set of unknown numbers into
    // null.
    if (named.lemmas.isEmpty())
        co_return LexiconFinderIndexPtr();
    co_return std::make_shared<const LexiconFinderIndex>(std::move(named));
}

QCoro::Task<LexiconFinderIndexPtr> LexiconFinderIndex::load()
{
    // The whole index holds the lemmas too.
    finderLemmaTextsLoad().letGo();
    // Letting go above does not disturb a loadLemmas() already waiting, which holds its own share
    // of the pending read.
    LexiconFileLoad<LexiconFinderIndex> &load = finderIndexLoad();
    QCoro::Task<LexiconFinderIndexPtr> loading = load.get();
    LexiconFinderIndexPtr index = co_await std::move(loading);
    co_return index;
}

void LexiconFinderIndex::resetForTesting()
{
    finderIndexLoad().forget();
    finderLemmaTextsLoad().forget();
}

// The pointer leads into the lemma hash, so it is good only while the index is kept alive.
const FinderLemma *LexiconFinderIndex::lemma(const QString &strong) const
{
    const auto found = lemmas.constFind(strong);
    return found == lemmas.constEnd() ? nullptr : &*found;
}

const QMap<QString, QStringList> &LexiconFinderIndex::keys() const
{
    // A static empty map, so that the returned reference is valid even for an index without search
    // tables.
    static const QMap<QString, QStringList> none;
    return _search ? _search->keys(lemmas) : none;
}

const QHash<QString, QList<EnglishRendering>> *LexiconFinderIndex::englishTable(const QString &translationId) const
{
    return _search ? _search->english(translationId, lemmas) : nullptr;
}

QStringList LexiconFinderIndex::englishTranslations() const { return _search ? _search->translations() : QStringList(); }

QString LexiconFinderIndex::normalize(const QString &query) const { return LexiconSearchNormalize::query(query, fold); }

QList<FinderLemma> LexiconFinderIndex::searchOriginal(const QString &query) const
{
    const QString key = normalize(query);
    // Every key starts with the empty string, so without this check a blank query would match the
    // whole table.
    if (key.isEmpty())
        return {};
    const QMap<QString, QStringList> &keys = this->keys();
    // Exact matches keep the order of the file and are not sorted by count; only the longer keys
    // below are.
    QStringList strongs = keys.value(key);
    if (strongs.size() < kMaxOriginalHits) {
        QStringList longer;
        // Starts at the first key not less than the query and stops at the first that lacks the
        // prefix, so only the matching run is walked. The exact key lies in that run too and is
        // skipped by its length.
        for (auto at = keys.lowerBound(key); at != keys.constEnd() && at.key().startsWith(key); ++at)
            if (at.key().size() > key.size())
                longer += at.value();
        const auto countOf = [this](const QString &strong) {
            const FinderLemma *found = lemma(strong);
            // A number without a lemma counts as 0 and sorts to the end.
            return found ? found->count : 0;
        };
        // Equal counts keep the order of their keys, so the same query gives the same list each
        // time.
        std::stable_sort(longer.begin(), longer.end(),
                         [&countOf](const QString &a, const QString &b) { return countOf(a) > countOf(b); });
        for (const QString &strong : std::as_const(longer)) {
            if (strongs.size() >= kMaxOriginalHits)
                break;
            // A lemma can be reached by several keys. With 38 exact hits and longer ones A, A, B,
            // C, the repeated A is passed over and A and B fill the list to 40.
            if (!strongs.contains(strong))
                strongs.push_back(strong);
        }
    }
    QList<FinderLemma> found;
    // The exact matches alone may exceed the cap, so it is applied again; first() must not be
    // asked for more than the list holds, hence the minimum. Numbers without a lemma fall out
    // after the cut, so fewer than the cap may be returned.
    for (const QString &strong : std::as_const(strongs).first(std::min<qsizetype>(strongs.size(), kMaxOriginalHits)))
        if (const FinderLemma *hit = lemma(strong))
            found.push_back(*hit);
    return found;
}

QList<EnglishRendering> LexiconFinderIndex::searchEnglish(const QString &word, const QString &translationId) const
{
    const QHash<QString, QList<EnglishRendering>> *table = englishTable(translationId);
    // The fallback is for a translation without a table. A word that a present table lacks gives
    // an empty list and is not looked up in the default one.
    if (!table)
        table = englishTable(kDefaultTranslation);
    if (!table)
        return {};
    return table->value(word.trimmed().toLower());
}

std::optional<QString> LexiconFinderIndex::topRenderingFor(const QString &strong, const QString &translationId) const
{
    const FinderLemma *found = lemma(strong);
    if (!found)
        return std::nullopt;
    // Here the fallback works lemma by lemma: a translation may have an English table and still no
    // rendering for this number.
    if (const auto rendering = found->renderings.constFind(translationId); rendering != found->renderings.constEnd())
        return *rendering;
    if (const auto rendering = found->renderings.constFind(kDefaultTranslation); rendering != found->renderings.constEnd())
        return *rendering;
    return std::nullopt;
}

QList<FinderLemma> LexiconFinderIndex::sharedEnglishWith(const QString &strong, const QString &translationId) const
{
    constexpr qsizetype kMaxShared = 3;
    const std::optional<QString> rendering = topRenderingFor(strong, translationId);
    if (!rendering || rendering->isEmpty())
        return {};
    const bool hebrew = isHebrewStrong(strong);
    QList<FinderLemma> shared;
    for (const EnglishRendering &other : searchEnglish(*rendering, translationId)) {
        if (shared.size() >= kMaxShared)
            break;
        // For "G0025" with the list G0025 90, H0157 80, G5368 12, G2309 2, only G5368 passes: the
        // first is the lemma itself, the second is Hebrew and the last falls below 3.
        if (other.strong == strong || other.count < kPrincipalRenderingCount || isHebrewStrong(other.strong) != hebrew)
            continue;
        // A number without a lemma is passed over and does not use up one of the three places.
        if (const FinderLemma *found = lemma(other.strong))
            shared.push_back(*found);
    }
    return shared;
}

} // namespace lectorio
