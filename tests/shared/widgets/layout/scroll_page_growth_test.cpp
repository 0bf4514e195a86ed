// A section low on a scroll page that grows gets its room from the page
// growing, in the same turn: the sections above keep their place and size,
// whatever kind of part grows and however deep it sits.

#include "shared/widgets/layout/plain_scroll_area.h"
#include "support/growing_section.h"
#include "support/queued_work.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Three ways for a section to need more room: a further child, a larger minimum height, and a
// longer wrapped text, whose height depends on the width it is given.
enum class Growth { partAdded, minimumRaised, textLengthened };

// A page of a button, wrapped texts and cards, as a screen builds it, its
// last card holding a wrapped text.
QWidget *cardsPage(bool wrapped, QLabel *&last)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    QWidget *holder = page;
    QVBoxLayout *cards = column;
    // In the wrapped shape the cards sit one level deeper, so a card's growth has to pass through
    // the holder's layout before it reaches the page's.
    if (wrapped) {
        holder = new QWidget(page);
        cards = new QVBoxLayout(holder);
        // Without margins of its own the holder adds no space around the cards compared with the
        // flat page.
        cards->setContentsMargins(0, 0, 0, 0);
        column->addWidget(holder);
    }
    cards->addWidget(new QPushButton(QStringLiteral("Open"), holder));
    for (int i = 0; i < 6; ++i) {
        auto *text = new QLabel(QStringLiteral("A section's text that wraps over several lines in the page. ").repeated(3),
                                holder);
        text->setWordWrap(true);
        cards->addWidget(text);
    }
    auto *card = new QWidget(holder);
    auto *inside = new QVBoxLayout(card);
    // Handed back through the reference so that the test can lengthen this very text; it starts as
    // one short word.
    last = new QLabel(QStringLiteral("Loading"), card);
    last->setWordWrap(true);
    inside->addWidget(last);
    cards->addWidget(card);
    // The stretch takes up spare height when the page is taller than its contents, so that the
    // cards are not spread out to fill it.
    column->addStretch(1);
    return page;
}

} // namespace

class ScrollPageGrowthTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSectionsAboveKeepTheirPlace_data()
    {
        QTest::addColumn<Growth>("growth");
        QTest::addColumn<bool>("wrapped");
        QTest::addColumn<bool>("fitted");
        QTest::newRow("a part added") << Growth::partAdded << false << false;
        QTest::newRow("a part added, in a body") << Growth::partAdded << true << false;
        QTest::newRow("a minimum raised") << Growth::minimumRaised << false << false;
        QTest::newRow("a wrapped text lengthened") << Growth::textLengthened << false << false;
        QTest::newRow("a wrapped text lengthened, in a body") << Growth::textLengthened << true << false;
        // The last two rows repeat earlier kinds of growth with the page fitted to the viewport,
        // once flat and once in a holder.
        QTest::newRow("a part added, page kept fitted") << Growth::partAdded << false << true;
        QTest::newRow("a wrapped text lengthened, page kept fitted") << Growth::textLengthened << true << true;
    }

    void theSectionsAboveKeepTheirPlace()
    {
        QFETCH(Growth, growth);
        QFETCH(bool, wrapped);
        QFETCH(bool, fitted);
        QScrollArea scroll;
        makePlainVerticalScroll(scroll);
        QLabel *last = nullptr;
        scroll.setWidget(cardsPage(wrapped, last));
        // Fitted after the page is set, so there is a page to fit, and before the first show.
        if (fitted)
            keepPageFittedToViewport(scroll);
        scroll.resize(420, 500);
        scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scroll));
        // Work queued by the first show is finished before the places are read, or its effects
        // would be taken for movement caused by the growth.
        drainQueuedWork();
        QWidget *section = lowestSection(scroll);
        // The section that grows must be the card around the label; otherwise lengthening the
        // label would change a part other than the one watched.
        QVERIFY(section && section->isAncestorOf(last));
        const QHash<QWidget *, QRect> places = placesAbove(scroll, *section);
        // Seven are the button and the six wrapped texts, which stand above the card in both page
        // shapes.
        QVERIFY(places.size() >= 7);

        switch (growth) {
        case Growth::partAdded:
            growSection(*section, 900);
            break;
        case Growth::minimumRaised:
            // Based on the height the card has now, so a card of 60 px gets a minimum of 960 px.
            section->setMinimumHeight(section->height() + 900);
            break;
        case Growth::textLengthened:
            // Forty times 54 characters make 2160, which wrap into many lines at a page width of
            // about 420 px.
            last->setText(QStringLiteral("The text that landed, long enough to take many lines. ").repeated(40));
            break;
        }
        const QString moved = firstMoveInTurns(scroll.window(), places, 20);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
        // The page did grow: the section has its new room.
        QVERIFY(scroll.widget()->height() > 900);
    }
};

LECTORIO_TEST(ScrollPageGrowthTest)
#include "scroll_page_growth_test.moc"
