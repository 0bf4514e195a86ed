#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace lectorio {

class WordStudyService final {
public:
    // (text after the "]", left-trimmed; the bracketed superscription,
    // trimmed) when the text starts with "[" and both parts are non-empty;
    // otherwise (the text unchanged, none).
    [[nodiscard]] static std::pair<QString, std::optional<QString>> splitSuperscription(const QString &text);
    // The form words are compared in: Hebrew and Greek through
    // TaggedTextService::normalizeAncient; any other word lower-cased with
    // everything but ASCII letters, digits and Latin-1 letters removed, so
    // it may come out empty (punctuation, Syriac, a lone apostrophe).
    [[nodiscard]] static QString normalizeWord(QStringView word);
    // The display form of a verse text that may hold USFM markup: the
    // superscription split off, footnotes dropped whole, word markers
    // reduced to their words, other markers and asterisks gone, single spaces.
    [[nodiscard]] static QString cleanDisplayText(const QString &text);
};

} // namespace lectorio
