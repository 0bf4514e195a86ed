/*
 * Picks the day's letter in two stages, first an author and then one of that author's letters, so
 * an author with many letters comes up no more often than one with few. Both stages use the seeded
 * shuffle and keep no state.
 */
#include "services/daily/letter_of_the_day_service.h"

#include "services/daily/daily_verse_shuffle.h"
#include "utils/stable_text_hash.h"

#include <QMap>

#include <algorithm>

namespace lectorio {
namespace {

// Changing either constant reorders the picks for all days.
constexpr qint64 kAuthorPickSeed = 0x4C455454;
constexpr quint32 kLetterPickSalt = 0x574F524B;

} // namespace

LetterOfTheDayService &LetterOfTheDayService::instance()
{
    static LetterOfTheDayService service;
    return service;
}

std::optional<Letter> LetterOfTheDayService::letterForDay(const QList<Letter> &letters,
                                                          std::optional<QDateTime> now) const
{
    // This also guarantees at least one author, so the division below has a nonzero divisor.
    if (letters.isEmpty())
        return std::nullopt;
    const qint64 rotationDay = dailyRotationDayIndex(now.value_or(QDateTime::currentDateTime()).toLocalTime().date());
    // QMap keeps the authors in text order.
    QMap<QString, QList<Letter>> byAuthor;
    for (const Letter &letter : letters)
        byAuthor[letter.author].push_back(letter);
    const QStringList authors = byAuthor.keys();
    const qint64 authorCount = authors.size();
    const QString author = authors.at(shuffledIndexForStep(rotationDay, kAuthorPickSeed, authorCount));
    QList<Letter> own = byAuthor.value(author);
    std::stable_sort(own.begin(), own.end(), [](const Letter &a, const Letter &b) { return a.id < b.id; });
    // Each author comes up once in a cycle of authorCount days, and this step rises by one per
    // cycle: with 3 authors, days 9, 10 and 11 all give 3. An author's next turn therefore moves
    // to the next letter in the shuffled order.
    const qint64 letterStep = rotationDay / authorCount;
    // Mixing in the author's hash lets authors with equally many letters run through them in
    // different orders.
    const qint64 seed = qint64(stableTextHash(author) ^ kLetterPickSalt);
    return own.at(shuffledIndexForStep(letterStep, seed, own.size()));
}

} // namespace lectorio
