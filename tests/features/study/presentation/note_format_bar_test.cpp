/*
 * Drives the format bar through its buttons, sheets and dialogs and judges the result by the
 * editor's delta and by which buttons are highlighted. Each test builds its own BarRig from a
 * delta, places the caret or a selection, clicks, and compares. Character formats act on the
 * selection or on the next typed text, while line formats act on the line of the caret. Sheets and
 * dialogs finish through the event loop, so their effects are awaited with the QTRY macros and the
 * old one must be gone before the next opens.
 */
#include "features/study/presentation/widgets/note_format_bar.h"
#include "features/study/presentation/widgets/note_icon_button.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "note_editor_rig.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "support/test_registry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace lectorio;

namespace {

// lit() reports names in this order, so the expected lists in the test rows must follow it too:
// "color" comes before "link".
const QStringList kButtons{QStringLiteral("bold"),   QStringLiteral("italic"),    QStringLiteral("underline"),
                           QStringLiteral("strike"), QStringLiteral("header1"),   QStringLiteral("header2"),
                           QStringLiteral("bullet"), QStringLiteral("checklist"), QStringLiteral("quote"),
                           QStringLiteral("color"),  QStringLiteral("background"), QStringLiteral("link")};

// An editor and its bar in a shown window.
struct BarRig {
    // The window owns both the editor and the bar, so the raw pointers need no delete. The bar is
    // built on the editor, which therefore has to exist first.
    explicit BarRig(const Json &delta)
    {
        window.resize(700, 400);
        auto *column = new QVBoxLayout(&window);
        edit = new NoteTextEdit(NoteTextStyles{}, &window);
        edit->loadDelta(delta);
        bar = new NoteFormatBar(edit, &window);
        column->addWidget(edit);
        column->addWidget(bar);
        window.show();
        edit->setFocus();
    }

    void caretAt(int position)
    {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(position);
        edit->setTextCursor(cursor);
    }

    // The anchor stays at from and the caret ends at to, so select(2, 6) covers the four
    // characters 2 to 5.
    void select(int from, int to)
    {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }

    // Asks each known button, so a highlight that should not be there fails a comparison as surely
    // as a missing one.
    [[nodiscard]] QStringList lit() const
    {
        QStringList on;
        for (const QString &name : kButtons)
            if (bar->button(name)->isHighlighted())
                on << name;
        return on;
    }

    template <typename Widget> Widget *awaitChild(const QString &name)
    {
        Widget *found = nullptr;
        // On failure QTRY_VERIFY leaves the enclosing function with a plain return, which does not
        // compile where a value is returned. The lambda gives it a void function to leave.
        [&] { QTRY_VERIFY((found = window.findChild<Widget *>(name))); }();
        return found;
    }

    QWidget window;
    NoteTextEdit *edit;
    NoteFormatBar *bar;
};

} // namespace

class NoteFormatBarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void highlightsTheFormatsAtTheCaret_data()
    {
        QTest::addColumn<Json>("delta");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QStringList>("lit");
        // In "a bold z" the bold letters take positions 2 to 5, so caret 4 has bold text on both
        // sides.
        QTest::newRow("inside bold") << Json::array({test::deltaInsert("a "), test::deltaInsert("bold", {{"bold", true}}), test::deltaInsert(" z\n")}) << 4
                                     << QStringList{QStringLiteral("bold")};
        QTest::newRow("colour and link")
            << Json::array({test::deltaInsert("hue", {{"color", "#ef4444"}, {"link", "https://x.test"}}), test::deltaInsert("\n")}) << 2
            << QStringList{QStringLiteral("color"), QStringLiteral("link")};
        // The header attribute belongs to the line end, so the caret after "T" is enough to light
        // the button without a selection.
        QTest::newRow("header 1") << Json::array({test::deltaInsert("T"), test::deltaInsert("\n", {{"header", 1}})}) << 1
                                  << QStringList{QStringLiteral("header1")};
        QTest::newRow("header 2") << Json::array({test::deltaInsert("T"), test::deltaInsert("\n", {{"header", 2}})}) << 1
                                  << QStringList{QStringLiteral("header2")};
        // Only levels 1 and 2 have buttons; another level must not light the nearest one.
        QTest::newRow("header 3 lights neither header") << Json::array({test::deltaInsert("T"), test::deltaInsert("\n", {{"header", 3}})}) << 1
                                                        << QStringList();
        QTest::newRow("checked item") << Json::array({test::deltaInsert("done"), test::deltaInsert("\n", {{"list", "checked"}})}) << 2
                                      << QStringList{QStringLiteral("checklist")};
        // Checked and unchecked items light the same button, since the bar shows the kind of line
        // and not its tick.
        QTest::newRow("unchecked item") << Json::array({test::deltaInsert("todo"), test::deltaInsert("\n", {{"list", "unchecked"}})}) << 2
                                        << QStringList{QStringLiteral("checklist")};
        QTest::newRow("bullet") << Json::array({test::deltaInsert("item"), test::deltaInsert("\n", {{"list", "bullet"}})}) << 2
                                << QStringList{QStringLiteral("bullet")};
        QTest::newRow("quote") << Json::array({test::deltaInsert("said"), test::deltaInsert("\n", {{"blockquote", true}})}) << 2
                               << QStringList{QStringLiteral("quote")};
        QTest::newRow("plain") << Json::array({test::deltaInsert("plain\n")}) << 3 << QStringList();
    }

    void highlightsTheFormatsAtTheCaret()
    {
        QFETCH(Json, delta);
        QFETCH(int, caret);
        QFETCH(QStringList, lit);
        BarRig rig(delta);
        rig.caretAt(caret);
        QCOMPARE(rig.lit(), lit);
    }

    void boldAtTheCaretIsRemovedForWhatIsTypedNext()
    {
        BarRig rig(Json::array({test::deltaInsert("a "), test::deltaInsert("bold", {{"bold", true}}), test::deltaInsert("\n")}));
        // Position 6 is just after the last bold letter, where typing would go on in bold.
        rig.caretAt(6);
        QVERIFY(rig.bar->button(QStringLiteral("bold"))->isHighlighted());
        // With no selection the click changes only the format of the next typed text. The word
        // stays bold and the plain "z" joins the line end in one insert, "z\n".
        rig.bar->button(QStringLiteral("bold"))->click();
        QVERIFY(!rig.bar->button(QStringLiteral("bold"))->isHighlighted());
        QTest::keyClicks(rig.edit, QStringLiteral("z"));
        QCOMPARE(rig.edit->delta(), Json::array({test::deltaInsert("a "), test::deltaInsert("bold", {{"bold", true}}), test::deltaInsert("z\n")}));

        // Positions 2 to 6 cover exactly "bold". Once its format is gone, neighbouring inserts are
        // alike and merge into a single "a boldz\n".
        rig.select(2, 6);
        rig.bar->button(QStringLiteral("bold"))->click();
        QCOMPARE(rig.edit->delta(), Json::array({test::deltaInsert("a boldz\n")}));
        // The selection survives the previous click, so italic lands on the same four letters
        // without selecting again.
        rig.bar->button(QStringLiteral("italic"))->click();
        QCOMPARE(rig.edit->delta(), Json::array({test::deltaInsert("a "), test::deltaInsert("bold", {{"italic", true}}), test::deltaInsert("z\n")}));
    }

    void lineFormatsToggle()
    {
        BarRig rig(Json::array({test::deltaInsert("done"), test::deltaInsert("\n", {{"list", "checked"}}), test::deltaInsert("next\n")}));
        // The caret stands in the first line and is not moved again, so each click below acts on
        // "done" and must leave "next" alone.
        rig.caretAt(1);
        rig.bar->button(QStringLiteral("checklist"))->click();
        QCOMPARE(rig.edit->delta(), Json::array({test::deltaInsert("done\nnext\n")}));
        // Switching the checklist off and on does not bring the tick back: the line was checked
        // and returns as unchecked.
        rig.bar->button(QStringLiteral("checklist"))->click();
        QCOMPARE(rig.edit->delta(), Json::array({test::deltaInsert("done"), test::deltaInsert("\n", {{"list", "unchecked"}}), test::deltaInsert("next\n")}));
        // A bullet on a checklist line turns it into a bullet; a header replaces the list.
        rig.bar->button(QStringLiteral("bullet"))->click();
        QCOMPARE(rig.edit->delta(), Json::array({test::deltaInsert("done"), test::deltaInsert("\n", {{"list", "bullet"}}), test::deltaInsert("next\n")}));
        rig.bar->button(QStringLiteral("header2"))->click();
        QCOMPARE(rig.edit->delta(), Json::array({test::deltaInsert("done"), test::deltaInsert("\n", {{"header", 2}}), test::deltaInsert("next\n")}));
        // A different header level replaces the present one in one click; only a second click on
        // the same level, as below, clears the line.
        rig.bar->button(QStringLiteral("header1"))->click();
        QCOMPARE(rig.edit->delta(), Json::array({test::deltaInsert("done"), test::deltaInsert("\n", {{"header", 1}}), test::deltaInsert("next\n")}));
        rig.bar->button(QStringLiteral("header1"))->click();
        QCOMPARE(rig.edit->delta(), Json::array({test::deltaInsert("done\nnext\n")}));
    }

    void backgroundFromTheColourSheet()
    {
        BarRig rig(Json::array({test::deltaInsert("mark me\n")}));
        // Selects "mark" only, so the coloured insert has to split off from " me\n".
        rig.select(0, 4);
        rig.bar->button(QStringLiteral("background"))->click();
        rig.awaitChild<QAbstractButton>(QStringLiteral("note-swatch-amber"))->click();
        QTRY_COMPARE(rig.edit->delta(), Json::array({test::deltaInsert("mark", {{"background", "#f59e0b"}}), test::deltaInsert(" me\n")}));
        // The first sheet must be gone before the next opens, or the search for a swatch could
        // find one in the old sheet.
        QTRY_VERIFY(!rig.window.findChild<QWidget *>(QStringLiteral("note-color-sheet")));
        // The selection is set anew so that the button state and the clearing both refer to the
        // coloured word, whatever the sheet did to the focus.
        rig.select(0, 4);
        QVERIFY(rig.bar->button(QStringLiteral("background"))->isHighlighted());
        rig.bar->button(QStringLiteral("background"))->click();
        // Clearing removes the attribute altogether instead of storing an empty colour, so the
        // text is one insert again.
        rig.awaitChild<QAbstractButton>(QStringLiteral("note-swatch-clear"))->click();
        QTRY_COMPARE(rig.edit->delta(), Json::array({test::deltaInsert("mark me\n")}));
    }

    // However narrow the bar, its buttons keep their height, no scroll bar is
    // drawn under them, and the last of them can be scrolled into view.
    void everyButtonFitsItsStrip_data()
    {
        QTest::addColumn<int>("width");
        // 700 is the width the rig starts with; 260 forces the strip to scroll.
        QTest::newRow("wide enough") << 700;
        QTest::newRow("narrower than the buttons") << 260;
    }

    void everyButtonFitsItsStrip()
    {
        QFETCH(int, width);
        BarRig rig(Json::array({test::deltaInsert("text\n")}));
        rig.window.resize(width, 400);
        auto *strip = rig.bar->findChild<QScrollArea *>();
        QVERIFY(strip);
        QAbstractButton *last = rig.bar->button(QStringLiteral("link"));
        // The resize reaches the strip through the event loop, so the measurements wait until the
        // viewport is no wider than the window.
        QTRY_VERIFY(strip->viewport()->width() > 0 && strip->viewport()->width() <= width);
        QVERIFY(!strip->horizontalScrollBar()->isVisible());
        // Equal heights mean the strip neither cuts the button nor sets space aside under it.
        QCOMPARE(strip->viewport()->height(), last->height());
        // With margins of 0 the strip scrolls no further than needed to show the button.
        strip->ensureWidgetVisible(last, 0, 0);
        // The button's corner is mapped into viewport coordinates, which include the scroll
        // offset. contains() then requires the whole button to be visible, not just a part of it.
        const QRect shown = QRect(last->mapTo(strip->viewport(), QPoint(0, 0)), last->size());
        QVERIFY2(strip->viewport()->rect().contains(shown),
                 qPrintable(QStringLiteral("the link button stands at %1,%2 of a %3 px strip")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(strip->viewport()->width())));
    }

    void linkDialog()
    {
        BarRig rig(Json::array({test::deltaInsert("site", {{"link", "https://example.org"}}), test::deltaInsert("\n")}));
        rig.select(0, 4);
        rig.bar->button(QStringLiteral("link"))->click();
        auto *field = rig.awaitChild<QLineEdit>(QStringLiteral("note-link-field"));
        // The field starts with the link of the selected text, so an existing address can be
        // edited.
        QCOMPARE(field->text(), QStringLiteral("https://example.org"));
        // Dismissed: the link stays.
        rig.window.findChild<BarrierDialog *>()->close();
        // The old field must have left the window, or the next search by the same name could
        // return it.
        QTRY_VERIFY(!rig.window.findChild<QLineEdit *>(QStringLiteral("note-link-field")));
        QCOMPARE(rig.edit->delta(), Json::array({test::deltaInsert("site", {{"link", "https://example.org"}}), test::deltaInsert("\n")}));

        rig.select(0, 4);
        rig.bar->button(QStringLiteral("link"))->click();
        field = rig.awaitChild<QLineEdit>(QStringLiteral("note-link-field"));
        // The spaces around the address must not reach the delta; the expected link below has
        // none.
        field->setText(QStringLiteral("  https://other.test/x  "));
        rig.awaitChild<QAbstractButton>(QStringLiteral("note-link-save"))->click();
        QTRY_COMPARE(rig.edit->delta(), Json::array({test::deltaInsert("site", {{"link", "https://other.test/x"}}), test::deltaInsert("\n")}));
        QTRY_VERIFY(!rig.window.findChild<QLineEdit *>(QStringLiteral("note-link-field")));

        // Saving an empty field removes the link.
        rig.select(0, 4);
        rig.bar->button(QStringLiteral("link"))->click();
        field = rig.awaitChild<QLineEdit>(QStringLiteral("note-link-field"));
        // After the link is removed the text has no attributes left, so it merges with the line
        // end into "site\n".
        field->clear();
        rig.awaitChild<QAbstractButton>(QStringLiteral("note-link-save"))->click();
        QTRY_COMPARE(rig.edit->delta(), Json::array({test::deltaInsert("site\n")}));
    }
};

LECTORIO_TEST(NoteFormatBarTest)
#include "note_format_bar_test.moc"
