// The verse sheet in the desktop inspector of a 1280 × 800 reader at
// Genesis 1: from the opening to the first painted frame of the body with two
// commentators (warm: the sheet was opened once before), and a switch
// between tabs to its painted frame.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/commentaries/presentation/widgets/commentary_voice_pager.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "reader_bench_window.h"

#include <benchmark/benchmark.h>

#include <QPointer>
#include <QThread>

#include <stdexcept>
#include <vector>

using namespace lectorio;
using lectorio::bench::elapsedMs;
using lectorio::bench::ReaderWindow;

namespace {

// Builds the reader on the first call and keeps it to the end of the process, so both benchmarks
// share one window already at Genesis 1:26, and its start is paid for outside the timed loops.
ReaderWindow &sheetWindow()
{
    static ReaderWindow *shown = [] {
        auto *reader = new ReaderWindow;
        reader->open(QStringLiteral("/bible?book=genesis&chapter=1&verse=26"));
        return reader;
    }();
    return *shown;
}

// Looks the screen up anew at each call, because the router view may hold hidden pages besides the
// shown one. It throws if none is visible, so callers can use the reference without a check.
BibleScreen &sheetReader(ReaderWindow &reader)
{
    for (BibleScreen *screen : reader.view->findChildren<BibleScreen *>())
        if (screen->isVisible())
            return *screen;
    throw std::runtime_error("no reader");
}

// Makes a commentary entry for the one verse that the sheet shows. The author is part of the id,
// so the two voices get different ids, in the form "author-Genesis-1-26-1".
CommentaryEntry benchVoice(const QString &author, const QString &text)
{
    CommentaryEntry entry;
    entry.id = author + QStringLiteral("-Genesis-1-26-1");
    entry.author = author;
    entry.text = text;
    entry.bookName = QStringLiteral("Genesis");
    entry.chapter = 1;
    entry.verse = 26;
    return entry;
}

// Answers each request with the same two entries and never waits, so the sheet's time does not
// depend on a network. It ignores its arguments, as the benchmark asks for one verse only.
QCoro::Task<QList<CommentaryEntry>> benchVoices(QString, QString, int, int)
{
    co_return QList<CommentaryEntry>{
        benchVoice(QStringLiteral("Matthew Henry"),
                   QStringLiteral("Man was made to be a little world, a summary of the whole creation.")),
        benchVoice(QStringLiteral("C. I. Scofield"), QStringLiteral("Make man in our image. The revealed facts are."))};
}

// An empty answer that is ready at once, so that looking up confessions adds no search of its own.
QCoro::Task<QList<ConfessionVerseHit>> benchNoConfessions(QString, int, int) { co_return QList<ConfessionVerseHit>{}; }

// Builds the sheet's body and shows it in the desktop inspector. It returns before the
// commentaries have to be there; the caller waits for them with untilPainted.
VerseSheetBody *openBenchSheet(ReaderWindow &reader)
{
    VerseSheetServices services = programVerseSheetServices(*reader.services, {});
    // Both replacements must come before the services are moved into the body, since the local
    // object is not to be used after that.
    services.onlineCommentaries = benchVoices;
    services.confessionMatches = benchNoConfessions;
    auto *body = new VerseSheetBody({.surface = VerseSheetSurface::desktopPanel,
                                     .bookId = QStringLiteral("genesis"),
                                     .bookName = QStringLiteral("Genesis"),
                                     .chapter = 1,
                                     .verse = 26,
                                     .translationId = QStringLiteral("kjv")},
                                    std::move(services));
    sheetReader(reader).showDesktopSourcesInspector(body, QStringLiteral("desktop:genesis:1:26"));
    return body;
}

// Events until the body shows its two commentators painted.
double untilPainted(const std::function<bool()> &ready, QWidget *watched)
{
    QElapsedTimer timer;
    timer.start();
    // Counts from here on, so paintings made before the wait do not satisfy it.
    const bench::PaintCounter paints(watched);
    const bool painted = bench::spinUntil([&] {
        // When the content is ready but no painting has been counted, the window is painted by
        // force, so the wait does not hang on a paint event that may not come. Both conditions are
        // then checked again for the result.
        if (ready() && paints.paints() == 0)
            watched->window()->repaint();
        return ready() && paints.paints() > 0;
    });
    if (!painted)
        throw std::runtime_error("the sheet did not paint");
    return elapsedMs(timer);
}

void closeBenchSheet(ReaderWindow &reader)
{
    sheetReader(reader).clearDesktopInspector(DesktopInspectorScope::sources);
    // The panel may close in an animation, so events are run until it stops resizing. The limit of
    // 400 turns of 4 ms keeps this to about 1.6 s of sleeping, so a panel that never settles
    // cannot block the run.
    for (int turn = 0; turn < 400 && sheetReader(reader).inspectorPanel()->isResizing(); ++turn) {
        QThread::msleep(4);
        QCoreApplication::processEvents();
    }
    ReaderWindow::settle();
}

bool showsTwoVoices(VerseSheetBody *body)
{
    // The body may have no content yet, and the content may have no pager yet; both count as not
    // ready, so this can be polled from the moment the sheet opens.
    auto *pager = body->content() ? body->content()->findChild<CommentaryVoicePager *>() : nullptr;
    return pager && pager->count() == 2;
}

void BM_VerseSheetOpen(benchmark::State &state)
{
    ReaderWindow &reader = sheetWindow();
    // One opening, timed from before the body is built until its two voices are painted. The time
    // that untilPainted returns is left unused because it starts only after the building.
    const auto once = [&] {
        QElapsedTimer timer;
        timer.start();
        VerseSheetBody *body = openBenchSheet(reader);
        // A guarded pointer, which turns null if the body is deleted during the wait; the
        // condition is then false and is not evaluated on a dead object.
        QPointer<VerseSheetBody> shown(body);
        (void)untilPainted([shown] { return shown && showsTwoVoices(shown); }, sheetReader(reader).inspectorPanel());
        return elapsedMs(timer);
    };
    (void)once();
    // The first opening was only for warming up. Its sheet is closed so that each timed pass
    // starts, like this one, from a closed inspector.
    closeBenchSheet(reader);
    std::vector<double> runs;
    for (auto _ : state) {
        runs.push_back(once());
        state.PauseTiming();
        closeBenchSheet(reader);
        state.ResumeTiming();
    }
    bench::reportFigure("verse sheet open genesis 1:26", bench::median(runs), "ms");
}
BENCHMARK(BM_VerseSheetOpen)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

void BM_VerseSheetTabSwitch(benchmark::State &state)
{
    ReaderWindow &reader = sheetWindow();
    VerseSheetBody *body = openBenchSheet(reader);
    (void)untilPainted([body] { return showsTwoVoices(body); }, sheetReader(reader).inspectorPanel());
    // Commentaries stands last because the wait above ends with that tab's content on show: the
    // first pass then goes to another tab, and as neighbours in the list differ, also from the
    // last back to the first, each later pass is a real switch.
    const VerseSheetTab tabs[] = {VerseSheetTab::references, VerseSheetTab::confessions, VerseSheetTab::notes,
                                  VerseSheetTab::commentaries};
    std::vector<double> runs;
    int next = 0;
    for (auto _ : state) {
        const VerseSheetTab tab = tabs[next++ % 4];
        QElapsedTimer timer;
        timer.start();
        // The wait below ends only when this tab is the selected one, content exists and that
        // content has been painted, so the sample covers the switch up to its visible frame.
        body->selectTab(tab);
        (void)untilPainted([body, tab] { return body->state().selectedTab() == tab && body->content(); },
                           body->content());
        runs.push_back(elapsedMs(timer));
    }
    closeBenchSheet(reader);
    bench::reportFigure("verse sheet tab switch", bench::median(runs), "ms");
}
BENCHMARK(BM_VerseSheetTabSwitch)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(40));

} // namespace
