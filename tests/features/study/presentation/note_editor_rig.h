#pragma once

// A note editor over a loaded study store, the KJV and a temporary data
// folder, in a shown window; pictures are picked by a scripted picker.

#include "services/bible/reader/translation_store.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "features/study/study_store_harness.h"

#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace lectorio::test {

// Sets LECTORIO_DATA_DIR to a temporary folder for its life.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    [[nodiscard]] QString path() const { return _dir.path(); }

private:
    QTemporaryDir _dir;
    QByteArray _previous;
};

// A PNG drawn by the test, stored as a checked note picture; the embed names it.
[[nodiscard]] NoteBlock storedTestPicture(int width, int height);

struct NoteEditorRig {
    explicit NoteEditorRig(QSize windowSize = {900, 700});
    // Editors left open save as they close, before the store goes.
    ~NoteEditorRig();

    [[nodiscard]] NoteEditorServices services();
    // An editor on the passage note of the id, in the window.
    NoteInlineEditor *openPassageEditor(const QString &passageId, NoteInlineEditorConfig config = {});
    [[nodiscard]] QString storedContent(const QString &passageId) const;
    [[nodiscard]] int noteCount() const { return int(harness.store.notes().size()); }

    // Unset, typed references read the installed text.
    decltype(NoteEditorServices::resolveBible) resolveBible;

    TempDataDir data;
    StudyStoreHarness harness;
    TranslationStore translations;
    QWidget window;
    // What the Image button gets: a block, none (cancelled), or a refusal message.
    std::optional<NoteBlock> pickedImage;
    std::optional<QString> refusal;
    // Set: the Image button runs this instead (a real check against a server).
    decltype(NoteEditorServices::pickImage) pickImage;
    int firstNoteCalls = 0;
};

// Delta operations: a text insert with optional attributes, and an embed's insert.
[[nodiscard]] Json deltaInsert(const std::string &insert, Json attributes = Json());
[[nodiscard]] Json deltaEmbed(const NoteBlock &block);

// Types text into the editor's text view with key events.
void typeInto(NoteTextEdit *edit, const QString &text);
// The number of embed characters in the editor.
[[nodiscard]] int embedCount(const NoteTextEdit *edit);

} // namespace lectorio::test
