#include "features/lexicon/presentation/widgets/lexeme_page_sections.h"
#include "shared/widgets/layout/box_layouts.h"
#include "support/gate.h"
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
