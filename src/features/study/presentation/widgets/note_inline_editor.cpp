/*
 * Edits one note as rich text: it loads the content from the configured source, follows changes to
 * the document and writes the result back through a shared save queue. Changes arrive in
 * onDocChanged, which restarts the autosave timer and looks for a verse reference at the caret.
 * The free coroutines fetch a card or picture, or let the host expand the note, and then hand
 * control back to the editor. They hold it through a QPointer and test that again after each wait.
 * Changes the editor makes itself run under _suppressChanges, so they are not taken for typing.
 */
#include "features/study/presentation/widgets/note_inline_editor.h"

#include "services/bible/reader/translation_store.h"
#include "services/settings/reading_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/notes/note_document_text.h"
#include "services/study/notes/note_image_moderation.h"
#include "services/study/notes/note_quill_codec.h"
#include "services/study/notes/note_ref_resolvers.h"
#include "features/study/presentation/widgets/note_editor_program_hooks.h"
#include "features/study/presentation/widgets/note_format_bar.h"
#include "features/study/presentation/widgets/note_icon_button.h"
#include "features/study/presentation/widgets/note_save_queue.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextDocument>
#include <QVBoxLayout>

#include <utility>

namespace lectorio {
namespace {

// Gives the default styles when the preferences store was not supplied or is already gone.
NoteTextStyles readingStyles(const QPointer<ReadingPreferencesStore> &preferences)
{
    NoteTextStyles styles;
    if (preferences) {
        styles.fontFamily = preferences->fontFamily();
        styles.fontWeight = preferences->fontWeight();
    }
    return styles;
}

class NoteGlyph final : public QWidget {
public:
    explicit NoteGlyph(QWidget *parent) : QWidget(parent) { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintIcon(painter, QRectF(rect()), QStringLiteral("sticky_note_2"), std::nullopt, AppColors::primary(), 20);
    }
};

} // namespace

// Swaps a typed reference for its card. The span runs from hit.start to hit.caret, so a start of 6
// and a caret of 15 replace nine characters. Those offsets hold only in the text they were
// measured in, which is why textAtDetection travels along.
QCoro::Task<> handleNoteBibleHit(QPointer<NoteInlineEditor> editor, DetectedBibleRef hit, QString textAtDetection)
{
    const QString translation = editor->translationId();
    // A copy in the coroutine frame, so the callable stays alive during the wait even if the
    // editor and its _services are destroyed.
    const auto resolve = editor->_services.resolveBible ? editor->_services.resolveBible : resolveBibleEmbed;
    const std::optional<NoteBlock> block =
        co_await resolve(hit.bookId, hit.chapter, translation, hit.verseStart, hit.verseEnd);
    // Any edit meanwhile cancels the replacement.
    if (!editor || !block || editor->_edit->plainText() != textAtDetection)
        co_return;
    editor->replaceWithEmbed(hit.start, hit.caret - hit.start, *block);
}

QCoro::Task<> insertNoteViaMenu(QPointer<NoteInlineEditor> editor)
{
    // Everything needed from the editor is read before the wait, because it may be gone when the
    // sheet closes.
    const std::optional<NoteBlock> block = co_await showInsertReferenceSheet(
        editor.get(), editor->translationId(), editor->_config.verseContext, editor->_services.insert);
    if (editor && block)
        editor->insertEmbedAtCaret(*block);
}

QCoro::Task<> insertNoteImage(QPointer<NoteInlineEditor> editor)
{
    if (!editor->_services.pickImage)
        co_return;
    // Copied out of the editor first: a coroutine lambda keeps reading its captures from the
    // function object while it runs, and the editor may be deleted meanwhile.
    const auto pick = editor->_services.pickImage;
    std::optional<NoteBlock> block;
    try {
        block = co_await pick(editor.get());
    } catch (const NoteImageBlockedException &refused) {
        // C++ forbids co_await inside a catch handler, so the message is started detached and this
        // coroutine ends without waiting for it.
        if (editor)
            startDetached(showSnackBar(editor.get(), refused.message));
        co_return;
    }
    if (editor && block)
        editor->insertEmbedAtCaret(*block);
}

QCoro::Task<> expandNoteEditor(QPointer<NoteInlineEditor> editor)
{
    // The pending text goes to the store first, because the reload at the end replaces the
    // document with what the store holds and would drop an unsaved edit.
    if (editor->_dirty)
        co_await editor->saveNow();
    if (!editor)
        co_return;
    if (QWidget *focused = editor->focusWidget())
        focused->clearFocus();
    // Copied for the same reason as the picture picker: the callable must survive the editor while
    // the host is at work.
    const auto onExpand = editor->_config.onExpand;
    if (onExpand)
        co_await onExpand();
    // The host may have changed the note meanwhile.
    if (editor)
        editor->reloadFromStore();
}

// _saveQueue is built from the _config and _services members, not from the moved-from parameters,
// so both must stay declared above it in the class.
NoteInlineEditor::NoteInlineEditor(NoteInlineEditorConfig config, NoteEditorServices services, QWidget *parent)
    : QWidget(parent), _config(std::move(config)), _services(std::move(services)),
      _saveQueue(std::make_shared<NoteSaveQueue>(_config.source, _services.store))
{
    setObjectName(QStringLiteral("note-inline-editor"));
    // An explicit initialReading wins; otherwise an editor with the toggle opens for reading and
    // one without it for editing. This has to precede buildToolbar, which sets the switch from it.
    _reading = _config.initialReading.value_or(_config.showEditToggle);
    _saveTimer.setSingleShot(true);
    _saveTimer.setInterval(kNoteAutosaveDelay);
    // Qt's default coarse timer may be off by five percent, about 30 ms on a delay of 600 ms.
    _saveTimer.setTimerType(Qt::PreciseTimer);
    connect(&_saveTimer, &QTimer::timeout, this, [this] { startDetached(saveNow()); });

    auto *column = flushColumn(this, 0);
    auto *toolbar = new QWidget(this);
    buildToolbar(toolbar);
    column->addWidget(toolbar);
    column->addSpacing(6);

    _edit = new NoteTextEdit(readingStyles(_services.readingPreferences), this);
    _edit->setObjectName(QStringLiteral("note-text-edit"));
    _edit->setPlaceholderText(kNoteEditorPlaceholder);
    _edit->setTextPadding(4, 12);
    // A saved analysis opens its word map, whether the note is edited or read.
    _edit->onOpenEmbed = [this](const NoteBlock &block) {
        if (block.source == NoteEmbedSource::analysis)
            if (const auto &show = noteEditorProgramHooks().showStoredAnalysis)
                startDetached(show(this, block, _services.router));
    };
    _edit->installEventFilter(this);
    QPalette palette = _edit->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::PlaceholderText, AppColors::textMuted());
    palette.setColor(QPalette::Text, AppColors::text());
    _edit->setPalette(palette);
    // Together with the transparent base colour this lets the surface behind show through, such as
    // the frame's fill.
    _edit->viewport()->setAutoFillBackground(false);
    if (_config.framed) {
        auto *frame = new DecoratedBox([] {
            BoxDecoration look;
            look.color = AppColors::background();
            look.borderColor = AppColors::border();
            look.radii = CornerRadii::all(12);
            return look;
        }, this);
        auto *inner = new QVBoxLayout(frame);
        inner->setContentsMargins(12, 0, 12, 0);
        inner->addWidget(_edit);
        column->addWidget(frame, 1);
    } else {
        column->addWidget(_edit, 1);
    }
    _formatBar = new NoteFormatBar(_edit, this);
    column->addSpacing(6);
    column->addWidget(_formatBar);

