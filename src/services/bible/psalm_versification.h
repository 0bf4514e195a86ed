#pragma once

#include <QString>

#include <optional>

namespace lectorio {

// A psalm reference in the Greek and Latin numbering.
struct PsalmSpan {
    int psalm = 0;
    int firstVerse = 0;
    int lastVerse = 0;

    [[nodiscard]] QString toString() const;
    friend bool operator==(const PsalmSpan &, const PsalmSpan &) = default;
};

[[nodiscard]] size_t qHash(const PsalmSpan &span, size_t seed = 0) noexcept;

// Maps psalm references of the common numbering onto the Septuagint and
// Vulgate numbering, for translations that number the Psalms that way.
class PsalmVersification final {
public:
    [[nodiscard]] static bool usesVulgatePsalms(const QString &translationId);
    [[nodiscard]] static PsalmSpan toVulgate(int psalm, int verse);
    [[nodiscard]] static PsalmSpan toVulgateRange(int psalm, int firstVerse, int lastVerse);
    // The span when the book is "psalms", the translation uses the numbering
    // and the span differs from the reference; none otherwise.
    [[nodiscard]] static std::optional<PsalmSpan> resolve(const QString &bookId, int chapter,
                                                          const QString &translationId,
                                                          int lastVerse, int firstVerse);
    [[nodiscard]] static QString citationFor(const QString &reference, const PsalmSpan &span);
};

} // namespace lectorio
