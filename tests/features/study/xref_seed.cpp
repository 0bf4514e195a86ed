/*
 * Fills a local backend with cross reference rows and points the program's shared services at it
 * for the lifetime of one object. Building that object resets the services, sets the address in
 * the environment, starts the client and then seeds the rows; destroying it resets the services
 * again and puts the environment back. Because those services and the environment belong to the
 * whole process, two such objects should not be alive at once.
 */
#include "xref_seed.h"

#include "services/backend/session_vault.h"
#include "services/bible/cross_reference_service.h"
#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"

namespace lectorio::test {

Json xrefRow(const char *book, int chapter, int verse, const char *target, int targetChapter, int start, int end,
             std::optional<int> votes)
{
    Json row{{"source_book", book},   {"source_chapter", chapter},       {"source_verse", verse},
             {"target_book", target}, {"target_chapter", targetChapter}, {"target_verse_start", start},
             {"target_verse_end", end}};
    // Without a count the key is left out of the row entirely, not written as null or 0.
    if (votes)
        row["votes"] = *votes;
    return row;
}

Json seededCrossReferences()
{
    Json rows = Json::array();
    const struct {
        const char *book;
        int chapter;
        int verse;
    } light[] = {{"2-corinthians", 4, 6}, {"psalms", 33, 9},  {"psalms", 33, 6},   {"isaiah", 45, 7}, {"john", 1, 4},
                 {"john", 1, 5},          {"1-john", 1, 5},   {"hebrews", 11, 3},  {"psalms", 148, 5}, {"job", 38, 19},
                 {"psalms", 118, 27},     {"isaiah", 60, 19}, {"matthew", 8, 3},   {"mark", 1, 41},   {"luke", 5, 13}};
    int votes = 15;
    // Votes fall by one per target in list order: 2 Corinthians 4:6 gets 15 and Luke 5:13 gets 1.
    for (const auto &target : light)
        rows.push_back(xrefRow("genesis", 1, 3, target.book, target.chapter, target.verse, target.verse, votes--));
    rows.push_back(xrefRow("genesis", 1, 2, "psalms", 104, 30, 30, 40));
    // Verse 3 names this target too, with 15 votes, so a reader that merges both verses meets the
    // same target with two counts.
    rows.push_back(xrefRow("genesis", 1, 4, "2-corinthians", 4, 6, 6, 30));
    rows.push_back(xrefRow("genesis", 1, 4, "ecclesiastes", 2, 13, 13, 25));
    rows.push_back(xrefRow("genesis", 1, 5, "psalms", 74, 16, 16, 22));
    rows.push_back(xrefRow("genesis", 1, 6, "jeremiah", 10, 12, 12, 50));

    rows.push_back(xrefRow("john", 3, 16, "romans", 5, 8, 8, 90));
    rows.push_back(xrefRow("john", 3, 16, "1-john", 4, 9, 10, 80));
    rows.push_back(xrefRow("john", 3, 16, "john", 1, 14, 14, 70));
    rows.push_back(xrefRow("john", 3, 16, "romans", 8, 32, 32, 60));
    rows.push_back(xrefRow("john", 3, 16, "ephesians", 2, 4, 4, 50));
    rows.push_back(xrefRow("john", 3, 16, "1-timothy", 1, 15, 15, 40));
    rows.push_back(xrefRow("john", 3, 16, "titus", 3, 4, 4, 30));
    rows.push_back(xrefRow("john", 3, 16, "numbers", 21, 9, 9, 20));
    // The one row without a vote count.
    rows.push_back(xrefRow("john", 3, 16, "galatians", 2, 20, 20, std::nullopt));
    int sent = 16;
    // These six get 16 down to 11 votes, fewer than any counted row of verse 16.
    for (const auto &[target, chapter, verse] : {std::tuple{"luke", 19, 10}, std::tuple{"john", 5, 45},
                                                 std::tuple{"john", 12, 47}, std::tuple{"1-john", 4, 14},
                                                 std::tuple{"acts", 17, 31}, std::tuple{"isaiah", 53, 11}})
        rows.push_back(xrefRow("john", 3, 17, target, chapter, verse, verse, sent--));
    return rows;
}

XrefBackend::XrefBackend(const Json &rows) : _previousUrl(qgetenv("SUPABASE_URL"))
{
    SupabaseService::instance().resetForTesting();
    CrossReferenceService::instance().resetForTesting();
    // The address has to be in place before the client is initialized below.
    qputenv("SUPABASE_URL", server().url().toString().toUtf8());
    runToEnd(SupabaseService::instance().initialize(_backend.config(), std::make_shared<MemorySessionVault>()));
    server().seedRows(QStringLiteral("cross_references"), rows);
}

void XrefBackend::signIn()
{
    // The counter lasts as long as the process, so each sign-up uses a new name, connector1, then
    // connector2, even across several backends.
    static int users = 0;
    const QString email = QStringLiteral("connector%1@example.org").arg(++users);
    runToEnd(SupabaseService::instance().client().auth().signUp(email, LocalBackendEnv::kPassword));
}

XrefBackend::~XrefBackend()
{
    // Members are destroyed after this body, so the services let go while the local server still
    // exists.
    SupabaseService::instance().resetForTesting();
    CrossReferenceService::instance().resetForTesting();
    qputenv("SUPABASE_URL", _previousUrl);
}

} // namespace lectorio::test
