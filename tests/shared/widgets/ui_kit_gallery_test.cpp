/*
 * Draws cards, effects, pills and quiz widgets on one page, using real KJV text and a hand-made
 * study, then saves a screenshot per palette and checks a few pixels. A coroutine first gathers
 * the verses and a word count per book; the builder turns that data into three columns and hands
 * back the root with the two widgets the pixel checks need. Palette, motion preference and topic
 * weights are process-wide state, so they are set before the page is built. The study and router
 * are lent to widgets and must outlive the page.
 */
#include "features/verse_sheet/presentation/widgets/lexicon/lexicon_divider_row.h"
#include "features/lexicon_text/presentation/widgets/lexicon_source_pills.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "models/word_study/canon_distribution.h"
#include "platform/motion_preference.h"
#include "services/analysis/topic_verse_weight_service.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/buttons/ai_synth_button.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/cards/canon_distribution_card.h"
#include "shared/widgets/cards/canon_division_books_card.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/cards/study_card_charts.h"
#include "shared/widgets/cards/topic_ribbon.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "shared/widgets/effects/animated_gradient.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/effects/scroll_more_hint.h"
#include "shared/widgets/effects/stained_glass_band.h"
#include "shared/widgets/effects/stained_glass_swatch.h"
#include "shared/widgets/effects/two_row_chip_marquee.h"
#include "shared/widgets/icons/lexicon_icon.h"
#include "shared/widgets/pills/labeled_pill.h"
#include "shared/widgets/pills/library_part_chips.h"
#include "shared/widgets/pills/open_hint_chip.h"
#include "shared/widgets/text/ai_rainbow_text.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/text/shrink_to_fit_text.h"
#include "support/booted_window.h"
#include "support/kit_fixtures.h"
#include "support/run_task.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Everything the page needs from the Bible text, collected up front so that the builder itself can
// run without awaiting anything.
struct GalleryData {
    QHash<QString, QString> verses; // passage id → KJV text
    // One entry per book in index order, including books with a count of zero. The test relies on
    // this when it expects 66 entries.
    BookCounts loveCounts;
    QHash<QString, QString> bookNames;
};

// Loads the translation before asking for verses, then walks the whole Bible chapter by chapter.
// That makes it the slow part of the test, hence the long time limit at the call.
QCoro::Task<GalleryData> loadGalleryData()
{
    BibleJsonService &text = BibleJsonService::instance();
    const QString kjv = QStringLiteral("kjv");
    co_await text.loadBibleData(kjv);
    GalleryData data;
    data.verses.insert(QStringLiteral("john_3_16"), co_await text.getVerse(QStringLiteral("john"), 3, 16, kjv));
    data.verses.insert(QStringLiteral("romans_8_28"), co_await text.getVerse(QStringLiteral("romans"), 8, 28, kjv));
    data.verses.insert(QStringLiteral("psalms_23_1"), co_await text.getVerse(QStringLiteral("psalms"), 23, 1, kjv));
    // The word boundaries on both sides make this match the whole word in either case: "Love,"
    // counts, while "loved" and "beloved" do not. Being static, the pattern is built once and
    // reused by the second palette run.
    static const QRegularExpression love(QStringLiteral("\\blove\\b"), QRegularExpression::CaseInsensitiveOption);
    // Copied into a named local so that the list stays alive and unchanged while the loop over it
    // suspends at the awaits inside.
    const QList<BibleBookMeta> books = text.getBibleIndex(kjv).books;
    for (const BibleBookMeta &book : books) {
        int count = 0;
        // Chapters are numbered from 1, so the last one equals the chapter count and the
        // comparison has to include it.
        for (int chapter = 1; chapter <= book.chapterCount; ++chapter)
            for (const BibleVerseData &verse : co_await text.getChapterVerses(book.id, chapter, kjv))
                count += int(verse.text.count(love));
        data.loveCounts.append({book.id, count});
        data.bookNames.insert(book.id, book.name);
    }
    co_return data;
}

