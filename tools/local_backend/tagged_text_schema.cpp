/*
 * Registers the table of tagged words and can fill it with a small sample. The sample rows use the
 * registered column names, so a column renamed in one function must be renamed in the other.
 */
#include "local_backend.h"

namespace lectorio::local {

void registerTaggedTextSchema(LocalBackend &backend)
{
    const auto text = [](const char *name) { return ColumnSpec{QString::fromLatin1(name), ColumnType::Text}; };
    const auto integer = [](const char *name) { return ColumnSpec{QString::fromLatin1(name), ColumnType::Integer}; };
    // A word is identified by its place within a source, so the same verse may be stored once per
    // source. The false is userOwned, which makes the table read-only for callers.
    backend.registerTable(TableLayout{
        QStringLiteral("tagged_original_text"),
        {text("source"), text("book_id"), integer("chapter"), integer("verse"), integer("position"), text("form"),
         text("strong_number")},
        {QStringLiteral("source"), QStringLiteral("book_id"), QStringLiteral("chapter"), QStringLiteral("verse"),
         QStringLiteral("position")},
        {},
        false,
    });
}

// A few words of Exodus 1 for books that have no tagged file here.
void seedSampleTaggedText(LocalBackend &backend)
{
    // A null strong pointer becomes a JSON null, not an empty string.
    const auto row = [](int verse, int position, const char *form, const char *strong) {
        return Json{{"source", "TAHOT"}, {"book_id", "exodus"}, {"chapter", 1},         {"verse", verse},
                    {"position", position}, {"form", form},      {"strong_number", strong ? Json(strong) : Json()}};
    };
    // Positions count from 1 within the verse. The slash in the first form is part of the stored
    // text.
    backend.seedRows(QStringLiteral("tagged_original_text"),
                     Json::array({row(1, 1, "\u05D5\u05B0/\u05D0\u05B5\u05BC\u05DC\u05B6\u05BC\u05D4", "H0428"),
                                  row(1, 2, "\u05E9\u05B0\u05C1\u05DE\u05D5\u05B9\u05EA", "H8034"),
                                  row(1, 3, "\u05D1\u05B0\u05BC\u05E0\u05B5\u05D9", "H1121"),
                                  row(1, 4, "\u05D9\u05B4\u05E9\u05B0\u05C2\u05E8\u05B8\u05D0\u05B5\u05DC", "H3478")}));
}

} // namespace lectorio::local