    const QString content =
        _services.store && _config.source ? _config.source->readContent(*_services.store) : QString();
    _suppressChanges = true;
    _edit->loadDelta(quillDocumentFromContent(content));
    _suppressChanges = false;
    _lastPlainText = _edit->plainText();
    // Connected only after the first load, so opening a note neither marks it dirty nor starts a
    // save. _lastPlainText already holds the loaded text, and the first keystroke is measured
    // against it.
    connect(_edit->document(), &QTextDocument::contentsChanged, this, &NoteInlineEditor::onDocChanged);
    if (_services.readingPreferences)
        connect(_services.readingPreferences, &ReadingPreferencesStore::changed, this, &NoteInlineEditor::applyReadingFont);
    refreshMode();
}

// The child widgets still exist here, since QWidget's own destructor deletes them later. That is
// what lets saveNow and plainText read _edit.
NoteInlineEditor::~NoteInlineEditor()
{
    _saveTimer.stop();
    disconnect(_edit->document(), nullptr, this, nullptr);
    // The bar, this editor and the view's own slots hear nothing from a view
    // being torn down. Others keep theirs: the style sheet's caches forget the
    // view only through its destroyed signal.
    _edit->disconnect(this);
    _edit->disconnect(_formatBar);
    _edit->disconnect(_edit);
    // The timer is stopped by now, so an edit from the last 600 ms would be lost without this
    // save.
    if (_dirty)
        startDetached(saveNow());
    // Unlike _dirty, _editedThisSession stays set after a save, so a note typed and autosaved
    // earlier still counts. Merely opening a filled note does not.
    if (_editedThisSession && !_edit->plainText().trimmed().isEmpty() && _services.recordFirstNoteSaved)
        _services.recordFirstNoteSaved();
}

