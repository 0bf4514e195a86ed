// The Notes tab: the user's own note on the verse in the inline editor,
// open for writing; taking the focus expands the sheet.

#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"
#include "features/study/presentation/screens/add_note_screen.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QVBoxLayout>

namespace lectorio {

QCoro::Task<> expandVerseNoteSheet(std::function<void()> toggle)
{
    if (toggle)
        toggle();
    co_return;
}

QWidget *buildVerseNotesTab(VerseSheetTabContext &context)
{
    VerseSheetBody &body = context.body;
    const VerseSheetInputs &inputs = body.inputs();
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("VerseNotesTab"));
    auto *column = flushColumn(tab);
    if (!body.services().app) {
        column->addWidget(bareVerseTabHeader(VerseSheetTab::verseNotes, context));
        column->addStretch(1);
        return tab;
    }
    const std::function<void()> toggle = context.toggleExpanded;
    // A verse note's place names no translation: it is kept in the common
    // numbering, as every other text names a verse, so the Hebrew's 51:3 and
    // the English 51:1 share one note.
    const auto [chapter, verse] = inputs.commonVerse();
    NoteInlineEditorConfig config{
        .source = std::make_shared<VerseNoteSource>(inputs.bookId, chapter, verse),
        .onExpand = [toggle] { return expandVerseNoteSheet(toggle); },
        .expanded = context.expanded,
        .framed = true,
        // The desktop pane keeps its height: expanding there would only hide the header and its close button.
        .expandOnFocus = inputs.surface == VerseSheetSurface::bottomSheet,
        .verseContext = NoteVerseContext{inputs.bookName, inputs.chapter, inputs.verse},
        .showEditToggle = false,
        .initialReading = false,
    };
    auto *editor = new NoteInlineEditor(std::move(config), noteEditorServices(*body.services().app), tab);
    editor->setObjectName(QStringLiteral("verse-note:") + inputs.bookId + QLatin1Char(':')
                          + QString::number(inputs.chapter) + QLatin1Char(':') + QString::number(inputs.verse));
    column->addWidget(editor, 1);
    return tab;
}

} // namespace lectorio
