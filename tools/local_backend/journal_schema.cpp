#include "journal_schema.h"

#include "journal_ingest_function.h"

#include "local_backend.h"

namespace lectorio::local {

void registerJournalSchema(LocalBackend &backend)
{
    const auto column = [](const char *name, ColumnType type = ColumnType::Text) {
        return ColumnSpec{QString::fromLatin1(name), type};
    };
    // Sermon recordings, one folder per user.
    backend.registerOwnerFolderBucket(QStringLiteral("journal-audio"));
    registerJournalIngestFunction(backend);
    // Times are ISO 8601 text; each user reads and writes only their own rows.
    backend.registerTable(TableLayout{
        QStringLiteral("user_journal_entries"),
        {column("user_id"), column("id"), column("kind"), column("title"), column("subtitle"), column("label"),
         column("content"), column("source_url"), column("passage_id"), column("pinned", ColumnType::Boolean),
         column("locked", ColumnType::Boolean), column("status"), column("refs"), column("quiz"),
         column("duration_ms", ColumnType::Integer), column("moderation_reason"), column("transcript"),
         column("timed_transcript"), column("created_at"), column("updated_at"), column("deleted_at")},
        {QStringLiteral("user_id"), QStringLiteral("id")},
        {},
        true,
        {},
        true});
    // The operator's curated sermon videos: every caller reads them, nobody writes.
    backend.registerTable(TableLayout{
        QStringLiteral("journal_suggested_sermons"),
        {column("url"), column("title"), column("speaker"), column("source"), column("passage"), column("kind"),
         column("sort_order", ColumnType::Integer)},
        {QStringLiteral("url")},
        {},
        false});
}

} // namespace lectorio::local
