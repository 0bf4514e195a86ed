#pragma once

// How two Hebrew or Greek readings of one place compare: whether two
// editions' verses agree, and how an apparatus alternative differs from the
// base reading. Words are compared in their normalised form
// (TaggedTextService::normalizeAncient), so accents, points, case and
// punctuation never count.

#include <QString>
#include <QStringList>

namespace lectorio {

enum class ReadingKind { omission, addition, particle, wordOrder, spelling, differentWords };

// The comparable words of a reading: a leading "+" dropped, split at white
// space, each normalised, empty ones left out.
[[nodiscard]] QStringList readingKeys(const QString &text);

// How the alternative reading differs from the unit's base reading.
[[nodiscard]] ReadingKind classifyReading(const QString &alternative, const QString &base);

// Whether two editions' texts of a verse agree: the longest run of common
// words (order kept) covers at least 94 % of both texts' words; layout marks
// in braces, maqaf and dashes are word breaks.
[[nodiscard]] bool readingsAgree(const QString &a, const QString &b);
// readingsAgree in two steps, for callers that compare one text many times.
[[nodiscard]] QStringList agreementTokens(const QString &text);
[[nodiscard]] bool tokensAgree(const QStringList &a, const QStringList &b);

// Whether a normalised word is one of the Greek articles and particles.
[[nodiscard]] bool isArticleOrParticle(const QString &key);

} // namespace lectorio
