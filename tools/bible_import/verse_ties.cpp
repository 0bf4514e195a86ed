#include "verse_ties.h"

#include "features/bible_search/application/porter_stem.h"

#include <QSet>

#include <algorithm>
#include <tuple>

namespace lectorio::bible_import {
namespace {

// The weakest association that ties a word to a number of its verse.
constexpr double kLinked = 0.01;
// The weakest that lets a word join the tie of the word beside it.
constexpr double kJoined = 0.1;
// The KJV judges a stem it uses this often.
constexpr int kKnownToKjv = 20;

QString pairKey(const QString &stem, const std::string &strong)
{
    return stem + QLatin1Char('|') + QString::fromStdString(strong);
}

double associationOf(const QString &stem, const std::string &strong, const TieCounts &kjv, const TieCounts &own)
{
    return (kjv.occurrences(stem) >= kKnownToKjv ? kjv : own).association(stem, strong);
}

} // namespace

QString tieStem(const QString &word)
{
    return porterStem(word);
}

void TieCounts::add(const std::vector<TiedWord> &words, const std::vector<std::string> &hebrew)
{
    QSet<QString> numbers;
    for (const std::string &strong : hebrew) {
        const QString number = QString::fromStdString(strong);
        ++_numbers[number];
        numbers.insert(number);
    }
    for (const TiedWord &word : words) {
        const QString stem = tieStem(word.word);
        ++_stems[stem];
        if (!word.strong.empty() && numbers.contains(QString::fromStdString(word.strong)))
            ++_pairs[pairKey(stem, word.strong)];
    }
}

double TieCounts::association(const QString &stem, const std::string &strong) const
{
    const int together = _pairs.value(pairKey(stem, strong));
    if (together == 0)
        return 0;
    return 2.0 * together / (_stems.value(stem) + _numbers.value(QString::fromStdString(strong)));
}

std::vector<std::string> tiesOf(const std::vector<QString> &words, const std::vector<std::string> &hebrew,
                                const TieCounts &kjv, const TieCounts &own)
{
    std::vector<QString> stems;
    stems.reserve(words.size());
    for (const QString &word : words)
        stems.push_back(tieStem(word));
    // (association, English word, Hebrew word), strongest first, then in verse order.
    std::vector<std::tuple<double, std::size_t, std::size_t>> candidates;
    for (std::size_t w = 0; w < stems.size(); ++w)
        for (std::size_t h = 0; h < hebrew.size(); ++h)
            if (const double association = associationOf(stems[w], hebrew[h], kjv, own); association >= kLinked)
                candidates.emplace_back(association, w, h);
    std::sort(candidates.begin(), candidates.end(), [](const auto &a, const auto &b) {
        return std::get<0>(a) != std::get<0>(b)
                   ? std::get<0>(a) > std::get<0>(b)
                   : std::tie(std::get<1>(a), std::get<2>(a)) < std::tie(std::get<1>(b), std::get<2>(b));
    });
    std::vector<std::string> ties(words.size());
    std::vector<bool> taken(hebrew.size(), false);
    for (const auto &[association, w, h] : candidates)
        if (ties[w].empty() && !taken[h]) {
            ties[w] = hebrew[h];
            taken[h] = true;
        }
    for (std::size_t w = 0; w < ties.size(); ++w) {
        if (!ties[w].empty())
            continue;
        for (const std::size_t beside : {w - 1, w + 1})
            if (beside < ties.size() && !ties[beside].empty() &&
                associationOf(stems[w], ties[beside], kjv, own) >= kJoined) {
                ties[w] = ties[beside];
                break;
            }
    }
    return ties;
}

} // namespace lectorio::bible_import
