#include "features/lexicon/presentation/widgets/lexeme_insight_panels.h"
#include "features/lexicon/presentation/widgets/lexeme_page_sections.h"
#include "shared/widgets/layout/box_layouts.h"
#include "support/gate.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

Gate *heldValueGate = nullptr;

// A value that arrives when the test opens the gate, as a slow read does.
QCoro::Task<int> heldSectionHeight()
{
    if (heldValueGate)
        co_await heldValueGate->passed();
    co_return 240;
}

// A card that is empty until its value comes, then that tall.
class HeldValueSection final : public LexemeLiveSection {
public:
    HeldValueSection(MemoCell<int> &cell, QWidget *parent) : LexemeLiveSection({}, parent), _cell(cell) { follow(cell); }

protected:
    QWidget *make() override
    {
        auto *card = new QLabel(QStringLiteral("card"));
        card->setFixedHeight(_cell.value().value_or(20));
        return card;
    }

private:
    MemoCell<int> &_cell;
};

// A card holding a reading panel kept under `key`; the one of "held" reads
// the device's reading once the gate opens, any other at once.
class HeldReadingSection final : public LexemeLiveSection {
public:
    HeldReadingSection(Gate &gate, QWidget *parent) : LexemeLiveSection({}, parent), _gate(gate) {}
    QString key = QStringLiteral("held");

protected:
    QWidget *make() override
    {
        auto *card = new QWidget;
        flushColumn(card, 0)->addWidget(keptPanel(key, [this] {
            LexemeChartPanelInputs inputs = LexemeChartPanelInputs::forKind(QStringLiteral("canon_distribution"), key, {});
            inputs.stored = [gate = key == QLatin1String("held") ? &_gate : nullptr]()
                -> QCoro::Task<std::optional<LexemeChartInsight>> {
                if (gate)
                    co_await gate->passed();
                co_return LexemeChartInsight{.headline = QStringLiteral("Mostly John.")};
            };
            return new LexemeChartInsightPanel(std::move(inputs));
        }));
        return card;
    }

private:
    Gate &_gate;
};

struct HeldPage {
    QWidget window;
    QVBoxLayout *column = flushColumn(&window, 0);
    QWidget *body = new QWidget(&window);
    QWidget *below = nullptr;
    QPointer<QWidget> loading;

    explicit HeldPage(MemoCell<int> &cell)
    {
        auto *cards = flushColumn(body, 0);
        cards->addWidget(new HeldValueSection(cell, body));
        below = new QLabel(QStringLiteral("below"), body);
        cards->addWidget(below);
        column->addWidget(body, 1);
        showWhenSectionsFilled(*body, *column, [this] { return loading = new QLabel(QStringLiteral("loading"), &window); });
        window.resize(400, 600);
        window.show();
    }
};

} // namespace

// The word page's cards show together once each has its data, so that a card
// filled late moves nothing a user may be pressing.
class LexemeSectionFillTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aCardStillLoadingHoldsTheWholeBody()
    {
        Gate gate;
        heldValueGate = &gate;
        MemoCell<int> cell(heldSectionHeight);
        HeldPage page(cell);
        QVERIFY(page.loading && page.loading->isVisible());
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
        // Nothing of the body shows while a card waits, so nothing can move under a press.
        QVERIFY(!page.body->isVisible());

        gate.open();
        QTRY_VERIFY(page.body->isVisible());
        QVERIFY(!page.loading || !page.loading->isVisible());
        // The body shows with the card already built from its value.
        QTRY_VERIFY(page.below->mapTo(&page.window, QPoint(0, 0)).y() >= 240);
        heldValueGate = nullptr;
    }

    // A reading panel whose stored reading is still being read would grow
    // when it lands: the body waits for it, and no longer once it is gone.
    void aReadingPanelStillBeingReadHoldsTheWholeBody_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("read") << false;
        QTest::newRow("replaced before it was read") << true;
    }

    void aReadingPanelStillBeingReadHoldsTheWholeBody()
    {
        QFETCH(bool, replaced);
        Gate gate;
        QWidget window;
        QVBoxLayout *column = flushColumn(&window, 0);
        auto *body = new QWidget(&window);
        auto *section = new HeldReadingSection(gate, body);
        flushColumn(body, 0)->addWidget(section);
        column->addWidget(body, 1);
        showWhenSectionsFilled(*body, *column, [&window] { return new QLabel(QStringLiteral("loading"), &window); });
        window.resize(400, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        drainQueuedWork();
        QVERIFY(!section->isFilled() && !body->isVisible());

        if (replaced) {
            section->key = QStringLiteral("at hand");
            section->rebuildNow();
        } else {
            gate.open();
        }
        QTRY_VERIFY(section->isFilled() && body->isVisible());
        auto *panel = section->findChild<LexemeChartInsightPanel *>();
        QVERIFY(panel && panel->storedReadingAnswered() && panel->isVisible());
        QCOMPARE(panel->insightState().result->headline, QStringLiteral("Mostly John."));
        // The replaced panel's read ends too, so nothing is left awaiting.
        gate.open();
        drainQueuedWork();
    }

    void cardsWithTheirDataAtHandShowAtOnce()
    {
        Gate gate;
        gate.open();
        heldValueGate = &gate;
        MemoCell<int> cell(heldSectionHeight);
        QCOMPARE(runToEnd(cell.get()), 240);
        HeldPage page(cell);
        QVERIFY(!page.loading);
        QVERIFY(page.body->isVisible());
        heldValueGate = nullptr;
    }
};

LECTORIO_TEST(LexemeSectionFillTest)
#include "lexeme_section_fill_test.moc"
