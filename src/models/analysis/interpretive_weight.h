#pragma once

// How a passage is read: the weight of each sense overall and in each church
// tradition, the evidence, the phrases that point to a sense and the primary
// reading.

#include "models/analysis/reference_weight.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace lectorio {

struct SenseWeight final {
    QString key;
    QString label;
    int percent = 0;
    QString note;
    friend bool operator==(const SenseWeight &, const SenseWeight &) = default;
};

// A phrase of the passage tied to one of the result's sense keys.
struct PassageHighlight final {
    QString text;
    QString sense;
    friend bool operator==(const PassageHighlight &, const PassageHighlight &) = default;
};

struct SensePercent final {
    QString sense;
    int percent = 0;
    friend bool operator==(const SensePercent &, const SensePercent &) = default;
};

// How one tradition weighs the senses, in the answer's order.
struct TraditionWeights final {
    QString tradition;
    QList<SensePercent> percents;
    friend bool operator==(const TraditionWeights &, const TraditionWeights &) = default;
};

struct EvidenceRow final {
    QString label;
    QString value;
    friend bool operator==(const EvidenceRow &, const EvidenceRow &) = default;
};

// One line of a sense table: overall or as one tradition reads it.
struct SenseRow final {
    QString label;
    int percent = 0;
    QString note;
    friend bool operator==(const SenseRow &, const SenseRow &) = default;
};

struct TraditionLabel final {
    const char *key;
    const char *label;
};
// The traditions in the order views list them.
[[nodiscard]] const std::array<TraditionLabel, 10> &traditionLabels();
// The senses of the older answer form, in reading order.
[[nodiscard]] const std::array<TraditionLabel, 4> &legacySenseLabels();
[[nodiscard]] const std::array<EvidenceField, 5> &interpretiveEvidenceFields();

// The tradition whose reading the views show.
inline const QString kShownInterpretiveTradition = QStringLiteral("reformation");

struct InterpretiveWeight final {
    QString primaryReading;
    QList<SenseWeight> senses;
    QList<TraditionWeights> traditions;
    // Always the five rows of interpretiveEvidenceFields, values possibly empty.
    QList<EvidenceRow> evidence;
    QString explanation;
    QList<PassageHighlight> highlights;

    // Reads an answer in the current or the older form; a field of the wrong
    // JSON type throws JsonError.
    [[nodiscard]] static InterpretiveWeight fromJson(const Json &answer);
    // Always the current form.
    [[nodiscard]] Json toJson() const;

    // One row per sense: its overall percent, or the tradition's when the
    // result holds that tradition (0 for a sense it does not weigh).
    [[nodiscard]] QList<SenseRow> rows(const std::optional<QString> &tradition = std::nullopt) const;
    // The rows the views show, and so what a save records: as kShownInterpretiveTradition reads them when the result holds it.
    [[nodiscard]] QList<SenseRow> shownRows() const { return rows(kShownInterpretiveTradition); }
    // The keys of traditionLabels that the result holds, in that table's order.
    [[nodiscard]] QStringList traditionKeys() const;

    friend bool operator==(const InterpretiveWeight &, const InterpretiveWeight &) = default;
};

namespace interpretive_weight_json {

// A number, or a string holding one, truncated toward zero and clamped to
// 0..100; anything else is 0.
[[nodiscard]] int percentOf(const Json *value);
// The JSON key of an evidence label: the table's key, else the label in lower
// case with every run outside a to z made one underscore.
[[nodiscard]] QString _evidenceKey(const QString &label);

} // namespace interpretive_weight_json
} // namespace lectorio
