/*
 * Checks the panel that draws a verse's variation units, readings and witnesses as a map of pills,
 * using fixture and hand-made input. The builders fill an EditionVerseOrbitInput, VerseHost shows
 * a panel for it in a real window, and the tests read back the graph, the painted pills and the
 * card of the chosen node. Tests that look at positions first wait for the window to be exposed,
 * the map to be laid out and the camera to rest. The reader palette is global state, put back to
 * dark after each test.
 */
#include "edition_map_checks.h"
#include "editions_fixtures.h"
#include "features/insights/presentation/widgets/edition_map_parts.h"
#include "features/insights/presentation/widgets/edition_verse_orbit_panel.h"
#include "features/insights/presentation/widgets/edition_verse_renderings.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "utils/frame_ticker.h"
#include "utils/json.h"

#include <QPalette>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Hand-made tagged words and KJV alignment of John 1:4 (not the tagged text).
EditionVerseEnglish johnFourEnglish(const QList<VariationUnit> &units)
{
    // Rows are form, Strong's number and gloss, in verse order. ζωὴ and ἦν occur twice and keep a
    // row for each occurrence.
    const QList<std::tuple<QString, QString, QString>> greek{
        {"ἐν", "G1722", "In"},   {"αὐτῷ", "G0846", "him"}, {"ζωὴ", "G2222", "life"}, {"ἦν", "G1510", "was"},
        {"καὶ", "G2532", "and"}, {"ἡ", "G3588", "the"},    {"ζωὴ", "G2222", "life"}, {"ἦν", "G1510", "was"},
        {"τὸ", "G3588", "the"},  {"φῶς", "G5457", "light"}, {"τῶν", "G3588", "of"},  {"ἀνθρώπων", "G0444", "men"}};
    QList<LexemeToken> tokens;
    OriginalTextAlignment alignment;
    alignment.source = QStringLiteral("kjv");
    alignment.translationId = QStringLiteral("kjv");
    for (const auto &[form, strong, gloss] : greek) {
        LexemeToken token;
        token.form = form;
        token.strong = strong;
        token.gloss = gloss;
        tokens.append(token);
        // Token and original word are appended together, so one index names the same word in both
        // lists: index 4 is καὶ, G2532, in either.
        alignment.original.append({form, strong, {}, gloss, {}, false});
    }
    // The English has its own word order ("was life", where the Greek has ζωὴ ἦν), so the two
    // sides can be matched by Strong's number but not by position.
    const QList<std::pair<QString, QString>> english{
        {"In", "G1722"}, {" ", ""}, {"him", "G0846"}, {" ", ""}, {"was", "G1510"}, {" ", ""}, {"life", "G2222"},
        {"; ", ""},      {"and", "G2532"}, {" ", ""}, {"the", "G3588"}, {" ", ""}, {"life", "G2222"}, {" ", ""},
        {"was", "G1510"}, {" ", ""}, {"the", "G3588"}, {" ", ""}, {"light", "G5457"}, {" ", ""}, {"of", "G3588"},
        {" ", ""},       {"men", "G0444"}, {".", ""}};
    // Spaces and punctuation carry an empty number: they go in unmarked and without a Strong's
    // value, yet they stay in the list so that the pieces still join into the whole verse.
    for (const auto &[text, strong] : english)
        alignment.english.append({text, !strong.isEmpty(), strong.isEmpty() ? std::nullopt : std::optional<QString>(strong)});
    EditionVerseEnglish verse;
    verse.alignment = alignment;
    // Units are worked out last because they read the finished tokens and alignment; they keep the
    // order of the list passed in.
    for (const VariationUnit &unit : units)
        verse.units.append(EditionVerseEnglish::_unit(unit, tokens, verse.alignment));
    return verse;
}

