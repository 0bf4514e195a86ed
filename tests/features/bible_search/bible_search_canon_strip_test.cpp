// The canon strip under synthetic pointer events: the callout while
// hovering, picking by a slide or a tap, the caption, and its bar nodes.

#include "features/bible_search/presentation/widgets/bible_search_canon_strip.h"
#include "support/test_registry.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace lectorio;

namespace {

using Entry = BibleSearchCanonStrip::Entry;

// Genesis with 400, Exodus with 1, Revelation with 10, every other book none.
QList<Entry> canon()
{
    // All 66 books get an entry, since positions in the list are the bar indexes the tests use.
    // Three placeholders are then overwritten, so index 33 stays "Book 33" without matches.
    QList<Entry> entries;
    for (int i = 0; i < 66; ++i)
        entries.append({QStringLiteral("b%1").arg(i), QStringLiteral("Book %1").arg(i), 0});
    entries[0] = {"genesis", "Genesis", 400};
    entries[1] = {"exodus", "Exodus", 1};
    entries[65] = {"revelation", "Revelation", 10};
    return entries;
}

// Holds a strip in a shown window and records each id the strip reports. The callback captures
// this rig, so the rig must stay where it was built; the strip belongs to the window and is
// deleted with it.
struct StripRig {
    QWidget window;
    BibleSearchCanonStrip *strip;
    QStringList toggled;

    explicit StripRig(std::optional<QString> selected = std::nullopt)
    {
        window.resize(680, 220);
        strip = new BibleSearchCanonStrip(canon(), selected, [this](const QString &id) { toggled.append(id); },
                                          QMarginsF(12, 10, 12, 2), &window);
        // The strip starts 100 px down, which leaves room in the window for the callout above it.
        strip->setGeometry(0, 100, 680, int(BibleSearchCanonStrip::heightFor(QMarginsF(12, 10, 12, 2))));
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    [[nodiscard]] QPoint bar(int index) const
    {
        // The height comes from the whole bars area, not from the bar, so the pointer is equally
        // placed for a 34 px bar and one of 2 px.
        return {int(strip->barRect(index).center().x()), int(strip->barsArea().center().y())};
    }
    // For places between bars, at the same height as bar().
    [[nodiscard]] QPoint at(double x) const { return {int(x), int(strip->barsArea().center().y())}; }
};

} // namespace

class BibleSearchCanonStripTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void barsGrowWithTheirCounts()
    {
        StripRig rig;
        // The largest count fills the area. Exodus would get 34 * 1 / 400 = 0.085 px in straight
        // proportion, yet it has 5 px and so stands out from the 2 px of a book without matches.
        QCOMPARE(rig.strip->barRect(0).height(), 34.0);
        QCOMPARE(rig.strip->barRect(1).height(), 5.0);
        QCOMPARE(rig.strip->barRect(2).height(), 2.0);
        // Bottom-aligned in the 34 px area, side by side.
        QCOMPARE(rig.strip->barRect(1).bottom(), rig.strip->barsArea().bottom());
        QVERIFY(rig.strip->barRect(1).left() > rig.strip->barRect(0).right());
    }

    void hoverShowsTheCalloutAndPassesClicks()
    {
        StripRig rig;
        QTest::mouseMove(rig.strip, rig.bar(0));
        QTRY_VERIFY(rig.strip->calloutShown());
        BibleSearchCanonCallout *callout = rig.strip->callout();
        QCOMPARE(callout->bookName(), QStringLiteral("Genesis"));
        QCOMPARE(callout->countText(), QStringLiteral("400 verses"));
        QVERIFY(callout->testAttribute(Qt::WA_TransparentForMouseEvents));
        // As a child of the window and not of the strip, the callout can lie above the strip
        // without being clipped by it.
        QCOMPARE(callout->parentWidget(), &rig.window);
        // Kept 8 inside the window at its start.
        QCOMPARE(callout->labelRect().left(), 8.0);
        QVERIFY(callout->labelRect().bottom() <= rig.strip->geometry().top());
        // Whatever lies under the pill gets the click.
        const QPoint under = callout->labelRect().center().toPoint();
        QVERIFY(QApplication::widgetAt(rig.window.mapToGlobal(under)) != callout);
        QCOMPARE(rig.strip->highlightedIndex(), 0);

        QTest::mouseMove(rig.strip, rig.bar(65));
        QCOMPARE(callout->bookName(), QStringLiteral("Revelation"));
        QCOMPARE(callout->countText(), QStringLiteral("10 verses"));
        // The same margin at the other end, 680 - 8 = 672, with a little tolerance for rounding.
        QVERIFY(callout->labelRect().right() <= rig.window.width() - 8.0 + 0.001);

        // Far from any match: the book under the pointer, without matches.
        QTest::mouseMove(rig.strip, rig.bar(33));
        QCOMPARE(callout->bookName(), QStringLiteral("Book 33"));
        QCOMPARE(callout->countText(), QStringLiteral("No matches"));
        // Book 33 lies 32 places from both Exodus and Revelation, so neither is near enough to be
        // highlighted in its stead.
        QCOMPARE(rig.strip->highlightedIndex(), std::nullopt);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(rig.strip, &leave);
        QVERIFY(!rig.strip->calloutShown());
        // Hovering over three books and leaving has picked nothing.
        QVERIFY(rig.toggled.isEmpty());
    }

