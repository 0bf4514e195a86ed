/*
 * Maps journal entries to JSON rows and back. The names written in journalRowOf and those in
 * kJournalRowKeys belong together: a column renamed in one place has to be renamed in the other. A
 * single row that does not read throws, and the list reader catches that row by row.
 */
#include "features/journal/application/journal_row.h"

#include <QDebug>

namespace lectorio {
namespace {

constexpr JournalEntry::FieldKeys kJournalRowKeys{"passage_id", "source_url", "refs",       "moderation_reason",
                                                  "duration_ms", "created_at", "updated_at", nullptr,
                                                  nullptr};

void putIfPresent(Json &row, const char *column, const std::optional<QString> &value)
{
    // Without a value the column is missing from the row altogether, which is not the same as
    // sending null.
    if (value)
        row[column] = *value;
}

QString skippedRowName(const Json &row)
{
    // Runs while a failed row is being reported, so it assumes nothing about the row: it may not
    // be an object, or its id may not be a string.
    if (row.is_object())
        if (const auto it = row.find("id"); it != row.end() && it->is_string())
            return json::toQString(*it);
    return QStringLiteral("(no id)");
}

} // namespace

Json journalRowOf(const JournalEntry &entry, bool withTranscripts)
{
    Json row = Json::object();
    row["id"] = entry.id;
    row["kind"] = JournalEntryKindMeta::id(entry.kind);
    row["title"] = entry.title;
    row["subtitle"] = entry.subtitle;
    row["label"] = entry.label;
    row["content"] = entry.content;
    row["source_url"] = entry.sourceUrl;
    row["passage_id"] = entry.passageId;
    row["pinned"] = entry.pinned;
    row["locked"] = entry.locked;
    row["status"] = JournalIngestStatusMeta::id(entry.status);
    putIfPresent(row, "refs", entry.references);
    putIfPresent(row, "quiz", entry.quiz);
    if (entry.durationMs)
        row["duration_ms"] = *entry.durationMs;
    putIfPresent(row, "moderation_reason", entry.moderationReason);
    if (withTranscripts) {
        putIfPresent(row, "transcript", entry.transcript);
        putIfPresent(row, "timed_transcript", entry.timedTranscript);
    }
    // Written in UTC, so the stored text does not depend on the device's time zone.
    row["created_at"] = entry.createdAt.toUtc().toIso8601();
    row["updated_at"] = entry.updatedAt.toUtc().toIso8601();
    row["deleted_at"] = nullptr;
    return row;
}

RemoteJournalEntry journalEntryFromRow(const Json &row)
{
    RemoteJournalEntry remote{JournalEntry::readFields(row, kJournalRowKeys, true), std::nullopt};
    if (const std::optional<QString> deleted = json::optionalString(row, "deleted_at")) {
        remote.deletedAt = MicroDateTime::parse(*deleted);
        // A date that does not parse has to throw; left empty, it would make a deleted entry look
        // like a live one.
        if (!remote.deletedAt)
            throw JsonError(std::string("key \"deleted_at\": not a date-time"));
        remote.deletedAt = remote.deletedAt->toLocal();
    }
    return remote;
}

QList<RemoteJournalEntry> journalEntriesFromRows(const Json &rows)
{
    QList<RemoteJournalEntry> out;
    out.reserve(qsizetype(rows.size()));
    for (const Json &row : rows) {
        try {
            out.append(journalEntryFromRow(row));
        } catch (const std::exception &error) {
            qWarning().noquote() << QStringLiteral("[JournalSync] row skipped: ") + skippedRowName(row) + QStringLiteral(" (")
                    + QString::fromUtf8(error.what()) + QLatin1Char(')');
        }
    }
    return out;
}

} // namespace lectorio
