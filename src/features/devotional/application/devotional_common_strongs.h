#pragma once

// The Strong's numbers of the Greek article, common conjunctions,
// prepositions, pronouns and negations and of the Hebrew object marker,
// relative particle, prepositions, negation and "all": never offered for
// word study.

#include <QStringView>

namespace lectorio {

// Compared in upper case and without the zero padding of the number.
[[nodiscard]] bool isCommonStrongs(QStringView strong);

// Present, not empty and not common.
[[nodiscard]] bool isStudiableStrongs(QStringView strong);

} // namespace lectorio