// Holds one panel in a shown window for the length of a test case, so that layout, painting and
// camera flights really take place.
class VerseHost final {
public:
    explicit VerseHost(EditionVerseOrbitInput input, bool rightToLeft, int width = 1280)
    {
        _window.resize(width, 800);
        QPalette palette = _window.palette();
        // The background colour is read once, here. A palette applied after the host is built does
        // not recolour this window.
        palette.setColor(QPalette::Window, AppColors::background());
        _window.setPalette(palette);
        _window.setAutoFillBackground(true);
        auto *column = new QVBoxLayout(&_window);
        // The side margins leave the panel 1200 of the default 1280, and 730 of the 810 that one
        // case asks for.
        column->setContentsMargins(40, 30, 40, 30);
        // Adding the panel to the layout makes it a child of the window, which deletes it; the
        // pointer kept here does not own it.
        panel = new EditionVerseOrbitPanel(std::move(input), rightToLeft, {});
        column->addWidget(panel);
        // The stretch takes the spare height, so the panel is not pulled to the foot of the
        // window.
        column->addStretch(1);
        _window.show();
    }

    // Turns the map to the node and waits for its card.
    bool choose(const QString &id)
    {
        // A timeout in any of the three waits returns false, and the caller's QVERIFY reports it;
        // the two later waits allow ten seconds each.
        if (!QTest::qWaitForWindowExposed(&_window))
            return false;
        // The map takes the node once it has been laid out at its size.
        OrbitMapView *map = panel->mapPanel()->mapView();
        if (!QTest::qWaitFor([map] { return !map->size().isEmpty(); }, 10000))
            return false;
        map->focus(id);
        // The card shows at once; the camera lands on the node after its flight.
        return QTest::qWaitFor([this, map] { return panel->mapPanel()->card() && !map->camera().flight(); }, 10000);
    }

    QWidget &window() { return _window; }
    // Valid as long as the host lives, since the window below owns it.
    EditionVerseOrbitPanel *panel = nullptr;

private:
    QWidget _window;
};

// The edition decides the verse text, while the units come from the book's readings file. The
// English is left unset for the caller to add.
EditionVerseOrbitInput fixtureInput(const QString &book, int chapter, int verse, const QString &edition, bool sbl)
{
    const BookReadings readings =
        BookReadings::fromJson(json::parse(editionsFixture(QStringLiteral("readings/%1.json").arg(book))));
    EditionVerseOrbitInput input;
    // The label and sblBase below follow the same flag, so the two cannot disagree.
    input.baseLabel = sbl ? QStringLiteral("SBL") : QStringLiteral("base");
    input.chapter = chapter;
    input.verse = verse;
    input.reference = QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
    input.verseText = editionsFixtureVerse(edition, book, chapter, verse);
    input.units = readings.unitsFor(chapter, verse);
    input.sblBase = sbl;
    return input;
}

// Six units on one verse, each with an omission and an addition (made up, not the apparatus).
EditionVerseOrbitInput sixUnitInput()
{
    // Unit i uses words i to i + 2, so six units need exactly eight words. Unit 0 is "Ἐν ἀρχῇ"
    // with "+ ἦν" as its addition; unit 5 is "καὶ πρὸς" with "+ τὸν".
    const QStringList words{"Ἐν", "ἀρχῇ", "ἦν", "ὁ", "λόγος", "καὶ", "πρὸς", "τὸν"};
    EditionVerseOrbitInput input;
    input.baseLabel = QStringLiteral("SBL");
    input.chapter = 1;
    input.verse = 1;
    input.reference = QStringLiteral("1:1");
    input.verseText = words.join(QLatin1Char(' '));
    input.sblBase = true;
    for (int i = 0; i < 6; ++i)
        input.units.append({words[i] + QLatin1Char(' ') + words[i + 1],
                            {QStringLiteral("WH"), QStringLiteral("Treg"), QStringLiteral("NA28")},
                            {AltReading{QStringLiteral("\u2013"), {QStringLiteral("RP")}, std::nullopt},
                             AltReading{QStringLiteral("+ ") + words[i + 2], {QStringLiteral("NIV")}, std::nullopt}}});
    return input;
}

