/*
 * Builds the finder index as one JSON value in memory from the two dictionaries, the lexeme index
 * and each translation's Strong's index. finderIndexOf first reduces the indexes to lookup maps,
 * then walks the dictionaries twice: once to gather the transliterations for the fold table, and
 * again to make the lemmas and search keys with that finished table. The table that folded the
 * keys goes into the result beside them, so a reader can fold its query the same way. The helpers
 * share no state.
 */
#include "finder_index_writer.h"

#include "services/lexicon/index/lexicon_search_normalize.h"
#include "strongs_gloss.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <set>
#include <vector>

namespace lectorio::bible_import {
namespace {

using Json = nlohmann::ordered_json;
using SortedJson = nlohmann::json;

std::string utf8(const QString &text) { return text.toStdString(); }

QStringList spaceSeparatedForms(const QString &text)
{
    // Static, so the pattern is compiled once. Blank text gives an empty list, and an entry
    // without a transliteration therefore adds no key of that kind.
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return text.split(spaces, Qt::SkipEmptyParts);
}

// Each character of the transliterations outside a–z whose canonical
// decomposition starts with a Latin letter, mapped to that letter.
FinderFoldTable foldTableOf(const std::vector<QString> &translits)
{
    FinderFoldTable fold;
    for (const QString &translit : translits) {
        const QList<uint> codePoints = translit.toLower().toUcs4();
        for (const uint c : codePoints) {
            if (c >= 'a' && c <= 'z')
                continue;
            const auto character = char32_t(c);
            const QString text = QString::fromUcs4(&character, 1);
            // Form D puts the base letter before its marks: "ō" becomes "o" and a macron, left(1)
            // keeps the "o", and the table gets ō → o. A digit or a hyphen has no such base and
            // gets no entry.
            const QString base = text.normalized(QString::NormalizationForm_D).left(1).toLower();
            if (base.size() == 1 && base.at(0) >= u'a' && base.at(0) <= u'z')
                fold.insert(text, base);
        }
    }
    return fold;
}

struct NumberedCount {
    std::string strong;
    int count = 0;
};

void sortByCount(std::vector<NumberedCount> &list)
{
    std::sort(list.begin(), list.end(), [](const NumberedCount &a, const NumberedCount &b) {
        // std::sort does not keep the order of equals, so the number settles equal counts and the
        // output is the same on each run. The numbers compare as text: G10 stands before G9.
        return a.count != b.count ? a.count > b.count : a.strong < b.strong;
    });
}

QString kjvRenderingOf(const std::map<std::string, std::string> &renderings)
{
    const auto kjv = renderings.find("kjv");
    return kjv == renderings.end() ? QString() : QString::fromStdString(kjv->second);
}

SortedJson lemmaOf(const Json &entry, int count, const std::map<std::string, std::string> &renderings)
{
    SortedJson e = SortedJson::object();
    // Holds only the translations that have a rendering, since the caller leaves out missing and
    // empty ones; it can be an empty object.
    for (const auto &[translation, rendering] : renderings)
        e[translation] = rendering;
    return {{"l", utf8(entryText(entry, "lemma"))},
            {"t", utf8(entryMetadataText(entry, "translit"))},
            {"a", ""},
            {"p", utf8(entryMetadataText(entry, "pron"))},
            {"n", count},
            {"g", utf8(strongsGloss(entry, kjvRenderingOf(renderings)))},
            {"e", std::move(e)}};
}

// Word → [[number, count], …], counts descending, over the dictionaries' numbers.
SortedJson englishOf(const Json &strongIndex, const std::set<std::string> &numbers)
{
    // Sums by lowercased word and number, so ["Light", 2] and ["light", 5] under one number become
    // 7 for "light".
    std::map<std::string, std::map<std::string, int>> byWord;
    for (const auto &[number, figures] : strongIndex.at("strongs").items()) {
        // Only numbers that also get an entry in "lemmas" pass, so every number listed under an
        // English word can be looked up there.
        if (!numbers.contains(number) || !figures.contains("r"))
            continue;
        for (const Json &pair : figures.at("r"))
            if (pair.is_array() && pair.size() >= 2 && pair.at(0).is_string() && pair.at(1).is_number_integer())
                byWord[utf8(QString::fromStdString(pair.at(0).get<std::string>()).toLower())][number] +=
                    pair.at(1).get<int>();
    }
    SortedJson english = SortedJson::object();
    for (const auto &[word, counts] : byWord) {
        std::vector<NumberedCount> list;
        for (const auto &[strong, count] : counts)
            list.push_back({strong, count});
        sortByCount(list);
        SortedJson pairs = SortedJson::array();
        for (const NumberedCount &item : list)
            pairs.push_back(SortedJson::array({item.strong, item.count}));
        english[word] = std::move(pairs);
    }
    return english;
}

} // namespace

TopRenderings topRenderingsOf(const Json &strongIndex)
{
    TopRenderings tops;
    for (const auto &[number, figures] : strongIndex.at("strongs").items()) {
        const auto r = figures.find("r");
        if (r == figures.end() || !r->is_array() || r->empty())
            continue;
        // Takes the first pair without comparing counts, so "r" must arrive with its commonest
        // rendering first. A number whose list is missing, empty or oddly shaped gets no entry.
        const Json &first = r->at(0);
        if (first.is_array() && !first.empty() && first.at(0).is_string())
            tops[number] = first.at(0).get<std::string>();
    }
    return tops;
}

LexemeCounts lexemeCountsOf(const Json &lexemeIndex)
{
    LexemeCounts counts;
    const auto corpora = lexemeIndex.find("corpora");
    if (corpora == lexemeIndex.end() || !corpora->is_object())
        return counts;
    for (const auto &[name, corpus] : corpora->items()) {
        const auto lemmas = corpus.find("lemmas");
        if (lemmas == corpus.end() || !lemmas->is_object())
            continue;
        // This assigns and does not add, so a number must stand in one corpus only. lexemeIndexOf
        // sees to that by sorting numbers into the corpora by their first letter.
        for (const auto &[strong, lemma] : lemmas->items())
            if (const auto n = lemma.find("n"); n != lemma.end() && n->is_number_integer())
                counts[strong] = n->get<int>();
    }
    return counts;
}

SortedJson finderIndexOf(const FinderSources &sources)
{
    // Without a "corpora" object this is empty and every count below becomes 0, which leaves the
    // lists ordered by number alone.
    const LexemeCounts counts = lexemeCountsOf(sources.lexemeIndex);
    std::map<std::string, TopRenderings> tops;
    // The pointers in strongIndexes are followed unchecked, here and for "english" below, so none
    // may be null and the indexes must outlive the call.
    for (const auto &[translation, strongIndex] : sources.strongIndexes)
        tops[translation] = topRenderingsOf(*strongIndex);
    std::vector<QString> translits;
    std::set<std::string> numbers;
    for (const Json *dictionary : {&sources.greek, &sources.hebrew})
        for (const auto &[number, entry] : dictionary->items()) {
            numbers.insert(number);
            translits.push_back(entryMetadataText(entry, "translit"));
        }
    // Needs the transliterations of both dictionaries: a key folded with a half-filled table could
    // keep a marked letter that the finished table folds.
    const FinderFoldTable fold = foldTableOf(translits);

    SortedJson lemmas = SortedJson::object();
    std::map<QString, std::vector<NumberedCount>> keys;
    for (const Json *dictionary : {&sources.greek, &sources.hebrew})
        for (const auto &[number, entry] : dictionary->items()) {
            const auto counted = counts.find(number);
            // A number the lexeme index does not count stays in the index with 0 and sorts after
            // the counted ones.
            const int count = counted == counts.end() ? 0 : counted->second;
            std::map<std::string, std::string> renderings;
            for (const auto &[translation, byNumber] : tops)
                if (const auto top = byNumber.find(number); top != byNumber.end() && !top->second.empty())
                    renderings[translation] = top->second;
            lemmas[number] = lemmaOf(entry, count, renderings);
            // The keys this entry already has. When its lemma and transliteration, or two words of
            // one of them, fold to the same key, the number is still listed there once.
            std::set<QString> own;
            // Each word of a form with several words becomes a key of its own; the whole phrase is
            // not a key.
            for (const QString &source : {entryText(entry, "lemma"), entryMetadataText(entry, "translit")})
                for (const QString &form : spaceSeparatedForms(source))
                    if (const QString key = LexiconSearchNormalize::query(form, fold); !key.isEmpty() && own.insert(key).second)
                        keys[key].push_back({number, count});
        }

    SortedJson foldJson = SortedJson::object();
    for (auto at = fold.cbegin(); at != fold.cend(); ++at)
        foldJson[utf8(at.key())] = utf8(at.value());
    SortedJson keysJson = SortedJson::object();
    for (auto &[key, list] : keys) {
        // The counts serve only for this order, and the list written holds bare numbers, the most
        // frequent first.
        sortByCount(list);
        SortedJson strongs = SortedJson::array();
        for (const NumberedCount &item : list)
            strongs.push_back(item.strong);
        keysJson[utf8(key)] = std::move(strongs);
    }
    SortedJson english = SortedJson::object();
    for (const auto &[translation, strongIndex] : sources.strongIndexes)
        english[translation] = englishOf(*strongIndex, numbers);
    return {{"fold", std::move(foldJson)}, {"lemmas", std::move(lemmas)}, {"keys", std::move(keysJson)}, {"english", std::move(english)}};
}

} // namespace lectorio::bible_import
