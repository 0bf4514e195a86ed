#pragma once

#include <QString>

namespace lectorio {

// A reading translation and the second translation shown beneath each verse.
struct TranslationPair {
    QString primary;
    QString second;
    friend bool operator==(const TranslationPair &, const TranslationPair &) = default;
};

} // namespace lectorio
