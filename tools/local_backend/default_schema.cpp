/*
 * Registers the tables, functions and buckets the local backend starts with, all on the one
 * backend passed in. The user_devices table is laid out in place; the rest is left to one register
 * function per area, called in turn.
 */
#include "admin_billing_function.h"
#include "ai_chat_schema.h"
#include "commentary_index_schema.h"
#include "devotional_schema.h"
#include "dictionary_schema.h"
#include "hymn_index_schema.h"
#include "journal_schema.h"
#include "lexicon_schema.h"
#include "local_backend.h"
#include "telemetry_functions.h"
#include "topic_schema.h"
#include "study_schema.h"

namespace lectorio::local {

// Add a table here when the program starts to read or write it.
void registerDefaultSchema(LocalBackend &backend)
{
    // Keyed by the device's own id with user_id as a plain column, so one user can have several
    // rows, unlike user_devotional_state, which is keyed by the user.
    backend.registerTable(TableLayout{
        QStringLiteral("user_devices"),
        {{QStringLiteral("id"), ColumnType::Text},
         {QStringLiteral("user_id"), ColumnType::Text},
         {QStringLiteral("platform"), ColumnType::Text},
         {QStringLiteral("last_seen_at"), ColumnType::Text}},
        {QStringLiteral("id")},
        {},
        true,
    });
    registerAccountSchema(backend);
    registerStudySchema(backend);
    registerDevotionalSchema(backend);
    registerAiChatSchema(backend);
    registerJournalSchema(backend);
    registerCatalogSchema(backend);
    registerCommentaryIndexSchema(backend);
    registerHymnIndexSchema(backend);
    registerCrossReferenceSchema(backend);
    registerTelemetryFunctions(backend);
    backend.registerBucket(QStringLiteral("desktop-builds"), true);
    // Downloads published by publishContentFolder count on this bucket being public.
    backend.registerBucket(QStringLiteral("bibles"), true);
    registerAssetPackSchema(backend);
    registerTaggedTextSchema(backend);
    registerLexiconSchema(backend);
    registerDictionarySchema(backend);
    registerTopicSchema(backend);
    registerTopicScanSchema(backend);
    registerAdminBillingFunction(backend);
}

} // namespace lectorio::local
