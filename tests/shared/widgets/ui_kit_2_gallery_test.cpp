/*
 * Renders a page of shared widgets in three columns, saves a screenshot per palette and checks a
 * pixel of the selection bar, then does a similar run for the translation dropdown opened from a
 * pill. The palette, the motion preference and the Bible text service are process-wide, so the
 * test class sets the palette before it builds widgets and puts motion and palette back at the
 * end. The builder hands back raw pointers: the caller owns the root, and the bar inside it is
 * kept for the pixel check. Router, preferences store and pager are borrowed by the widgets and
 * have to outlive the page.
 */
#include "features/reader_core/presentation/translation/translation_dropdown.h"
#include "features/reader_core/presentation/translation/translation_online_tag.h"
#include "features/reader_core/presentation/translation/translation_parallel_rows.h"
#include "features/reader_core/presentation/translation/translation_pill.h"
#include "features/reader_core/presentation/translation/translation_sheet.h"
#include "services/settings/reading_preferences_store.h"
#include "platform/motion_preference.h"
#include "services/bible/bible_book_table.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "shared/widgets/controls/settings_choice_row.h"
#include "shared/widgets/controls/settings_switch_row.h"
#include "shared/widgets/controls/social_links_bar.h"
#include "shared/widgets/effects/animated_gradient.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/navigation/feature_tour_button.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/navigation/pager_nav_footer.h"
#include "shared/widgets/pills/font_size_badge.h"
#include "shared/widgets/pills/free_offline_badge.h"
#include "shared/widgets/sheets/app_review_thanks_dialog.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/option_sheet.h"
#include "shared/widgets/status/install_required_empty_state.h"
#include "shared/widgets/status/notification_permission_notice.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/kit_fixtures.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/settled_window.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Background for both tests. The gradient child is created in the constructor, before other
// children arrive, so it stays lowest in the stacking order and the widgets draw over it.
class SecondGalleryPage final : public QWidget {
public:
    // The gradient colours are read once, here, so the palette has to be applied before a page is
    // constructed. A palette without a gradient yields an empty list in place of a missing
    // optional.
    SecondGalleryPage() : _backdrop(new AnimatedGradient(AppColors::gradient().value_or(QList<QColor>{}), nullptr, this))
    {
        // An explicit hide is needed: showing the window would otherwise show this child too. With
        // it hidden, the flat colour from paintEvent is the whole background.
        _backdrop->setVisible(AppColors::gradient().has_value());
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::background()); }
    // The backdrop is in no layout, so it follows the window size through this handler alone.
    void resizeEvent(QResizeEvent *) override { _backdrop->setGeometry(rect()); }

private:
    AnimatedGradient *_backdrop;
};

// The colour goes in as a function, not as a QColor, which is why it is written with an ampersand
// and without a call. Wrapping is off, so a heading stays on one line.
KitText *galleryHeading(const QString &text)
{
    return new KitText(text.toUpper(), {.font = kitFont(11, 700, 0.8), .colour = &AppColors::textSecondary, .wrap = false});
}

// A modal part drawn as a panel: the sheet's surface with its top corners.
QWidget *sheetPanel(QWidget *content, int height)
{
    // The box takes a function that builds its decoration instead of a finished one, so the
    // palette colours are looked up whenever that function is called.
    auto *panel = new DecoratedBox([] {
        BoxDecoration d;
        d.color = AppColors::surface();
        d.borderColor = AppColors::border();
        d.radii = CornerRadii::all(20);
        return d;
    });
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 16, 0, 0);
    layout->addWidget(content);
    // The height is imposed on the content, not taken from it. A panel of 330 leaves at most 314
    // for the content once the top margin of 16 is taken off.
    panel->setFixedHeight(height);
    return panel;
}

// Returns a holder without a parent; the layout it is added to gives it one. The widgets passed in
// become its children in the same way, so a caller must not delete them.
QWidget *galleryRow(std::initializer_list<QWidget *> widgets, int spacing = 8)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *widget : widgets)
        layout->addWidget(widget, 0, Qt::AlignVCenter);
    // The trailing stretch takes the spare width, which keeps the widgets packed to the left
    // instead of spread over the column.
    layout->addStretch();
    return holder;
}

