#include "finder_index_writer.h"

#include "features/lexicon/application/lexicon_search_normalize.h"
#include "strongs_gloss.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <set>
#include <vector>

namespace lectorio::bible_import {
namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const QString &text) { return text.toStdString(); }

QStringList spaceSeparatedForms(const QString &text)
{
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
        return a.count != b.count ? a.count > b.count : a.strong < b.strong;
    });
}

Json lemmaOf(const Json &entry, int count, const std::map<std::string, std::string> &renderings)
{
    Json e = Json::object();
    for (const auto &[translation, rendering] : renderings)
        e[translation] = rendering;
    return {{"l", utf8(entryText(entry, "lemma"))},
            {"t", utf8(entryMetadataText(entry, "translit"))},
            {"a", ""},
            {"p", utf8(entryMetadataText(entry, "pron"))},
            {"n", count},
            {"g", utf8(strongsGloss(entry))},
            {"e", std::move(e)}};
}

// Word → [[number, count], …], counts descending, over the dictionaries' numbers.
Json englishOf(const Json &strongIndex, const std::set<std::string> &numbers)
{
    std::map<std::string, std::map<std::string, int>> byWord;
    for (const auto &[number, figures] : strongIndex.at("strongs").items()) {
        if (!numbers.contains(number) || !figures.contains("r"))
            continue;
        for (const Json &pair : figures.at("r"))
            if (pair.is_array() && pair.size() >= 2 && pair.at(0).is_string() && pair.at(1).is_number_integer())
                byWord[utf8(QString::fromStdString(pair.at(0).get<std::string>()).toLower())][number] +=
                    pair.at(1).get<int>();
    }
    Json english = Json::object();
    for (const auto &[word, counts] : byWord) {
        std::vector<NumberedCount> list;
        for (const auto &[strong, count] : counts)
            list.push_back({strong, count});
        sortByCount(list);
        Json pairs = Json::array();
        for (const NumberedCount &item : list)
            pairs.push_back(Json::array({item.strong, item.count}));
        english[word] = std::move(pairs);
    }
    return english;
}

std::string topRendering(const Json &strongIndex, const std::string &number)
{
    const Json &strongs = strongIndex.at("strongs");
    const auto found = strongs.find(number);
    if (found == strongs.end() || !found->contains("r") || found->at("r").empty())
        return {};
    const Json &first = found->at("r").at(0);
    return first.is_array() && !first.empty() && first.at(0).is_string() ? first.at(0).get<std::string>() : std::string();
}

} // namespace

int lexemeIndexCount(const Json &lexemeIndex, const std::string &strong)
{
    const char *corpus = !strong.empty() && strong.front() == 'H' ? "TAHOT" : "TAGNT";
    const auto corpora = lexemeIndex.find("corpora");
    if (corpora == lexemeIndex.end() || !corpora->contains(corpus))
        return 0;
    const Json &lemmas = corpora->at(corpus).value("lemmas", Json::object());
    const auto lemma = lemmas.find(strong);
    if (lemma == lemmas.end() || !lemma->contains("n") || !lemma->at("n").is_number_integer())
        return 0;
    return lemma->at("n").get<int>();
}

Json finderIndexOf(const FinderSources &sources)
{
    std::vector<QString> translits;
    std::set<std::string> numbers;
    for (const Json *dictionary : {&sources.greek, &sources.hebrew})
        for (const auto &[number, entry] : dictionary->items()) {
            numbers.insert(number);
            translits.push_back(entryMetadataText(entry, "translit"));
        }
    const FinderFoldTable fold = foldTableOf(translits);

    Json lemmas = Json::object();
    std::map<QString, std::vector<NumberedCount>> keys;
    for (const Json *dictionary : {&sources.greek, &sources.hebrew})
        for (const auto &[number, entry] : dictionary->items()) {
            const int count = lexemeIndexCount(sources.lexemeIndex, number);
            std::map<std::string, std::string> renderings;
            for (const auto &[translation, strongIndex] : sources.strongIndexes)
                if (std::string top = topRendering(*strongIndex, number); !top.empty())
                    renderings[translation] = std::move(top);
            lemmas[number] = lemmaOf(entry, count, renderings);
            std::set<QString> own;
            for (const QString &source : {entryText(entry, "lemma"), entryMetadataText(entry, "translit")})
                for (const QString &form : spaceSeparatedForms(source))
                    if (const QString key = LexiconSearchNormalize::query(form, fold); !key.isEmpty() && own.insert(key).second)
                        keys[key].push_back({number, count});
        }

    Json foldJson = Json::object();
    std::map<std::string, std::string> sortedFold;
    for (auto at = fold.cbegin(); at != fold.cend(); ++at)
        sortedFold[utf8(at.key())] = utf8(at.value());
    for (const auto &[character, base] : sortedFold)
        foldJson[character] = base;
    Json keysJson = Json::object();
    for (auto &[key, list] : keys) {
        sortByCount(list);
        Json strongs = Json::array();
        for (const NumberedCount &item : list)
            strongs.push_back(item.strong);
        keysJson[utf8(key)] = std::move(strongs);
    }
    Json english = Json::object();
    for (const auto &[translation, strongIndex] : sources.strongIndexes)
        english[translation] = englishOf(*strongIndex, numbers);
    return {{"fold", std::move(foldJson)}, {"lemmas", std::move(lemmas)}, {"keys", std::move(keysJson)}, {"english", std::move(english)}};
}

} // namespace lectorio::bible_import
