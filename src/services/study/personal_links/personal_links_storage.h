#pragma once

// Storage shared by the user's own hymn and letter links: one JSON list per
// user-scoped key, read record by record, and ids from the clock.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// A range from (chapterStart, verseStart) to (chapterEnd, verseEnd), inclusive.
struct PersonalVerseSpan final {
    QString bookId;
    int chapterStart = 0;
    int verseStart = 0;
    int chapterEnd = 0;
    int verseEnd = 0;
};

// The prefix and the epoch microseconds in base 36, never twice the same in a run.
[[nodiscard]] QString personalLinkId(const QString &prefix);

// Whether the span covers the verse; the book compared exactly.
[[nodiscard]] bool personalSpanCovers(const PersonalVerseSpan &span, const QString &bookId, int chapter, int verse);
template <typename Record> [[nodiscard]] PersonalVerseSpan personalSpanOf(const Record &record)
{
    return {record.bookId, record.chapterStart, record.verseStart, record.chapterEnd, record.verseEnd};
}
// A link of the span made now, its id minted with the prefix; the caller
// names what it links.
template <typename Record> [[nodiscard]] Record newPersonalLink(const QString &idPrefix, const PersonalVerseSpan &span)
{
    Record record;
    record.id = personalLinkId(idPrefix);
    record.bookId = span.bookId;
    record.chapterStart = span.chapterStart;
    record.verseStart = span.verseStart;
    record.chapterEnd = span.chapterEnd;
    record.verseEnd = span.verseEnd;
    record.createdAt = QDateTime::currentDateTime();
    return record;
}
// The records whose span covers the verse, in list order.
template <typename Record>
[[nodiscard]] QList<Record> personalLinksCovering(const QList<Record> &records, const QString &bookId, int chapter, int verse)
{
    QList<Record> out;
    for (const Record &record : records)
        if (personalSpanCovers(personalSpanOf(record), bookId, chapter, verse))
            out.push_back(record);
    return out;
}
// Overlap, touching ends included; the books are not compared.
[[nodiscard]] bool personalSpansOverlap(const PersonalVerseSpan &a, const PersonalVerseSpan &b);

// The stored text under the user's key (empty when none).
[[nodiscard]] QString readPersonalRecordsText(const QString &baseKey);
// Keeps text that could not be read whole under the key + "_unreadable",
// before any save replaces it.
void keepUnreadablePersonalRecords(const QString &baseKey, const QString &text, const char *logTag);
// Writes the list under the user's key; throws what the preference store throws.
void writePersonalRecords(const QString &baseKey, const Json &list);

// The records stored under the user's key, each read on its own: a record
// (or a whole text) that cannot be read is skipped and the text kept aside.
template <typename Record>
[[nodiscard]] QList<Record> readPersonalRecordsAs(const QString &baseKey, const char *logTag)
{
    const QString text = readPersonalRecordsText(baseKey);
    QList<Record> records;
    if (text.isEmpty())
        return records;
    bool skipped = false;
    try {
        const Json list = json::parse(text);
        if (!list.is_array())
            return records;
        for (const Json &element : list) {
            if (!element.is_object()) {
                skipped = true;
                continue;
            }
            try {
                records.push_back(Record::fromJson(element));
            } catch (const JsonError &) {
                skipped = true;
            }
        }
    } catch (const JsonError &) {
        skipped = true;
    }
    if (skipped)
        keepUnreadablePersonalRecords(baseKey, text, logTag);
    return records;
}

template <typename Record> void writePersonalRecordsOf(const QString &baseKey, const QList<Record> &records)
{
    Json list = Json::array();
    for (const Record &record : records)
        list.push_back(record.toJson());
    writePersonalRecords(baseKey, list);
}

} // namespace lectorio
