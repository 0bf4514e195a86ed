#pragma once

#include "models/study/markup_selection.h"
#include "utils/json.h"

#include <QString>

#include <optional>

class QDebug;

namespace lectorio {

enum class MarkupType { circle, box, underline, highlight, connection, label, ink, bold, smallCaps };

enum class MarkupAnimation {
    none,
    pulse,
    glow,
    ants,
    draw,
    glowPulse,
    blink,
    wobble,
    scan,
    sweep,
    doubleAnts,
    jitter,
    dots,
};

[[nodiscard]] QString markupTypeName(MarkupType type);
[[nodiscard]] QString markupAnimationName(MarkupAnimation animation);
// Exact, case-sensitive match of a stored name; anything else is highlight.
[[nodiscard]] MarkupType markupTypeFromString(const QString &name);
// Exact, case-sensitive match of a stored name; anything else is none.
[[nodiscard]] MarkupAnimation markupAnimationFromString(const QString &name);

QDebug operator<<(QDebug debug, MarkupType type);
QDebug operator<<(QDebug debug, MarkupAnimation animation);

// One mark on Scripture text: on a saved passage (passageId set) or a reader
// mark placed in its chapter (bookId and chapter set).
struct Markup final {
    QString id;
    std::optional<QString> passageId;
    MarkupType type = MarkupType::highlight;
    // "#" and six hexadecimal digits.
    QString color;
    qint64 createdAt = 0;
    std::optional<TextSelection> selection;
    std::optional<TextSelection> connectedSelection;
    std::optional<QString> connectedLabel;
    std::optional<TextPosition> position;
    std::optional<TextPosition> startPosition;
    std::optional<TextPosition> endPosition;
    std::optional<QString> label;
    std::optional<QString> style;
    // None (no animation at all) differs from MarkupAnimation::none.
    std::optional<MarkupAnimation> animation;
    bool fill = false;
    QString translationId = QStringLiteral("kjv");
    std::optional<QString> bookId;
    std::optional<int> chapter;
    std::optional<int> chapterVerseCount;

    struct Changes {
        std::optional<QString> id;
        std::optional<MarkupType> type;
        std::optional<QString> color;
        std::optional<QString> label;
        std::optional<MarkupAnimation> animation;
        std::optional<bool> fill;
        // Removes the label whatever `label` says.
        bool clearLabel = false;
    };
    // Fields not given keep their value, so a copy cannot remove an animation.
    [[nodiscard]] Markup copyWith(const Changes &changes) const;

    [[nodiscard]] static Markup fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const Markup &, const Markup &) = default;
};

} // namespace lectorio

// Lists of these grow by moving memory, not element by element.
Q_DECLARE_TYPEINFO(lectorio::Markup, Q_RELOCATABLE_TYPE);
