/*
 * Lays out the cross_references table and fills it with a small sample. Each row leads from one
 * source verse to a target passage in one chapter and carries a vote count; the sample's rows use
 * the columns laid out here, so a renamed column has to change in both functions.
 */
#include "local_backend.h"

namespace lectorio::local {

void registerCrossReferenceSchema(LocalBackend &backend)
{
    const auto text = [](const char *name) { return ColumnSpec{QString::fromLatin1(name), ColumnType::Text}; };
    const auto integer = [](const char *name) { return ColumnSpec{QString::fromLatin1(name), ColumnType::Integer}; };
    // The key is every column but votes, so one verse can have many targets, even in the same
    // book: John 3:16 has three in Romans below, told apart by their chapters.
    backend.registerTable(TableLayout{
        QStringLiteral("cross_references"),
        {text("source_book"), integer("source_chapter"), integer("source_verse"), text("target_book"),
         integer("target_chapter"), integer("target_verse_start"), integer("target_verse_end"), integer("votes")},
        {QStringLiteral("source_book"), QStringLiteral("source_chapter"), QStringLiteral("source_verse"),
         QStringLiteral("target_book"), QStringLiteral("target_chapter"), QStringLiteral("target_verse_start"),
         QStringLiteral("target_verse_end")},
        {},
        false,
    });
}

void seedSampleCrossReferences(LocalBackend &backend)
{
    // The source is fixed to John 3, and the chapter passed in is the target's. row(16, "1-john",
    // 4, 9, 10, 388) leads from John 3:16 to 1 John 4:9-10; a target of a single verse repeats its
    // number as start and end.
    const auto row = [](int verse, const char *target, int chapter, int start, int end, int votes) {
        return Json{{"source_book", "john"},     {"source_chapter", 3},       {"source_verse", verse},
                    {"target_book", target},     {"target_chapter", chapter}, {"target_verse_start", start},
                    {"target_verse_end", end},   {"votes", votes}};
    };
    backend.seedRows(QStringLiteral("cross_references"),
                     Json::array({row(16, "romans", 5, 8, 8, 412),       row(16, "1-john", 4, 9, 10, 388),
                                  row(16, "romans", 8, 32, 32, 301),     row(16, "john", 1, 14, 14, 240),
                                  row(16, "ephesians", 2, 4, 5, 198),    row(16, "john", 10, 28, 28, 150),
                                  row(16, "romans", 6, 23, 23, 122),     row(17, "john", 12, 47, 47, 175),
                                  row(17, "luke", 19, 10, 10, 160),      row(17, "1-john", 4, 14, 14, 131),
                                  row(18, "john", 3, 36, 36, 220),       row(18, "mark", 16, 16, 16, 184),
                                  row(18, "john", 5, 24, 24, 143)}));
}

} // namespace lectorio::local
