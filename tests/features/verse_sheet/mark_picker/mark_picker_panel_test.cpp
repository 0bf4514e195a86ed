/*
 * Drives the mark picker panel by mouse and keyboard and checks the controls it shows and the
 * draft it hands back. PanelRig puts a panel in a shown window and records what each callback
 * receives, so a test taps controls and then compares the records. Fill and motion controls exist
 * only while a framed style, Box or Circle, is chosen, so a test must select one of those before
 * it touches them. A rig given a mark edits that mark and also gets the remove and preview
 * callbacks, while a rig without one creates a new mark.
 */
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_color_swatches.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_fill_toggle.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_option_cell.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_buttons.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_chip.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_header.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_panel.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_style_grid.h"
#include "features/reader_core/reader_marks/reader_marks_fixtures.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A panel in a window with what its callbacks were given.
struct PanelRig {
    // As a QWidget can't be copied or moved, neither can the rig. The callbacks rely on that,
    // since they capture this and write into the lists below.
    QWidget window;
    // A child of the window, which deletes it.
    MarkPickerPanel *panel = nullptr;
    QList<MarkDraft> saved;
    QList<MarkupAnimation> previews;
    // Holds the id of the mark whose chip was tapped, or nullopt for the "New" chip.
    QList<std::optional<QString>> picked;
    int closes = 0;
    int removals = 0;

    explicit PanelRig(std::optional<Markup> mark = std::nullopt, QList<Markup> marks = {})
    {
        // Read before the mark is moved into the spec, because the value left behind afterwards
        // must not be asked.
        const bool editing = mark.has_value();
        MarkPickerPanelSpec spec{.reference = QStringLiteral("John 3:16"),
                                 .quote = QStringLiteral("For God so loved the world,"),
                                 .mark = std::move(mark),
                                 .marks = std::move(marks),
                                 .onSave = [this](const MarkDraft &draft) { saved.append(draft); },
                                 .onClose = [this] { ++closes; },
                                 .onSelectMark =
                                     [this](const std::optional<Markup> &m) {
                                         // Only the id is kept, copied out of the reference, so
                                         // the record doesn't depend on how long the mark itself
                                         // lives.
                                         picked.append(m ? std::optional(m->id) : std::nullopt);
                                     }};
        // In a rig without a mark these two callbacks stay unset, so its previews and removals
        // remain empty whatever is tapped.
        if (editing) {
            spec.onRemove = [this] { ++removals; };
            spec.onPreviewMotion = [this](MarkupAnimation motion) { previews.append(motion); };
        }
        // The spec is moved away here, so each callback must have been set before this line.
        panel = new MarkPickerPanel(std::move(spec), &window);
        window.resize(416, 840);
        // The panel is in no layout, so nothing else would give it a size. It takes the window's
        // width and the height it asks for.
        panel->resize(416, panel->sizeHint().height());
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    // Clicks the middle of a widget as a user would. A check that fails in here returns from this
    // function only: the calling test is marked as failed but goes on with its next line.
    static void tap(QWidget *widget)
    {
        QVERIFY(widget);
        // Controls built by the last tap are shown and laid out on the next turn.
        QTRY_VERIFY(widget->isVisible() && widget->width() > 0);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        // Handles what the click has queued, so that callers can check the panel straight after a
        // tap.
        QCoreApplication::processEvents();
    }
    // The grid and the cell are fetched from the panel on each call, so no pointer is held from
    // one tap to the next.
    void tapStyle(const QString &name) { tap(panel->styleGrid()->cell(name)); }
    // motionChips() is null unless the chosen style is framed, so Box or Circle must be selected
    // before this is called.
    void tapMotion(const QString &name) { tap(panel->motionChips()->chip(name)); }
    // Joins the colours of all checked swatches instead of stopping at the first. If amber and the
    // second swatch were both checked, the result would be "#E0951F#D9503F" and match no expected
    // value. With none checked it is empty.
    [[nodiscard]] QString checkedSwatch() const
    {
        QString checked;
        for (const MarkSwatch *swatch : panel->swatches()->swatches())
            if (swatch->isSelected())
                checked += swatch->markColor().hex;
        return checked;
    }
    // Gives the name of the first selected cell, or an empty string when the mark's type isn't
    // among the offered styles, as with a connection.
    [[nodiscard]] QString selectedStyle() const
    {
        for (const MarkOptionCell *cell : panel->styleGrid()->cells())
            if (cell->isSelected())
                return cell->name();
        return {};
    }
};

// Makes a mark on words 0 to 3 of verse 16. The label "love" is fixed: it is the text of the
// mark's chip in the scope row and must come back unchanged in a saved draft.
Markup storedMark(const QString &id, MarkupType type, const QString &color, std::optional<MarkupAnimation> animation,
                  bool fill = false)
{
    return readerMark({.id = id, .type = type, .color = color, .verse = 16, .startWord = 0, .endWord = 3,
                       .animation = animation, .fill = fill, .label = QStringLiteral("love")});
}


// A control of the panel a user presses from the keys, the style chosen
// before, and whether the press made its choice.
struct PanelPress {
    // Chosen by a tap before the press, so that the control under test exists: the fill and motion
    // cells need Box.
    QString styleBefore;
    // A function and not a pointer, because the control is looked up twice, before and after the
    // press, and the panel may have built a new widget in between.
    std::function<QWidget *(MarkPickerPanel &)> control;
    // Reads the panel's own state, which tells whether the key press had an effect apart from what
    // is drawn.
    std::function<bool(MarkPickerPanel &)> made;
};

// Every control a user can press below the panel's header.
QList<QWidget *> panelControls(MarkPickerPanel &panel)
{
    // The scope row and the Remove button aren't collected. The rig that uses this list has no
    // marks, and so it has neither.
    QList<QWidget *> controls;
    for (MarkSwatch *swatch : panel.swatches()->swatches())
        controls.append(swatch);
    for (MarkOptionCell *cell : panel.styleGrid()->cells())
        controls.append(cell);
    // Null for an unframed style. After a change from Highlight to Box, the two fill cells and the
    // motion chips join the list.
    if (panel.fillToggle())
        controls << panel.fillToggle()->outlineCell() << panel.fillToggle()->filledCell();
    if (panel.motionChips())
        for (SelectableChip *chip : panel.motionChips()->chips())
            controls.append(chip);
    controls.append(panel.saveButton());
    return controls;
}

} // namespace

