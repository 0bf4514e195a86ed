/*
 * Sets up the sermon journal in the local backend and can fill its suggestions with sample data.
 * registerJournalSchema declares the audio bucket, the ingest function and two tables.
 * seedSampleSermons then supplies rows for the suggestions table and registers a transcript for
 * each sample video. The video id ties these together: it ends the row's link and is the key under
 * which the ingest function looks up the transcript.
 */
#include "journal_schema.h"

#include "journal_ingest_function.h"

#include "local_backend.h"

namespace lectorio::local {

void registerJournalSchema(LocalBackend &backend)
{
    // Text is the default type, so only Boolean and integer columns name theirs.
    const auto column = [](const char *name, ColumnType type = ColumnType::Text) {
        return ColumnSpec{QString::fromLatin1(name), type};
    };
    // Sermon recordings, one folder per user.
    backend.registerOwnerFolderBucket(QStringLiteral("journal-audio"));
    // This handler reads recordings from the journal-audio bucket registered just above, so the
    // bucket name has to stay the same in both places.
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

namespace {

// The fields point to string literals, which last as long as the program, so the table can be
// constexpr.
struct SampleSermon {
    // Must differ between samples: it makes the link and the transcript key, and a repeated id
    // would give two rows the same url.
    const char *videoId;
    const char *title;
    const char *source;
    // Written as book, chapter and verse with a book the ingest function recognises; otherwise the
    // summary would take Romans 8:28 as its main text instead.
    const char *passage;
    const char *kind;
};

// Made-up videos: the ids are this server's own and open nothing on the web.
constexpr SampleSermon kSampleSermons[] = {
    {"lecSample01", "Sample: The love that gave", "Reformed Channel 1", "John 3:16", "sermon"},
    {"lecSample02", "Sample: All things for good", "Reformed Channel 2", "Romans 8:28", "lecture"},
    {"lecSample03", "Sample: Saved through faith", "Reformed Channel 3", "Ephesians 2:8", "sermon"},
    {"lecSample04", "Sample: Grace upon grace", "Lutheran Channel 1", "John 1:16", "sermon"},
    {"lecSample05", "Sample: Questions on prayer", "Anglican Channel 1", "Matthew 6:9", "qa"},
    {"lecSample06", "Sample: The good shepherd", "Evangelical Channel 1", "John 10:11", "sermon"},
};

// Puts the passage in the second line, ahead of the fixed Romans 8:28, so the summary of the first
// sample is titled "On John 3:16". For the sample on Romans 8:28 both mentions are the same and
// yield one reference.
QString sampleTranscript(const SampleSermon &sermon)
{
    return QStringLiteral("[0:00] This is a sample talk of the local server, not a real sermon.\n"
                          "[0:04] Turn with me to %1, and read it slowly with me.\n"
                          "[0:09] The passage speaks of the love of God, given once for all.\n"
                          "[0:15] Paul says the same in Romans 8:28, that all things work together for good.\n"
                          "[0:21] Take this word home and read the chapter again this week.")
        .arg(QLatin1String(sermon.passage));
}

} // namespace

void seedSampleSermons(LocalBackend &backend)
{
    Json rows = Json::array();
    int order = 0;
    for (const SampleSermon &sermon : kSampleSermons) {
        // The id goes into the "v" parameter, where the ingest function reads it back from the
        // link a client sends.
        const QString url = QStringLiteral("https://www.youtube.com/watch?v=") + QLatin1String(sermon.videoId);
        // sort_order counts from 1 in the order of the array, so moving a sample there moves it in
        // the list.
        rows.push_back(Json{{"url", url.toStdString()},
                            {"title", sermon.title},
                            {"speaker", "Local server sample"},
                            {"source", sermon.source},
                            {"passage", sermon.passage},
                            {"kind", sermon.kind},
                            {"sort_order", ++order}});
        backend.registerJournalTranscript(QLatin1String(sermon.videoId), sampleTranscript(sermon));
    }
    backend.seedRows(QStringLiteral("journal_suggested_sermons"), rows);
}

} // namespace lectorio::local
