#pragma once

// The topics a sermon touched, read from the envelope's "topics".

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct JournalTopic final {
    // Trimmed and never empty.
    QString topic;
    QString gloss;
    std::optional<int> timestamp;

    [[nodiscard]] QString timestampLabel() const;

    // One topic per lower-cased name; empty for a missing or broken envelope.
    [[nodiscard]] static QList<JournalTopic> listFromEnvelope(const std::optional<QString> &references);

    friend bool operator==(const JournalTopic &, const JournalTopic &) = default;
};

} // namespace lectorio
