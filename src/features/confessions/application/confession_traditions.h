#pragma once

// The church traditions of a confession document: a fixed table by
// document id, else the document's own tradition field.

#include <QList>
#include <QStringList>

#include <optional>

namespace lectorio {

struct ConfessionMeta;

class ConfessionTraditions final {
public:
    ConfessionTraditions() = delete;

    // The table's row wins; else the trimmed own field; else nothing.
    [[nodiscard]] static QStringList forMeta(const ConfessionMeta &meta);
    [[nodiscard]] static std::optional<QString> primaryFor(const ConfessionMeta &meta);
    // Exact, case counts.
    [[nodiscard]] static bool matches(const ConfessionMeta &meta, const QString &label);
    [[nodiscard]] static bool share(const ConfessionMeta &a, const ConfessionMeta &b);
    // The labels joined by one blank.
    [[nodiscard]] static QString labelFor(const ConfessionMeta &meta);
    // Every label once, in character-code order.
    [[nodiscard]] static QStringList distinct(const QList<ConfessionMeta> &metas);
};

} // namespace lectorio
