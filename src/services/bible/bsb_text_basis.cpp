/*
 * Reads the text-basis notes from a JSON asset into nested maps and answers lookups by book,
 * chapter and verse. Parsing goes down one level per helper, from books to chapters to verses to
 * single notes, and each level drops what it cannot use and leaves out what ends up empty. Loading
 * goes through one shared task for the process, so callers wait for the same read and get the same
 * result. A failed read is logged and becomes an empty basis, so callers need no error path.
 */
#include "services/bible/bsb_text_basis.h"

#include "services/asset_packs/asset_pack_service.h"
#include "services/asset_packs/optional_asset.h"
#include "utils/async.h"
#include "utils/json_parse.h"

#include <QDebug>

#include <optional>

namespace lectorio {
namespace {

const QString kBsbTextBasisAsset = QStringLiteral("assets/readings/bsb_text_basis.json");

// JSON object keys are strings, so chapter and verse numbers have to be converted: "16" gives 16,
// while a key such as "intro" gives no value and its entry is passed over.
std::optional<int> textBasisNumberKey(const std::string &key)
{
    bool ok = false;
    const int number = QString::fromStdString(key).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// A value's text: a string as it is, anything else in its JSON form.
QString textBasisTextOf(const Json &value)
{
    return value.is_string() ? json::toQString(value) : json::dump(value);
}

// A missing key and an explicit null both mean no value. An empty string is still a value here, so
// a caller that minds must test for it, as textBasisNoteFrom does for "note".
std::optional<QString> textBasisOptionalText(const Json &note, const char *key)
{
    const auto it = note.find(key);
    if (it == note.end() || it->is_null())
        return std::nullopt;
    return textBasisTextOf(*it);
}

// Builds one note, or none when the element is not an object or has no text under "note". The
// other fields are optional and never cause a note to be dropped.
std::optional<TextBasisNote> textBasisNoteFrom(const Json &element, TextBasisSource source)
{
    if (!element.is_object())
        return std::nullopt;
    const QString text = textBasisOptionalText(element, "note").value_or(QString());
    if (text.isEmpty())
        return std::nullopt;
    TextBasisNote note;
    const auto kind = element.find("kind");
    // Only the exact string "departs" selects that kind; a missing, misspelled or non-string value
    // falls back to variant.
    note.kind = kind != element.end() && kind->is_string() && kind->get<std::string>() == "departs"
                    ? TextBasisKind::departs
                    : TextBasisKind::variant;
    note.source = source;
    note.follows = textBasisOptionalText(element, "follows");
    note.mt = textBasisOptionalText(element, "mt");
    const auto mtLacks = element.find("mtLacks");
    // Only a JSON true counts: the string "true" or the number 1 leaves this false. The type test
    // comes first so that get is asked only for a boolean.
    note.mtLacks = mtLacks != element.end() && mtLacks->is_boolean() && mtLacks->get<bool>();
    note.english = textBasisOptionalText(element, "english");
    note.strong = textBasisOptionalText(element, "strong");
    note.note = text;
    return note;
}

// Expects an object, which textBasisChaptersOf checks before calling, because the loop reads keys.
BsbTextBasis::VerseNotes textBasisVersesOf(const Json &chapter, TextBasisSource source)
{
    BsbTextBasis::VerseNotes verses;
    for (auto verse = chapter.begin(); verse != chapter.end(); ++verse) {
        const std::optional<int> number = textBasisNumberKey(verse.key());
        if (!number || !verse->is_array())
            continue;
        QList<TextBasisNote> notes;
        for (const Json &element : *verse)
            if (std::optional<TextBasisNote> note = textBasisNoteFrom(element, source))
                notes.append(std::move(*note));
        // Verses without a usable note are left out, which lets the level above drop empty
        // chapters by a plain isEmpty test.
        if (!notes.isEmpty())
            verses.insert(*number, notes);
    }
    return verses;
}

BsbTextBasis::ChapterNotes textBasisChaptersOf(const Json &book, TextBasisSource source)
{
    BsbTextBasis::ChapterNotes chapters;
    for (auto chapter = book.begin(); chapter != book.end(); ++chapter) {
        const std::optional<int> number = textBasisNumberKey(chapter.key());
        if (!number || !chapter->is_object())
            continue;
        BsbTextBasis::VerseNotes verses = textBasisVersesOf(*chapter, source);
        if (!verses.isEmpty())
            chapters.insert(*number, verses);
    }
    return chapters;
}

QCoro::Task<BsbTextBasis> readBsbTextBasis()
{
    // The catch covers the reading, decoding and building, so the shared task finishes with a
    // value whatever fails.
    try {
        // This build carries no text-basis notes of the BSB: none is no failure.
        const std::optional<QString> text = co_await loadOptionalAsset(kBsbTextBasisAsset);
        if (!text)
            co_return BsbTextBasis{};
        const Json root = co_await decodeJsonMap(*text);
        co_return BsbTextBasis::fromJson(root);
    } catch (...) {
        qWarning().noquote() << "[BsbTextBasis] load failed:" << describeException(std::current_exception());
        co_return BsbTextBasis{};
    }
}

// Holds the shared read in one place for both load and resetForTesting. It stays empty until the
// first load, so nothing is read before it is wanted.
std::optional<SharedTask<BsbTextBasis>> &sharedBsbTextBasisRead()
{
    static std::optional<SharedTask<BsbTextBasis>> read;
    return read;
}

} // namespace

QCoro::Task<BsbTextBasis> BsbTextBasis::load()
{
    std::optional<SharedTask<BsbTextBasis>> &read = sharedBsbTextBasisRead();
    // There is no suspension between the test and the emplace, so a second call made while the
    // read is still running finds the task and joins it.
    if (!read)
        read.emplace(readBsbTextBasis());
    return read->get();
}

QList<TextBasisNote> BsbTextBasis::notesFor(const QString &bookId, int chapter, int verse) const
{
    // value returns an empty default for a missing key, so an unknown book, chapter or verse falls
    // through to an empty list and adds nothing to the maps.
    return books.value(bookId).value(chapter).value(verse);
}

BsbTextBasis BsbTextBasis::parse(const QString &text, TextBasisSource source)
{
    return fromJson(json::parse(text), source);
}

BsbTextBasis BsbTextBasis::fromJson(const Json &root, TextBasisSource source)
{
    BsbTextBasis basis;
    if (!root.is_object())
        return basis;
    // The expected shape is {"books": {"genesis": {"1": {"2": [notes]}}}}; without an object under
    // "books" the basis stays empty.
    const auto books = root.find("books");
    if (books == root.end() || !books->is_object())
        return basis;
    for (auto book = books->begin(); book != books->end(); ++book) {
        if (!book->is_object())
            continue;
        ChapterNotes chapters = textBasisChaptersOf(*book, source);
        if (!chapters.isEmpty())
            basis.books.insert(QString::fromStdString(book.key()), chapters);
    }
    return basis;
}

void BsbTextBasis::resetForTesting() { sharedBsbTextBasisRead().reset(); }

} // namespace lectorio
