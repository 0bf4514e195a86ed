#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// One passage an analysis looked at: book id, the book label the user saw,
// chapter, verse and an optional end verse.
struct AnalysisActivityRef final {
    QString id;
    QString b;
    int c = 0;
    int v = 0;
    std::optional<int> e;

    // The label without its trailing chapter and verse ("1 John 3:16-18" gives "1 John").
    [[nodiscard]] static AnalysisActivityRef fromLabel(const QString &bookId, int chapter, const QString &label, int verse,
                                                       std::optional<int> verseEnd = std::nullopt);
    // None unless "id", "c" and "v" are there.
    [[nodiscard]] static std::optional<AnalysisActivityRef> fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;
    // Book id, ".", chapter, ":", verse, "-", end verse (the verse again without one).
    [[nodiscard]] QString key() const;

    bool operator==(const AnalysisActivityRef &) const = default;
};

// One leading result of an analysis: its label and integer value.
struct AnalysisShare final {
    QString n;
    qint64 p = 0;

    [[nodiscard]] Json toJson() const;

    bool operator==(const AnalysisShare &) const = default;
};

// An analysis the user ran or saved.
struct AnalysisActivityEntry final {
    QString kind;
    QList<AnalysisActivityRef> refs;
    QList<AnalysisShare> shares;
    std::optional<QString> type;
    QDateTime at;

    // kind, "|", the reference keys sorted as texts and joined by "+".
    [[nodiscard]] QString dedupKey() const;
    // "at" is written in UTC with "Z", so that times from devices in other
    // zones compare correctly; a stored time without a zone reads as local.
    [[nodiscard]] Json toJson() const;
    // None when the kind is missing, the time unreadable or no reference is readable.
    [[nodiscard]] static std::optional<AnalysisActivityEntry> fromJson(const Json &json);

    bool operator==(const AnalysisActivityEntry &) const = default;
};

} // namespace lectorio