// The page behind the gallery: the palette's background, under its gradient when it has one.
class GalleryPage final : public QWidget {
public:
    // Reads the palette's gradient once, so a palette applied after construction would leave the
    // old colours in the backdrop. The empty list stands in when the palette has none.
    GalleryPage() : _backdrop(new AnimatedGradient(AppColors::gradient().value_or(QList<QColor>{}), nullptr, this))
    {
        // Hidden explicitly, because a child left alone would appear together with the window.
        _backdrop->setVisible(AppColors::gradient().has_value());
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::background()); }
    // Keeps the backdrop as large as the page, since no layout manages it.
    void resizeEvent(QResizeEvent *) override { _backdrop->setGeometry(rect()); }

private:
    AnimatedGradient *_backdrop;
};

// Upper-cases the text itself, not just its look, so a caller can pass normal spelling.
KitText *heading(const QString &text)
{
    return new KitText(text.toUpper(), {.font = kitFont(11, 700, 0.8), .colour = &AppColors::textSecondary, .wrap = false});
}

// Unlike a heading, this leaves the wrap option at its default and uses the main text colour.
KitText *note(const QString &text, double size = 12)
{
    return new KitText(text, {.font = kitFont(size), .colour = &AppColors::text});
}

// Makes a sample of fixed size, so two of them and a gap of 10 take 290 of the column's 306. The
// decoration comes as a function, as does the label colour, which a caller can replace where the
// default would not stand out.
QWidget *decoratedSample(const QString &label, DecoratedBox::DecorationSource decoration,
                         ColourRole colour = &AppColors::text)
{
    auto *box = new DecoratedBox(std::move(decoration));
    box->setFixedSize(140, 56);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(new KitText(label, {.font = kitFont(11, 600), .colour = std::move(colour), .wrap = false}));
    // Holds the label at the top and leaves the lower part of the box bare. The pixel check on the
    // gradient card samples in that bare part.
    layout->addStretch();
    return box;
}

// Shows a given palette and not the active one, so the disc has the same base colour in both runs.
QWidget *swatch(const BibleThemePalette &palette)
{
    // The colour is copied into the function, so the disc does not depend on the palette reference
    // staying valid after this call.
    auto *disc = new DecoratedBox([colour = palette.primary] {
        BoxDecoration d;
        d.color = colour;
        // A radius of 24 is half of the 48-wide box, which rounds the square into a full circle.
        // Change the two together.
        d.radii = CornerRadii::all(24);
        return d;
    });
    disc->setFixedSize(48, 48);
    auto *layout = new QVBoxLayout(disc);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new StainedGlassSwatchOverlay(palette, disc));
    return disc;
}

// Lines widgets up from the left at their own widths, centred vertically. The default gap suits
// separate samples; the rainbow sentence passes 4 so that its pieces read as words of one line.
QWidget *row(std::initializer_list<QWidget *> widgets, int spacing = 8)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *widget : widgets)
        layout->addWidget(widget, 0, Qt::AlignVCenter);
    layout->addStretch();
    return holder;
}

// Makes a list too long for its window, so that the hint wrapped around it has something to point
// to. Eight lines at size 13 come to 104 before line spacing, gaps and margins are added, which
// together exceed the fixed height of 120.
QScrollArea *fadedList()
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // With both bars off there is no visible sign that the list goes on, apart from what the
    // wrapping widget draws.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(content);
    for (const char *name : {"King James Version", "World English Bible", "Berean Standard Bible",
                             "Reina-Valera 1909", "Septuagint (Brenton)", "Vulgate (Clementine)", "Geneva 1599",
                             "American Standard 1901"})
        layout->addWidget(note(QString::fromLatin1(name), 13));
    // The layout has to be on the content before this call, or the content would not show. The
    // area takes ownership of the widget here.
    area->setWidget(content);
    // Lets the content take the viewport's width while keeping at least the height its layout
    // needs, so it scrolls vertically and not sideways.
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    area->setFixedHeight(120);
    return area;
}

// The caller must delete the root. The card and the band are its descendants, kept here because
// the test needs their positions after layout, and they die with it.
struct Gallery {
    QWidget *root = nullptr;
    QWidget *gradientCard = nullptr;
    StainedGlassBand *band = nullptr;
};