// Takes up to count books from the table, beginning at the zero-based index from, which must not
// be negative. The second loop condition stops at the table's end, so a range running past it
// gives a shorter list. For example, canonBooks(0, 16) reads indexes 0 to 15.
QList<PickerBook> canonBooks(int from, int count)
{
    QList<PickerBook> books;
    const auto &table = bibleBookTable();
    for (int i = from; i < from + count && i < int(table.size()); ++i)
        books.append({QString::fromLatin1(table[i].id), QString::fromLatin1(table[i].name)});
    return books;
}

// The root has no parent and belongs to whoever receives this struct. The bar is a descendant of
// the root, so its pointer is valid just as long as the root lives.
struct SecondGallery {
    QWidget *root = nullptr;
    QWidget *selectionBar = nullptr;
};

// Builds the widgets with the palette in force at the time of the call. One badge keeps a
// reference to the reading store and the footers keep the pager's address, so both must still
// exist when the page is destroyed.
SecondGallery buildSecondGallery(Router &router, ReadingPreferencesStore &reading, int johnVerses,
                                 PageViewController &pager)
{
    auto *page = new SecondGalleryPage;
    auto *columns = new QHBoxLayout(page);
    columns->setContentsMargins(20, 20, 20, 20);
    columns->setSpacing(20);
    QList<QVBoxLayout *> column;
    // Three holders of 306, two gaps of 20 and two outer margins of 20 make 918 + 40 + 40 = 998,
    // which just fits the 1000-wide window. A wider column would no longer fit at that size.
    for (int i = 0; i < 3; ++i) {
        auto *holder = new QWidget;
        holder->setFixedWidth(306);
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        columns->addWidget(holder, 0, Qt::AlignTop);
        column.append(layout);
    }
    SecondGallery gallery;
    gallery.root = page;

    auto *empty = new InstallRequiredEmptyState({.icon = QStringLiteral("library_music"),
                                                 .title = QStringLiteral("No hymnals installed"),
                                                 .message = QStringLiteral("Download a hymnal to read and hear its hymns."),
                                                 .onPressed = [] {}});
    QVBoxLayout *one = column[0];
    one->addWidget(galleryHeading(QStringLiteral("Page headers")));
    one->addWidget(new PageHeader(QStringLiteral("Studies"), 28, router,
                                  new TranslationPill(QStringLiteral("kjv"), std::nullopt, {})));
    // The two headers are built in different router states: the first before this push, the second
    // while the pushed route is on the stack. The pop that follows puts the router back before the
    // rest is built.
    router.push(QStringLiteral("/lexicon/G26"));
    one->addWidget(new PageHeader(QStringLiteral("Amazing Grace"), 22, router, nullptr,
                                  new FeatureTourButton(FeatureTour::library, true, &router)));
    router.pop();
    one->addWidget(galleryHeading(QStringLiteral("Option sheet")));
    QList<SheetOption> options;
    const QStringList groups{QStringLiteral("Catechisms"), QStringLiteral("Creeds"), QStringLiteral("Confessions & more")};
    const QStringList names{QStringLiteral("Westminster Shorter"), QStringLiteral("Heidelberg"), QStringLiteral("Baltimore"),
                            QStringLiteral("Apostles' Creed"), QStringLiteral("Nicene Creed"), QStringLiteral("Athanasian Creed"),
                            QStringLiteral("Augsburg Confession"), QStringLiteral("Belgic Confession"),
                            QStringLiteral("Canons of Dort"), QStringLiteral("Thirty-nine Articles")};
    // An option's value is its index in names, and the grouping function below depends on that.
    // Reordering the names moves them to other groups.
    for (int i = 0; i < names.size(); ++i)
        options.append({names[i], i});
    // The group list is captured by value because the function is kept by the widget and may be
    // called after this builder has returned.
    auto *sheetList = new OptionSheetList(options, 1, [groups](const QVariant &value) -> std::optional<QString> {
        const int i = value.toInt();
        // Indexes 0 to 2 go to the first group, 3 to 5 to the second and the rest to the third.
        // Index 5 fails the test for 3, passes the one for 6 and lands in Creeds.
        return groups[i < 3 ? 0 : i < 6 ? 1 : 2];
    }, {});
    one->addWidget(sheetPanel(new OptionSheetContent(QStringLiteral("Catechism source"),
                                                     QStringLiteral("The widget shows one question a day."), sheetList),
                              330));
    one->addWidget(galleryHeading(QStringLiteral("Translation sheet")));
    one->addWidget(sheetPanel(new TranslationSheetContent(QStringLiteral("Devotional translation"), QStringLiteral("kjv"),
                                                          {.wholeCanonOnly = true, .showAudioNote = true}, {}, {}),
                              420));
    one->addWidget(galleryHeading(QStringLiteral("Nothing installed")));
    one->addWidget(empty);
    one->addStretch();

    QVBoxLayout *two = column[1];
    two->addWidget(galleryHeading(QStringLiteral("Translation pills")));
    two->addWidget(galleryRow({new TranslationPill(QStringLiteral("kjv"), std::nullopt, {}),
                               new TranslationPill(QStringLiteral("kjv"), QStringLiteral("bsb"), {}),
                               new TranslationPill(QStringLiteral("Berean Study Text"), std::nullopt, {})}));
    two->addWidget(galleryHeading(QStringLiteral("Parallel reading")));
    auto *parallel = new DecoratedBox([] {
        BoxDecoration d;
        d.color = AppColors::surface();
        d.borderColor = AppColors::border();
        d.radii = CornerRadii::all(16);
        return d;
    });
    auto *parallelLayout = new QVBoxLayout(parallel);
    // The one-pixel margin keeps the rows off the outermost edge of the box, so they don't paint
    // over its outline.
    parallelLayout->setContentsMargins(1, 1, 1, 1);
    parallelLayout->setSpacing(0);
    parallelLayout->addWidget(new TranslationParallelRow(true, {}));
    // The current pair is also the first of the three recent pairs, so the row is drawn with a
    // match among its entries.
    parallelLayout->addWidget(new TranslationRecentPairsRow(
        {{QStringLiteral("kjv"), QStringLiteral("bsb")}, {QStringLiteral("web"), QStringLiteral("vulgate")},
         {QStringLiteral("kjv"), QStringLiteral("rvr")}},
        {QStringLiteral("kjv"), QStringLiteral("bsb")}, {}));
    two->addWidget(parallel);
    two->addWidget(galleryHeading(QStringLiteral("Badges")));
    // The text comes from a function that reads the store through a reference, so it gives the
    // font size at the time of the call, not the one at construction.
    auto *fontBadge = new PinchValueBadge([&reading] { return fontSizeBadgeText(reading.fontSize()); });
    // The size is frozen at the present hint. The store must therefore hold its test value
    // already, as a later change would not resize the badge.
    fontBadge->setFixedSize(fontBadge->sizeHint());
    auto *zoomBadge = new PinchValueBadge([] { return scoreZoomBadgeText(0.6); });
    zoomBadge->setFixedSize(zoomBadge->sizeHint());
    two->addWidget(galleryRow({new FreeOfflineBadge, new TranslationOnlineTag}, 6));
    two->addWidget(galleryRow({fontBadge, zoomBadge}, 4));
    two->addWidget(galleryHeading(QStringLiteral("Passage picker")));
    two->addWidget(new PickerSectionHeader(QStringLiteral("Old Testament"), true, [] {}));
    // The predicate turns down one book, leviticus, and accepts the other ids, so a single grid
    // shows both answers beside the exodus entry named as the current one.
    two->addWidget(new BookAbbreviationGrid(canonBooks(0, 16), QStringLiteral("exodus"), {},
                                            [](const QString &id) { return id != QLatin1String("leviticus"); }));
    two->addWidget(new PassageLocationField(QStringLiteral("Verse"), QStringLiteral("16"), [] {}, true));
    // Verse numbers are one-based and run up to the count inclusive, giving 1 to 36 for the
    // chapter used here. A count of zero would give an empty grid.
    QList<int> verses;
    for (int v = 1; v <= johnVerses; ++v)
        verses.append(v);
    two->addWidget(new NumberChipGrid(verses, 16, {}, QStringLiteral("All")));
    // Index 1 of 5 has a neighbour on both sides, while the footer after it, index 0 of 1, has
    // none. Together they cover the two extremes of paging, and both use the same controller.
    two->addWidget(new PagerNavFooter({.controller = &pager, .index = 1, .count = 5,
                                       .previousTooltip = QStringLiteral("Previous commentary"),
                                       .nextTooltip = QStringLiteral("Next commentary")}));
    two->addWidget(new PagerNavFooter({.controller = &pager, .index = 0, .count = 1}));
    two->addStretch();

    QVBoxLayout *three = column[2];
    three->addWidget(galleryHeading(QStringLiteral("Tabs and rows")));
    three->addWidget(new SegmentedTabs({{0, QStringLiteral("Map"), QStringLiteral("hub"), {}},
                                        {1, QStringLiteral("Connections"), QStringLiteral("link"), {}},
                                        {2, QStringLiteral("Interpretive"), QStringLiteral("psychology"), {}}},
                                       1, {}));
    // Five text labels share the 306-wide column, a tighter fit than the three tabs above: an even
    // split would give each about 61.
    three->addWidget(new SegmentedTabs({{0, QStringLiteral("Hymns"), {}, {}}, {1, QStringLiteral("Letters"), {}, {}},
                                        {2, QStringLiteral("Councils"), {}, {}}, {3, QStringLiteral("Creeds"), {}, {}},
                                        {4, QStringLiteral("Plates"), {}, {}}},
                                       0, {}));
    three->addWidget(new SettingsChoiceRow(QStringLiteral("Scripture selection"), QStringLiteral("Whole canon, in order"), [] {}));
    three->addWidget(new SettingsSwitchRow(QStringLiteral("Daily reminder"), true, {}));
    // The count of 3 lies inside the 2–6 range named in the hint. The top border of 3 matters to
    // the pixel check in the test, which has to sample below it.
    auto *bar = new ReferenceSelectionBar({.count = 3, .hint = QStringLiteral("Choose 2–6 references to compare"),
                                           .actionLabel = QStringLiteral("Analyze"), .onCancel = [] {},
                                           .onAction = [] {}, .topBorderWidth = 3, .bottomInset = 14, .emphasized = true});
    gallery.selectionBar = bar;
    three->addWidget(bar);
    three->addWidget(galleryHeading(QStringLiteral("Review and notice")));
    auto *review = new AppReviewThanksCard([](bool) {});
    // The card's height depends on its width, so it is worked out for the column's 306 and then
    // fixed. If the column width changes, both numbers here must change with it.
    review->setFixedSize(306, review->heightForWidth(306));
    three->addWidget(review);
    auto *notice = new NotificationPermissionNotice([] {});
    notice->setFixedSize(306, notice->heightForWidth(306));
    three->addWidget(notice);
    // The light variant of the links needs a dark ground under it. This colour is a constant and
    // not a palette role, so it stays dark in the light palette too.
    auto *dark = new DecoratedBox([] {
        BoxDecoration d;
        d.color = QColor::fromRgba(0xFF1F2A44);
        d.radii = CornerRadii::all(12);
        return d;
    });
    auto *darkLayout = new QVBoxLayout(dark);
    darkLayout->setContentsMargins(10, 10, 10, 10);
    darkLayout->addWidget(new SocialLinksBar({.lightOnDark = true, .singleRow = true}));
    three->addWidget(new SocialLinksBar);
    three->addWidget(dark);
    three->addStretch();
    return gallery;
}

} // namespace

