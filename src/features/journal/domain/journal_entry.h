#pragma once

// One item of the sermon journal: a note, a Bible-study note, a sermon
// (recorded, uploaded or a video link) or a drawing. An immutable value:
// changes go through copyWith, and nothing stamps `updatedAt` but the caller.

#include "features/journal/domain/journal_entry_kind.h"
#include "features/journal/domain/journal_ingest_status.h"
#include "utils/json.h"
#include "utils/micro_date_time.h"

#include <QString>

#include <optional>

namespace lectorio {

struct JournalEntry {
    // "journal-" + the creation time in microseconds since the epoch.
    QString id;
    JournalEntryKind kind = JournalEntryKind::note;
    QString title;
    QString subtitle;
    std::optional<QString> passageId;
    // The video link, the audio's object path in "journal-audio", or a drawing's PNG file.
    std::optional<QString> sourceUrl;
    // A note document's JSON text.
    std::optional<QString> content;
    std::optional<QString> transcript;
    std::optional<QString> timedTranscript;
    // The reference envelope's JSON text.
    std::optional<QString> references;
    std::optional<QString> quiz;
    JournalIngestStatus status = JournalIngestStatus::ready;
    std::optional<QString> moderationReason;
    std::optional<qint64> durationMs;
    bool pinned = false;
    QString label;
    bool locked = false;
    MicroDateTime createdAt;
    MicroDateTime updatedAt;

    // What `copyWith` may change; a field left empty keeps its value, so no
    // nullable field can be cleared through it.
    struct Changes {
        std::optional<QString> title;
        std::optional<QString> sourceUrl;
        std::optional<QString> content;
        std::optional<QString> transcript;
        std::optional<QString> timedTranscript;
        std::optional<QString> references;
        std::optional<QString> quiz;
        std::optional<JournalIngestStatus> status;
        std::optional<QString> moderationReason;
        std::optional<qint64> durationMs;
        std::optional<bool> pinned;
        std::optional<QString> label;
        std::optional<bool> locked;
        std::optional<MicroDateTime> updatedAt;
    };
    [[nodiscard]] JournalEntry copyWith(const Changes &changes) const;

    [[nodiscard]] static QString idFor(const MicroDateTime &createdAt);
    [[nodiscard]] bool isSermon() const { return JournalEntryKindMeta::isSermon(kind); }
    // The recording's object path: none for a video entry and for a blank source.
    [[nodiscard]] std::optional<QString> audioObjectPath() const;

    // The nineteen keys in field order; a local time is written without a zone.
    [[nodiscard]] Json toJson() const;
    // Lenient defaults for missing values, but a value of the wrong JSON type
    // (or an "id" that is no string) throws JsonError.
    [[nodiscard]] static JournalEntry fromJson(const Json &object);

    // The key each field is read from, for stored forms that name them otherwise.
    struct FieldKeys {
        const char *passageId;
        const char *sourceUrl;
        const char *references;
        const char *moderationReason;
        const char *durationMs;
        const char *createdAt;
        const char *updatedAt;
        // Null when the form carries no transcripts.
        const char *transcript;
        const char *timedTranscript;
    };
    // As fromJson under other keys; `localTimes` moves the times read to local time.
    [[nodiscard]] static JournalEntry readFields(const Json &object, const FieldKeys &keys, bool localTimes);

    friend bool operator==(const JournalEntry &, const JournalEntry &) = default;
};

} // namespace lectorio
