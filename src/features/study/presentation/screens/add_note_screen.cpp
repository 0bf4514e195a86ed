/*
 * Builds the page for writing a note on one passage and gathers the services its editor works
 * with. The constructor lays out a bar with a close button and below it either a message, when no
 * passage is given, or an inline editor bound to that passage. noteEditorServices() fills the
 * bundle the constructor takes, drawing on AppServices, shared service instances and the program
 * hooks. The page holds no note text itself; that work is left to the editor and its source.
 */
#include "features/study/presentation/screens/add_note_screen.h"

#include "services/bible/reader/translation_store.h"
#include "services/settings/reading_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/note_editor_program_hooks.h"
#include "features/study/presentation/widgets/note_icon_button.h"
#include "features/study/presentation/widgets/note_image_picker.h"
#include "services/app_review/app_review_service.h"
#include "services/letters/letter_data_service.h"
#include "services/lexicon/lexicon_service.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

AddNoteScreen::AddNoteScreen(std::optional<QString> passageId, NoteEditorServices services, std::function<void()> onClose,
                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("add-note-screen"));
    auto *column = flushColumn(this, 0);
    auto *bar = new QWidget(this);
    bar->setFixedHeight(56);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 16, 0);
    auto *close = new NoteIconButton(QStringLiteral("close"), 24, {}, bar);
    close->setObjectName(QStringLiteral("add-note-close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setIdleColour([] { return AppColors::text(); });
    // The callback is copied into the lambda and may be empty; calling an empty std::function
    // would throw, hence the test.
    connect(close, &QAbstractButton::clicked, this, [onClose] {
        if (onClose)
            onClose();
    });
    barRow->addWidget(close);
    barRow->addSpacing(8);
    barRow->addWidget(new KitText(QStringLiteral("Note"), {.font = kitFont(20, 700), .wrap = false}, bar));
    barRow->addStretch(1);
    column->addWidget(bar);

    // A missing id and an empty one are treated alike. This branch returns without creating an
    // editor, so code that uses _editor must allow for that.
    if (!passageId || passageId->isEmpty()) {
        // Equal stretches above and below the message centre it vertically.
        column->addStretch(1);
        column->addWidget(new KitText(kAddNoteNoPassage,
                                      {.font = kitFont(15), .colour = [] { return AppColors::textMuted(); },
                                       .alignment = Qt::AlignHCenter | Qt::AlignTop},
                                      this));
        column->addStretch(1);
        return;
    }
    auto *body = new QWidget(this);
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(20, 8, 20, 12);
    NoteInlineEditorConfig config;
    config.source = std::make_shared<PassageNoteSource>(*passageId);
    // Both bundles are moved into the editor, so neither may be read after this line. Qt ownership
    // runs through `body`, which deletes the editor with the page.
    _editor = new NoteInlineEditor(std::move(config), std::move(services), body);
    bodyColumn->addWidget(_editor);
    // The stretch factor gives the editor the height left under the fixed bar.
    column->addWidget(body, 1);
}

void AddNoteScreen::paintEvent(QPaintEvent *)
{
    // The colour is asked for at each paint, so a changed theme shows at the next repaint.
    QPainter(this).fillRect(rect(), AppColors::scaffold());
}

NoteEditorServices noteEditorServices(AppServices &services, Router *router)
{
    NoteEditorServices editor;
    // These are borrowed pointers to objects that belong to the application services, so an editor
    // must not outlive them.
    editor.store = &services.bibleStudyStore();
    editor.translations = &services.translationStore();
    editor.readingPreferences = &services.readingPreferencesStore();
    // Copies the pointer set above, so it has to come after that assignment; inserting and editing
    // then share one store.
    editor.insert.store = editor.store;
    editor.insert.letters = &LetterDataService::instance();
    editor.insert.lexicon = &LexiconService::instance();
    editor.pickImage = pickNoteImageEmbed;
    editor.router = router;
    const NoteEditorProgramHooks &hooks = noteEditorProgramHooks();
    // Picking needs both a router and an installed hook. Without either the callback is not set
    // here, so its user must check before calling; the hymn picker below follows the same rule.
    if (router && hooks.pickLetter)
        editor.insert.pickLetter = [guard = QPointer<Router>(router), pick = hooks.pickLetter](QPointer<QWidget>) {
            // The router may be gone by the time the user picks; the hook then gets a null pointer
            // instead of a dangling one.
            return pick(guard, QStringLiteral("Insert into a note"));
        };
    if (router && hooks.pickHymn)
        editor.insert.pickHymn = [guard = QPointer<Router>(router), pick = hooks.pickHymn](QPointer<QWidget>) {
            return pick(guard, QStringLiteral("Insert into a note"));
        };
    // The service is fetched when a first note is saved, not while the bundle is built.
    editor.recordFirstNoteSaved = [] { AppReviewService::instance().recordFirstNoteSaved(); };
    return editor;
}

} // namespace lectorio
