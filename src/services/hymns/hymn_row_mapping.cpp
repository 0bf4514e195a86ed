/*
 * Turns flat hymn rows into a library of hymns, hymnals, tunes, appearances, scripture references
 * and links. One row stands for one hymn in at most one hymnal, so a hymn printed in several
 * hymnals comes as several rows with the same id. RowMapping gathers the rows one after another,
 * joining repeated hymns, hymnals and tunes, and a final filter drops what no appearance reaches.
 * Row order matters, as it settles both the order of the lists and which row wins for a repeated
 * id or code.
 */
#include "services/hymns/hymn_data_service.h"

#include "services/hymns/hymn_data_visibility.h"
#include "utils/json_numbers.h"

#include <QHash>
#include <QSet>

namespace lectorio {
namespace {

// A row that gives no kind counts as an ordinary hymn.
HymnKind kindOfRow(const Json &row)
{
    const Json *kind = json::optional(row, "kind", json::Type::String);
    return kind ? hymnKindNamed(kind->get_ref<const std::string &>()) : HymnKind::hymn;
}

// The text of a checked optional value, or the fallback.
QString textOr(const Json *value, const QString &fallback)
{
    return value ? json::toQString(*value) : fallback;
}

// The id comes from the caller, which has already required it. A missing title becomes a
// placeholder and a missing version becomes 1; the other optional fields stay empty.
Hymn hymnOfRow(const Json &row, const QString &id)
{
    return Hymn{
        .id = id,
        .title = json::optionalString(row, "title").value_or(QStringLiteral("(untitled)")),
        .firstLine = json::optionalString(row, "first_line"),
        .author = json::optionalString(row, "author"),
        .yearWritten = json::optionalIntField(row, "year_written"),
        .meter = json::optionalString(row, "meter"),
        .kind = kindOfRow(row),
        .psalmNumber = json::optionalIntField(row, "psalm_number"),
        .lyrics = json::optionalString(row, "lyrics"),
        .version = json::intFieldOr(row, "version", 1),
    };
}

// A present, non-empty text.
std::optional<QString> codeOf(const Json &row, const char *key)
{
    std::optional<QString> code = json::optionalString(row, key);
    // An empty code counts as none, so no hymnal or tune is ever listed under an empty short code.
    if (code && code->isEmpty())
        return std::nullopt;
    return code;
}

// Callers check first that the entry is an object. A key that is absent or holds another type
// gives false instead of an error, which lets them skip the entry.
bool isText(const Json &entry, const char *key)
{
    const auto value = entry.find(key);
    return value != entry.end() && value->is_string();
}

// Entries without "book_id" or "chapter_start" are no references.
void appendScriptureRefs(const Json &row, const QString &hymnId, QList<HymnScriptureRef> &refs)
{
    const Json *entries = json::optionalArray(row, "hymn_scripture_index");
    if (!entries)
        return;
    for (const Json &entry : *entries) {
        // The order of the tests matters: chapter_start is read with [] on a const object, which
        // is valid only once contains() has found the key.
        if (!entry.is_object() || !isText(entry, "book_id") || !entry.contains("chapter_start") ||
            !entry["chapter_start"].is_number_integer())
            continue;
        // The list is shared by all rows, so the number in a made-up id counts the references
        // gathered so far, not those of this hymn. For hymn "h7" with 12 references already
        // collected, an entry without an id becomes "h7-12".
        const qsizetype collected = refs.size();
        refs.push_back(HymnScriptureRef{
            .id = json::optionalString(entry, "id").value_or(hymnId + QLatin1Char('-') + QString::number(collected)),
            .hymnId = hymnId,
            .bookId = json::requireString(entry, "book_id"),
            .chapterStart = json::requireIntField(entry, "chapter_start"),
            .verseStart = json::optionalIntField(entry, "verse_start"),
            .chapterEnd = json::optionalIntField(entry, "chapter_end"),
            .verseEnd = json::optionalIntField(entry, "verse_end"),
            .refType = json::optionalString(entry, "ref_type").value_or(QStringLiteral("primary")),
        });
    }
}

// Entries that are no object or have no non-empty url text are skipped, and the rest of the row
// still counts.
void appendExternalLinks(const Json &row, const QString &hymnId, QList<HymnExternalLink> &links)
{
    const Json *entries = json::optionalArray(row, "hymn_external_links");
    if (!entries)
        return;
    for (const Json &entry : *entries) {
        if (!entry.is_object() || !isText(entry, "url") || entry["url"].get_ref<const std::string &>().empty())
            continue;
        // The row is const, so a copy takes the hymn's id. It replaces any hymn_id the entry
        // carried, which ties the link to the row it was nested in.
        Json link = entry;
        link["hymn_id"] = hymnId;
        links.push_back(HymnExternalLink::fromJson(link));
    }
}

// The six lists as the rows add to them; the first row of a hymnal or tune
// code names it, the last row of a hymn id gives its text.
class RowMapping {
public:
    // Adds one row to the lists. An error may leave them half extended; _mapRows then gives up the
    // whole mapping, so such a state is never returned.
    void add(const Json &row)
    {
        const QString id = json::requireString(row, "id");
        putHymn(hymnOfRow(row, id));
        const std::optional<QString> hymnal = codeOf(row, "hymnal_short_code");
        const std::optional<QString> tune = codeOf(row, "tune_short_code");
        // Checked on every row, turned into text only for the first of a code.
        const Json *hymnalName = json::optional(row, "hymnal_name", json::Type::String);
        const Json *tradition = json::optional(row, "hymnal_tradition", json::Type::String);
        const Json *tuneName = json::optional(row, "tune_name", json::Type::String);
        // The optional fields are read even when the row names no hymnal; the appearance with its
        // empty code is then thrown away below.
        HymnalAppearance appearance{
            .hymnalShortCode = hymnal.value_or(QString()),
            .hymnId = id,
            .tuneShortCode = tune,
            .hymnNumber = json::optionalString(row, "hymn_number"),
            .audioUrl = json::optionalString(row, "audio_url"),
            .audioUrlPiano = json::optionalString(row, "audio_url_piano"),
            .audioUrlOrgan = json::optionalString(row, "audio_url_organ"),
        };
        // Later rows with a known code add no second hymnal, and their name and tradition are
        // ignored. Without a name the code itself is shown.
        if (hymnal && !_sourceCodes.contains(*hymnal)) {
            _sourceCodes.insert(*hymnal);
            _sources.push_back(HymnalSource{*hymnal, *hymnal, textOr(hymnalName, *hymnal),
                                            textOr(tradition, QStringLiteral("unknown"))});
        }
        if (tune && !_tuneCodes.contains(*tune)) {
            _tuneCodes.insert(*tune);
            _tunes.push_back(Tune{*tune, textOr(tuneName, *tune)});
        }
        // A hymn without any appearance is dropped by the final filter, so a row lacking a hymnal
        // code shows up only if another row with the same id names a hymnal.
        if (hymnal)
            _appearances.push_back(std::move(appearance));
        appendScriptureRefs(row, id, _refs);
        appendExternalLinks(row, id, _links);
    }

