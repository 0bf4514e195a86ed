#pragma once

// The one rich-text note editor: loads a note from its source, autosaves
// 600 ms after the last change (and on leaving), turns a typed verse
// reference into a Bible card, and inserts references and pictures.

#include "services/study/notes/note_bible_autodetect.h"
#include "services/study/notes/note_document.h"
#include "features/study/presentation/widgets/note_inline_source.h"
#include "features/study/presentation/widgets/note_ref_typeahead.h"
#include "features/study/presentation/widgets/note_verse_context.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class BibleStudyStore;
class KitSwitch;
class KitText;
class NoteFormatBar;
class NoteIconButton;
class NoteSaveQueue;
class NoteTextEdit;
class ReadingPreferencesStore;
class Router;
class TranslationStore;

inline constexpr std::chrono::milliseconds kNoteAutosaveDelay{600};
inline const QString kNoteEditorPlaceholder =
    QStringLiteral("Write anything \u2014 type a verse like \"John 3:16\" to embed it");

struct NoteInlineEditorConfig {
    std::shared_ptr<InlineNoteSource> source;
    std::function<QCoro::Task<>()> onExpand;
    bool expanded = false;
    bool framed = false;
    bool expandOnFocus = false;
    std::optional<NoteVerseContext> verseContext;
    bool showEditToggle = false;
    std::optional<bool> initialReading;
    std::function<void(bool reading)> onReadingChanged;
};

// The stores and services the editor reaches; the stores outlive it.
struct NoteEditorServices {
    QPointer<BibleStudyStore> store;
    QPointer<TranslationStore> translations;
    QPointer<ReadingPreferencesStore> readingPreferences;
    NoteInsertServices insert;
    // None when cancelled; NoteImageBlockedException when refused.
    std::function<QCoro::Task<std::optional<NoteBlock>>(QPointer<QWidget> context)> pickImage;
    std::function<void()> recordFirstNoteSaved;
    // Where the word map of a saved analysis leads ("Read in Bible").
    QPointer<Router> router;
    // How a typed reference becomes a card; unset, the installed text answers.
    std::function<QCoro::Task<std::optional<NoteBlock>>(QString bookId, int chapter, QString translationId,
                                                        int verseStart, int verseEnd)>
        resolveBible;
};

class NoteInlineEditor final : public QWidget {
    Q_OBJECT
public:
    NoteInlineEditor(NoteInlineEditorConfig config, NoteEditorServices services, QWidget *parent = nullptr);
    // A dirty note starts its save, which finishes without the editor.
    ~NoteInlineEditor() override;

    [[nodiscard]] NoteTextEdit *textEdit() const { return _edit; }
    [[nodiscard]] NoteFormatBar *formatBar() const { return _formatBar; }
    [[nodiscard]] bool isReading() const { return _reading; }
    [[nodiscard]] bool isDirty() const { return _dirty; }
    [[nodiscard]] NoteIconButton *toolButton(const QString &label) const;
    [[nodiscard]] KitSwitch *editSwitch() const { return _editSwitch; }

    void setReading(bool reading);
    // Saves what is pending now; completes when it was written.
    QCoro::Task<> saveNow();
    void insertEmbedAtCaret(const NoteBlock &block);

private:
    friend QCoro::Task<> handleNoteBibleHit(QPointer<NoteInlineEditor> editor, DetectedBibleRef hit, QString textAtDetection);
    friend QCoro::Task<> insertNoteViaMenu(QPointer<NoteInlineEditor> editor);
    friend QCoro::Task<> insertNoteImage(QPointer<NoteInlineEditor> editor);
    friend QCoro::Task<> expandNoteEditor(QPointer<NoteInlineEditor> editor);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void buildToolbar(QWidget *row);
    void onDocChanged();
    void scheduleSave();
    void replaceWithEmbed(int index, int length, const NoteBlock &block);
    void reloadFromStore();
    void applyReadingFont();
    void refreshMode();
    [[nodiscard]] QString translationId() const;

    NoteInlineEditorConfig _config;
    NoteEditorServices _services;
    std::shared_ptr<NoteSaveQueue> _saveQueue;
    NoteTextEdit *_edit = nullptr;
    NoteFormatBar *_formatBar = nullptr;
    QList<QPair<QString, NoteIconButton *>> _tools;
    KitText *_editLabel = nullptr;
    KitSwitch *_editSwitch = nullptr;
    QTimer _saveTimer;
    bool _reading = false;
    bool _suppressChanges = false;
    bool _dirty = false;
    bool _editedThisSession = false;
    QString _lastPlainText;
};

} // namespace lectorio
