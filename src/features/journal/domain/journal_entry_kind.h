#pragma once

#include <QString>

namespace lectorio {

// What a journal entry is, fixed when it is made.
enum class JournalEntryKind { note, bibleStudy, recordAudio, uploadAudio, youtube, drawing };

struct JournalEntryKindMeta final {
    JournalEntryKindMeta() = delete;

    // "note", "bible_study", "record_audio", "upload_audio", "youtube", "drawing".
    [[nodiscard]] static QString id(JournalEntryKind kind);
    // The exact stored id; anything else, the empty text included, reads as bibleStudy.
    [[nodiscard]] static JournalEntryKind fromId(const QString &id);
    // "Note", "Bible Study", "Recording", "Audio", "Video", "Drawing".
    [[nodiscard]] static QString label(JournalEntryKind kind);
    // Recorded, uploaded and video sermons: processed by the ingest, with transcripts.
    [[nodiscard]] static bool isSermon(JournalEntryKind kind);
    [[nodiscard]] static bool isAudio(JournalEntryKind kind);
};

} // namespace lectorio