// Motion is switched off for the whole class, because a grabbed frame would otherwise depend on
// how far an animation had run.
class UiKitSecondGalleryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanupTestCase()
    {
        MotionPreference::instance().setAnimationsDisabled(false);
        // The palette outlives this class in static state, so the dark one is applied here,
        // whichever test ran last.
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    }

    // The palette id is also part of the screenshot's file name, so the rows write separate
    // images.
    void gallery_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("cathedral") << QStringLiteral("cathedral");
    }
    // Text is loaded first, then the palette is applied, then the store is filled, and the page is
    // built last, since the builder reads all three results.
    void gallery()
    {
        QFETCH(QString, palette);
        BibleJsonService &text = BibleJsonService::instance();
        runWithin(text.loadBibleData(QStringLiteral("kjv")), 60s);
        const int johnVerses = int(runWithin(text.getChapterVerses(QStringLiteral("john"), 3, QStringLiteral("kjv")), 60s).size());
        // Checks the loaded chapter before anything is drawn, so that missing or wrong text fails
        // here and not as an odd-looking picture.
        QCOMPARE(johnVerses, 36);
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        // Declared before the store, so it exists when the store is constructed and is destroyed
        // after it.
        TempPreferences prefs;
        ReadingPreferencesStore reading;
        runWithin(reading.setFontSize(26), 2s);
        auto router = makeKitRouter();
        PageViewController pager;
        const SecondGallery gallery = buildSecondGallery(*router, reading, johnVerses, pager);
        // A failing check returns from the test early, so the root is held by a smart pointer. As
        // the last of these locals it is also destroyed first, while the router, store and pager
        // its widgets point to still exist.
        std::unique_ptr<QWidget> root(gallery.root);
        root->resize(1000, 1400);
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root.get()));
        QVERIFY(waitUntilSettled(*root));
        const QImage shot = root->grab().toImage();
        // A grab comes out in device pixels. At a scale factor of 2 it would be 2000 by 2800 and
        // fail here, before the pixel lookup below treats widget coordinates as image coordinates.
        QCOMPARE(shot.size(), QSize(1000, 1400));
        QVERIFY(shot.save(screenShotPath(QStringLiteral("ui-kit-2-%1-1000x1400.png").arg(palette))));
        // The bar's surface lies under its count.
        const QPoint barAt = gallery.selectionBar->mapTo(root.get(), QPoint(gallery.selectionBar->width() / 2, 8));
        // The sample is at half the bar's width and 8 down from its top, below the 3-wide border.
        // The comparison is exact, so a glyph or a blended edge at that point would fail it.
        QCOMPARE(shot.pixelColor(barAt), AppColors::surface());
    }

    // The dropdown is awaited until it closes, so the test can't inspect it after the call. A
    // timer set beforehand fires during the wait, takes the picture and closes the dialog, which
    // lets the wait end.
    void dropdownUnderAPill()
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        SecondGalleryPage window;
        window.resize(1000, 800);
        auto *header = new QWidget(&window);
        // The header is placed by hand across the top 80, which leaves the lower 720 of the window
        // for the dropdown to open into.
        header->setGeometry(0, 0, 1000, 80);
        auto *layout = new QHBoxLayout(header);
        layout->setContentsMargins(20, 16, 20, 16);
        // The stretch of 1 gives the title the spare width and so pushes the pill to the right
        // edge.
        layout->addWidget(new KitText(QStringLiteral("John 3"), {.font = kitFont(22, 700), .colour = &AppColors::text, .wrap = false}), 1);
        auto *pill = new TranslationPill(QStringLiteral("kjv"), QStringLiteral("bsb"), {});
        layout->addWidget(pill);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QImage shot;
        // This must be queued before the blocking call below. The lambda uses locals by reference,
        // which works because the test is still inside that call when it runs. A failed check
        // returns from the lambda alone, leaving the dialog open and the image empty.
        QTimer::singleShot(50, &window, [&] {
            auto *panel = window.findChild<TranslationDropdownPanel *>();
            QVERIFY(panel);
            QVERIFY(panel->recentPairsRow());
            shot = window.grab().toImage();
            // Closing the barrier dialog completes the awaited task. The picture has to be taken
            // before this, while the panel is still on screen.
            window.findChild<BarrierDialog *>()->close();
        });
        // The pair given here repeats the pill's own kjv and bsb, and the two recent pairs give
        // the row checked in the timer something to show.
        runWithin(showTranslationDropdown(pill, QStringLiteral("kjv"),
                                          {.parallel = TranslationParallelConfig{
                                               .parallelOn = true,
                                               .secondId = QStringLiteral("bsb"),
                                               .recentPairs = {{QStringLiteral("kjv"), QStringLiteral("bsb")},
                                                               {QStringLiteral("kjv"), QStringLiteral("web")}},
                                               .onParallelChanged = [](bool) {}}}),
                  10s);
        // An image that was never assigned has size 0 by 0, so this also fails when the timer did
        // not get as far as the grab.
        QCOMPARE(shot.size(), QSize(1000, 800));
        QVERIFY(shot.save(screenShotPath(QStringLiteral("ui-kit-2-dropdown-light-1000x800.png"))));
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after it for the
// Q_OBJECT code to be compiled.
LECTORIO_TEST(UiKitSecondGalleryTest)
#include "ui_kit_2_gallery_test.moc"
