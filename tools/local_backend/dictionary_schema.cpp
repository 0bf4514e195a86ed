#include "dictionary_schema.h"

#include "local_backend.h"

namespace lectorio::local {
namespace {

ColumnSpec dictionaryColumn(const char *name, ColumnType type = ColumnType::Text)
{
    return {QString::fromLatin1(name), type};
}

} // namespace

// "syllables" and isbe's "body" take any JSON value, so that tests can store
// a row whose field is not a text, as a badly loaded table could hold.
void registerDictionarySchema(LocalBackend &backend)
{
    backend.registerTable(TableLayout{
        QStringLiteral("dictionary_entries"),
        {dictionaryColumn("id"), dictionaryColumn("lang"), dictionaryColumn("lookup_key"), dictionaryColumn("headword"),
         dictionaryColumn("pos"), dictionaryColumn("syllables", ColumnType::Json), dictionaryColumn("pronunciation"),
         dictionaryColumn("body"), dictionaryColumn("alias_of"), dictionaryColumn("source")},
        {QStringLiteral("id")},
        {},
        false,
    });
    backend.registerTable(TableLayout{
        QStringLiteral("isbe_entries"),
        {dictionaryColumn("id"), dictionaryColumn("headword"), dictionaryColumn("body", ColumnType::Json),
         dictionaryColumn("redirect_to"), dictionaryColumn("see_also", ColumnType::Json)},
        {QStringLiteral("id")},
        {},
        false,
    });
}

} // namespace lectorio::local