    void releasingASlidePicks()
    {
        StripRig rig;
        // Genesis is the first touch, Exodus and Revelation are changes, and book 30 has no match
        // nearby and adds nothing: two clicks in all. Passing over Exodus does not report it; only
        // the release does.
        QTest::mousePress(rig.strip, Qt::LeftButton, {}, rig.bar(0));
        QTest::mouseMove(rig.strip, rig.bar(1));
        QTest::mouseMove(rig.strip, rig.bar(30));
        QTest::mouseMove(rig.strip, rig.bar(65));
        QVERIFY(rig.strip->calloutShown());
        QTest::mouseRelease(rig.strip, Qt::LeftButton, {}, rig.bar(65));
        QCOMPARE(rig.toggled, QStringList{"revelation"});
        QVERIFY(!rig.strip->calloutShown());
        // One click per change of book, none for the first touch.
        QCOMPARE(rig.strip->selectionClicks(), 2);
    }

    void releasingOverThePickedBookOrNothingKeepsTheFilter()
    {
        StripRig picked(QStringLiteral("revelation"));
        // The slide begins five places away, so Revelation is reached by sliding. Releasing there
        // must not report it, whereas a tap on a picked book does.
        QTest::mousePress(picked.strip, Qt::LeftButton, {}, picked.bar(60));
        QTest::mouseMove(picked.strip, picked.bar(65));
        QTest::mouseRelease(picked.strip, Qt::LeftButton, {}, picked.bar(65));
        QVERIFY(picked.toggled.isEmpty());

        StripRig empty;
        QTest::mousePress(empty.strip, Qt::LeftButton, {}, empty.bar(20));
        QTest::mouseMove(empty.strip, empty.bar(33));
        QTest::mouseRelease(empty.strip, Qt::LeftButton, {}, empty.bar(33));
        QVERIFY(empty.toggled.isEmpty());
    }

    void tappingTogglesAndShowAllClears()
    {
        StripRig rig;
        QCOMPARE(rig.strip->captionStart(), QStringLiteral("Genesis"));
        QCOMPARE(rig.strip->captionMiddle(), QStringLiteral("Tap or slide to pick a book"));
        QCOMPARE(rig.strip->captionEnd(), QStringLiteral("Revelation"));
        QTest::mouseClick(rig.strip, Qt::LeftButton, {}, rig.bar(1));
        // Within 22 of Exodus' centre, closer than Genesis.
        QTest::mouseClick(rig.strip, Qt::LeftButton, {}, rig.at(rig.strip->barRect(1).center().x() + 15));
        // No match is near, so this tap reports nothing and the list stays at two.
        QTest::mouseClick(rig.strip, Qt::LeftButton, {}, rig.bar(33));
        QCOMPARE(rig.toggled, (QStringList{"exodus", "exodus"}));

        // The taps above only reported ids, and even the second tap on Exodus gave the same id
        // again. The selection changes when the owner passes it back in, as done here.
        rig.strip->setEntries(canon(), QStringLiteral("exodus"));
        // Out of the strip: the picked book is the one highlighted.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(rig.strip, &leave);
        QCOMPARE(rig.strip->captionStart(), QStringLiteral("Exodus only"));
        QCOMPARE(rig.strip->captionEnd(), QStringLiteral("Show all books"));
        QCOMPARE(rig.strip->highlightedIndex(), 1);
        // A tap on the picked book clears it, as "Show all books" does.
        QTest::mouseClick(rig.strip, Qt::LeftButton, {}, rig.bar(1));
        // Reports the id of the picked book, not an empty one, so the owner can treat it like a
        // second tap on that book.
        QTest::mouseClick(rig.strip, Qt::LeftButton, {}, rig.strip->showAllRect().center().toPoint());
        QCOMPARE(rig.toggled, (QStringList{"exodus", "exodus", "exodus", "exodus"}));
    }

    void oneAccessibleNodePerBar()
    {
        StripRig rig(QStringLiteral("genesis"));
        // Qt keeps the returned interface and its lifetime, so the test does not delete it.
        QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(rig.strip);
        QVERIFY(strip);
        QCOMPARE(strip->childCount(), 66);
        QAccessibleInterface *genesis = strip->child(0);
        QCOMPARE(genesis->text(QAccessible::Name), QStringLiteral("Genesis: 400"));
        QCOMPARE(genesis->role(), QAccessible::Button);
        QVERIFY(genesis->state().selected);
        // A book without matches keeps its node, so child indexes equal book indexes, but it is
        // plain text with no action to press.
        QAccessibleInterface *none = strip->child(5);
        QCOMPARE(none->text(QAccessible::Name), QStringLiteral("Book 5: 0"));
        QCOMPARE(none->role(), QAccessible::StaticText);
        QVERIFY(none->actionInterface()->actionNames().isEmpty());
        // The press action ends in the same callback as a tap.
        strip->child(65)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(rig.toggled, QStringList{"revelation"});
    }
};

LECTORIO_TEST(BibleSearchCanonStripTest)
#include "bible_search_canon_strip_test.moc"
