/*
 * Reads a versioned patch from JSON and writes its replacement entries into a commentary document.
 * Parsing checks the format mark before anything else, then the changes list, then the typed
 * fields. Applying works in two passes, first finding every target and then overwriting them, so a
 * path that does not resolve leaves the document as it was.
 */
#include "models/commentary/commentary_patch.h"

#include "utils/json_lenient.h"
#include "utils/json_numbers.h"

namespace lectorio {

namespace {

constexpr const char *kPatchFormat = "commentary-patch-v1";

} // namespace

CommentaryPatchChange CommentaryPatchChange::fromJson(const Json &object)
{
    json::requireObject(object, "change");
    CommentaryPatchChange change;
    change.b = json::requireString(object, "b");
    change.c = json::requireString(object, "c");
    change.v = json::requireString(object, "v");
    change.i = json::requireIntField(object, "i");
    change.s = json::requireObjectAt(object, "s");
    return change;
}

CommentaryPatch CommentaryPatch::fromJson(const Json &object)
{
    json::requireObject(object, "patch");
    const auto format = object.find("format");
    // The string test must come before get_ref, which throws for a value of another type.
    if (format == object.end() || !format->is_string() || format->get_ref<const std::string &>() != kPatchFormat) {
        const QString value = format == object.end() ? QStringLiteral("null") : json::textForm(*format);
        throw CommentaryPatchFormatError(QStringLiteral("not a ") + QLatin1String(kPatchFormat)
                                         + QStringLiteral(" document: ") + value);
    }
    const auto changes = object.find("changes");
    // Checked ahead of requireList so that a missing or mistyped list is reported as a format
    // error.
    if (changes == object.end() || !changes->is_array())
        throw CommentaryPatchFormatError(QStringLiteral("patch has no changes list"));
    CommentaryPatch patch;
    patch.id = json::requireString(object, "id");
    patch.from = json::requireIntField(object, "from");
    patch.to = json::requireIntField(object, "to");
    patch.changes = json::requireList(object, "changes", &CommentaryPatchChange::fromJson);
    return patch;
}

// The id and the version numbers take no part here. An empty change list succeeds on any document
// that has an entries object.
bool CommentaryPatch::applyTo(Json &document) const
{
    if (!document.is_object())
        return false;
    const auto entries = document.find("entries");
    if (entries == document.end() || !entries->is_object())
        return false;
    // These pointers stay valid through the second pass, since no list or object gains or loses an
    // element in between.
    QList<Json *> targets;
    for (const auto &change : changes) {
        const auto book = entries->find(change.b.toStdString());
        if (book == entries->end() || !book->is_object())
            return false;
        const auto chapter = book->find(change.c.toStdString());
        if (chapter == book->end() || !chapter->is_object())
            return false;
        const auto verse = chapter->find(change.v.toStdString());
        if (verse == chapter->end() || !verse->is_array())
            return false;
        // The index counts from 0, so a verse with 3 entries accepts 0 to 2. The sign is tested
        // before the cast, which would turn a negative index into a huge one.
        if (change.i < 0 || std::size_t(change.i) >= verse->size())
            return false;
        targets.push_back(&(*verse)[std::size_t(change.i)]);
    }
    // Each change added exactly one target, so the two lists pair up by position. If two changes
    // name the same entry, the later one wins.
    for (qsizetype k = 0; k < changes.size(); ++k)
        *targets[k] = changes[k].s;
    return true;
}

} // namespace lectorio
