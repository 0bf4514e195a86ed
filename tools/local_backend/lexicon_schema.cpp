/*
 * Declares the lexicon tables to a LocalBackend and fills some of them with sample rows. Every
 * table goes through registerTable as a TableLayout built from lexiconColumn, and the rows go
 * through seedRows as JSON whose keys are column names. The two public functions share no state
 * but the backend they are given, and the table and column names are what tie them together: a
 * column renamed in the schema must be renamed in the sample rows too. Register the schema first,
 * since the samples are rows for its tables.
 */
#include "lexicon_schema.h"

#include "local_backend.h"

namespace lectorio::local {
namespace {

// Text is the default, so the layouts below spell out a type only for number and JSON columns. The
// name is read as Latin-1, so keep it to plain ASCII.
ColumnSpec lexiconColumn(const char *name, ColumnType type = ColumnType::Text)
{
    return ColumnSpec{QString::fromLatin1(name), type};
}

// One layout serves all seven tables, so it holds the union of the columns their entries use; an
// entry fills the ones it has. The Thayer samples below use lemma and gloss, for example, where
// the LSJ ones use headword and short_definition.
void registerStrongTable(LocalBackend &backend, const char *name)
{
    backend.registerTable(TableLayout{
        QString::fromLatin1(name),
        {lexiconColumn("strong_number"), lexiconColumn("lemma"), lexiconColumn("headword"), lexiconColumn("gloss"),
         lexiconColumn("short_gloss"), lexiconColumn("short_definition"), lexiconColumn("definition"),
         lexiconColumn("content"), lexiconColumn("morphology"), lexiconColumn("entry"), lexiconColumn("body"),
         lexiconColumn("metadata", ColumnType::Json)},
        {QStringLiteral("strong_number")},
        {},
        false,
    });
}

// Builds one lexicon_latin row with all eight columns present, so that rows of different works
// have the same shape. Pass nullptr for headword, gloss, definition or morphology when the work
// has none, but never for lemma or work: those two go into the JSON unchecked and together
// identify the row.
Json latinEntry(const char *lemma, const char *work, const char *headword, const char *gloss, const char *definition,
                const char *morphology)
{
    // A null pointer must become a JSON null here, because building a JSON string from a null char
    // pointer is undefined behaviour.
    const auto text = [](const char *value) { return value ? Json(value) : Json(); };
    return Json{{"lemma", lemma},          {"source_work", work},        {"headword", text(headword)},
                {"gloss", text(gloss)},    {"definition", text(definition)}, {"short_definition", Json()},
                {"morphology", text(morphology)}, {"etymology", Json()}};
}

} // namespace

void registerLexiconSchema(LocalBackend &backend)
{
    // A new Greek or Hebrew lexicon with the same columns needs only its name in this list.
    for (const char *table : {"lexicon_greek_backup", "lexicon_greek_thayer", "lexicon_greek_primary",
                              "lexicon_greek_lsj", "lexicon_hebrew_backup", "lexicon_hebrew_bdb",
                              "lexicon_hebrew_primary"})
        registerStrongTable(backend, table);
    // The key is the pair, not the form alone, because one form can belong to several lemmas: the
    // samples map "dilexit" to diligo with rank 10 and to deligo with rank 2.
    backend.registerTable(TableLayout{
        QStringLiteral("latin_lemma_map"),
        {lexiconColumn("form"), lexiconColumn("lemma"), lexiconColumn("rank", ColumnType::Real)},
        {QStringLiteral("form"), QStringLiteral("lemma")},
        {},
        false,
    });
    // Keyed by lemma and work together, so each work can have its own entry for a lemma; "deus"
    // has three in the samples.
    backend.registerTable(TableLayout{
        QStringLiteral("lexicon_latin"),
        {lexiconColumn("lemma"), lexiconColumn("source_work"), lexiconColumn("headword"), lexiconColumn("gloss"),
         lexiconColumn("definition"), lexiconColumn("short_definition"), lexiconColumn("morphology"),
         lexiconColumn("etymology")},
        {QStringLiteral("lemma"), QStringLiteral("source_work")},
        {},
        false,
    });
    // One row per lemma. The counts are Real rather than whole numbers, and the samples do hold
    // fractions such as a total of 3.8. The lists of forms, books and references sit in the row as
    // JSON, so nothing here checks the shape of their items.
    backend.registerTable(TableLayout{
        QStringLiteral("latin_lemma_stats"),
        {lexiconColumn("lemma"), lexiconColumn("total", ColumnType::Real), lexiconColumn("verse_count", ColumnType::Real),
         lexiconColumn("ot", ColumnType::Real), lexiconColumn("nt", ColumnType::Real),
         lexiconColumn("forms", ColumnType::Json), lexiconColumn("books", ColumnType::Json),
         lexiconColumn("refs", ColumnType::Json)},
        {QStringLiteral("lemma")},
        {},
        false,
    });
}

void seedSampleLexicons(LocalBackend &backend)
{
    // The rows are uneven: only G0026 carries metadata, and neither names a headword. Code that
    // reads this table has to manage without either.
    backend.seedRows(QStringLiteral("lexicon_greek_thayer"),
                     Json::array({Json{{"strong_number", "G0026"},
                                       {"lemma", "ἀγάπη"},
                                       {"gloss", "love, goodwill"},
                                       {"definition", "love, esteem; plural: the meals of fellowship of the first "
                                                      "Christians"},
                                       {"metadata", Json{{"translit", "agapē"}}}},
                                  Json{{"strong_number", "G0025"},
                                       {"lemma", "ἀγαπάω"},
                                       {"gloss", "to love"},
                                       {"definition", "to welcome, to be fond of, to love dearly"}}}));
    // The same two numbers as in the Thayer rows, so a lookup of G0026 or G0025 finds an entry in
    // both lexicons. Here the word stands in headword instead of lemma, and G0025 has a
    // short_definition but no definition.
    backend.seedRows(QStringLiteral("lexicon_greek_lsj"),
                     Json::array({Json{{"strong_number", "G0026"},
                                       {"headword", "ἀγάπη"},
                                       {"short_definition", "love"},
                                       {"definition", "love, affection; in the plural, a love-feast"},
                                       {"morphology", "noun, feminine"}},
                                  Json{{"strong_number", "G0025"},
                                       {"headword", "ἀγαπάω"},
                                       {"short_definition", "to love"},
                                       {"morphology", "verb"}}}));
    // "dilexit" maps to diligo; "deus" is a lemma itself; "mundum" maps to
    // mundus, which only two works hold.
    backend.seedRows(QStringLiteral("latin_lemma_map"),
                     Json::array({Json{{"form", "dilexit"}, {"lemma", "diligo"}, {"rank", 10}},
                                  Json{{"form", "dilexit"}, {"lemma", "deligo"}, {"rank", 2}},
                                  Json{{"form", "mundum"}, {"lemma", "mundus"}, {"rank", 8}}}));
    // The works overlap only in part: diligo and mundus have Whitakers and LewisShort, deligo has
    // Wiktionary alone, and deus has all three. Some headwords are null, which leaves the lemma as
    // the only name of the word in those rows.
    backend.seedRows(QStringLiteral("lexicon_latin"),
                     Json::array({latinEntry("diligo", "Whitakers", nullptr, "love",
                                             "love, esteem; value; prefer", "V 3"),
                                  latinEntry("diligo", "LewisShort", nullptr, "to esteem, love",
                                             "to single out; hence to value, esteem, love", "v. a."),
                                  latinEntry("deligo", "Wiktionary", "dēligō", "choose", "to choose, select", "verb"),
                                  latinEntry("deus", "Whitakers", nullptr, "god", "God; god", "N 2 1 M"),
                                  latinEntry("deus", "LewisShort", "deus", "a god", "a god, a deity", "m."),
                                  latinEntry("deus", "Wiktionary", nullptr, "god", "a god, deity", "noun"),
                                  latinEntry("mundus", "Whitakers", "mundus, mundi", "world", "universe, world", "N 2 1 M"),
                                  latinEntry("mundus", "LewisShort", nullptr, "the world", "the heavens, the universe, "
                                                                                           "the world", "m.")}));
    // Whole and partial items are mixed in the JSON columns. One form has a count but no "w", one
    // book has no "b" and another no "c", and the references include "john:x", the bare number 7,
    // a chapter 0 and a chapter 99, which John does not have. Whatever reads this row must cope
    // with each of them. Json::array keeps the single row a list of one.
    backend.seedRows(QStringLiteral("latin_lemma_stats"),
                     Json::array({Json{{"lemma", "diligo"},
                                       {"total", 3.8},
                                       {"verse_count", 3},
                                       {"ot", 1},
                                       {"nt", 2.9},
                                       {"forms", Json::array({Json{{"w", "dilexit"}, {"c", 1}}, Json{{"w", "e"}, {"c", 1}},
                                                              Json{{"w", "diligit"}, {"c", 1}}, Json{{"w", "diligis"}, {"c", 1}},
                                                              Json{{"c", 4}}})},
                                       {"books", Json::array({Json{{"b", "john"}, {"n", "Ioannes"}, {"c", 2}},
                                                              Json{{"b", "genesis"}, {"n", "Genesis"}, {"c", 1}},
                                                              Json{{"n", "Unknown"}, {"c", 1}}, Json{{"b", "exodus"}}})},
                                       {"refs", Json::array({"john:3:35", "genesis:22:2", "john:3:16", "john:x", 7,
                                                             "john:0:4", "john:99:1"})}}}));
}

} // namespace lectorio::local
