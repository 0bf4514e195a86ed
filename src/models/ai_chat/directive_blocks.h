#pragma once

// What the readers of an assistant reply's directive blocks share: the block
// pattern of one kind, taking out its first block, and the text form of a
// JSON list element.

#include "utils/json.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// The remaining text and the result a reader took from a reply.
template <typename T> struct DirectiveExtraction {
    QString text;
    T value;
};

// "[[KIND]](payload)[[/KIND]]", case-sensitive, "." taking line breaks, the
// payload captured lazily as group 1.
[[nodiscard]] QRegularExpression directiveBlockPattern(const QString &kind);

struct TakenDirectiveBlock {
    // The text without the first block (when there was one), trimmed.
    QString remaining;
    // The block's trimmed payload; none without a block.
    std::optional<QString> payload;
};

[[nodiscard]] TakenDirectiveBlock takeFirstDirectiveBlock(const QString &text, const QRegularExpression &pattern);

// A list element as text: a text as it is, null as "null", anything else in
// its JSON form (5, true, 2.5).
[[nodiscard]] QString jsonElementText(const Json &element);

// Each element of an array as text, trimmed, the empty ones dropped, the
// first `cap` kept; anything but an array gives an empty list.
[[nodiscard]] QStringList nonEmptyTextsOf(const Json *value, int cap);

// The first `cap` UTF-16 units of a trimmed text, trimmed again.
[[nodiscard]] QString cappedText(const QString &text, int cap);

} // namespace lectorio
