/*
 * Measures the document cards of the Creeds tab on screen and presses them, with the content
 * backend behind the window. The first slot takes the cards by id, measures the gaps between a
 * card's lines, presses it, waits for the reader of that same document and goes back. The second
 * stays on the tab and repeats the measuring at two smaller window sizes, where it also looks for
 * cut lines and blank buttons. Both gather faults as text and judge them at the end, so one bad
 * card does not hide the others. They share one Journey, and so one window.
 */
#include "journey_boot.h"

#include "features/confessions/presentation/screens/confession_reader_screen.h"
#include "features/confessions/presentation/screens/confessions_screen.h"
#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "features/confessions/presentation/widgets/confession_highlight_text.h"
#include "features/confessions/presentation/widgets/confessions_browse_list.h"
#include "features/confessions/presentation/widgets/confessions_discover_view.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"


#include <algorithm>

using namespace lectorio;
using namespace lectorio::test;

// The Creeds tab's document cards against the content server, whose description of the Nicene Creed
// stands on its card.
class CreedCardsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The content backend is asked for because the first slot waits for a card with an excerpt.
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun(JourneyBackend::content))); }
    void cleanupTestCase() { _journey.reset(); }

    // Every card under "All Documents", one beside a card with the server's description among them, holds
    // its lines together, as high as they need, and a press on any part of it, its description too, opens
    // its document.
    void everyCreedCardIsWholeAndOpensWherePressed()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Creeds")));
        // Finds the card anew at each call, so no card pointer is kept across a trip to a reader
        // and back. It gives null while the tab or its discover view is not shown, which lets the
        // waits poll it.
        const auto browseCard = [&](const QString &id) -> ConfessionEmblemCard * {
            ConfessionsScreen *tab = shownWidgetOf<ConfessionsScreen>(window);
            if (!tab || !tab->discoverView())
                return nullptr;
            for (QWidget *card : tab->discoverView()->browseList()->documentCards())
                if (auto *emblem = qobject_cast<ConfessionEmblemCard *>(card); emblem && emblem->document().meta.id == id)
                    return emblem;
            return nullptr;
        };
        // The server's description of the Nicene Creed stands on its card.
        QTRY_VERIFY_WITH_TIMEOUT(browseCard(QStringLiteral("nicene-creed")) && browseCard(QStringLiteral("nicene-creed"))->excerpt()
                                     && pagesSettledIn(window),
                                 30000);
        // The ids are listed up front and the loop runs over them, since each pass can leave this
        // page.
        QStringList ids;
        for (QWidget *card : shownWidgetOf<ConfessionsScreen>(window)->discoverView()->browseList()->documentCards())
            ids.append(qobject_cast<ConfessionEmblemCard *>(card)->document().meta.id);
        // The slot below waits for the same number of cards, so a change in the number of
        // documents has to be made in both places.
        QCOMPARE(ids.size(), 21);
        QStringList faults;
        bool shot = false;
        for (const QString &id : std::as_const(ids)) {
            QTRY_VERIFY_WITH_TIMEOUT(browseCard(id) && pagesSettledIn(window), 20000);
            // Takes a lookup instead of a pointer, as the waits do; the card is then fetched once
            // more for measuring.
            QVERIFY2(scrollFoundIntoView(window, [&]() -> QWidget * { return browseCard(id); }), qPrintable(id));
            ConfessionEmblemCard *card = browseCard(id);
            QVERIFY2(card && drawnAtRest(card), qPrintable(id));
            // The lines are measured in the coordinates of this widget, and its height gives the
            // space left at the foot.
            auto *face = card->findChild<InteractiveCard *>();
            QVERIFY(face);
            // Its lines one under the other, each as high as its text, from the top of the card to the padding at its foot.
            QList<QRect> lines;
            for (QWidget *line : face->findChildren<QWidget *>())
                if (line->isVisible() && (qobject_cast<KitText *>(line) || line == card->excerpt())) {
                    // Wrapped text needs a height that depends on its width; other widgets tell
                    // theirs by sizeHint.
                    const int needs = line->hasHeightForWidth() ? line->heightForWidth(line->width()) : line->sizeHint().height();
                    // The smaller of the two heights is taken, so blank space inside a stretched
                    // line counts as a gap: a title 60 high whose text needs 24 is entered as 24,
                    // and the other 36 show up below it. mapTo is needed because a line may sit
                    // several widgets deep.
                    lines.append(QRect(line->mapTo(face, QPoint(0, 0)), QSize(line->width(), std::min(needs, line->height()))));
                }
            // findChildren gives the widgets in the order of the object tree, which need not be
            // the order down the card, and the gaps below are taken between neighbours.
            std::sort(lines.begin(), lines.end(), [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
            QVERIFY(!lines.isEmpty());
            // QRect::bottom() is the last row inside the rectangle, hence the extra 1: a line with
            // top 10 and height 20 has its bottom at 29, and a next line at 42 stands 42 - 29 - 1
            // = 12 px under it. Lines that overlap give a negative number and leave the widest gap
            // as it was.
            int widestGap = 0;
            for (qsizetype k = 1; k < lines.size(); ++k)
                widestGap = std::max(widestGap, lines[k].top() - lines[k - 1].bottom() - 1);
            const int foot = face->height() - lines.last().bottom() - 1;
            // A title and the line under it stand 12 px apart at most.
            if (widestGap > 16 || foot > 16)
                faults.append(QStringLiteral("%1: %2 px between two of its lines, %3 px under the last (card %4 px high)")
                                  .arg(id).arg(widestGap).arg(foot).arg(face->height()));
            // One picture is enough, so the flag limits it to the first card that has a
            // description.
            if (card->excerpt() && !shot) {
                QVERIFY(saveSettledShot(window, QStringLiteral("creeds-cards-with-a-description-1280x800.png")));
                shot = true;
            }
            // Pressed on its description where it has one, else on its title.
            QWidget *pressed = card->excerpt() ? static_cast<QWidget *>(card->excerpt()) : face;
            // The point must be in the coordinates of the widget pressed. The excerpt gives its
            // own centre; the first line was mapped to the face above, and the face is what is
            // pressed in that case.
            const QPoint at = card->excerpt() ? pressed->rect().center() : lines.first().center();
            // The answer is a message, empty when the press went through.
            const QString click = clickDrawnAt(window, pressed, at);
            if (!click.isEmpty()) {
                faults.append(id + QStringLiteral(": ") + click);
                continue;
            }
            // A reader counts only when its route names the document of the card pressed.
            const auto reader = [&]() -> ConfessionReaderScreen * {
                auto *shown = shownWidgetOf<ConfessionReaderScreen>(window);
                return shown && shown->route().documentId == id ? shown : nullptr;
            };
            // qWaitFor returns false at the timeout where the QTRY macros would end the slot, so a
            // card that opens nothing becomes one fault and the loop goes on.
            if (!QTest::qWaitFor([&] { return reader() && pagesSettledIn(window); }, 20000)) {
                faults.append(id + QStringLiteral(": the press opened nothing"));
                continue;
            }
            // The wait at the head of the next pass sees the tab come back.
            JOURNEY_CLICK(window, reader()->backButton());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
        QVERIFY(journey.saveScreen(QStringLiteral("creed-cards")));
    }

    // At 1024 wide and in the narrow layout every card still holds its lines together, and no card keeps a
    // blank square where a button it has not got would stand.
    void theCreedGridHoldsAtNarrowWidths()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        QStringList faults;
        // Done before the window is narrowed, while the rail entry is there to click.
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Creeds")));
        for (const QSize size : {QSize(1024, 700), QSize(760, 900)}) {
            window.resize(size);
            // An empty list stands for "not ready", so the wait for 21 cards below also covers the
            // tab loading and laying itself out again.
            const auto cards = [&]() -> QList<ConfessionEmblemCard *> {
                QList<ConfessionEmblemCard *> found;
                ConfessionsScreen *tab = shownWidgetOf<ConfessionsScreen>(window);
                if (!tab || !tab->discoverView())
                    return found;
                for (QWidget *card : tab->discoverView()->browseList()->documentCards())
                    if (auto *emblem = qobject_cast<ConfessionEmblemCard *>(card))
                        found.append(emblem);
                return found;
            };
            QTRY_VERIFY_WITH_TIMEOUT(cards().size() == 21 && pagesSettledIn(window), 30000);
            const QString where = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            // From the top of the page, then down to the Westminster Confession among its neighbours.
            QVERIFY(scrollFoundIntoView(window, [&]() -> QWidget * {
                // The search pill serves as the target for the top of the page. At the second size
                // the page may still be scrolled to where the first one left it.
                ConfessionsScreen *tab = shownWidgetOf<ConfessionsScreen>(window);
                return tab ? tab->searchPill() : nullptr;
            }));
            QVERIFY(saveSettledShot(window, QStringLiteral("creeds-grid-top-%1.png").arg(where)));
            QVERIFY(scrollFoundIntoView(window, [&]() -> QWidget * {
                for (ConfessionEmblemCard *card : cards())
                    if (card->document().meta.id == QStringLiteral("westminster-confession"))
                        return card;
                return nullptr;
            }));
            QVERIFY(saveSettledShot(window, QStringLiteral("creeds-grid-%1.png").arg(where)));
            // This loop does not leave the page, so the card pointers are used directly, unlike in
            // the slot above.
            for (ConfessionEmblemCard *card : cards()) {
                const QString id = card->document().meta.id;
                auto *face = card->findChild<InteractiveCard *>();
                QVERIFY(face);
                QList<QRect> lines;
                for (QWidget *line : face->findChildren<QWidget *>())
                    if (line->isVisible() && (qobject_cast<KitText *>(line) || line == card->excerpt())) {
                        const int needs = line->hasHeightForWidth() ? line->heightForWidth(line->width()) : line->sizeHint().height();
                        if (needs > line->height())
                            faults.append(QStringLiteral("%1 at %2: a line cut to %3 of %4 px").arg(id, where).arg(line->height()).arg(needs));
                        lines.append(QRect(line->mapTo(face, QPoint(0, 0)), QSize(line->width(), std::min(needs, line->height()))));
                    }
                std::sort(lines.begin(), lines.end(), [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
                QVERIFY(!lines.isEmpty());
                int widestGap = 0;
                for (qsizetype k = 1; k < lines.size(); ++k)
                    widestGap = std::max(widestGap, lines[k].top() - lines[k - 1].bottom() - 1);
                const int foot = face->height() - lines.last().bottom() - 1;
                // The same limit of 16 px as in the slot above, for the widest gap and for the
                // foot.
                if (widestGap > 16 || foot > 16)
                    faults.append(QStringLiteral("%1 at %2: %3 px between two of its lines, %4 px under the last")
                                      .arg(id, where).arg(widestGap).arg(foot));
                // Every button shown on the card draws something: none stands blank.
                for (PaintedIconButton *button : card->findChildren<PaintedIconButton *>())
                    if (button->isVisibleTo(card) && button->look().icon.isEmpty())
                        faults.append(QStringLiteral("%1 at %2: a blank button").arg(id, where));
            }
        }
        // Put back before the verdict, which returns from the slot when it fails.
        window.resize(1280, 800);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("creed-cards", CreedCardsJourney)
namespace {
// Registered during static initialisation; the stage in the list is the one named in the macro
// above.
const bool kCreedCardsJourney = registerJourney("creed-cards", {QStringLiteral("creed-cards")});
}
#include "creed_cards_journey_test.moc"
