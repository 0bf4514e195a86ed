#pragma once

// The small Markdown of assistant replies as styled runs: headings of three
// levels, bulleted and numbered lines, bold and italic, paragraph breaks.
// Everything else (links, code, quotes, tables) stays as written.

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct AiTextStyle final {
    double size = 14;
    double lineHeight = 1.4;
    int weight = 400;
    bool italic = false;

    friend bool operator==(const AiTextStyle &, const AiTextStyle &) = default;
};

struct AiMarkdownRun final {
    QString text;
    // None: the enclosing text's base style (separators and list prefixes).
    std::optional<AiTextStyle> style;

    friend bool operator==(const AiMarkdownRun &, const AiMarkdownRun &) = default;
};

// The runs of the whole text, line by line; blank lines between two lines
// give one "\n\n", blank lines at either end nothing; an empty text none.
[[nodiscard]] QList<AiMarkdownRun> aiMarkdownSpans(const QString &text, const AiTextStyle &base = {});

// One line's runs: "**bold**", "*italic*" and "_italic_" in the line's style.
[[nodiscard]] QList<AiMarkdownRun> aiMarkdownInline(const QString &line, const AiTextStyle &style);

} // namespace lectorio