void NoteInlineEditor::buildToolbar(QWidget *row)
{
    auto *layout = flushRow(row, 4);
    layout->addWidget(new NoteGlyph(row));
    layout->addSpacing(4);
    layout->addWidget(new KitText(QStringLiteral("Notes"), {.font = kitFont(15, 700), .wrap = false}, row));
    layout->addStretch(1);
    // Records the button in _tools under its label, where toolButton and refreshMode find it;
    // "Insert" also yields the object name note-tool-insert. Renaming a label therefore means
    // changing the names refreshMode compares.
    const auto tool = [this, row, layout](const QString &label, const QString &icon, auto action) {
        auto *button = new NoteIconButton(icon, 16, label, row);
        button->setObjectName(QStringLiteral("note-tool-") + label.toLower());
        button->setIdleColour([] { return AppColors::primary(); });
        connect(button, &QAbstractButton::clicked, this, action);
        layout->addWidget(button);
        _tools.append({label, button});
    };
    QPointer<NoteInlineEditor> self(this);
    tool(QStringLiteral("Insert"), QStringLiteral("link"), [self] { startDetached(insertNoteViaMenu(self)); });
    tool(QStringLiteral("Image"), QStringLiteral("image"), [self] { startDetached(insertNoteImage(self)); });
    // Without onExpand there is no such button. The label depends on the state, so
    // toolButton("Expand") gives null in an expanded editor.
    if (_config.onExpand)
        tool(_config.expanded ? QStringLiteral("Collapse") : QStringLiteral("Expand"),
             _config.expanded ? QStringLiteral("close_fullscreen") : QStringLiteral("open_in_full"),
             [self] { startDetached(expandNoteEditor(self)); });
    if (_config.showEditToggle) {
        _editLabel = new KitText(QStringLiteral("Edit"), {.font = kitFont(13, 600), .wrap = false}, row);
        layout->addSpacing(6);
        layout->addWidget(_editLabel);
        // The switch stands for editing, the opposite of _reading, hence the negation in both
        // directions.
        _editSwitch = new KitSwitch(!_reading, [self](bool editing) {
            if (self)
                self->setReading(!editing);
        }, QStringLiteral("Edit"), row);
        layout->addWidget(_editSwitch);
    }
}

NoteIconButton *NoteInlineEditor::toolButton(const QString &label) const
{
    for (const auto &[name, button] : _tools)
        if (name == label)
            return button;
    return nullptr;
}

// Asked anew for each insertion, so a card uses the translation selected at that moment; without a
// translation store it is kjv.
QString NoteInlineEditor::translationId() const
{
    return _services.translations ? _services.translations->translationId() : QStringLiteral("kjv");
}

// Brings the widgets in line with _reading and does not change it. The expand button stays visible
// in both modes, and the label and switch are null when showEditToggle is off.
void NoteInlineEditor::refreshMode()
{
    _edit->setReadOnly(_reading);
    for (const auto &[name, button] : _tools)
        if (name == QLatin1String("Insert") || name == QLatin1String("Image"))
            button->setVisible(!_reading);
    _formatBar->setVisible(!_reading);
    if (_editLabel)
        _editLabel->setColour(_reading ? ColourRole([] { return AppColors::textMuted(); })
                                       : ColourRole([] { return AppColors::primary(); }));
    if (_editSwitch)
        _editSwitch->setValue(!_reading);
    // Cards show their close button only while editing.
    _edit->relayoutCards();
}

