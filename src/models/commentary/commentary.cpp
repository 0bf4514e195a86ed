/*
 * Parses a commentary's verse index and turns its compact remarks into entries ready for display.
 * Book names pass through one normalising function both when the index is read and when it is
 * asked, so aliases reach the same chapters. A verse query finds the book, obtains its cached
 * lookup and expands each place found into a full entry carrying the commentary's metadata. The
 * cached lookups refer to the stored remarks, so parsing and merging must be finished before the
 * first query.
 */
#include "models/commentary/commentary.h"

#include "models/commentary/commentary_book_lookup.h"
#include "models/commentary/commentary_category_label.h"

namespace lectorio {

// Matching is exact and case-sensitive. The resulting names map to themselves, so normalising a
// name twice does no harm.
QString commentaryBookKey(const QString &name)
{
    if (name == QLatin1String("Song of Solomon") || name == QLatin1String("Songs")
        || name == QLatin1String("Canticles"))
        return QStringLiteral("Song of Songs");
    if (name == QLatin1String("Psalm"))
        return QStringLiteral("Psalms");
    if (name == QLatin1String("Wisdom"))
        return QStringLiteral("Wisdom of Solomon");
    return name;
}

namespace {

QString keyAsText(const std::string &key) { return QString::fromUtf8(key.data(), qsizetype(key.size())); }

void requireType(const Json &value, json::Type type, const std::string &where)
{
    if (!json::hasType(value, type))
        throw JsonError(where + ": expected " + json::typeName(type) + ", got " + json::typeNameOf(value));
}

// Checks the type at each level before iterating and extends the path as it descends, so an error
// names the exact spot, for example "entries.John.3.16".
CommentaryCompactIndex::Chapters readChapters(const Json &book, const std::string &where)
{
    requireType(book, json::Type::Object, where);
    CommentaryCompactIndex::Chapters chapters;
    for (const auto &chapter : book.items()) {
        const std::string chapterWhere = where + "." + chapter.key();
        requireType(chapter.value(), json::Type::Object, chapterWhere);
        CommentaryCompactIndex::Verses verses;
        for (const auto &verse : chapter.value().items()) {
            const std::string verseWhere = chapterWhere + "." + verse.key();
            requireType(verse.value(), json::Type::Array, verseWhere);
            verses[keyAsText(verse.key())] = json::readList(verse.value(), verseWhere, CommentaryCompactEntry::fromJson);
        }
        chapters[keyAsText(chapter.key())] = std::move(verses);
    }
    return chapters;
}

// Combines two spellings of one book. Chapters and verses not yet stored go to the end, and
// remarks on a verse already stored follow the existing ones: two under "Psalm" and one under
// "Psalms" make three, in file order.
void mergeInto(CommentaryCompactIndex::Chapters &stored, CommentaryCompactIndex::Chapters &&more)
{
    for (auto &[chapter, verses] : more) {
        CommentaryCompactIndex::Verses &target = stored[chapter];
        for (auto &[verse, remarks] : verses) {
            auto it = target.find(verse);
            if (it == target.end())
                target[verse] = std::move(remarks);
            else
                it->second.append(remarks);
        }
    }
}

} // namespace

QString commentaryCategoryLabel(CommentaryCategory category)
{
    switch (category) {
    case CommentaryCategory::puritans: return QStringLiteral("Puritans");
    case CommentaryCategory::westernTheology: return QStringLiteral("Western Theology");
    case CommentaryCategory::byzantineTheology: return QStringLiteral("Byzantine Theology");
    case CommentaryCategory::earlyFathers: return QStringLiteral("Early Fathers");
    case CommentaryCategory::externalWitnesses: return QStringLiteral("External Witnesses");
    }
    // Reached only by a value outside the enumerators; it matches the fallback used when reading a
    // label.
    return QStringLiteral("Western Theology");
}

CommentaryCategory commentaryCategoryFromLabel(const QString &label)
{
    if (label == QLatin1String("Puritans"))
        return CommentaryCategory::puritans;
    if (label == QLatin1String("Byzantine Theology"))
        return CommentaryCategory::byzantineTheology;
    if (label == QLatin1String("Early Fathers"))
        return CommentaryCategory::earlyFathers;
    if (label == QLatin1String("External Witnesses"))
        return CommentaryCategory::externalWitnesses;
    return CommentaryCategory::westernTheology;
}

CommentaryCompactEntry CommentaryCompactEntry::fromJson(const Json &json)
{
    return CommentaryCompactEntry{
        .t = json::requireString(json, "t"),
        .w = json::optionalString(json, "w"),
        .e = json::optionalNested(json, "e",
                                  [](const Json &end) {
                                      return CommentaryRunEnd{json::requireInt32(end, "c"), json::requireInt32(end, "v")};
                                  }),
    };
}

CommentaryCompactIndex CommentaryCompactIndex::fromJson(const Json &json)
{
    const Json &meta = json::requireObjectAt(json, "meta");
    const Json &books = json::requireObjectAt(json, "entries");

    CommentaryCompactIndex index;
    for (const auto &book : books.items()) {
        // Chapters are read before the name is normalised, so errors quote the book as the file
        // spells it.
        Chapters chapters = readChapters(book.value(), "entries." + book.key());
        const QString name = commentaryBookKey(keyAsText(book.key()));
        // An alias may already have filled this key; assigning again would discard its remarks,
        // hence the merge.
        auto it = index.entries.find(name);
        if (it == index.entries.end())
            index.entries[name] = std::move(chapters);
        else
            mergeInto(it->second, std::move(chapters));
    }

    try {
        index.categoryLabel = json::requireString(meta, "category");
        index.author = json::requireString(meta, "author");
        // Without an id, one is made from the author, "Early Writer" becoming "early-writer". The
        // author must therefore be read first.
        index.id = json::optionalString(meta, "id")
                       .value_or(index.author.toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
        index.source = json::optionalString(meta, "source");
        index.portraitPath = json::optionalString(meta, "portraitPath");
        index.period = json::optionalString(meta, "period");
    } catch (const JsonError &error) {
        json::rethrowWithin("meta", error);
    }
    return index;
}

// The pointer leads into entries. An ordered_map keeps its elements in a vector, so adding a book
// may invalidate it, as does destroying the index.
const CommentaryCompactIndex::Chapters *CommentaryCompactIndex::chaptersOf(const QString &bookName) const
{
    const auto book = entries.find(commentaryBookKey(bookName));
    return book == entries.end() ? nullptr : &book->second;
}

QString commentaryEntryVerses(const CommentaryEntry &entry)
{
    const QString first = QString::number(entry.verse);
    if (!entry.runEnd)
        return first;
    const QString last = entry.runEnd->chapter == entry.chapter
                             ? QString::number(entry.runEnd->verse)
                             : QString::number(entry.runEnd->chapter) + QLatin1Char(':') + QString::number(entry.runEnd->verse);
    return first + QChar(0x2013) + last;
}

QString commentaryEntryReference(const CommentaryEntry &entry)
{
    return entry.bookName + QLatin1Char(' ') + QString::number(entry.chapter) + QLatin1Char(':')
           + commentaryEntryVerses(entry);
}

// The id and the entry carry the book name as the caller wrote it, so asking by "Psalm" and by
// "Psalms" gives the same remark different ids.
CommentaryEntry CommentaryCompactIndex::entryOf(const QString &bookName, int chapter, int verse, int number,
                                                const CommentaryCompactEntry &remark) const
{
    // Compares chapter first, then verse. For a remark at 3:9, an end of 4:1 makes a run, while an
    // end of 3:9 or earlier is dropped and the remark shows as a single verse.
    const bool run = remark.e && *remark.e > CommentaryRunEnd{chapter, verse};
    return CommentaryEntry{
        .id = QStringLiteral("%1-%2-%3-%4-%5").arg(id, bookName).arg(chapter).arg(verse).arg(number),
        .category = commentaryCategoryFromLabel(categoryLabel),
        .author = author,
        .work = remark.w,
        .text = remark.t,
        .bookName = bookName,
        .chapter = chapter,
        .verse = verse,
        .portraitPath = portraitPath,
        .period = period,
        .source = source,
        .sourceUrl = sourceUrl,
        .runEnd = run ? remark.e : std::nullopt,
    };
}

QList<CommentaryEntry> CommentaryCompactIndex::entriesAt(const QString &bookName, int chapter, int verse) const
{
    // The normalised key serves the search and the cache only; the entries below receive the name
    // as asked.
    const QString key = commentaryBookKey(bookName);
    const auto book = entries.find(key);
    if (book == entries.end())
        return {};
    // Holding the shared pointer keeps the lookup alive while its places are used.
    const std::shared_ptr<const CommentaryBookLookup> lookup = lookups.of(key, book->second);
    QList<CommentaryEntry> found;
    // The order of this list sets the order of the result: runs begun earlier come before the
    // verse's own remarks.
    for (const QList<CommentaryBookLookup::Place> &places :
         {lookup->coveringAt(chapter, verse), lookup->keyedAt(chapter, verse)})
        for (const CommentaryBookLookup::Place &place : places)
            found.push_back(entryOf(bookName, place.chapter, place.verse, place.number, *place.remark));
    return found;
}

} // namespace lectorio