    // Filtering has to wait until all rows are in, because a later row can still give an earlier
    // hymn its appearance.
    [[nodiscard]] HymnLibrary visibleLibrary() const
    {
        return filterVisibleHymnData(_appearances, _links, _sources, _hymns, _refs, _tunes);
    }

private:
    void putHymn(Hymn hymn)
    {
        // A repeated id overwrites the hymn where it stands. Rows with ids a, b, a give the list
        // a, b, with the text of a taken from the third row.
        if (const auto at = _hymnAt.constFind(hymn.id); at != _hymnAt.constEnd()) {
            _hymns[*at] = std::move(hymn);
            return;
        }
        // The size before the push is the index the hymn is about to get. Indexes stay valid
        // because _hymns only grows.
        _hymnAt.insert(hymn.id, _hymns.size());
        _hymns.push_back(std::move(hymn));
    }

    QList<Hymn> _hymns;
    QHash<QString, qsizetype> _hymnAt;
    QList<HymnalSource> _sources;
    QSet<QString> _sourceCodes;
    QList<Tune> _tunes;
    QSet<QString> _tuneCodes;
    QList<HymnalAppearance> _appearances;
    QList<HymnScriptureRef> _refs;
    QList<HymnExternalLink> _links;
};

} // namespace

// The pointers refer into `rows` and are used only during this call, so no row is copied.
HymnLibrary HymnDataService::_mapRows(const Json &rows)
{
    std::vector<const Json *> each;
    each.reserve(rows.size());
    for (const Json &row : rows)
        each.push_back(&row);
    return _mapRows(each);
}

HymnLibrary HymnDataService::_mapRows(const std::vector<const Json *> &rows)
{
    RowMapping mapping;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const Json &row = *rows[index];
        // Skipped entries still count in the index, so the position named in an error matches the
        // input list.
        if (!row.is_object())
            continue;
        try {
            mapping.add(row);
        } catch (const JsonError &error) {
            json::rethrowWithin("hymn rows[" + std::to_string(index) + "]", error);
        }
    }
    return mapping.visibleLibrary();
}

} // namespace lectorio