// Expects complete input: the counts must produce at least one division with a book in it, and the
// study must contain the three passages named below. Some colours are read right away, so the
// palette must already be applied.
Gallery buildGallery(const GalleryData &data, FakePassageStudy &study, Router &router)
{
    auto *page = new GalleryPage;
    auto *columns = new QHBoxLayout(page);
    columns->setContentsMargins(20, 20, 20, 20);
    columns->setSpacing(20);
    QList<QVBoxLayout *> column;
    for (int i = 0; i < 3; ++i) {
        // The column is a widget and not a bare nested layout because a width can be fixed on a
        // widget, while a layout has no such setting.
        auto *holder = new QWidget;
        holder->setFixedWidth(306);
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        columns->addWidget(holder, 0, Qt::AlignTop);
        column.append(layout);
    }
    Gallery gallery;
    gallery.root = page;

    // Decorations, glass and AI accents.
    QVBoxLayout *one = column[0];
    one->addWidget(heading(QStringLiteral("Card decorations")));
    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    // Kept for the pixel check, which needs to find this card's place in the finished picture.
    gallery.gradientCard = decoratedSample(QStringLiteral("Gradient card"), [] { return gradientCardDecoration(12); });
    grid->addWidget(gallery.gradientCard, 0, 0);
    // The label is white here because the card is filled with the accent colour and not with a
    // surface colour.
    grid->addWidget(decoratedSample(QStringLiteral("Accent card"),
                                    [] { return accentCardDecoration(AppColors::primary(), 12); },
                                    [] { return QColor(Qt::white); }),
                    0, 1);
    // A frosted inset shows only over a card of its own.
    auto *frostHolder = new DecoratedBox([] { return accentCardDecoration(QColor::fromRgba(0xFF8E44AD), 12, false); });
    frostHolder->setFixedSize(140, 56);
    auto *frostLayout = new QVBoxLayout(frostHolder);
    // The margin of 8 leaves a rim of the purple card visible around the inset, which gets 124 by
    // 40 of the 140 by 56.
    frostLayout->setContentsMargins(8, 8, 8, 8);
    auto *frost = new DecoratedBox([] { return frostedInsetDecoration(); });
    auto *frostText = new QVBoxLayout(frost);
    frostText->setContentsMargins(8, 4, 8, 4);
    frostText->addWidget(new KitText(QStringLiteral("Frosted inset"),
                                     {.font = kitFont(11, 600), .colour = &AppColors::text, .wrap = false}));
    frostLayout->addWidget(frost);
    grid->addWidget(frostHolder, 1, 0);
    grid->addWidget(decoratedSample(QStringLiteral("Plain card"),
                                    [] {
                                        BoxDecoration d;
                                        d.color = plainCardColor();
                                        d.borderColor = AppColors::border();
                                        d.radii = CornerRadii::all(12);
                                        return d;
                                    }),
                    1, 1);
    one->addLayout(grid);
    one->addWidget(heading(QStringLiteral("Stained glass")));
    // The primary colour is handed over just in a stained-glass palette; the others pass no
    // colour. The choice is made once, while building.
    gallery.band = new StainedGlassBand(7, AppColors::stainedGlass() ? std::optional<QColor>(AppColors::primary()) : std::nullopt,
                                        QStringLiteral("cool"));
    // The fixed size guarantees that the two points compared in the test, 20,20 and 150,40, lie
    // inside the band.
    gallery.band->setFixedSize(300, 56);
    one->addWidget(gallery.band);
    // These palettes are looked up by id, so the row shows both glass styles even when the page
    // itself uses the light palette.
    one->addWidget(row({swatch(BibleThemePalette::byId(QStringLiteral("cathedral"))), note(QStringLiteral("Cathedral")),
                        swatch(BibleThemePalette::byId(QStringLiteral("rosette"))), note(QStringLiteral("Rosette"))}));
    one->addWidget(heading(QStringLiteral("AI accents")));
    auto *framed = note(QStringLiteral("Rainbow ring around a featured card"), 13);
    framed->setContentsMargins(12, 12, 12, 12);
    auto *ringContent = new QWidget;
    auto *ringLayout = new QVBoxLayout(ringContent);
    ringLayout->setContentsMargins(14, 12, 14, 12);
    ringLayout->addWidget(framed);
    // The outline is a finished colour, not a function, so it is mixed from the text colour of the
    // palette active now and would not follow a later change.
    auto *ring = new AnimatedGradientBorder(
        ringContent, {.radius = 14, .strokeWidth = 2, .glow = 4, .outlineColor = withAlpha(AppColors::text(), 0.35),
                      .colors = rainbowRingColors(), .duration = 3600ms});
    one->addWidget(ring);
    one->addWidget(row({note(QStringLiteral("Tap to"), 13),
                        new AiRainbowText(QStringLiteral("analyze"), kitFont(13, 700), aiSpectrumColors(), 2600ms),
                        note(QStringLiteral("this verse."), 13)},
                       4));
    one->addWidget(row({new AiSynthButton(QStringLiteral("Analyze"), true, [] {}),
                        new AiSynthButton(QStringLiteral("Quick"), false, [] {})}));
    one->addWidget(heading(QStringLiteral("Press feedback")));
    auto *bounced = new DecoratedBox([] { return gradientCardDecoration(10, {.shadow = false}); });
    auto *bouncedLayout = new QVBoxLayout(bounced);
    bouncedLayout->setContentsMargins(12, 8, 12, 8);
    bouncedLayout->addWidget(note(QStringLiteral("PressBounce")));
    one->addWidget(row({new PressBounce(bounced, [] {})}));
    auto *cardContent = new DecoratedBox([] { return gradientCardDecoration(12, {.shadow = false}); });
    auto *cardLayout = new QVBoxLayout(cardContent);
    cardLayout->setContentsMargins(12, 10, 12, 10);
    cardLayout->addWidget(note(QStringLiteral("InteractiveCard: lifts on hover")));
    // The radius repeats the 12 of the content's decoration. If they differed, the card's corners
    // and those of its content would no longer line up.
    one->addWidget(new InteractiveCard(cardContent, [] {}, CornerRadii::all(12)));
    one->addSpacing(6);
    one->addWidget(new PressableRow(note(QStringLiteral("Matthew Henry on John 3:16"), 13), [] {}, QMargins(10, 8, 10, 8),
                                    CornerRadii::all(8), QStringLiteral("Matthew Henry on John 3:16")));
    one->addStretch();

    // Motion, fitting and study cards.
    QVBoxLayout *two = column[1];
    two->addWidget(heading(QStringLiteral("Motion and fitting")));
    QList<MarqueeChip> chips;
    // The study's topics come first and three fixed names follow, so the marquee has chips to show
    // even for a study without topics. The const view keeps the loop from detaching the shared
    // list.
    for (const Topic &topic : std::as_const(study.topics))
        chips.append({topic.name, studyHex(topic.color), {}});
    for (const char *name : {"Grace", "Covenant", "Hope"})
        chips.append({QString::fromLatin1(name), QColor::fromRgba(0xFF8E44AD), {}});
    two->addWidget(new TwoRowChipMarquee(chips));
    two->addWidget(new ScrollMoreHint(fadedList()));
    // The title is too long on purpose: 28 characters in a width of 306 would have to average
    // under 11 each, which bold text at size 30 exceeds, so the shrinking has to happen.
    auto *shrunk = new ShrinkToFitText(QStringLiteral("Justification by Faith Alone"),
                                       {.font = kitFont(30, 700), .colour = &AppColors::text, .wrap = false}, 20);
    two->addWidget(shrunk);
    two->addWidget(new TopicRibbon(study.topics, 6));
    two->addWidget(heading(QStringLiteral("Passage cards")));
    for (const char *id : {"john_3_16", "romans_8_28", "psalms_23_1"}) {
        // The result is dereferenced unchecked, so the study must know these ids. It is copied
        // into a local, which means that the text set on the next line does not reach the study.
        BiblePassage passage = *study.getPassageById(QString::fromLatin1(id));
        // The passage id is also the key of the loaded verses. An id without an entry would give
        // an empty text and no error.
        passage.text = data.verses.value(passage.id);
        // One card of the three gets a callback and the others an empty function, so both forms
        // appear. The explicit function types are needed because a lambda and an empty value have
        // no common type for the conditional.
        two->addWidget(new PassageCard(passage, study, router, QStringLiteral("map"),
                                       passage.id == QLatin1String("romans_8_28") ? std::function<void()>([] {})
                                                                                 : std::function<void()>()));
    }
    two->addStretch();

    // Canon, quiz and pills.
    QVBoxLayout *three = column[2];
    three->addWidget(heading(QStringLiteral("\u201Clove\u201D in the KJV")));
    const CanonDistribution distribution = CanonDistribution::fromCounts(data.loveCounts);
    // Starts from the first division, so the list must not be empty. It is also the result when no
    // count is above zero.
    BibleCanonDivision busiest = distribution.divisionTotals.first().division;
    // The comparison is strict, so a tie keeps the earlier division. With totals 5, 9, 9 the
    // second replaces the first, and the third fails 9 > 9.
    for (const auto &entry : distribution.divisionTotals)
        if (entry.total > distribution.totalOf(busiest))
            busiest = entry.division;
    three->addWidget(new CanonDistributionCard(distribution, busiest, std::nullopt, {}, {}));
    const BookCounts books = distribution.booksOf(busiest);
    // The slice takes at most five books and copes with a shorter list, but reading the first
    // book's id requires at least one.
    three->addWidget(new CanonDivisionBooksCard(busiest, books.mid(0, 5), data.bookNames, books.first().first, {}));
    three->addWidget(heading(QStringLiteral("Quiz")));
    three->addWidget(new QuizPushButton(QStringLiteral("Check"), QColor::fromRgba(0xFF34C759), [] {}));
    // Same label and colour as the button above but with an empty callback, which together with
    // the border option shows the inactive form.
    three->addWidget(new QuizPushButton(QStringLiteral("Check"), QColor::fromRgba(0xFF34C759), {},
                                        {.disabledBorderColor = AppColors::border()}));
    // The two bars differ in more than the outcome: the first has no answer text and offers a
    // reason, while the second carries a whole verse, which tests a long text in the narrow
    // column.
    three->addWidget(new QuizResultBar(true, QString(), [] {}, {.onWhy = [] {}}));
    three->addWidget(new QuizResultBar(false, data.verses.value(QStringLiteral("john_3_16")), [] {},
                                       {.isLast = true, .docked = true}));
    three->addWidget(heading(QStringLiteral("Pills and marks")));
    const LexiconEntryRecord strongs{QStringLiteral("greek-backup"), QStringLiteral("Strong's Greek"), QStringLiteral("G26"),
                                     QStringLiteral("\u1F00\u03B3\u03AC\u03C0\u03B7"), QStringLiteral("love")};
    const LexiconEntryRecord thayer{QStringLiteral("greek-thayer"), QStringLiteral("Thayer's Greek"), QStringLiteral("G26"),
                                    QStringLiteral("\u1F00\u03B3\u03AC\u03C0\u03B7"), QStringLiteral("affection, good will")};
    // Both records share the entry id and differ in their source, so a pill can't be told apart by
    // the entry id alone. Index 0 points to the first record.
    three->addWidget(new LexiconSourcePills({strongs, thayer}, 0, {}, {QStringLiteral("Dictionary")}));
    three->addWidget(row({new LabeledPill(QStringLiteral("tune"), QStringLiteral("Settings"), [] {}),
                          new OpenHintChip(QStringLiteral("Open the topic map"), [] {}),
                          new LexiconIcon(AppColors::primary(), 24)}));
    // The two chip rows divide four states between them: installed with busy at 40 percent here,
    // available with unavailable below, where no progress is given.
    three->addWidget(new LibraryPartChips({.textState = LibraryPartState::installed,
                                           .narrationState = LibraryPartState::busy,
                                           .narrationProgress = 0.4,
                                           .onText = [] {}}));
    three->addWidget(new LibraryPartChips({.textState = LibraryPartState::available,
                                           .narrationState = LibraryPartState::unavailable,
                                           .onText = [] {}}));
    // Takes the router's address, so the router has to live longer than this row.
    three->addWidget(new LexiconDividerRow(QStringLiteral("G26"), &router));
    three->addStretch();
    return gallery;
}

} // namespace

