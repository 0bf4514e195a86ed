#pragma once

#include <QString>

#include <optional>

namespace lectorio {

// What one lexicon source says of one word. The source id ("greek-thayer",
// "latin-" and the work) and label ("Thayer's Greek") name the source pills.
struct LexiconEntryRecord final {
    QString sourceId;
    QString sourceLabel;
    QString strongNumber; // empty for Latin entries
    std::optional<QString> lemma;
    std::optional<QString> gloss;
    std::optional<QString> definition;
    std::optional<QString> morphology;
    std::optional<QString> transliteration;
    std::optional<QString> pronunciation;
    std::optional<QString> usage;
    std::optional<QString> etymology;

    friend bool operator==(const LexiconEntryRecord &, const LexiconEntryRecord &) = default;
};

} // namespace lectorio
