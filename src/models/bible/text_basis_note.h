#pragma once

#include <QString>

#include <optional>

namespace lectorio {

// departs: the translation leaves the Masoretic Text here; variant: any
// other note.
enum class TextBasisKind { departs, variant };

// Whose note it is: the BSB translators', or the second notes file of the
// insights.
enum class TextBasisSource { bsb, rotherham };

// One translators' note on a verse's text basis.
struct TextBasisNote {
    TextBasisKind kind = TextBasisKind::variant;
    TextBasisSource source = TextBasisSource::bsb;
    // The witness followed ("LXX", "DSS", "SP", "MT manuscripts").
    std::optional<QString> follows;
    // The Masoretic wording concerned.
    std::optional<QString> mt;
    // The Masoretic Text lacks the words given in mt.
    bool mtLacks = false;
    std::optional<QString> english;
    std::optional<QString> strong;
    // Never empty.
    QString note;

    friend bool operator==(const TextBasisNote &, const TextBasisNote &) = default;
};

} // namespace lectorio
