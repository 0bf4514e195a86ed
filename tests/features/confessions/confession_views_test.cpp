/*
 * Builds the confession widgets with chosen options and checks their state, geometry and
 * callbacks, mostly without the screens that hold them. Views whose layout or look matters go into
 * a host window of fixed size, and some of those are also saved as pictures. Documents come from
 * the real library service, so expected citations, titles and abbreviations depend on the bundled
 * texts. Several classes switch animations off before each test and on again afterwards, because
 * that preference is shared by the whole process.
 */
#include "constants/built_in_confessions.h"
#include "services/bible/reader/translation_store.h"
#include "features/confessions/application/confession_emblem_art.h"
#include "features/confessions/presentation/widgets/confession_artwork.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "features/confessions/presentation/widgets/confession_highlight_text.h"
#include "features/confessions/presentation/widgets/confession_narration_views.h"
#include "features/confessions/presentation/widgets/confession_section_card.h"
#include "features/confessions/presentation/widgets/confessions_filter_pills.h"
#include "platform/motion_preference.h"
#include "shared/navigation/router.h"
#include "services/confessions/confession_library_service.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/confession_serif.h"

#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A window on the app's background that holds one view at a width.
struct ViewHost {
    // The layout makes the window the view's parent, and the window deletes it, so callers pass a
    // view made with new and must not use it after the host is gone. The view keeps the given
    // width, and the stretch below takes up the spare height so that the view isn't pulled taller.
    ViewHost(QSize size, QWidget *view, int viewWidth)
    {
        window.setObjectName(QStringLiteral("ConfessionViewHost"));
        window.setAutoFillBackground(true);
        QPalette shades = window.palette();
        shades.setColor(QPalette::Window, AppColors::background());
        window.setPalette(shades);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(24, 24, 24, 24);
        view->setFixedWidth(viewWidth);
        column->addWidget(view, 0, Qt::AlignHCenter | Qt::AlignTop);
        column->addStretch(1);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Pending events are handled first, so that layout changes a test has just caused are in the
    // picture.
    void save(const QString &name)
    {
        QCoreApplication::processEvents();
        QVERIFY(saveSettledShot(window, name));
    }
    QWidget window;
};

// Blocks until the library's task ends or ten seconds pass. The document is returned by value, so
// pointers into it last as long as the caller's copy.
ConfessionDocument loadBuiltIn(const QString &id)
{
    return runWithin(ConfessionLibraryService::instance().loadDocument(id), 10s);
}

} // namespace

class ConfessionSmallViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The preference is a process-wide singleton. With animations off, states can be checked
    // without waiting for a transition, and the matching cleanup runs even after a failed test.
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void highlightTextMarksRunsOrShowsPlain()
    {
        // Matching ignores case and runs don't overlap: "AA" is found in "aaaa" at 0 and at 2,
        // which gives two marks and not three.
        ConfessionHighlightText twice(QStringLiteral("aaaa"), QStringLiteral("AA"), {.font = kitFont(14)});
        QCOMPARE(twice.markedRunCount(), 2);
        QVERIFY(twice.text().contains(QLatin1String("font-weight:700")));
        // Lowercasing "İ" gives two characters, so positions found in lowercased text would be off
        // by one in the original. The expected result is the plain text without marks, even though
        // "god" does occur in it.
        ConfessionHighlightText changing(QStringLiteral("İstanbul god"), QStringLiteral("god"), {.font = kitFont(14)});
        QCOMPARE(changing.markedRunCount(), 0);
        QVERIFY(!changing.text().contains(QLatin1String("font-weight:700")));
        // Marks are made with rich text, so the source has to be escaped. Otherwise its own "<b>"
        // would act as markup instead of being shown.
        ConfessionHighlightText escaped(QStringLiteral("<b>God</b>"), QStringLiteral("god"), {.font = kitFont(14)});
        QVERIFY(escaped.text().contains(QLatin1String("&lt;b&gt;")));
    }

    void highlightTextCutsToItsLinesWithAnEllipsis()
    {
        // Six copies of a 66-character sentence make 396 characters, too many for three lines at
        // 300 pixels, so the cut has to happen.
        const QString text = QStringLiteral("The chief end of man is to glorify God and to enjoy him for ever. ").repeated(6);
        auto *excerpt = new ConfessionHighlightText(text, QStringLiteral("god"), {.font = kitFont(13)}, {.maxLines = 3});
        ViewHost host({600, 300}, excerpt, 300);
        QVERIFY(excerpt->shownText().endsWith(QStringLiteral("…")));
        QVERIFY(excerpt->shownText().size() < text.size());
        // The limit is worked out from the font's own height, so it follows whichever font the
        // platform supplies.
        QVERIFY(excerpt->height() < 4 * QFontMetrics(kitFont(13)).height() + 8);
    }

    // Long pages measure unmarked text without its rich-text layout; painting
    // at a width must find the height that was measured for it.
    void plainTextMeasuresAsItPaints()
    {
        const QString text = QStringLiteral("God from all eternity did, by the most wise and holy counsel of his own will, "
                                            "freely and unchangeably ordain whatsoever comes to pass; yet so as thereby "
                                            "neither is God the author of sin, nor is violence offered to the will.");
        const KitTextStyle style = confessionSerif(17, {.fontWeight = 500, .height = 1.5});
        // The widths run from many short lines to a few long ones, since a difference in line
        // breaking may show at one width and not at another.
        for (const int width : {90, 181, 333, 520, 760, 1200}) {
            // The empty term means nothing is marked, which selects the plain-text way of
            // measuring.
            ConfessionHighlightText body(text, QString(), style, {.selectable = true});
            const int measured = body.heightForWidth(width);
            body.resize(width, measured);
            QImage frame(body.size(), QImage::Format_ARGB32_Premultiplied);
            // Rendering forces the layout at this size, and the height is then asked for again.
            // The pixels themselves are not looked at.
            body.render(&frame);
            QVERIFY2(body.heightForWidth(width) == measured, qPrintable(QString::number(width)));
            // Without this, a height of zero before and after painting would pass as equal. At
            // least one line of the font must fit.
            QVERIFY(measured >= QFontMetrics(style.font).lineSpacing());
        }
    }

    // A step is disabled by leaving its callback out: the first row has no previousSection and the
    // last has no nextSection. The flag in front chooses the icon, "play_arrow" for false and
    // "pause" for true.
    void transportRowDisablesAbsentSectionSteps()
    {
        int played = 0;
        ConfessionTransportControls first(false, {.back10 = [] {}, .forward10 = [] {}, .playPause = [&played] { ++played; },
                                                  .nextSection = [] {}});
        QVERIFY(!first.previousButton()->hasAction());
        QVERIFY(first.nextButton()->hasAction());
        QCOMPARE(first.playPauseButton()->look().icon, QStringLiteral("play_arrow"));
        ConfessionTransportControls last(true, {.previousSection = [] {}});
        QVERIFY(!last.nextButton()->hasAction());
        QCOMPARE(last.playPauseButton()->look().icon, QStringLiteral("pause"));
    }

    void audioPillFollowsNarration()
    {
        ConfessionAudioLabelPill pill(false, new KitText(QStringLiteral("Q. 1"), {}));
        QCOMPARE(pill.activeness(), 0.0);
        pill.setNarrationActive(true);
        // Polled, because the value may reach 1.0 through the event loop even when animations are
        // off.
        QTRY_COMPARE(pill.activeness(), 1.0);
    }
};

class ConfessionSectionCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void wscQuestionOneShowsItsPartsAndSaved()
    {
        TempPreferences prefs;
        const ConfessionDocument wsc = loadBuiltIn(QStringLiteral("westminster-shorter-catechism"));
        // The pointer leads into wsc, so the document must stay alive for as long as q1 is used.
        const ConfessionSection *q1 = wsc.sectionById(QStringLiteral("wsc-1"));
        QVERIFY(q1);
        // The callback holds a reference to this counter. It is declared before the host, so the
        // card is destroyed first.
        int saves = 0;
        auto *card = new ConfessionSectionCard(*q1,
                                               {.chapterLabel = QStringLiteral("Chapter 1"),
                                                .chapterTitle = wsc.chapters.first().title,
                                                .selected = true,
                                                .markTerm = QStringLiteral("glorify"),
                                                .bookmarked = true,
                                                .onSave = [&saves] { ++saves; }},
                                               {});
        ViewHost host({1280, 800}, card, 760);
        // The order counts here: the chips must list the citations exactly as given.
        QCOMPARE(card->chipCitations(), QStringList({"1 Cor. 10:31", "Rom. 11:36", "Ps. 73:25-28"}));
        // The "Saved" label and the bookmark mark follow from the bookmarked option passed in.
        // Pressing the action calls onSave and leaves the storing to the caller.
        QCOMPARE(card->actions()->saveAction()->label(), QStringLiteral("Saved"));
        QVERIFY(card->actions()->saveAction()->isActive());
        QVERIFY(card->findChild<QWidget *>(QStringLiteral("SectionBookmarkMark")));
        QCOMPARE(card->body()->markedRunCount(), 1);
        card->actions()->saveAction()->trigger();
        QCOMPARE(saves, 1);
        host.save(QStringLiteral("confession-section-card-1280x800.png"));
    }

    // With default options and a section that has no proof texts, the chips and the bookmark mark
    // must not exist as child widgets at all; hiding them would not be enough, since findChild
    // also finds hidden ones.
    void aSectionWithoutProofTextsHasNoCaption()
    {
        const ConfessionDocument creed = loadBuiltIn(QStringLiteral("apostles-creed"));
        ConfessionSectionCard card(creed.sections().first(), {}, {});
        QVERIFY(!card.findChild<QWidget *>(QStringLiteral("ProofTextChips")));
        QCOMPARE(card.actions()->saveAction()->label(), QStringLiteral("Save"));
        QVERIFY(!card.findChild<QWidget *>(QStringLiteral("SectionBookmarkMark")));
    }
};

class ConfessionEmblemViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyBuiltInEmblemAndAMonogram()
    {
        auto *grid = new QWidget;
        auto *layout = new QGridLayout(grid);
        layout->setSpacing(10);
        int index = 0;
        QList<ConfessionMeta> metas;
        for (const BuiltInConfession &entry : builtInConfessions())
            metas.append(loadBuiltIn(entry.id).meta);
        // This confession is added by hand, with no document loaded for it, to bring in the
        // monogram case beside the built-in emblems.
        ConfessionMeta belhar;
        belhar.id = QStringLiteral("belhar-confession");
        belhar.title = QStringLiteral("Belhar Confession");
        belhar.abbreviation = QStringLiteral("Belhar");
        metas.append(belhar);
        for (const ConfessionMeta &meta : std::as_const(metas)) {
            QVERIFY2(!meta.abbreviation.isEmpty() || meta.id == QLatin1String("belhar-confession"), qPrintable(meta.id));
            auto *cell = new QVBoxLayout;
            cell->addWidget(new ConfessionEmblem(meta, 76), 0, Qt::AlignHCenter);
            cell->addWidget(new KitText(meta.abbreviation, {.font = kitFont(11, 600), .alignment = Qt::AlignHCenter}));
            // Eight emblems fill a row: index 7 lands in row 0, column 7, and index 10 in row 1,
            // column 2.
            layout->addLayout(cell, index / 8, index % 8);
            ++index;
        }
        auto *card = new ConfessionEmblemCard(loadBuiltIn(QStringLiteral("westminster-shorter-catechism")),
                                              {.eyebrow = QStringLiteral("Q. 1"),
                                               .excerptSource = QStringLiteral("Man's chief end is to glorify God, and to enjoy him for ever."),
                                               .query = QStringLiteral("glorify")});
        // Rows 0 to 2 have room for 24 emblems. A 25th would get index 24 and land in row 3, on
        // top of this card, so the row has to move if the list grows that far.
        layout->addWidget(card, 3, 0, 1, 8);
        ViewHost host({1280, 800}, grid, 1100);
        QCOMPARE(card->excerpt()->markedRunCount(), 1);
        QCOMPARE(confessionMetaLine(card->document().meta), QStringLiteral("1647  ·  Presbyterian  ·  Reformed"));
        host.save(QStringLiteral("confession-emblems-1280x800.png"));
    }

    void artworkIsRenderedOnceAndReused()
    {
        QTemporaryDir temp;
        const QByteArray previous = qgetenv("TMPDIR");
        // Qt reads TMPDIR for its temporary path on Unix, so the artwork is written to a directory
        // of this test, where no earlier rendering can be found and reused.
        qputenv("TMPDIR", temp.path().toUtf8());
        const auto first = runWithin(resolveConfessionArtwork(QStringLiteral("apostles-creed")), 10s);
        QVERIFY(first);
        QCOMPARE(first.value_or(QString()), temp.filePath(QStringLiteral("confession_art_apostles-creed.png")));
        const QImage seal(*first);
        // In a 512-pixel square the centre is at 256, so the points checked below lie straight
        // above it, at distances of 216 and 250 pixels.
        QCOMPARE(seal.size(), QSize(512, 512));
        // Navy at the centre's edge, gold somewhere on the ring.
        QCOMPARE(seal.pixelColor(256, 40).rgb(), QColor::fromRgba(kConfessionEmblemNavy).rgb());
        QVERIFY(seal.pixelColor(256, 6).red() > 180);
        // Overwriting the picture with plain text makes a second rendering visible: if the
        // resolver drew the seal again, "kept" would be gone. Closing the file flushes the text
        // before the resolver is called.
        QFile marker(*first);
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write("kept");
        marker.close();
        QVERIFY(runWithin(resolveConfessionArtwork(QStringLiteral("apostles-creed")), 10s) == first);
        QFile kept(*first);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));

        // This id resolves to a bundled picture, so the asset path comes back and not a file in
        // the temporary directory.
        QCOMPARE(runWithin(resolveConfessionArtwork(QStringLiteral("augsburg-confession")), 10s).value_or(QString()),
                 QStringLiteral("assets/confessions/emblems/augsburg-confession.png"));
        // An id without artwork gives no value. The same goes for an id with a path in front, even
        // though its last part names a known confession.
        QVERIFY(!runWithin(resolveConfessionArtwork(QStringLiteral("belhar-confession")), 10s));
        QVERIFY(!runWithin(resolveConfessionArtwork(QStringLiteral("../apostles-creed")), 10s));
        qputenv("TMPDIR", previous);
    }
};

class ConfessionFilterPillsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    // The pills report the next filters through the callback and keep showing the ones they were
    // built with. That is why "Saved" still carries "creed" although "Catechisms" was tapped just
    // before it.
    void tapsHandOverTheNextFilters()
    {
        std::optional<ConfessionFilters> got;
        const auto record = [&got](ConfessionFilters next) { got = next; };
        const QStringList traditions{"Anglican", "Reformed"};
        ConfessionsFilterPills creeds(ConfessionFilters{.kindGroup = "creed"}, traditions, {16, 17}, record);
        // Tapping the pill that is already active clears its filter, which leaves the default
        // filters.
        creeds.pill("Creeds")->tap();
        QVERIFY(got == ConfessionFilters{});
        creeds.pill("Catechisms")->tap();
        QVERIFY(got == ConfessionFilters{.kindGroup = "catechism"});
        creeds.pill("Saved")->tap();
        QVERIFY(got == (ConfessionFilters{.kindGroup = "creed", .savedOnly = true}));
        QCOMPARE(creeds.menuEntries("Tradition"), traditions);
        QCOMPARE(creeds.menuEntries("Century"), QStringList({"16th Century", "17th Century"}));
        // Without a chosen century the menu starts with the centuries themselves, so index 1 is
        // 17.
        creeds.chooseMenuEntry("Century", 1);
        QVERIFY(got == (ConfessionFilters{.kindGroup = "creed", .century = 17}));

        ConfessionsFilterPills chosen(ConfessionFilters{.tradition = "Reformed", .century = 16}, traditions, {16, 17}, record);
        QCOMPARE(chosen.pill("Tradition")->look().label, QStringLiteral("Reformed"));
        QCOMPARE(chosen.pill("Century")->look().label, QStringLiteral("16th"));
        QVERIFY(chosen.pill("Century")->look().active);
        // Once a tradition is chosen, "All" comes first and moves the others down by one. Index 0
        // then clears this filter and leaves the century alone.
        QCOMPARE(chosen.menuEntries("Tradition"), QStringList({"All", "Anglican", "Reformed"}));
        chosen.chooseMenuEntry("Tradition", 0);
        QVERIFY(got == ConfessionFilters{.century = 16});
        chosen.chooseMenuEntry("Century", 0);
        QVERIFY(got == ConfessionFilters{.tradition = "Reformed"});
    }

    // Qt Test finds this table by its name, the test's name plus "_data", and runs the test once
    // for each row.
    void narrowWindowsStackTwoRowsAndDesktopWrapsOne_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("narrow") << QSize(420, 860) << false;
        QTest::newRow("desktop") << QSize(1280, 800) << true;
    }
    void narrowWindowsStackTwoRowsAndDesktopWrapsOne()
    {
        QFETCH(QSize, size);
        QFETCH(bool, desktop);
        auto *pills = new ConfessionsFilterPills(ConfessionFilters{.kindGroup = "creed", .tradition = "Presbyterian"},
                                                 {"Presbyterian", "Reformed"}, {16}, [](ConfessionFilters) {});
        // The 48 pixels are the host's margins of 24 on both sides, so the pills get 372 of 420
        // pixels or 1232 of 1280.
        ViewHost host(size, pills, size.width() - 48);
        // The layout mode is polled because it depends on the width the pills receive once they
        // are shown.
        QTRY_COMPARE(pills->isDesktopLayout(), desktop);
        const QList<ConfessionsFilterPill *> all = pills->pills();
        if (desktop) {
            for (ConfessionsFilterPill *pill : all)
                QCOMPARE(pill->y(), all.first()->y());
        } else {
            // In the narrow layout pills 0 to 2 share the first row and pills 3 to 5 the second.
            QCOMPARE(all[2]->y(), all[0]->y());
            QVERIFY(all[3]->y() > all[0]->y());
            QCOMPARE(all[5]->y(), all[3]->y());
            // The first row must reach the right edge within a few pixels. At a width of 372 the
            // third pill's last pixel has to be beyond 368.
            QVERIFY(all[2]->geometry().right() > pills->width() - 4);
        }
        // The size is part of the name, so the two runs don't overwrite each other's picture.
        host.save(QStringLiteral("confession-filter-pills-%1x%2.png").arg(size.width()).arg(size.height()));
    }
};

LECTORIO_TEST(ConfessionSmallViewsTest)
LECTORIO_TEST(ConfessionSectionCardTest)
LECTORIO_TEST(ConfessionEmblemViewsTest)
LECTORIO_TEST(ConfessionFilterPillsTest)
#include "confession_views_test.moc"
