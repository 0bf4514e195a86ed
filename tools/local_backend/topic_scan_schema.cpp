/*
 * Declares the two user-owned tables that hold saved topic scans, one for the scan itself and one
 * for the items it found. Rows of both carry user_id and topic_id, which link items to their scan.
 */
#include "local_backend.h"

namespace lectorio::local {
namespace {

ColumnSpec scanColumn(const char *name, ColumnType type = ColumnType::Text) { return {QString::fromLatin1(name), type}; }

} // namespace

void registerTopicScanSchema(LocalBackend &backend)
{
    // The pair of keys allows one scan per user and topic. The unnamed true marks the table as
    // user-owned.
    backend.registerTable(TableLayout{
        QStringLiteral("user_topic_scans"),
        {scanColumn("user_id"), scanColumn("topic_id"), scanColumn("topic_name"), scanColumn("definition"),
         scanColumn("scope_label"), scanColumn("scanned_at", ColumnType::Integer), scanColumn("updated_at")},
        {QStringLiteral("user_id"), QStringLiteral("topic_id")},
        {},
        true,
    });
    // No key of its own: the program replaces a topic's rows as a whole.
    backend.registerTable(TableLayout{
        QStringLiteral("user_topic_scan_items"),
        {scanColumn("user_id"), scanColumn("topic_id"), scanColumn("item_type"), scanColumn("item_key"),
         scanColumn("attestation_kind"), scanColumn("note"), scanColumn("strength", ColumnType::Real)},
        {},
        {},
        true,
    });
}

} // namespace lectorio::local