// There is no init() or cleanup() here: the tests build their own PanelRig on the stack, so no
// panel or record is shared between them.
class MarkPickerPanelTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNewMarkStartsAsAnAmberHighlight()
    {
        PanelRig rig;
        QCOMPARE(rig.panel->header()->titleText()->text(), QStringLiteral("Mark"));
        QCOMPARE(rig.panel->header()->referenceText()->text(), QStringLiteral("John 3:16"));
        QVERIFY(rig.panel->header()->quoteText()->style().font.italic());
        QCOMPARE(rig.checkedSwatch(), QStringLiteral("#E0951F"));
        QCOMPARE(rig.selectedStyle(), QStringLiteral("Highlight"));
        QCOMPARE(rig.panel->fill(), false);
        QCOMPARE(rig.panel->animation(), MarkupAnimation::none);
        QCOMPARE(rig.panel->sectionTitles(), (QStringList{QStringLiteral("COLOUR"), QStringLiteral("STYLE")}));
        // With no marks passed in there is nothing to switch between, so the scope row is left
        // out, and a new mark has nothing to remove.
        QVERIFY(!rig.panel->scopeRow());
        QVERIFY(!rig.panel->removeButton());
        QCOMPARE(rig.panel->saveButton()->label(), QStringLiteral("Mark"));
        QCOMPARE(rig.panel->swatches()->swatches().size(), 6);
        for (const MarkSwatch *swatch : rig.panel->swatches()->swatches())
            QCOMPARE(swatch->size(), QSize(38, 38));
        // Amber comes first among the swatches, and tests that never pick a colour expect its
        // value in the saved draft.
        const MarkSwatch *amber = rig.panel->swatches()->swatches().constFirst();
        QCOMPARE(amber->accessibleName(), QStringLiteral("Amber"));
        QVERIFY(semanticsSelected(amber));
        // Highlight, Underline, Box, Circle, Ink, Bold and Small caps. Connection is a mark type
        // too, but it isn't offered as a style.
        QCOMPARE(rig.panel->styleGrid()->cells().size(), 7);
    }

    // Each row starts from a style that has the control to be pressed. The "a style" row goes from
    // Highlight to Box, the step that makes the fill and motion controls appear for the first
    // time.
    void aChoiceShowsTheNewControlsTheTurnItIsMade_data()
    {
        QTest::addColumn<PanelPress>("press");
        const QString highlight = QStringLiteral("Highlight");
        const QString box = QStringLiteral("Box");
        // Index 3 is the swatch for #0E9490. The row fails if the order of the colours changes.
        QTest::newRow("a colour") << PanelPress{highlight, [](MarkPickerPanel &p) { return p.swatches()->swatches().at(3); },
                                                [](MarkPickerPanel &p) { return p.colorHex() == QStringLiteral("#0E9490"); }};
        QTest::newRow("a style") << PanelPress{highlight, [](MarkPickerPanel &p) { return p.styleGrid()->cell(QStringLiteral("Box")); },
                                               [](MarkPickerPanel &p) { return p.type() == MarkupType::box; }};
        QTest::newRow("the fill") << PanelPress{box, [](MarkPickerPanel &p) { return p.fillToggle()->filledCell(); },
                                                [](MarkPickerPanel &p) { return p.fill(); }};
        QTest::newRow("a motion") << PanelPress{box, [](MarkPickerPanel &p) { return p.motionChips()->chip(QStringLiteral("pulse")); },
                                                [](MarkPickerPanel &p) { return p.animation() == MarkupAnimation::pulse; }};
    }

    // Space on a focused choice: before any other turn, the controls it built are shown, the keys on the same choice.
    void aChoiceShowsTheNewControlsTheTurnItIsMade()
    {
        QFETCH(PanelPress, press);
        PanelRig rig;
        // QApplication::focusWidget() reports a widget only in the active window, so the window
        // has to be active before the focus can be compared.
        rig.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rig.window));
        rig.tapStyle(press.styleBefore);
        QWidget *control = press.control(*rig.panel);
        QTRY_VERIFY(control->isVisible());
        control->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), control);
        // Sent to the control as the window would, with no turn run on the way.
        QTest::keyClick(control, Qt::Key_Space);
        // From here on the old control pointer isn't used, as the press may have replaced that
        // widget.
        QVERIFY(press.made(*rig.panel));
        // A plain check without retries: a control that became visible one event loop turn later
        // would count as a failure.
        for (QWidget *shown : panelControls(*rig.panel))
            QVERIFY2(shown->isVisible(), qPrintable(QString::fromLatin1(shown->metaObject()->className())
                                                    + QStringLiteral(" arrived hidden")));
        // The control is looked up anew, so the focus must be on whichever widget now stands for
        // the same choice. Otherwise a keyboard user would lose their place after each press.
        QCOMPARE(QApplication::focusWidget(), press.control(*rig.panel));
    }

    // Covers the six styles besides Highlight, which is the starting style of a new mark and whose
    // two section titles are checked in the first test.
    void fillAndMotionShowOnlyForFramedStyles_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("framed");
        QTest::newRow("underline") << QStringLiteral("Underline") << false;
        QTest::newRow("box") << QStringLiteral("Box") << true;
        QTest::newRow("circle") << QStringLiteral("Circle") << true;
        QTest::newRow("ink") << QStringLiteral("Ink") << false;
        QTest::newRow("bold") << QStringLiteral("Bold") << false;
        QTest::newRow("small caps") << QStringLiteral("Small caps") << false;
    }
    void fillAndMotionShowOnlyForFramedStyles()
    {
        QFETCH(QString, style);
        QFETCH(bool, framed);
        PanelRig rig;
        rig.tapStyle(style);
        QCOMPARE(rig.selectedStyle(), style);
        // These two sections are there for every style. The framed styles add theirs at the end,
        // and the comparison also fixes the order.
        QStringList titles{QStringLiteral("COLOUR"), QStringLiteral("STYLE")};
        if (framed)
            titles << QStringLiteral("FILL") << QStringLiteral("MOTION WHEN SELECTED");
        QCOMPARE(rig.panel->sectionTitles(), titles);
        // For unframed styles the accessors return null, so the controls are absent and not merely
        // hidden.
        QCOMPARE(rig.panel->fillToggle() != nullptr, framed);
        QCOMPARE(rig.panel->motionChips() != nullptr, framed);
        if (framed) {
            QStringList motions;
            for (const SelectableChip *chip : rig.panel->motionChips()->chips())
                motions.append(chip->label());
            // The chip labels are also the names that tapMotion() looks up, and "none" comes first
            // as the way to choose no motion.
            QCOMPARE(motions, (QStringList{"none", "pulse", "glow", "ants", "draw", "glowPulse", "blink", "wobble",
                                           "scan", "sweep", "doubleAnts", "jitter", "dots"}));
            QCOMPARE(rig.panel->motionChips()->height(), 34);
        }
    }

    void aHighlightSavesWithoutTheBoxsFillAndMotion()
    {
        PanelRig rig;
        rig.tapStyle(QStringLiteral("Box"));
        rig.tap(rig.panel->fillToggle()->filledCell());
        rig.tapMotion(QStringLiteral("pulse"));
        QVERIFY(rig.panel->fill());
        QCOMPARE(rig.panel->animation(), MarkupAnimation::pulse);
        // The fill and the motion were set while Box was chosen, and the panel is then taken back
        // to Highlight. The draft must be unfilled with no motion, even though both choices had
        // been made.
        rig.tapStyle(QStringLiteral("Highlight"));
        rig.tap(rig.panel->saveButton());
        QCOMPARE(rig.saved.size(), 1);
        QCOMPARE(rig.saved.constFirst(), (MarkDraft{.type = MarkupType::highlight,
                                                    .color = QStringLiteral("#E0951F"),
                                                    .label = std::nullopt,
                                                    .animation = MarkupAnimation::none,
                                                    .fill = false}));
        // A new mark has nothing to preview on.
        QVERIFY(rig.previews.isEmpty());
    }

    void aBoxSavesItsFillAndMotion()
    {
        PanelRig rig;
        // The colour is picked before the style, so the saved draft also shows that a change of
        // style keeps the colour.
        rig.tap(rig.panel->swatches()->swatches().at(3));
        rig.tapStyle(QStringLiteral("Circle"));
        rig.tap(rig.panel->fillToggle()->filledCell());
        rig.tapMotion(QStringLiteral("doubleAnts"));
        rig.tap(rig.panel->saveButton());
        QCOMPARE(rig.saved.size(), 1);
        // The label isn't named here and so stays at its default, which is what a new mark should
        // save.
        QCOMPARE(rig.saved.constFirst(), (MarkDraft{.type = MarkupType::circle,
                                                    .color = QStringLiteral("#0E9490"),
                                                    .animation = MarkupAnimation::doubleAnts,
                                                    .fill = true}));
    }

    void editingPreviewsMotionOnlyWhenTheStyleOrMotionChanges()
    {
        // A framed style with a motion other than none, so that leaving the framed styles and
        // coming back gives two different previews.
        PanelRig rig(storedMark(QStringLiteral("m1"), MarkupType::box, QStringLiteral("#7C5BD4"), MarkupAnimation::glow));
        QCOMPARE(rig.panel->header()->titleText()->text(), QStringLiteral("Edit mark"));
        QCOMPARE(rig.panel->saveButton()->label(), QStringLiteral("Save"));
        QVERIFY(rig.panel->removeButton());
        QCOMPARE(rig.panel->removeButton()->label(), QStringLiteral("Remove"));
        QCOMPARE(rig.panel->removeButton()->look(), MarkPickerButton::Look::removeOutlined);
        // Remove sits before Save, which takes the rest of the row.
        QVERIFY(rig.panel->removeButton()->x() < rig.panel->saveButton()->x());
        QVERIFY(rig.panel->saveButton()->width() > rig.panel->removeButton()->width());

        rig.tapStyle(QStringLiteral("Underline"));
        rig.tapStyle(QStringLiteral("Circle"));
        // Underline can't carry a motion and previews none. Circle can, and glow returns, so the
        // panel remembers the motion while an unframed style is selected.
        QCOMPARE(rig.previews, (QList<MarkupAnimation>{MarkupAnimation::none, MarkupAnimation::glow}));
        rig.tap(rig.panel->swatches()->swatches().at(1));
        rig.tap(rig.panel->fillToggle()->filledCell());
        // The count is still 2 after a colour and a fill were tapped, so neither of them starts a
        // preview.
        QCOMPARE(rig.previews.size(), 2);
        rig.tapMotion(QStringLiteral("wobble"));
        QCOMPARE(rig.previews.constLast(), MarkupAnimation::wobble);
        // The rig only counts the removal and leaves the panel open, which is why Save can still
        // be tapped on the next lines.
        rig.tap(rig.panel->removeButton());
        QCOMPARE(rig.removals, 1);
        rig.tap(rig.panel->saveButton());
        // The draft gathers the edits of the whole test: Circle, the second swatch, the fill and
        // wobble. The label was never touched and is carried over from the stored mark.
        QCOMPARE(rig.saved.constFirst(), (MarkDraft{.type = MarkupType::circle,
                                                    .color = QStringLiteral("#D9503F"),
                                                    .label = QStringLiteral("love"),
                                                    .animation = MarkupAnimation::wobble,
                                                    .fill = true}));
        rig.tap(rig.panel->header()->backButton());
        // Exactly one close, from the back button. Remove and Save were tapped before it and
        // called only their own callbacks.
        QCOMPARE(rig.closes, 1);
    }

    void aLowerCaseColourChecksNoSwatchButColoursTheSamples()
    {
        PanelRig rig(storedMark(QStringLiteral("m1"), MarkupType::highlight, QStringLiteral("#e0951f"), std::nullopt));
        // Swatches are matched by the exact text of the colour, so "#e0951f" doesn't match
        // "#E0951F" and nothing is checked.
        QCOMPARE(rig.checkedSwatch(), QString());
        // The sample colour is parsed from the text, where the case of the hex digits makes no
        // difference.
        QCOMPARE(rig.panel->styleGrid()->sampleColor(), QColor(0xE0, 0x95, 0x1F));
        // Unchanged, the colour is saved as it was written.
        rig.tap(rig.panel->saveButton());
        QCOMPARE(rig.saved.constFirst().color, QStringLiteral("#e0951f"));
        // Unreadable colour text shows amber.
        PanelRig odd(storedMark(QStringLiteral("m2"), MarkupType::highlight, QStringLiteral("teal"), std::nullopt));
        QCOMPARE(odd.checkedSwatch(), QString());
        // "teal" is a name that QColor knows, yet the samples stay amber, so colour names aren't
        // accepted as mark colours.
        QCOMPARE(odd.panel->styleGrid()->sampleColor(), QColor(0xE0, 0x95, 0x1F));
    }

    void theScopeRowShowsNewAndTheMarksOnTheText()
    {
        Markup connection = storedMark(QStringLiteral("c1"), MarkupType::connection, QStringLiteral("#4A6FA5"), std::nullopt);
        // Without a label the chip falls back to the name of the type, "Connection". The box keeps
        // its label and is shown as "love".
        connection.label.reset();
        Markup labelled = storedMark(QStringLiteral("b1"), MarkupType::box, QStringLiteral("#5C8A2B"), std::nullopt);
        PanelRig one(std::nullopt, {connection});
        QStringList chips;
        for (const SelectableChip *chip : one.panel->scopeRow()->chips())
            chips.append(chip->label());
        QCOMPARE(chips, (QStringList{QStringLiteral("New"), QStringLiteral("Connection")}));
        // Marks lie on the text but none is being edited, so "New" is the selected chip.
        QVERIFY(one.panel->scopeRow()->chips().at(0)->isSelected());
        // The dot takes the mark's own colour: #4A6FA5 is red 0x4A, green 0x6F and blue 0xA5.
        QCOMPARE(one.panel->scopeRow()->chips().at(1)->leadingDot(), std::optional(QColor(0x4A, 0x6F, 0xA5)));
        QCOMPARE(one.panel->sectionTitles().constFirst(), QStringLiteral("ON THIS TEXT"));
        // Its own style is none of the offered ones.
        PanelRig editingConnection(connection, {connection});
        QCOMPARE(editingConnection.selectedStyle(), QString());

        // The first argument is the mark being edited and the list holds the marks on the text, so
        // the chip of the edited mark is selected in place of "New".
        PanelRig two(labelled, {labelled, connection});
        QVERIFY(!two.panel->scopeRow()->chip(QStringLiteral("New"))->isSelected());
        QVERIFY(two.panel->scopeRow()->chip(QStringLiteral("love"))->isSelected());
        two.tap(two.panel->scopeRow()->chip(QStringLiteral("Connection")));
        two.tap(two.panel->scopeRow()->chip(QStringLiteral("New")));
        // Taps on the chips are reported in order, first the connection's id and then nullopt for
        // "New". The rig records them without giving the panel another mark.
        QCOMPARE(two.picked, (QList<std::optional<QString>>{QStringLiteral("c1"), std::nullopt}));
    }
};

LECTORIO_TEST(MarkPickerPanelTest)
#include "mark_picker_panel_test.moc"
