#pragma once

// The date label, century and origin a confession document shows: a fixed
// table by document id, else parsed from the document's period.

#include <QString>

#include <optional>

namespace lectorio {

struct ConfessionMeta;

struct ConfessionDisplayMeta {
    std::optional<int> year;
    QString dateLabel;
    std::optional<int> century;
    std::optional<QString> origin;

    [[nodiscard]] static ConfessionDisplayMeta forMeta(const ConfessionMeta &meta);
    // The period's first 3- or 4-digit word, else an "Nth century", else the text itself.
    [[nodiscard]] static ConfessionDisplayMeta fromPeriod(const QString &period);
    // 16 → "16th Century".
    [[nodiscard]] static QString centuryLabel(int century);
    // 16 → "16th".
    [[nodiscard]] static QString centuryShort(int century);

    friend bool operator==(const ConfessionDisplayMeta &, const ConfessionDisplayMeta &) = default;
};

} // namespace lectorio
