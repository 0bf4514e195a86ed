// A verse scrolled to stays where it was brought while the column reflows
// under it: a panel beside the reader opening or closing changes the width in
// steps, during the reveal or after it, and every line above the verse moves.

#include "shared/widgets/layout/reader_scroll_view.h"
#include "support/manual_animation_clock.h"
#include "support/test_registry.h"

#include <QScrollBar>
#include <QTest>

#include <cmath>

using namespace lectorio;

namespace {

constexpr int kVerses = 40;
constexpr int kTarget = 28;

// Rows whose height follows the width as wrapped text does.
QList<ReaderRow> wrappedVerses()
{
    QList<ReaderRow> rows;
    for (int verse = 1; verse <= kVerses; ++verse)
        rows.append({.kind = QStringLiteral("verse"),
                     .measure = [](double width) { return 22.0 * std::ceil(9000.0 / std::max(1.0, width)); },
                     .create = [](QWidget *parent) { return new QWidget(parent); },
                     .verse = std::pair{1, verse}});
    return rows;
}

double shownAt(const ReaderScrollView &view, int verse) { return *view.verseTop(1, verse) - view.offset(); }

// Widens (or narrows) the view in the steps a sliding panel takes.
void slideWidth(ReaderScrollView &view, int to)
{
    const int from = view.width();
    for (int step = 1; step <= 4; ++step)
        view.resize(from + (to - from) * step / 4, view.height());
}

} // namespace

class ReaderScrollRevealTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aVerseKeepsItsPlaceThroughAReflow_data()
    {
        QTest::addColumn<bool>("animated");
        QTest::addColumn<bool>("duringTheReveal");
        QTest::addColumn<int>("toWidth");
        QTest::newRow("a panel closes during the reveal") << true << true << 900;
        QTest::newRow("a panel opens during the reveal") << true << true << 380;
        QTest::newRow("a panel closes after the reveal") << true << false << 900;
        QTest::newRow("a panel closes after a jump") << false << false << 900;
    }

    void aVerseKeepsItsPlaceThroughAReflow()
    {
        QFETCH(bool, animated);
        QFETCH(bool, duringTheReveal);
        QFETCH(int, toWidth);
        test::ManualAnimationClock clock;
        ReaderScrollView view;
        view.resize(520, 700);
        view.setRows(wrappedVerses());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const double line = 0.3 * view.viewportHeight();

        if (animated)
            view.revealVerse(1, kTarget);
        else
            view.jumpToVerse(1, kTarget);
        if (duringTheReveal) {
            clock.advance(std::chrono::milliseconds(ReaderScrollView::kRevealDurationMs / 2));
            QVERIFY(view.isAnimating());
        }
        slideWidth(view, toWidth);
        clock.advance(std::chrono::milliseconds(ReaderScrollView::kRevealDurationMs));
        QVERIFY(!view.isAnimating());
        QVERIFY2(std::abs(shownAt(view, kTarget) - line) <= 1.0,
                 qPrintable(QStringLiteral("verse %1 drawn at %2, not %3").arg(kTarget).arg(shownAt(view, kTarget)).arg(line)));
        if (!duringTheReveal)
            return;
        // Once there, it stays for a reflow after the reveal too.
        slideWidth(view, 520);
        QVERIFY(std::abs(shownAt(view, kTarget) - line) <= 1.0);
    }

    void theUsersScrollEndsTheHold()
    {
        ReaderScrollView view;
        view.resize(520, 700);
        view.setRows(wrappedVerses());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Near the top, so that the wider column's extent still holds the offset read.
        view.jumpToVerse(1, 5);
        const int read = view.verticalScrollBar()->value() + 120;
        view.verticalScrollBar()->setValue(read);
        slideWidth(view, 900);
        QCOMPARE(view.verticalScrollBar()->value(), read);
    }
};

LECTORIO_TEST(ReaderScrollRevealTest)
#include "reader_scroll_reveal_test.moc"
