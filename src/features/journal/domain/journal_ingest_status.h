#pragma once

#include <QString>

#include <optional>

namespace lectorio {

// Where the sermon pipeline stands for an entry; entries that need no
// processing are ready from the start.
enum class JournalIngestStatus { processing, ready, rejected, failed };

struct JournalIngestStatusMeta final {
    JournalIngestStatusMeta() = delete;

    // "processing", "ready", "rejected", "failed".
    [[nodiscard]] static QString id(JournalIngestStatus status);
    // The exact stored id; anything else, and none, reads as ready.
    [[nodiscard]] static JournalIngestStatus fromId(const std::optional<QString> &id);
};

} // namespace lectorio
