#pragma once

// A lexicon definition read as an outline of numbered and lettered senses.

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace lectorio {

enum class LexiconOutlineKind { sense, summary, section };

// One row of an outline.
struct LexiconOutlineItem final {
    int depth = 0;
    QString marker; // as written, an opening parenthesis included ("1", "(a", "1a2"); empty when unmarked
    QString suffix; // "." or ")", or empty
    QString text;   // the rest of the line, markup kept
    LexiconOutlineKind kind = LexiconOutlineKind::sense;

    [[nodiscard]] QString label() const { return marker.isEmpty() ? QString() : marker + suffix; }
    friend bool operator==(const LexiconOutlineItem &, const LexiconOutlineItem &) = default;
};

// The sense marker of an underscore-indented line.
struct StepSenseMarker final {
    QString marker;   // as displayed: "(a)", "1", "α"
    QString suffix;   // "." for a dotted marker
    QString depthKey; // the marker's class, for the depth stack
    QString text;     // the trimmed rest of the line
    friend bool operator==(const StepSenseMarker &, const StepSenseMarker &) = default;
};

[[nodiscard]] bool isStepIndentedLine(QStringView line);
// For a line whose underscores and the spaces behind them are already removed.
[[nodiscard]] std::optional<StepSenseMarker> parseStepSense(const QString &line);
// None when the text is not an outline (fewer than two marked senses and
// fewer than two sections).
[[nodiscard]] std::optional<QList<LexiconOutlineItem>> parseLexiconOutline(const QString &text);

} // namespace lectorio
