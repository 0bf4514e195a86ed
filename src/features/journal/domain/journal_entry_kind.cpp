/*
 * Maps each entry kind to its stored id and its label through one table, and groups the kinds that
 * hold audio or a sermon.
 */
#include "features/journal/domain/journal_entry_kind.h"

#include <array>

namespace lectorio {
namespace {

struct JournalKindName {
    JournalEntryKind kind;
    const char *id;
    const char *label;
};

// The rows must stand in the order of the enum, because lookup uses the kind's number as the
// index: youtube is 4 and takes the fifth row. Renaming an id here would make entries stored under
// the old one read as bibleStudy.
constexpr std::array<JournalKindName, 6> kJournalKindNames{{
    {JournalEntryKind::note, "note", "Note"},
    {JournalEntryKind::bibleStudy, "bible_study", "Bible Study"},
    {JournalEntryKind::recordAudio, "record_audio", "Recording"},
    {JournalEntryKind::uploadAudio, "upload_audio", "Audio"},
    {JournalEntryKind::youtube, "youtube", "Video"},
    {JournalEntryKind::drawing, "drawing", "Drawing"},
}};

const JournalKindName &journalKindName(JournalEntryKind kind) { return kJournalKindNames[std::size_t(kind)]; }

} // namespace

QString JournalEntryKindMeta::id(JournalEntryKind kind) { return QString::fromLatin1(journalKindName(kind).id); }

JournalEntryKind JournalEntryKindMeta::fromId(const QString &id)
{
    for (const JournalKindName &name : kJournalKindNames)
        if (id == QLatin1String(name.id))
            return name.kind;
    return JournalEntryKind::bibleStudy;
}

QString JournalEntryKindMeta::label(JournalEntryKind kind) { return QString::fromLatin1(journalKindName(kind).label); }

// Built on isAudio, so a kind added there counts as a sermon too.
bool JournalEntryKindMeta::isSermon(JournalEntryKind kind) { return isAudio(kind) || kind == JournalEntryKind::youtube; }

bool JournalEntryKindMeta::isAudio(JournalEntryKind kind)
{
    return kind == JournalEntryKind::recordAudio || kind == JournalEntryKind::uploadAudio;
}

} // namespace lectorio
