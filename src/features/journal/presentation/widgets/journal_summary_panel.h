#pragma once

// The summary of a ready entry: the video's link bar or the recording's play
// bar, then the notes, read as formatted text or written in the note editor
// ("Edit"). A new empty note opens writing; every other entry reading.

#include "features/journal/domain/journal_entry.h"
#include "features/journal/presentation/widgets/journal_summary_read_view.h"
#include "features/study/presentation/widgets/note_inline_editor.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace lectorio {

class HymnAudioPlaybackStore;
class JournalAudioPlayBar;
class JournalStore;
class KitSwitch;

struct JournalSummaryServices {
    QPointer<JournalStore> journal;
    QPointer<HymnAudioPlaybackStore> player;
    NoteEditorServices editor;
    JournalEmbedActions embeds;
};

class JournalSummaryPanel final : public QWidget {
    Q_OBJECT
public:
    JournalSummaryPanel(JournalEntry entry, bool hasAudio, JournalSummaryServices services, QWidget *parent = nullptr);

    // The entry as the store holds it now; the read view follows its notes.
    void setEntry(const JournalEntry &entry);
    [[nodiscard]] bool isEditing() const { return _editing; }
    void setEditing(bool editing);

    [[nodiscard]] JournalSummaryReadView *readView() const { return _read; }
    [[nodiscard]] NoteInlineEditor *editor() const { return _editor; }
    // Read mode's "Edit" switch; null while editing.
    [[nodiscard]] KitSwitch *editSwitch() const { return _editSwitch; }
    [[nodiscard]] JournalAudioPlayBar *playBar() const { return _playBar; }

private:
    void showMode();
    QWidget *buildReadHeader();

    JournalEntry _entry;
    JournalSummaryServices _services;
    bool _editing;
    QVBoxLayout *_modeSlot;
    QWidget *_mode = nullptr;
    JournalSummaryReadView *_read = nullptr;
    NoteInlineEditor *_editor = nullptr;
    KitSwitch *_editSwitch = nullptr;
    JournalAudioPlayBar *_playBar = nullptr;
};

} // namespace lectorio