// The node and the nodes it is joined to: those the map draws in full.
QSet<QString> shownInFull(const OrbitGraph &graph, const QString &id)
{
    // The set starts with the node itself, so a node without links still gives a set of one. That
    // matters to crowdedPill, which is given an empty set when all pills are to be checked.
    QSet<QString> ids{id};
    for (const OrbitEdge &edge : graph.linksOf(id))
        ids.insert(edge.other(id));
    return ids;
}

} // namespace

// Each test builds its own panel or host, so apart from the palette nothing passes from one to the
// next.
class EditionVersePanelTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this after each test function, also when a failed check has returned early, so
    // the light palette cannot leak into a later test.
    void cleanup() { applyReaderPalette(BibleThemePalette::byId(QStringLiteral("dark"))); }

    void theMapIsBuiltAgainOnlyForAnotherVerseEnglishOrBrightness()
    {
        // Applied before the panel exists, so the first graph is already drawn in the light
        // colours.
        applyReaderPalette(BibleThemePalette::byId(QStringLiteral("light")));
        EditionVerseOrbitInput input = fixtureInput(QStringLiteral("john"), 1, 4, QStringLiteral("sblgnt"), true);
        input.english = johnFourEnglish(input.units);
        EditionVerseOrbitPanel panel(input, false, {});
        const OrbitGraphPtr light = panel.graphPtr();
        QCOMPARE(light->byId(QStringLiteral("u0"))->color, std::optional<quint32>(0xFF2563EB));

        // A copy of the same units and English, with other words around them, keeps the map.
        EditionVerseOrbitInput same = input;
        same.reference = QStringLiteral("John 1:4");
        panel.setVerse(same, false);
        QCOMPARE(panel.graphPtr(), light);

        applyReaderPalette(BibleThemePalette::byId(QStringLiteral("dark")));
        // The test waits for the new graph instead of expecting it on return from the palette
        // call.
        QTRY_VERIFY(panel.graphPtr() != light);
        const OrbitGraphPtr dark = panel.graphPtr();
        QCOMPARE(dark->byId(QStringLiteral("u0"))->color, std::optional<quint32>(0xFF3F7FDF));
        // The view has to hold the very graph the panel hands out, or the two would show different
        // colours after a change of brightness.
        QCOMPARE(panel.mapPanel()->mapView()->graph().get(), dark.get());

        // Two of these changes have the same content as the input: the English is built a second
        // time and the units are copied into a list of their own. Both must give a new graph,
        // whereas the plain copy above, which shares its data, keeps the old one.
        const QList<std::pair<EditionVerseOrbitInput, const char *>> changes{
            {[&] { auto next = input; next.verse = 5; return next; }(), "another verse"},
            {[&] { auto next = input; next.english = johnFourEnglish(input.units); return next; }(), "another English"},
            {[&] { auto next = input; next.english.reset(); return next; }(), "no English"},
            {[&] { auto next = input; next.units = QList<VariationUnit>(input.units.begin(), input.units.end()); return next; }(),
             "another units list"},
        };
        for (const auto &[change, what] : changes) {
            // Going back to the input first makes each change stand against the same starting
            // verse, not against the change before it.
            panel.setVerse(input, false);
            const OrbitGraphPtr before = panel.graphPtr();
            panel.setVerse(change, false);
            QVERIFY2(panel.graphPtr() != before, what);
        }
    }

    void theOpeningViewDrawsNoPillOverAnother()
    {
        // The fixture's verses with units, each at the map's opening view.
        EditionVerseOrbitInput johnFour = fixtureInput(QStringLiteral("john"), 1, 4, QStringLiteral("sblgnt"), true);
        johnFour.english = johnFourEnglish(johnFour.units);
        const EditionVerseOrbitInput johnOne = fixtureInput(QStringLiteral("john"), 1, 1, QStringLiteral("sblgnt"), true);
        // A verse of six units has more pills than its box holds apart: there the verse and
        // its units, which the map draws in full, stand clear of every pill.
        const QList<std::tuple<const char *, EditionVerseOrbitInput, bool, int, bool>> verses{
            {"John 1:1", johnOne, false, 1280, true},
            {"John 1:1 in a card's width", johnOne, false, 810, true},
            {"John 1:4 with its English", johnFour, false, 1280, true},
            {"Genesis 1:1", fixtureInput(QStringLiteral("genesis"), 1, 1, QStringLiteral("wlc"), false), true, 1280, true},
            {"six units", sixUnitInput(), false, 1280, false},
        };
        for (const auto &[name, input, rightToLeft, width, everyPill] : verses) {
            VerseHost host(input, rightToLeft, width);
            QVERIFY(QTest::qWaitForWindowExposed(&host.window()));
            OrbitMapView *map = host.panel->mapPanel()->mapView();
            QTRY_VERIFY(!map->size().isEmpty());
            // At rest, once the opening flight and the sway about the verse have ended.
            QTRY_VERIFY_WITH_TIMEOUT(!map->frameTicker().isRunning() && !map->hits().isEmpty(), 20000);
            // repaint() paints before it returns, so the hits read below belong to the map at rest
            // and not to a frame of the flight.
            map->repaint();
            // As many hits as nodes: a node left unpainted would otherwise slip past the overlap
            // check.
            QCOMPARE(map->hits().size(), host.panel->graphPtr()->nodes().size());
            const OrbitGraph &graph = *host.panel->graphPtr();
            const QString crowded = crowdedPill(*map, everyPill ? QSet<QString>() : shownInFull(graph, graph.rootId()));
            QVERIFY2(crowded.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(name, crowded)));
            // Hits are drawn in by 4 on each side before measuring, so one of 100 by 30 counts as
            // 92 by 22.
            QList<QRectF> pills;
            for (const OrbitHit &hit : map->hits())
                pills.append(hit.rect.adjusted(4, 4, -4, -4));
            // The name is a char pointer, so it is wrapped to compare the text and not the
            // address. The narrower "John 1:1 in a card's width" does not match and saves no
            // picture.
            if (QByteArray(name) == "John 1:1")
                QVERIFY(saveSettledShot(host.window(), QStringLiteral("edition-verse-map-opening-john-1-1280x800.png")));
            // Framed as near as the box allows: the pills reach across most of its width or its height.
            QRectF spread = pills.first();
            // The list has a first pill to start from, since the wait above ends only when there
            // are hits.
            for (const QRectF &pill : pills)
                spread = spread.united(pill);
            // One direction is enough: in a map 1000 wide, pills spread over 730 pass whatever
            // their height.
            QVERIFY2(spread.width() > 0.72 * map->width() || spread.height() > 0.72 * map->height(),
                     qPrintable(QStringLiteral("%1: %2 by %3 in a map of %4 by %5")
                                    .arg(name)
                                    .arg(spread.width())
                                    .arg(spread.height())
                                    .arg(map->width())
                                    .arg(map->height())));
        }
    }

    void aChosenNodeAndThoseJoinedToItStandClear()
    {
        EditionVerseOrbitInput johnFour = fixtureInput(QStringLiteral("john"), 1, 4, QStringLiteral("sblgnt"), true);
        johnFour.english = johnFourEnglish(johnFour.units);
        // Ids are built from positions: u3 is the fourth unit, u2r1 a reading of the third, and
        // w:RP the witness RP, which is a single node however many units it stands in.
        const QList<std::tuple<const char *, EditionVerseOrbitInput, QString>> chosen{
            {"John 1:4, a reading", johnFour, QStringLiteral("u0r2")},
            {"John 1:4, its unit", johnFour, QStringLiteral("u0")},
            {"John 1:4, a witness", johnFour, QStringLiteral("w:RP")},
            {"six units, a reading", sixUnitInput(), QStringLiteral("u2r1")},
            {"six units, a unit", sixUnitInput(), QStringLiteral("u3")},
            {"six units, a witness of every unit", sixUnitInput(), QStringLiteral("w:RP")},
        };
        for (const auto &[name, input, id] : chosen) {
            VerseHost host(input, false);
            // Looking the id up first makes a wrong one fail at once under its case name, before
            // any wait in choose().
            QVERIFY2(host.panel->graphPtr()->byId(id), name);
            QVERIFY2(host.choose(id), name);
            OrbitMapView *map = host.panel->mapPanel()->mapView();
            map->repaint();
            // Pills outside this set may overlap one another; the chosen node and its neighbours
            // may not be covered.
            const QString crowded = crowdedPill(*map, shownInFull(*host.panel->graphPtr(), id));
            QVERIFY2(crowded.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(name, crowded)));
        }
    }

    // Six units go in and six entries come out: the verse, units 1 to 4 and the witness. Units 5
    // and 6 get no entry of their own.
    void theLegendListsAtMostFourUnits()
    {
        EditionVerseOrbitInput input;
        input.reference = QStringLiteral("1:1");
        for (int i = 0; i < 6; ++i)
            input.units.append({QStringLiteral("λόγος"), {}, {AltReading{QStringLiteral("\u2013"), {QStringLiteral("WH")}, std::nullopt}}});
        // The panel is never shown here; the legend's labels are there once it is constructed.
        EditionVerseOrbitPanel panel(input, false, {});
        const QStringList labels = panel.findChild<EditionMapLegend *>()->labels();
        QCOMPARE(labels, (QStringList{"Verse", "Unit 1 \u00B7 readings", "Unit 2 \u00B7 readings", "Unit 3 \u00B7 readings",
                                      "Unit 4 \u00B7 readings", "Witness"}));
    }

    void aReadingShowsItsUnitInTheGreekAndTheEnglish()
    {
        EditionVerseOrbitInput input = fixtureInput(QStringLiteral("john"), 1, 4, QStringLiteral("sblgnt"), true);
        input.english = johnFourEnglish(input.units);
        VerseHost host(input, false);
        QVERIFY(host.choose(QStringLiteral("u0r2")));
        QWidget *card = host.panel->mapPanel()->card();
        const auto *greek = card->findChild<EditionTintedVerse *>();
        QVERIFY(greek);
        // The reading touches one place in the Greek, so there is one tinted range.
        QCOMPARE(greek->body().tints().size(), 1);
        const auto *english = card->findChild<EditionEnglishVerse *>();
        QVERIFY(english && english->body());
        // The alignment gives its source as "kjv"; the caption shows it in capitals.
        QCOMPARE(english->caption(), QStringLiteral("KJV"));
        QVERIFY(!english->body()->tints().isEmpty());
        // Every text of the card is collected, so that a failure prints what the card said
        // instead.
        QStringList texts;
        for (const KitText *text : card->findChildren<KitText *>())
            texts.append(text->text());
        // In the hand-made data καὶ has the gloss "and" and its KJV piece is also "and". A change
        // to either row can change this sentence.
        QVERIFY2(texts.contains(QStringLiteral("Adds καὶ after \u201Cζωὴ ἦν\u201D. In English: \u201Cand\u201D.")), qPrintable(texts.join(" | ")));
        QVERIFY(saveSettledShot(host.window(), QStringLiteral("edition-verse-map-john-1-1280x800.png")));
    }

    void hebrewRunsRightToLeft()
    {
        // The flag passed to the host sets the direction; nothing in the input itself says that
        // the verse is Hebrew.
        VerseHost host(fixtureInput(QStringLiteral("genesis"), 1, 1, QStringLiteral("wlc"), false), true);
        QVERIFY(host.choose(QStringLiteral("u0r0")));
        const auto *hebrew = host.panel->mapPanel()->card()->findChild<EditionTintedVerse *>();
        QVERIFY(hebrew);
        QCOMPARE(hebrew->body().layoutDirection(), Qt::RightToLeft);
        QCOMPARE(hebrew->body().tints().size(), 1);
        QVERIFY(saveSettledShot(host.window(), QStringLiteral("edition-verse-map-genesis-1-rtl-1280x800.png")));
    }
};

// The class has Q_OBJECT and is declared in a .cpp, so its moc output has to be included below it.
LECTORIO_TEST(EditionVersePanelTest)
#include "edition_verse_panel_test.moc"
