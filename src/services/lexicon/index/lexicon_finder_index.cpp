#include "services/lexicon/index/lexicon_finder_index.h"

#include "services/lexicon/index/lexicon_file_load.h"
#include "services/lexicon/index/lexicon_json_number.h"
#include "services/word_study/tagged_book_file.h"
#include "utils/json.h"
#include "utils/shared_strings.h"

#include <nlohmann/json.hpp>

#include <QSet>

#include <algorithm>
#include <utility>

namespace lectorio {
namespace {

using FinderJson = nlohmann::json;

const QString kDefaultTranslation = QStringLiteral("kjv");

// The Strong's numbers the file names, one string for each: its keys and
// renderings name some hundred thousand numbers, a few thousand distinct.
class StrongIds final {
public:
    [[nodiscard]] const QString &operator()(QString strong) { return *_ids.insert(std::move(strong)); }

private:
    QSet<QString> _ids;
};

QString finderText(const FinderJson &object, const char *key)
{
    const auto found = object.find(key);
    return found == object.end() ? QString() : taggedScalarText(*found);
}

FinderLemma finderLemmaOf(const QString &strong, const FinderJson &object, SharedStrings &translationIds)
{
    FinderLemma lemma{.strong = strong,
                      .lemma = finderText(object, "l"),
                      .translit = finderText(object, "t"),
                      .altTranslit = finderText(object, "a"),
                      .gloss = finderText(object, "g"),
                      .pronunciation = finderText(object, "p")};
    if (const auto n = object.find("n"); n != object.end())
        lemma.count = lexiconFileInteger(*n).value_or(0);
    if (const auto e = object.find("e"); e != object.end() && e->is_object())
        for (const auto &[translation, rendering] : e->items())
            lemma.renderings.insert(translationIds(translation), taggedScalarText(rendering));
    return lemma;
}

QList<EnglishRendering> englishRenderingsOf(const FinderJson &pairs, StrongIds &strongs)
{
    QList<EnglishRendering> renderings;
    renderings.reserve(qsizetype(pairs.size()));
    for (const FinderJson &pair : pairs)
        if (pair.is_array() && pair.size() >= 2)
            renderings.push_back({strongs(taggedScalarText(pair.at(0))), lexiconFileInteger(pair.at(1)).value_or(0)});
    return renderings;
}

// Every lemma, or those of `only` when given.
void readFinderLemmas(const FinderJson &root, LexiconFinderIndex &index, StrongIds &strongs,
                      const QSet<QString> *only = nullptr)
{
    const auto lemmas = root.find("lemmas");
    if (lemmas == root.end() || !lemmas->is_object())
        return;
    if (!only)
        index.lemmas.reserve(qsizetype(lemmas->size()));
    SharedStrings translationIds;
    for (const auto &[key, object] : lemmas->items()) {
        if (!object.is_object())
            continue;
        QString strong = QString::fromStdString(key);
        if (only && !only->contains(strong))
            continue;
        strong = strongs(std::move(strong));
        index.lemmas.insert(strong, finderLemmaOf(strong, object, translationIds));
    }
}

void readFinderKeys(const FinderJson &root, LexiconFinderIndex &index, StrongIds &strongs)
{
    const auto keys = root.find("keys");
    if (keys == root.end() || !keys->is_object())
        return;
    for (const auto &[key, numbers] : keys->items()) {
        if (!numbers.is_array())
            continue;
        QStringList named;
        named.reserve(qsizetype(numbers.size()));
        for (const FinderJson &number : numbers)
            named.push_back(strongs(taggedScalarText(number)));
        index.keys.insert(QString::fromStdString(key), named);
    }
}

void readFinderEnglish(const FinderJson &root, LexiconFinderIndex &index, StrongIds &strongs)
{
    const auto english = root.find("english");
    if (english == root.end() || !english->is_object())
        return;
    for (const auto &[translation, words] : english->items()) {
        if (!words.is_object())
            continue;
        QHash<QString, QList<EnglishRendering>> table;
        table.reserve(qsizetype(words.size()));
        for (const auto &[word, pairs] : words.items())
            if (pairs.is_array())
                table.insert(QString::fromStdString(word), englishRenderingsOf(pairs, strongs));
        index.english.insert(QString::fromStdString(translation), std::move(table));
    }
}

LexiconFileLoad<LexiconFinderIndex> &finderIndexLoad()
{
    static LexiconFileLoad<LexiconFinderIndex> load(LexiconFinderIndex::kAssetPath, parseFinderIndex);
    return load;
}

} // namespace

std::optional<LexiconFinderIndex> parseFinderIndex(const QString &text)
{
    const std::optional<FinderJson> read = json::parseUnorderedOrNone(text.toUtf8());
    if (!read)
        return std::nullopt;
    const FinderJson &root = *read;
    LexiconFinderIndex index;
    if (!root.is_object())
        return index;
    if (const auto fold = root.find("fold"); fold != root.end() && fold->is_object())
        for (const auto &[character, replacement] : fold->items())
            index.fold.insert(QString::fromStdString(character), taggedScalarText(replacement));
    StrongIds strongs;
    readFinderLemmas(root, index, strongs);
    readFinderKeys(root, index, strongs);
    readFinderEnglish(root, index, strongs);
    return index;
}

std::optional<LexiconFinderIndex> parseFinderLemmas(const QString &text, const QSet<QString> &strongs)
{
    const std::optional<FinderJson> read = json::parseUnorderedOrNone(text.toUtf8());
    if (!read)
        return std::nullopt;
    LexiconFinderIndex index;
    if (read->is_object()) {
        StrongIds ids;
        readFinderLemmas(*read, index, ids, &strongs);
    }
    return index;
}

QCoro::Task<LexiconFinderIndexPtr> LexiconFinderIndex::loadLemmas(QSet<QString> strongs)
{
    if (finderIndexLoad().started()) {
        QCoro::Task<LexiconFinderIndexPtr> loading = load();
        LexiconFinderIndexPtr index = co_await std::move(loading);
        co_return index->lemmas.isEmpty() ? LexiconFinderIndexPtr() : index;
    }
    QString text;
    try {
        QCoro::Task<QString> reading = AssetPacks::loadString(kAssetPath);
        text = co_await std::move(reading);
    } catch (const std::exception &) {
        co_return LexiconFinderIndexPtr();
    }
    QFuture<std::optional<LexiconFinderIndex>> parsing = QtConcurrent::run([text, strongs] {
        std::optional<LexiconFinderIndex> parsed = parseFinderLemmas(text, strongs);
        returnFreedMemory();
        return parsed;
    });
    std::optional<LexiconFinderIndex> parsed = co_await parsing;
    if (!parsed || parsed->lemmas.isEmpty())
        co_return LexiconFinderIndexPtr();
    co_return std::make_shared<const LexiconFinderIndex>(std::move(*parsed));
}

QCoro::Task<LexiconFinderIndexPtr> LexiconFinderIndex::load()
{
    LexiconFileLoad<LexiconFinderIndex> &load = finderIndexLoad();
    QCoro::Task<LexiconFinderIndexPtr> loading = load.get();
    LexiconFinderIndexPtr index = co_await std::move(loading);
    co_return index;
}

void LexiconFinderIndex::resetForTesting() { finderIndexLoad().forget(); }

const FinderLemma *LexiconFinderIndex::lemma(const QString &strong) const
{
    const auto found = lemmas.constFind(strong);
    return found == lemmas.constEnd() ? nullptr : &*found;
}

QString LexiconFinderIndex::normalize(const QString &query) const { return LexiconSearchNormalize::query(query, fold); }

QList<FinderLemma> LexiconFinderIndex::searchOriginal(const QString &query) const
{
    const QString key = normalize(query);
    if (key.isEmpty())
        return {};
    QStringList strongs = keys.value(key);
    if (strongs.size() < kMaxOriginalHits) {
        QStringList longer;
        for (auto at = keys.lowerBound(key); at != keys.constEnd() && at.key().startsWith(key); ++at)
            if (at.key().size() > key.size())
                longer += at.value();
        const auto countOf = [this](const QString &strong) {
            const FinderLemma *found = lemma(strong);
            return found ? found->count : 0;
        };
        std::stable_sort(longer.begin(), longer.end(),
                         [&countOf](const QString &a, const QString &b) { return countOf(a) > countOf(b); });
        for (const QString &strong : std::as_const(longer)) {
            if (strongs.size() >= kMaxOriginalHits)
                break;
            if (!strongs.contains(strong))
                strongs.push_back(strong);
        }
    }
    QList<FinderLemma> found;
    for (const QString &strong : std::as_const(strongs).first(std::min<qsizetype>(strongs.size(), kMaxOriginalHits)))
        if (const FinderLemma *hit = lemma(strong))
            found.push_back(*hit);
    return found;
}

QList<EnglishRendering> LexiconFinderIndex::searchEnglish(const QString &word, const QString &translationId) const
{
    auto table = english.constFind(translationId);
    if (table == english.constEnd())
        table = english.constFind(kDefaultTranslation);
    if (table == english.constEnd())
        return {};
    return table->value(word.trimmed().toLower());
}

std::optional<QString> LexiconFinderIndex::topRenderingFor(const QString &strong, const QString &translationId) const
{
    const FinderLemma *found = lemma(strong);
    if (!found)
        return std::nullopt;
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
        if (other.strong == strong || other.count < kPrincipalRenderingCount || isHebrewStrong(other.strong) != hebrew)
            continue;
        if (const FinderLemma *found = lemma(other.strong))
            shared.push_back(*found);
    }
    return shared;
}

} // namespace lectorio
