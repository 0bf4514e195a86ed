#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace lectorio {

// One Greek or Hebrew lexicon source the lexicon service can read.
struct LexiconSourceConfig final {
    QString id;
    QString label;
    QString table;
    int priority = 0;       // the place within its language, 0 first
    QSet<QString> prefixes; // first letters of the numbers it covers
    std::optional<QString> assetPath;
    friend bool operator==(const LexiconSourceConfig &, const LexiconSourceConfig &) = default;
};

// Every source, Greek then Hebrew, each by priority.
[[nodiscard]] const QList<LexiconSourceConfig> &lexiconSourceCatalogue();

// How the gender markers at the head of a BDB entry read.
enum class BdbHeadGender { masculine, feminine, both, none };

// "BdbHeadGender." and the value's name.
[[nodiscard]] QString bdbHeadGenderText(BdbHeadGender gender);

} // namespace lectorio
