#include "local_backend.h"

namespace lectorio::local {

void registerCrossReferenceSchema(LocalBackend &backend)
{
    const auto text = [](const char *name) { return ColumnSpec{QString::fromLatin1(name), ColumnType::Text}; };
    const auto integer = [](const char *name) { return ColumnSpec{QString::fromLatin1(name), ColumnType::Integer}; };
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

} // namespace lectorio::local