// _reading is set before refreshMode reads it, and the host's callback comes last, when the
// widgets already show the new mode. The early return keeps that callback to real changes.
void NoteInlineEditor::setReading(bool reading)
{
    if (reading == _reading)
        return;
    _reading = reading;
    refreshMode();
    if (reading) {
        _edit->clearFocus();
        if (_dirty)
            startDetached(saveNow());
    }
    if (_config.onReadingChanged)
        _config.onReadingChanged(reading);
}

bool NoteInlineEditor::eventFilter(QObject *watched, QEvent *event)
{
    // An editor that is already expanded is left out, or focusing it would ask the host to expand
    // it again. The event is still passed on, so the text field takes focus as usual.
    if (watched == _edit && event->type() == QEvent::FocusIn && _config.expandOnFocus && !_config.expanded
        && _config.onExpand)
        startDetached(_config.onExpand());
    return QWidget::eventFilter(watched, event);
}

// Only growth counts as typing: going from "John 3:1" to "John 3:16" takes the text from 8 to 9
// characters and runs the detection, while a deletion or a pure format change just schedules a
// save.
void NoteInlineEditor::onDocChanged()
{
    if (_suppressChanges || _edit->isRelayingOut())
        return;
    scheduleSave();
    const QString text = _edit->plainText();
    std::optional<DetectedBibleRef> hit;
    if (text.size() > _lastPlainText.size())
        hit = detectBibleRefAtCaret(text, _edit->textCursor().position());
    // Must precede the handler: should the resolver answer without suspending, replaceWithEmbed
    // runs inside this call and stores its own newer text, which a later assignment would
    // overwrite.
    _lastPlainText = text;
    if (hit)
        startDetached(handleNoteBibleHit(this, *hit, text));
}

// Starting a running timer restarts it, so edits at 0 and 400 ms lead to one save at 1000 ms.
void NoteInlineEditor::scheduleSave()
{
    _dirty = true;
    _editedThisSession = true;
    _saveTimer.start();
}

// A plain function, not a coroutine: the document is read before it returns, so the destructor can
// call it. The queue is held by shared pointer and can outlive the editor.
QCoro::Task<> NoteInlineEditor::saveNow()
{
    // Cleared when the text is taken, not when it is written, so an edit made during the write
    // marks the note dirty again and the mark stays.
    _dirty = false;
    const QString content = contentFromQuillDocument(_edit->delta());
    std::optional<QString> title;
    if (!content.isEmpty())
        title = noteTitleFromContent(content);
    return saveNoteThrough(_saveQueue, content, title);
}

// onDocChanged is muted because the inserted card is not typing and must not be scanned for
// references. Its two duties, updating _lastPlainText and scheduling the save, are then done by
// hand.
void NoteInlineEditor::replaceWithEmbed(int index, int length, const NoteBlock &block)
{
    _suppressChanges = true;
    _edit->replaceWithEmbed(index, length, block);
    _suppressChanges = false;
    _lastPlainText = _edit->plainText();
    scheduleSave();
}

// A length of 0 means that no text is removed.
void NoteInlineEditor::insertEmbedAtCaret(const NoteBlock &block)
{
    replaceWithEmbed(_edit->insertionPoint(), 0, block);
}

// Muted, because replacing the document would otherwise mark the note dirty and send the freshly
// read text straight back to the store.
void NoteInlineEditor::reloadFromStore()
{
    _suppressChanges = true;
    const QString content =
        _services.store && _config.source ? _config.source->readContent(*_services.store) : QString();
    _edit->loadDelta(quillDocumentFromContent(content));
    _lastPlainText = _edit->plainText();
    _suppressChanges = false;
}

// Equal styles return early, since the store may have signalled some other preference. The rest is
// muted so that a document change caused by restyling is not saved as an edit.
void NoteInlineEditor::applyReadingFont()
{
    const NoteTextStyles styles = readingStyles(_services.readingPreferences);
    if (styles == _edit->styles())
        return;
    _suppressChanges = true;
    _edit->setStyles(styles);
    _suppressChanges = false;
}

} // namespace lectorio
