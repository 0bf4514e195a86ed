/*
 * Copies, writes and reads journal entries as values. Reading goes through one routine that takes
 * the key names as data, so the local form and other stored forms share the same defaults and type
 * checks. Writing uses the local key names, which must therefore agree with the local key table.
 * Copying starts from the whole entry and lays the given changes over it.
 */
#include "features/journal/domain/journal_entry.h"

#include <cmath>
#include <limits>

namespace lectorio {
namespace {

// Filled by position, so the order must follow the members of FieldKeys; swapping two would read
// one field's text into another without an error. The names must also equal those toJson writes.
constexpr JournalEntry::FieldKeys kLocalJournalKeys{"passageId", "sourceUrl",   "references",  "moderationReason",
                                                    "durationMs", "createdAt", "updatedAt", "transcript",
                                                    "timedTranscript"};

// Any JSON number, truncated toward zero; a value past 64 bits fails.
std::optional<qint64> truncatedJournalInt(const Json &object, const char *key)
{
    const Json *value = json::optional(object, key, json::Type::Number);
    if (!value)
        return std::nullopt;
    // Checked while still unsigned, since converting a larger value to a signed 64-bit integer
    // would not keep it.
    if (value->is_number_unsigned() && value->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
        throw JsonError(std::string("key \"") + key + "\": out of range");
    if (value->is_number_integer())
        return value->get<qint64>();
    // Fractions lose their decimals: 1500.9 becomes 1500. The limits lie just inside the 64-bit
    // range, which keeps the cast below defined, and the negated test also turns away a value that
    // is not a number.
    const double truncated = std::trunc(value->get<double>());
    if (!(truncated >= -9.2e18 && truncated <= 9.2e18))
        throw JsonError(std::string("key \"") + key + "\": out of range");
    return qint64(truncated);
}

std::optional<MicroDateTime> journalTimeAt(const Json &object, const char *key)
{
    const std::optional<QString> text = json::optionalString(object, key);
    return text ? MicroDateTime::parse(*text) : std::nullopt;
}

void setIfGiven(std::optional<QString> &field, const std::optional<QString> &value)
{
    if (value)
        field = value;
}

} // namespace

JournalEntry JournalEntry::copyWith(const Changes &changes) const
{
    // Id, kind, subtitle, passage and creation time have no counterpart in Changes and come
    // through this copy unaltered.
    JournalEntry copy = *this;
    copy.title = changes.title.value_or(title);
    setIfGiven(copy.sourceUrl, changes.sourceUrl);
    setIfGiven(copy.content, changes.content);
    setIfGiven(copy.transcript, changes.transcript);
    setIfGiven(copy.timedTranscript, changes.timedTranscript);
    setIfGiven(copy.references, changes.references);
    setIfGiven(copy.quiz, changes.quiz);
    copy.status = changes.status.value_or(status);
    setIfGiven(copy.moderationReason, changes.moderationReason);
    if (changes.durationMs)
        copy.durationMs = changes.durationMs;
    copy.pinned = changes.pinned.value_or(pinned);
    copy.label = changes.label.value_or(label);
    copy.locked = changes.locked.value_or(locked);
    copy.updatedAt = changes.updatedAt.value_or(updatedAt);
    return copy;
}

QString JournalEntry::idFor(const MicroDateTime &createdAt)
{
    // The id follows from the creation moment alone, so equal moments give equal ids.
    return QStringLiteral("journal-") + QString::number(createdAt.epochMicros);
}

std::optional<QString> JournalEntry::audioObjectPath() const
{
    if (kind == JournalEntryKind::youtube || !sourceUrl)
        return std::nullopt;
    // The path is returned trimmed, though the stored source may carry blanks around it.
    const QString path = sourceUrl->trimmed();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

Json JournalEntry::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["kind"] = JournalEntryKindMeta::id(kind);
    out["title"] = title;
    out["subtitle"] = subtitle;
    out["passageId"] = passageId;
    out["sourceUrl"] = sourceUrl;
    out["content"] = content;
    out["transcript"] = transcript;
    out["timedTranscript"] = timedTranscript;
    out["references"] = references;
    out["quiz"] = quiz;
    out["status"] = JournalIngestStatusMeta::id(status);
    out["moderationReason"] = moderationReason;
    out["durationMs"] = durationMs;
    out["pinned"] = pinned;
    out["label"] = label;
    out["locked"] = locked;
    out["createdAt"] = createdAt.toIso8601();
    out["updatedAt"] = updatedAt.toIso8601();
    return out;
}

JournalEntry JournalEntry::fromJson(const Json &object) { return readFields(object, kLocalJournalKeys, false); }

JournalEntry JournalEntry::readFields(const Json &object, const FieldKeys &keys, bool localTimes)
{
    json::requireObject(object, "journal entry");
    JournalEntry entry;
    // Shared by both times, so creation and update are always moved to local time together or not
    // at all.
    const auto timeAt = [&](const char *key) {
        std::optional<MicroDateTime> moment = journalTimeAt(object, key);
        if (moment && localTimes)
            moment = moment->toLocal();
        return moment;
    };
    // Read before the update time, which falls back to it. The default is a fixed day rather than
    // the present, so reading the same object twice gives equal entries.
    entry.createdAt = timeAt(keys.createdAt).value_or(MicroDateTime::localAt(QDate(2000, 1, 1), QTime(0, 0)));
    // The one field without a default: an entry lacking it can't be read.
    entry.id = json::requireString(object, "id");
    // A missing kind is passed on as empty text, which reads as bibleStudy, not as the member's
    // initial `note`.
    entry.kind = JournalEntryKindMeta::fromId(json::optionalString(object, "kind").value_or(QString()));
    entry.title = json::optionalString(object, "title").value_or(QStringLiteral("Untitled"));
    entry.subtitle = json::stringOr(object, "subtitle");
    entry.label = json::stringOr(object, "label");
    entry.passageId = json::optionalString(object, keys.passageId);
    entry.sourceUrl = json::optionalString(object, keys.sourceUrl);
    entry.content = json::optionalString(object, "content");
    // A null key means the form has no such field; the check keeps the null pointer from being
    // used as a key, and the transcript stays unset.
    if (keys.transcript)
        entry.transcript = json::optionalString(object, keys.transcript);
    if (keys.timedTranscript)
        entry.timedTranscript = json::optionalString(object, keys.timedTranscript);
    entry.references = json::optionalString(object, keys.references);
    entry.quiz = json::optionalString(object, "quiz");
    entry.moderationReason = json::optionalString(object, keys.moderationReason);
    entry.status = JournalIngestStatusMeta::fromId(json::optionalString(object, "status"));
    entry.durationMs = truncatedJournalInt(object, keys.durationMs);
    entry.pinned = json::boolOr(object, "pinned", false);
    entry.locked = json::boolOr(object, "locked", false);
    // An entry without an update time counts as last updated when it was created.
    entry.updatedAt = timeAt(keys.updatedAt).value_or(entry.createdAt);
    return entry;
}

} // namespace lectorio
