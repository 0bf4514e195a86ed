/*
 * Turns marks and their two enums into stored JSON and back, and makes edited copies of a mark.
 * Both enums are stored by name, through tables whose order must follow the enum declarations, so
 * reordering an enum alone changes the meaning of saved data. Reading tolerates unknown names by
 * using a fallback, while writing goes straight from the enum value to its name.
 */
#include "models/study/markup.h"

#include <QDebug>

#include <array>

namespace lectorio {

namespace {

// Indexed by the enum's value: MarkupType::box is 1 and finds "box" at index 1. A new enumerator
// needs its name at the same position and a larger array size.
constexpr std::array<const char *, 9> kTypeNames{
    "circle", "box", "underline", "highlight", "connection", "label", "ink", "bold", "smallCaps",
};

// Follows the order of MarkupAnimation in the same way; "none" at index 0 is a real stored name,
// not a sign of absence.
constexpr std::array<const char *, 13> kAnimationNames{
    "none", "pulse", "glow", "ants", "draw", "glowPulse", "blink",
    "wobble", "scan", "sweep", "doubleAnts", "jitter", "dots",
};

// Searches the table and casts the matching index back to the enum, which works only while the
// table order equals the enum order. For example, "glow" matches at index 2 and gives
// MarkupAnimation::glow.
template <typename Enum, std::size_t N>
Enum fromName(const std::array<const char *, N> &names, const QString &name, Enum fallback)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(names[i]))
            return Enum(i);
    }
    return fallback;
}

} // namespace

// The index is not bounds-checked, so the value must be a declared enumerator.
QString markupTypeName(MarkupType type) { return QString::fromLatin1(kTypeNames[std::size_t(type)]); }

QString markupAnimationName(MarkupAnimation animation)
{
    return QString::fromLatin1(kAnimationNames[std::size_t(animation)]);
}

MarkupType markupTypeFromString(const QString &name)
{
    return fromName(kTypeNames, name, MarkupType::highlight);
}

MarkupAnimation markupAnimationFromString(const QString &name)
{
    return fromName(kAnimationNames, name, MarkupAnimation::none);
}

QDebug operator<<(QDebug debug, MarkupType type)
{
    // Restores the caller's spacing and quoting settings on return, so the changes made on the
    // next line don't affect later output.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "MarkupType." << markupTypeName(type);
    return debug;
}

QDebug operator<<(QDebug debug, MarkupAnimation animation)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "MarkupAnimation." << markupAnimationName(animation);
    return debug;
}

Markup Markup::copyWith(const Changes &changes) const
{
    Markup out = *this;
    if (changes.id) out.id = *changes.id;
    if (changes.type) out.type = *changes.type;
    if (changes.color) out.color = *changes.color;
    // Clearing is tested first, so it wins when a new label is given as well.
    if (changes.clearLabel)
        out.label.reset();
    else if (changes.label)
        out.label = changes.label;
    // Assigns the optional as a whole; passing MarkupAnimation::none stores that value and doesn't
    // make the field absent.
    if (changes.animation) out.animation = changes.animation;
    if (changes.fill) out.fill = *changes.fill;
    return out;
}

Markup Markup::fromJson(const Json &json)
{
    // Read separately to keep absence apart from an unknown name: no animation stays nullopt,
    // while an unrecognised name becomes MarkupAnimation::none and is written back as "none".
    const std::optional<QString> animation = json::optionalString(json, "animation");
    return Markup{
        .id = json::requireString(json, "id"),
        .passageId = json::optionalString(json, "passageId"),
        .type = markupTypeFromString(json::requireString(json, "type")),
        .color = json::requireString(json, "color"),
        .createdAt = json::requireInt(json, "createdAt"),
        .selection = json::optionalNested(json, "selection", TextSelection::fromJson),
        .connectedSelection = json::optionalNested(json, "connectedSelection", TextSelection::fromJson),
        .connectedLabel = json::optionalString(json, "connectedLabel"),
        .position = json::optionalNested(json, "position", TextPosition::fromJson),
        .startPosition = json::optionalNested(json, "startPosition", TextPosition::fromJson),
        .endPosition = json::optionalNested(json, "endPosition", TextPosition::fromJson),
        .label = json::optionalString(json, "label"),
        .style = json::optionalString(json, "style"),
        .animation = animation ? std::optional(markupAnimationFromString(*animation)) : std::nullopt,
        .fill = json::boolOr(json, "fill", false),
        .translationId = json::stringOr(json, "translationId", QStringLiteral("kjv")),
        .bookId = json::optionalString(json, "bookId"),
        .chapter = json::optionalInt32(json, "chapter"),
        .chapterVerseCount = json::optionalInt32(json, "chapterVerseCount"),
    };
}

Json Markup::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["passageId"] = passageId;
    out["type"] = markupTypeName(type);
    out["color"] = color;
    out["createdAt"] = createdAt;
    out["selection"] = json::toJsonOrNull(selection);
    out["connectedSelection"] = json::toJsonOrNull(connectedSelection);
    out["connectedLabel"] = connectedLabel;
    out["position"] = json::toJsonOrNull(position);
    out["startPosition"] = json::toJsonOrNull(startPosition);
    out["endPosition"] = json::toJsonOrNull(endPosition);
    out["label"] = label;
    out["style"] = style;
    // Both branches are made Json because the conditional operator needs a common type.
    out["animation"] = animation ? Json(markupAnimationName(*animation)) : Json(nullptr);
    out["fill"] = fill;
    out["translationId"] = translationId;
    out["bookId"] = bookId;
    out["chapter"] = chapter;
    out["chapterVerseCount"] = chapterVerseCount;
    return out;
}

} // namespace lectorio
