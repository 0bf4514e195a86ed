#pragma once

#include <QString>
#include <QStringList>

namespace lectorio {

// The dictionary keys an inflected English or Spanish word may be filed
// under, most literal first. Pure functions.
class DictionaryKeys final {
public:
    DictionaryKeys() = delete;

    // Trimmed, lower-cased, curly quotes and backticks as "'", edges other
    // than letters, digits and "_" (of any script) removed, then edge "'"
    // and "-".
    [[nodiscard]] static QString normalize(const QString &word);
    // Ordered keys to try: Spanish rules for "es", English for every other
    // language. Empty when the normalised word is empty or holds a space.
    [[nodiscard]] static QStringList candidates(const QString &language, const QString &word);
    // The singular and plural forms of a noun, the word itself first; empty
    // as for candidates.
    [[nodiscard]] static QStringList nounForms(const QString &word);
};

} // namespace lectorio
