/*
 * Builds an entry's summary column: an optional link bar or play bar, fixed once in the
 * constructor, above a slot that holds either the read view or the note editor. The two modes
 * never exist together; showMode tears down the old one and builds the other from the current
 * state. The Edit switch in read mode and the editor's own reading toggle both lead back through
 * setEditing, which is the way to change mode after construction. Read mode takes the notes from
 * the journal store when it is built, so text saved by the editor appears on return.
 */
#include "features/journal/presentation/widgets/journal_summary_panel.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/widgets/journal_audio_play_bar.h"
#include "features/journal/presentation/widgets/journal_note_source.h"
#include "features/journal/presentation/widgets/journal_youtube_link_bar.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "shared/desktop/focus_on_arrival.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

// _editing is worked out from _entry, because the entry parameter has already been moved from;
// _entry must therefore stay declared before _editing. A note whose content is missing or only
// spaces opens in the editor, while a blank recording entry still opens for reading.
JournalSummaryPanel::JournalSummaryPanel(JournalEntry entry, bool hasAudio, JournalSummaryServices services,
                                         QWidget *parent)
    : QWidget(parent), _entry(std::move(entry)), _services(std::move(services)),
      _editing(_entry.kind == JournalEntryKind::note && _entry.content.value_or(QString()).trimmed().isEmpty())
{
    setObjectName(QStringLiteral("JournalSummaryPanel"));
    auto *column = flushColumn(this, 0);
    const QString link = _entry.sourceUrl.value_or(QString()).trimmed();
    if (_entry.kind == JournalEntryKind::youtube && !link.isEmpty()) {
        auto *bar = new QWidget;
        auto *inset = new QVBoxLayout(bar);
        inset->setContentsMargins(20, 4, 20, 8);
        inset->addWidget(new JournalYoutubeLinkBar(link));
        column->addWidget(bar);
    }
    if (hasAudio && _services.player) {
        auto *bar = new QWidget;
        auto *inset = new QVBoxLayout(bar);
        inset->setContentsMargins(20, 4, 20, 8);
        _playBar = new JournalAudioPlayBar(_entry, *_services.player);
        inset->addWidget(_playBar);
        column->addWidget(bar);
    }
    // This layout outlives every mode widget put into it. Its stretch of 1 gives the mode all the
    // height the bars leave.
    _modeSlot = flushColumn(nullptr);
    column->addLayout(_modeSlot, 1);
    showMode();
    // A new note opens to be written in: what is typed at once goes into it.
    if (_editor)
        focusOnArrival(*_editor->textEdit());
}

void JournalSummaryPanel::setEntry(const JournalEntry &entry)
{
    // While editing, _read is null and only the stored copy changes, so the text being written is
    // left alone.
    _entry = entry;
    if (_read)
        _read->setContent(_entry.content);
}

void JournalSummaryPanel::setEditing(bool editing)
{
    // Without this return a repeated call would rebuild the mode and replace the live editor with
    // a new one.
    if (editing == _editing)
        return;
    _editing = editing;
    showMode();
}

QWidget *JournalSummaryPanel::buildReadHeader()
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("journal-notes-header"));
    auto *row = paddedRow(header, QMargins(20, 6, 20, 6), 8);
    row->addWidget(new KitIcon(QStringLiteral("sticky_note_2"), 18, [] { return AppColors::primary(); }));
    row->addWidget(new KitText(QStringLiteral("Notes"), {.font = kitFont(15, 700), .wrap = false}));
    row->addStretch(1);
    row->addWidget(new KitText(QStringLiteral("Edit"), {.font = kitFont(13, 600), .wrap = false}));
    // The switch's callback can reach showMode, which discards the switch itself, so it holds a
    // guarded pointer to the panel and touches nothing after setEditing. Turning the switch off
    // does nothing here.
    QPointer<JournalSummaryPanel> self(this);
    _editSwitch = new KitSwitch(false, [self](bool on) {
        if (self && on)
            self->setEditing(true);
    }, QStringLiteral("Edit"));
    row->addWidget(_editSwitch);
    return header;
}

void JournalSummaryPanel::showMode()
{
    // The focus place has to be read before the old mode is hidden, as hiding a widget takes the
    // focus from it. It is handed to the new mode at the end.
    const int focus = focusPlaceWithin(_mode);
    hideAndDeleteLater(_mode);
    // These three point into the widget just discarded. Clearing them first means that only the
    // pointers of the mode built below are set, which the accessors and setEntry rely on.
    _read = nullptr;
    _editor = nullptr;
    _editSwitch = nullptr;
    _mode = new QWidget;
    auto *column = flushColumn(_mode, 0);
    if (!_editing) {
        // The notes as the store holds them now: a save just made shows at once.
        if (_services.journal)
            if (const std::optional<JournalEntry> latest = _services.journal->byId(_entry.id))
                _entry = *latest;
        column->addWidget(buildReadHeader());
        _read = new JournalSummaryReadView(_entry.content, _services.embeds, _services.editor.readingPreferences);
        column->addWidget(_read, 1);
    } else {
        NoteInlineEditorConfig config;
        // The editor works on the store through the entry's id, not on _entry, so _entry can lag
        // behind until read mode fetches it again.
        config.source = std::make_shared<JournalNoteSource>(_services.journal, _entry.id);
        config.framed = true;
        config.showEditToggle = true;
        config.initialReading = false;
        QPointer<JournalSummaryPanel> self(this);
        config.onReadingChanged = [self](bool reading) {
            if (self && reading)
                self->setEditing(false);
        };
        _editor = new NoteInlineEditor(std::move(config), _services.editor);
        _editor->setObjectName(QStringLiteral("journal-note-") + _entry.id);
        auto *inset = new QWidget;
        auto *insetColumn = new QVBoxLayout(inset);
        insetColumn->setContentsMargins(20, 4, 20, 12);
        insetColumn->addWidget(_editor);
        column->addWidget(inset, 1);
    }
    _modeSlot->addWidget(_mode, 1);
    showNowWithFocus(_mode, focus);
}

} // namespace lectorio