// The two palettes differ in whether they use stained glass, which is what the pixel checks at the
// end of the test look at.
class UiKitGalleryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Without motion the marquee, the rainbow text and the gradients hold still, so the picture
    // does not depend on when it is taken.
    void initTestCase() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanupTestCase()
    {
        MotionPreference::instance().setAnimationsDisabled(false);
        // Applies the dark palette as the state later test classes find, because the last row here
        // leaves cathedral active.
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    }

    void gallery_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("cathedral") << QStringLiteral("cathedral");
    }
    void gallery()
    {
        QFETCH(QString, palette);
        // The text is gathered again for each palette row. The limit is generous because the
        // loader reads every chapter of the Bible.
        const GalleryData data = runWithin(loadGalleryData(), 120s);
        // These two checks cover the loader's result before anything is drawn: the verse is the
        // expected one, and no book was skipped in the count.
        QVERIFY(data.verses.value(QStringLiteral("john_3_16")).startsWith(QLatin1String("For God so loved")));
        QCOMPARE(data.loveCounts.size(), 66);

        AppColors::applyPalette(BibleThemePalette::byId(palette));
        FakePassageStudy study;
        fillHandMadeStudy(study);
        // The weights go into a process-wide service under the reference as its key, so they are
        // recorded before the cards exist, and they remain there afterwards. The three shares add
        // up to 62 + 28 + 10 = 100.
        TopicVerseWeightService::instance().recordLatest(
            QStringLiteral("John 3:16"),
            TopicVerseWeight{{{QStringLiteral("Love"), 62, {}, {}}, {QStringLiteral("Salvation"), 28, {}, {}},
                              {QStringLiteral("Faith"), 10, {}, {}}},
                             {}});
        auto router = makeKitRouter();
        const Gallery gallery = buildGallery(data, study, *router);
        // Frees the page even when a check below returns early. It is declared after the study and
        // router, so it is destroyed before them and no widget outlives what it points to.
        std::unique_ptr<QWidget> root(gallery.root);
        root->resize(1000, 1400);
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root.get()));
        // Waits for layout and painting to come to rest. Positions mapped below, and the picture
        // itself, would otherwise come from an unfinished state.
        QVERIFY(waitUntilSettled(*root));
        const QImage shot = root->grab().toImage();
        QCOMPARE(shot.size(), QSize(1000, 1400));
        QVERIFY(shot.save(screenShotPath(QStringLiteral("ui-kit-1-%1-1000x1400.png").arg(palette))));

        // The glass lies over the cards only in a stained-glass palette.
        const QPoint centre = gallery.gradientCard->mapTo(root.get(), gallery.gradientCard->rect().center() + QPoint(40, 8));
        // For a card of 140 by 56 the integer centre is 69,27, and the offset moves the sample to
        // 109,35. That is right of and below the label, so the pixel shows the card's fill and not
        // a letter.
        const QColor card = shot.pixelColor(centre);
        // In the light palette the fill must equal the surface colour exactly. In cathedral it
        // must merely differ, as the exact tint depends on the glass, and the colour's name is
        // printed on failure.
        if (palette == QLatin1String("cathedral"))
            QVERIFY2(card != AppColors::surface(), qPrintable(card.name()));
        else
            QCOMPARE(card, AppColors::surface());
        // Maps the band's top left corner into the page, so the two offsets below are measured
        // from the band and stay right if widgets above it change height.
        const QPoint bandAt = gallery.band->mapTo(root.get(), QPoint(0, 0));
        // Two points far apart must have different colours, so a band painted in one flat colour,
        // or not painted over a flat background, fails.
        QVERIFY(shot.pixelColor(bandAt + QPoint(20, 20)) != shot.pixelColor(bandAt + QPoint(150, 40)));
    }
};

// Registration comes after the class, and so does the moc include, because that generated code
// needs the full class declared in this .cpp file.
LECTORIO_TEST(UiKitGalleryTest)
#include "ui_kit_gallery_test.moc"
