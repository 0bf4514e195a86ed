// A long stored note (long_note.h) turned into the editor's document and
// saved back, as the editor does on open and on every autosave.

#include "bench_figures.h"
#include "long_note.h"
#include "services/study/notes/note_document.h"
#include "services/study/notes/note_quill_codec.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace lectorio;

namespace {

void BM_NoteCodecRoundTrip(benchmark::State &state)
{
    const QString stored = bench::longNote();
    if (contentFromQuillDocument(quillDocumentFromContent(stored)) != stored)
        state.SkipWithError("the round trip changed the note");
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const QString saved = contentFromQuillDocument(quillDocumentFromContent(stored));
        benchmark::DoNotOptimize(saved.size());
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count() /
                      double(state.iterations());
    bench::reportFigure("note codec round trip", ms, "ms");
}
BENCHMARK(BM_NoteCodecRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace
