// The note editor over a long note (long_note.h: 5,000 words, 20 verse
// cards): opening it from the stored string to a laid-out editor, and one
// typed character with the editor's change handling and verse detection.
//
// It draws with widgets, so it runs under the widget application of the
// benchmarks' main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "long_note.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace lectorio;

namespace {

// The long note, read and "saved" without a store.
class LongNoteSource final : public InlineNoteSource {
public:
    [[nodiscard]] QString readContent(const BibleStudyStore &) const override { return bench::longNote(); }
    QCoro::Task<> save(QPointer<BibleStudyStore>, QString, std::optional<QString>) override { co_return; }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

BibleStudyStore &benchStore()
{
    static BibleStudyStore store;
    return store;
}

NoteInlineEditor *openEditor()
{
    NoteInlineEditorConfig config;
    config.source = std::make_shared<LongNoteSource>();
    NoteEditorServices services;
    services.store = &benchStore();
    auto *editor = new NoteInlineEditor(std::move(config), std::move(services));
    editor->resize(900, 700);
    editor->show();
    // Laid out: the whole document's size is known.
    benchmark::DoNotOptimize(editor->textEdit()->document()->documentLayout()->documentSize());
    return editor;
}

void BM_NoteEditorOpen(benchmark::State &state)
{
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        NoteInlineEditor *editor = openEditor();
        runs.push_back(timer.nsecsElapsed() / 1e6);
        state.PauseTiming();
        delete editor;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    bench::reportFigure("note editor open", median(runs), "ms");
}
BENCHMARK(BM_NoteEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_NoteEditorKeystroke(benchmark::State &state)
{
    NoteInlineEditor *editor = openEditor();
    NoteTextEdit *edit = editor->textEdit();
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(edit->document()->characterCount() / 2);
    edit->setTextCursor(cursor);
    edit->setFocus();
    std::vector<double> runs;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
        runs.push_back(timer.nsecsElapsed() / 1e6);
    }
    if (!editor->isDirty())
        state.SkipWithError("the typed characters did not reach the note");
    delete editor;
    bench::reportFigure("note editor keystroke", median(runs), "ms");
}
BENCHMARK(BM_NoteEditorKeystroke)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(200));

} // namespace
