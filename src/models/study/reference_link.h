#pragma once

#include "utils/json.h"

#include <QString>

#include <array>
#include <optional>

class QDebug;

namespace lectorio {

// The kind of a reference link; stored by its name exactly as spelt here.
enum class ReferenceType {
    parallel,
    fulfillment,
    quotation,
    allusion,
    typology,
    contrast,
    explanation,
    support,
    example,
    related,
    echo,
    causeEffect,
    conditionPromise,
    objectionResponse,
    warningConsequence,
    samePerson,
    samePlace,
    sameEvent,
    symbolObject,
    wordStudy,
    translationVariant,
    otBackground,
    disputed,
};

inline constexpr int kReferenceTypeCount = 23;

[[nodiscard]] const std::array<ReferenceType, kReferenceTypeCount> &allReferenceTypes();
[[nodiscard]] QString referenceTypeName(ReferenceType type);
// Exact, case-sensitive match of a stored name; anything else is parallel.
[[nodiscard]] ReferenceType referenceTypeFromString(const QString &name);

struct ReferenceTypeLabel {
    QString label;
    // "#" and six hexadecimal digits.
    QString color;
};
// Display label and colour of every reference type.
[[nodiscard]] const ReferenceTypeLabel &referenceTypeLabel(ReferenceType type);

QDebug operator<<(QDebug debug, ReferenceType type);

// A typed link from one passage to another, optionally between two verse notes.
struct ReferenceLink final {
    QString id;
    QString fromPassageId;
    QString toPassageId;
    ReferenceType type = ReferenceType::parallel;
    std::optional<QString> note;
    qint64 createdAt = 0;
    std::optional<QString> fromVerseNoteId;
    std::optional<QString> toVerseNoteId;

    struct Changes {
        std::optional<QString> id;
        std::optional<ReferenceType> type;
        // Not given keeps the note; given as an empty optional clears it.
        std::optional<std::optional<QString>> note;
    };
    [[nodiscard]] ReferenceLink copyWith(const Changes &changes) const;

    [[nodiscard]] static ReferenceLink fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const ReferenceLink &, const ReferenceLink &) = default;
};

} // namespace lectorio

// Lists of these grow by moving memory, not element by element.
Q_DECLARE_TYPEINFO(lectorio::ReferenceLink, Q_RELOCATABLE_TYPE);
