/*
 * Says in one sentence where a word is used. A rare word gets a plain count; for others the book
 * counts are summed by canon division, turned into shares and ranked, and the leading one or two
 * shares decide the wording. A word without a record or without uses gets no line.
 */
#include "features/lexeme_analysis/application/lexeme_usage_line.h"

#include "constants/canon_divisions.h"
#include "services/lexicon/index/lexeme_stats.h"

#include <QMap>

#include <algorithm>
#include <utility>

namespace lectorio {
namespace {

// Seven uses still give a count; eight go on to the shares.
constexpr int kFewUses = 8;
constexpr double kMostlyShare = 0.5;
// Asked of the top two divisions together, and only when the first alone stays below kMostlyShare.
constexpr double kMainlyShare = 0.7;

// The phrases follow "Mostly", "Mainly" or "and" in a sentence, so each must read on from there.
QString divisionPhrase(BibleCanonDivision division)
{
    switch (division) {
    case BibleCanonDivision::pentateuch:
        return QStringLiteral("in the Law");
    case BibleCanonDivision::historical:
        return QStringLiteral("in the historical books");
    case BibleCanonDivision::wisdomPoetry:
        return QStringLiteral("in the poetry and wisdom books");
    case BibleCanonDivision::majorProphets:
        return QStringLiteral("in the major prophets");
    case BibleCanonDivision::minorProphets:
        return QStringLiteral("in the minor prophets");
    case BibleCanonDivision::gospelsAndActs:
        return QStringLiteral("in the Gospels and Acts");
    case BibleCanonDivision::paulineEpistles:
        return QStringLiteral("in Paul's letters");
    case BibleCanonDivision::generalEpistles:
        return QStringLiteral("in the general epistles");
    default:
        return QStringLiteral("outside the main canon");
    }
}

} // namespace

std::optional<QString> LexemeUsageLine::forStrong(const QString &strong, const LexemeIndex &index)
{
    const LexemeRecord *record = index.record(strong);
    if (!record || record->count == 0)
        return std::nullopt;
    const int n = record->count;
    if (n < kFewUses) {
        if (n == 1)
            return QStringLiteral("Occurs once in the whole canon.");
        if (record->books.size() == 1)
            return QStringLiteral("Occurs %1 times, all in one book.").arg(n);
        return QStringLiteral("Occurs only %1 times, across %2 books.").arg(n).arg(record->books.size());
    }
    QMap<BibleCanonDivision, qint64> sums;
    // Shares are measured against this sum of the book counts, not against record->count, so that
    // they add up to one.
    qint64 total = 0;
    for (auto book = record->books.constBegin(); book != record->books.constEnd(); ++book) {
        sums[divisionForBookId(book.key())] += book.value();
        total += book.value();
    }
    // Prevents a division by zero, and with no books it also keeps shares.front() from being
    // called on an empty list.
    if (total == 0)
        return std::nullopt;
    QList<std::pair<BibleCanonDivision, double>> shares;
    for (auto sum = sums.constBegin(); sum != sums.constEnd(); ++sum)
        shares.push_back({sum.key(), double(sum.value()) / double(total)});
    // The stable sort leaves equal shares in the map's key order, so a tie always names the same
    // divisions in the same order.
    std::stable_sort(shares.begin(), shares.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    // Of 20 uses, 10 in one division give 0.5 and "Mostly". A split of 9, 6 and 5 gives 0.45 + 0.3
    // = 0.75 and "Mainly"; 6, 5, 5 and 4 reach only 0.55 and count as spread widely.
    if (shares.front().second >= kMostlyShare)
        return QStringLiteral("Mostly %1 — %2% of its uses.")
            .arg(divisionPhrase(shares.front().first))
            .arg(lexemePercent(shares.front().second));
    if (shares.size() >= 2 && shares[0].second + shares[1].second >= kMainlyShare)
        return QStringLiteral("Mainly %1 and %2.").arg(divisionPhrase(shares[0].first), divisionPhrase(shares[1].first));
    return QStringLiteral("Spread widely — no single part of the canon owns it.");
}

} // namespace lectorio
