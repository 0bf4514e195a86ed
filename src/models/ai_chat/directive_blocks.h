#pragma once

// What the readers of an assistant reply's directive blocks share: the block
// pattern of one kind, taking out its first block, and the text form of a
// JSON list element.

#include "utils/json.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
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

// The items of the first block, whose payload is a JSON list: each object
// that read turns into an item (none drops it), an item whose key came
// before dropped, the first cap kept. A payload that is no list, or fails to
// parse or read, gives none.
template <typename T, typename Read, typename Key>
[[nodiscard]] DirectiveExtraction<QList<T>> takeDirectiveList(const QString &text, const QRegularExpression &pattern,
                                                              qsizetype cap, Read read, Key key)
{
    TakenDirectiveBlock block = takeFirstDirectiveBlock(text, pattern);
    DirectiveExtraction<QList<T>> out{std::move(block.remaining), {}};
    if (!block.payload)
        return out;
    try {
        const Json payload = json::parse(*block.payload);
        if (!payload.is_array())
            return out;
        QSet<QString> keys;
        for (const Json &element : payload) {
            if (!element.is_object())
                continue;
            std::optional<T> item = read(element);
            if (!item || keys.contains(key(*item)))
                continue;
            keys.insert(key(*item));
            out.value.push_back(std::move(*item));
            if (out.value.size() == cap)
                break;
        }
    } catch (const JsonError &) {
        out.value.clear();
    }
    return out;
}

// A list element as text: a text as it is, null as "null", anything else in
// its JSON form (5, true, 2.5).
[[nodiscard]] QString jsonElementText(const Json &element);

// Each element of an array as text, trimmed, the empty ones dropped, the
// first `cap` kept; anything but an array gives an empty list.
[[nodiscard]] QStringList nonEmptyTextsOf(const Json *value, int cap);

// The first `cap` UTF-16 units of a trimmed text, trimmed again.
[[nodiscard]] QString cappedText(const QString &text, int cap);

} // namespace lectorio
