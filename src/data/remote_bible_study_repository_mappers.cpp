/*
 * Converts the study records to table rows and back. The writing half starts from a row with the
 * id, adds the record's columns and ends by stamping the device and clearing the deletion mark.
 * The reading half demands the columns it cannot do without, so a malformed row throws JsonError
 * instead of giving a half-filled record. Times are milliseconds in most columns, but a verse
 * note's updated_at is ISO 8601 text, converted in both directions here.
 */
#include "data/remote_bible_study_repository_mappers.h"

#include "utils/iso_date_time.h"

#include <cmath>

namespace lectorio {
namespace {

// Holds no user id, so the sender of the row has to see to its owner.
Json baseRow(const QString &id)
{
    Json row = Json::object();
    row["id"] = id;
    return row;
}

// The explicit null is what brings a tombstoned row back to life: left out of an upsert,
// deleted_at would keep its old value.
void finish(Json &row, const QString &deviceId)
{
    row["device_id"] = deviceId;
    row["deleted_at"] = nullptr;
}

// A number cut to a whole number, as the backend may hand back integers as reals.
qint64 requireWholeNumber(const Json &row, std::string_view key)
{
    const Json &value = json::required(row, key, json::Type::Number);
    if (value.is_number_integer())
        return value.get<qint64>();
    // Cuts toward zero, so 1700.9 gives 1700 and -1.5 gives -1.
    return qint64(std::trunc(value.get<double>()));
}

// The note's update time, or its creation time when it was never updated.
QString verseNoteUpdatedAt(const VerseNote &note)
{
    // The column is thus filled even for a note that was not updated, and such a note reads back
    // with updatedAt set to about its creation time instead of empty.
    return toIso8601String(QDateTime::fromMSecsSinceEpoch(note.updatedAt.value_or(note.createdAt), Qt::UTC));
}

// An absent time and text that does not parse both give no value, so a bad updated_at does not
// make the note unreadable.
std::optional<qint64> isoToMillis(const Json &row, std::string_view key)
{
    const auto text = json::optionalString(row, key);
    if (!text)
        return std::nullopt;
    const auto moment = parseIso8601(*text);
    if (!moment || !moment->isValid())
        return std::nullopt;
    return moment->toMSecsSinceEpoch();
}

} // namespace

// The passage travels whole inside "data"; passageFromRow reads nothing else, so a new field needs
// only the passage's own JSON functions.
Json passageToRow(const BiblePassage &passage, const QString &deviceId)
{
    Json row = baseRow(passage.id);
    row["data"] = passage.toJson();
    finish(row, deviceId);
    return row;
}

Json topicToRow(const Topic &topic, const QString &deviceId)
{
    Json row = baseRow(topic.id);
    row["name"] = topic.name;
    row["color"] = topic.color;
    row["description"] = topic.description;
    row["is_custom"] = topic.isCustom;
    row["passage_count"] = topic.passageCount;
    row["created_at"] = topic.createdAt;
    // A seeded copy goes up as never changed, so the server keeps any rename.
    row["updated_at"] = topic.userChangedAt();
    finish(row, deviceId);
    return row;
}

// Writes updated_at as the note's own number. The save's check compares it with the server's to
// tell which edit is later, so it must be the time of the edit and not of the upload.
Json noteToRow(const StudyNote &note, const QString &deviceId)
{
    Json row = baseRow(note.id);
    row["passage_id"] = note.passageId;
    row["title"] = note.title;
    row["content"] = note.content;
    row["topic_ids"] = note.topicIds;
    row["created_at"] = note.createdAt;
    row["updated_at"] = note.updatedAt;
    finish(row, deviceId);
    return row;
}

// Stores the mark twice: as separate columns and whole in "data". Reading prefers "data", so a
// field left out of the mark's JSON is lost on the way back even if it has a column.
Json markupToRow(const Markup &markup, const QString &deviceId)
{
    Json row = baseRow(markup.id);
    row["passage_id"] = markup.passageId;
    row["type"] = markupTypeName(markup.type);
    row["color"] = markup.color;
    row["created_at"] = markup.createdAt;
    row["book_id"] = markup.bookId;
    row["chapter"] = markup.chapter;
    row["translation_id"] = markup.translationId;
    row["data"] = markup.toJson();
    finish(row, deviceId);
    return row;
}

Json referenceToRow(const ReferenceLink &link, const QString &deviceId)
{
    Json row = baseRow(link.id);
    row["from_passage_id"] = link.fromPassageId;
    row["to_passage_id"] = link.toPassageId;
    row["type"] = referenceTypeName(link.type);
    row["note"] = link.note;
    row["created_at"] = link.createdAt;
    finish(row, deviceId);
    return row;
}

// Has no id, unlike the other rows: the passage and topic together identify a link.
Json passageTopicToRow(const QString &passageId, const QString &topicId, const QString &deviceId)
{
    Json row = Json::object();
    row["passage_id"] = passageId;
    row["topic_id"] = topicId;
    finish(row, deviceId);
    return row;
}

// Sends updated_at as text, unlike noteToRow. The save's time check accepts both forms.
Json verseNoteToRow(const VerseNote &note, const QString &deviceId)
{
    Json row = baseRow(note.id);
    row["title"] = note.title;
    row["content"] = note.content;
    row["topic_ids"] = note.topicIds;
    row["created_at"] = note.createdAt;
    row["updated_at"] = verseNoteUpdatedAt(note);
    finish(row, deviceId);
    return row;
}

Json appearanceToRow(const VerseNoteAppearance &appearance, const QString &deviceId)
{
    Json row = baseRow(appearance.id);
    row["note_id"] = appearance.noteId;
    row["verses"] = json::toJsonArray(appearance.verses);
    row["created_at"] = appearance.createdAt;
    finish(row, deviceId);
    return row;
}

// The id comes from inside "data" too; the row's own id column is not consulted.
BiblePassage passageFromRow(const Json &row)
{
    return json::requireNested(row, "data", BiblePassage::fromJson);
}

// Only the description may be missing. The times must be numbers, and updated_at is kept as
// stored, including a 0 for a topic that was never changed.
Topic topicFromRow(const Json &row)
{
    return Topic{
        .id = json::requireString(row, "id"),
        .name = json::requireString(row, "name"),
        .color = json::requireString(row, "color"),
        .description = json::optionalString(row, "description"),
        .isCustom = json::requireBool(row, "is_custom"),
        .passageCount = json::requireInt32(row, "passage_count"),
        .createdAt = json::requireInt(row, "created_at"),
        .updatedAt = json::requireInt(row, "updated_at"),
    };
}

StudyNote noteFromRow(const Json &row)
{
    return StudyNote{
        .id = json::requireString(row, "id"),
        .passageId = json::requireString(row, "passage_id"),
        .title = json::requireString(row, "title"),
        .content = json::requireString(row, "content"),
        .topicIds = json::requireStringList(row, "topic_ids"),
        .createdAt = json::requireInt(row, "created_at"),
        .updatedAt = json::requireInt(row, "updated_at"),
    };
}

Markup markupFromRow(const Json &row)
{
    // The presence test must come before the index: on a const Json, indexing a missing key is
    // undefined behaviour.
    if (const Json *data = row.contains("data") && row["data"].is_object() ? &row["data"] : nullptr) {
        try {
            return Markup::fromJson(*data);
        } catch (const JsonError &error) {
            // Adds "data" to the error's path, so together with readRows the message names the
            // table, the row and the nested field.
            json::rethrowWithin("data", error);
        }
    }
    // Fallback for a row without an object in "data". Book, chapter and translation are not read
    // from their columns and keep their defaults, and a missing colour becomes white.
    Markup markup;
    markup.id = json::requireString(row, "id");
    markup.passageId = json::optionalString(row, "passage_id");
    markup.type = markupTypeFromString(json::requireString(row, "type"));
    markup.color = json::optionalString(row, "color").value_or(QStringLiteral("#FFFFFF"));
    markup.createdAt = json::requireInt(row, "created_at");
    return markup;
}

ReferenceLink referenceFromRow(const Json &row)
{
    return ReferenceLink{
        .id = json::requireString(row, "id"),
        .fromPassageId = json::requireString(row, "from_passage_id"),
        .toPassageId = json::requireString(row, "to_passage_id"),
        .type = referenceTypeFromString(json::requireString(row, "type")),
        .note = json::optionalString(row, "note"),
        .createdAt = json::requireInt(row, "created_at"),
    };
}

// More lenient than noteFromRow: a missing title or content becomes an empty string, while the id
// and the creation time are still required.
VerseNote verseNoteFromRow(const Json &row)
{
    return VerseNote{
        .id = json::requireString(row, "id"),
        .title = json::optionalString(row, "title").value_or(QString()),
        .content = json::optionalString(row, "content").value_or(QString()),
        .topicIds = json::stringListOr(row, "topic_ids"),
        .createdAt = requireWholeNumber(row, "created_at"),
        .updatedAt = isoToMillis(row, "updated_at"),
    };
}

// The id, the note it belongs to and the creation time are required; created_at may arrive as a
// real number and is cut to a whole one.
VerseNoteAppearance appearanceFromRow(const Json &row)
{
    return VerseNoteAppearance{
        .id = json::requireString(row, "id"),
        .noteId = json::requireString(row, "note_id"),
        .verses = json::optionalList(row, "verses", VerseRef::fromJson),
        .createdAt = requireWholeNumber(row, "created_at"),
    };
}

} // namespace lectorio
