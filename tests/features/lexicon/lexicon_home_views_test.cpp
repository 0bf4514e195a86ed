/*
 * Checks the figures, cards, theme views, finder and page stability of the lexicon home and word
 * page, with Qt Test running the private slots and the `_data` slots feeding rows to their
 * namesakes. Small builders make chips, theme sets and a router of blank pages, which the direct
 * widget tests tap and read back. The two rigs instead run a whole page over test stores and stop
 * one read at a gate. Those tests write their fixtures first, build the rig, show the page, note
 * what is on screen, open the gate and compare. Widgets are tracked by `QPointer` and by position,
 * so a rebuilt widget fails just as a shifted one does.
 */
#include "features/lexeme_analysis/application/lexicon_concordance_window.h"
#include "features/lexicon/application/lexicon_landing_figures.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/presentation/widgets/lexicon_quiz_card.h"
#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "features/review/application/review_store.h"
#include "services/bible/reader/translation_store.h"
#include "services/recents/recent_lexemes_store.h"
#include "services/session/user_keys.h"
#include "shared/state/asset_pack_generation.h"
#include "services/asset_packs/installed_asset_pack_service.h"
#include "shared/state/asset_pack_service.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "features/lexicon/presentation/screens/lexicon_finder_screen.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/screens/lexicon_screen.h"
#include "features/lexicon/presentation/widgets/lexeme_page_sections.h"
#include "features/lexicon/presentation/widgets/finder_result_views.h"
#include "features/lexicon/presentation/widgets/lexicon_landing_cards.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_views.h"
#include "lexicon_fixtures.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "support/gate.h"
#include "support/held_pack_service.h"
#include "support/queued_work.h"
#include "support/kit_pointer.h"
#include "support/lexicon_stores.h"
#include "support/manual_timers.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "support/settled_window.h"
#include "support/stale_layout.h"

#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::function<const lectorio::MemoCellSignals *(lectorio::LexiconProviders &)>)

namespace {

// Builds a route whose page is a blank widget: the tests read `router->location()` after a tap and
// never look at the page reached.
RouteEntry homeTestRoute(const QString &path, const QString &name)
{
    RouteEntry route;
    route.path = path;
    route.name = name;
    route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
    return route;
}

std::unique_ptr<Router> homeTestRouter()
{
    Router::Config config;
    config.routes = {homeTestRoute(QStringLiteral("/"), QStringLiteral("home")),
                     homeTestRoute(QStringLiteral("/lexicon/quiz"), QStringLiteral("lexicon-quiz")),
                     homeTestRoute(QStringLiteral("/lexicon/:strong"), QStringLiteral("lexeme"))};
    return std::make_unique<Router>(config);
}

// Leaves the transliteration and pronunciation at their defaults; a test that needs them sets them
// on the returned chip, which is how the meta lines are checked with and without those parts.
LexemeChip homeChip(const QString &strong, const QString &lemma, const QString &gloss, int count)
{
    LexemeChip chip;
    chip.strong = strong;
    chip.lemma = lemma;
    chip.gloss = gloss;
    chip.count = count;
    return chip;
}

// Fills `strongs` from the same chips, so the set's list of numbers and its resolved chips agree
// in content and order.
ResolvedThemeSet homeSet(const QString &id, const QString &title, QList<LexemeChip> chips)
{
    ResolvedThemeSet set;
    set.set.id = id;
    set.set.title = title;
    set.set.subtitle = QStringLiteral("Subtitle of ") + title;
    for (const LexemeChip &chip : chips)
        set.set.strongs << chip.strong;
    // Comes after the loop that reads the numbers: moved any earlier, `chips` would have nothing
    // dependable left to read and `strongs` could end up empty.
    set.chips = std::move(chips);
    return set;
}

// Four Greek words and one Hebrew, chosen for their edges: G0026 (116) stands before the commoner
// G0025 (143), so sorting shows; G9999 has count 0; and H0157 (208) has the highest count of the
// five yet belongs after the Greek words. The expected counts and orders in the theme tests follow
// from these numbers.
ResolvedThemeSet loveSet()
{
    ResolvedThemeSet set = homeSet(QStringLiteral("bespoke:love"), QStringLiteral("The words behind \"love\""),
                                   {homeChip("G0026", "ἀγάπη", "love", 116), homeChip("G0025", "ἀγαπάω", "to love", 143),
                                    homeChip("G5368", "φιλέω", "fond", 25), homeChip("G9999", "ἀγαπητός", "beloved", 0),
                                    homeChip("H0157", "אהב", "love", 208)});
    set.set.blurb = QStringLiteral("English uses one word.");
    return set;
}

// Gathers the text of descendants at any depth, hidden ones included, so finding a string here
// shows that it was built, not that it can be seen. The root's own text is left out, since
// `findChildren` looks below it.
QStringList homeTexts(const QWidget &root)
{
    QStringList texts;
    for (const KitText *text : root.findChildren<KitText *>())
        texts << text->text();
    return texts;
}

// A small index with two corpora. Its three lemmas and their counts (116, 143, 208) match the
// chips of `loveSet`, and each lemma sits in a single book, so the per-book figures add up to `n`.
const QByteArray kHomeIndex = R"({"corpora": {
  "TAGNT": {"order": ["john"], "books": {"john": 1000},
            "lemmas": {"G0026": {"n": 116, "b": {"john": 116}}, "G0025": {"n": 143, "b": {"john": 143}}}},
  "TAHOT": {"order": ["genesis"], "books": {"genesis": 500},
            "lemmas": {"H0157": {"n": 208, "b": {"genesis": 208}}}}}})";

// The word's entry, for a word page without the indexes (the home then has no theme of the day).
const QByteArray kLoveEntry = R"({"G0026": {"strong_number": "G0026", "lemma": "ἀγάπη", "gloss": "love"}})";

// What a user presses on a page: the controls it shows with a hand cursor or that take a click's focus.
QList<QPointer<QWidget>> shownControls(QWidget &root)
{
    // Holds the controls weakly, so one deleted later reads as null instead of leaving a dangling
    // pointer for `movedSince`.
    QList<QPointer<QWidget>> controls;
    for (QWidget *widget : root.findChildren<QWidget *>()) {
        // `cursor()` hands back an ancestor's cursor when a widget has none of its own, so without
        // the `WA_SetCursor` test each label inside a pressable card would count as a control. The
        // focus test takes `StrongFocus` too, as that includes the click bit, but leaves out
        // widgets reached by Tab alone.
        const bool pressable = (widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor)
                               || (widget->focusPolicy() & Qt::ClickFocus);
        if (pressable && widget->isVisibleTo(&root) && widget->isVisible())
            controls << widget;
    }
    return controls;
}

// Takes just the sections that are filled and on screen. One still waiting for its data may yet
// change its size, so holding it to its present place would report a change that is expected.
QList<QPointer<QWidget>> shownSections(QWidget &root)
{
    QList<QPointer<QWidget>> sections;
    for (LexemeLiveSection *section : root.findChildren<LexemeLiveSection *>())
        if (section->isFilled() && section->isVisible())
            sections << section;
    return sections;
}

// A control as it was seen: its place, and its name for a report once it is gone.
struct Place {
    QPointer<QWidget> control;
    QRect rect;
    QString name;
};

// Measures against the page's root, not the direct parent, so a control counts as moved also when
// some container above it shifts. Controls that have already gone are passed over, and the name is
// copied as text because the widget may not exist when it is reported.
QList<Place> placesOf(QWidget &root, const QList<QPointer<QWidget>> &controls)
{
    QList<Place> places;
    for (const QPointer<QWidget> &control : controls)
        if (control)
            places.append({control, QRect(control->mapTo(&root, QPoint()), control->size()),
                           QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(' ')
                               + control->objectName()});
    return places;
}

// Each control of `before` that is gone, hidden or elsewhere now; empty when none.
QString movedSince(QWidget &root, const QList<Place> &before)
{
    QStringList moved;
    // Tests for a null pointer first, since the later checks dereference the control, then for
    // hidden, then for a changed rectangle. Position and size both count: a control at 0,40 sized
    // 100x20 that is later at 0,60 gives "moved from 0,40 100x20 to 0,60 100x20".
    for (const Place &place : before) {
        const QRect was = place.rect;
        if (!place.control) {
            moved << place.name + QStringLiteral(" shown at %1,%2 %3x%4 was replaced")
                                      .arg(was.x()).arg(was.y()).arg(was.width()).arg(was.height());
            continue;
        }
        if (!place.control->isVisible()) {
            moved << place.name + QStringLiteral(" was hidden");
            continue;
        }
        const QRect now(place.control->mapTo(&root, QPoint()), place.control->size());
        if (now != was)
            moved << place.name + QStringLiteral(" moved from %1,%2 %3x%4 to %5,%6 %7x%8")
                                      .arg(was.x()).arg(was.y()).arg(was.width()).arg(was.height())
                                      .arg(now.x()).arg(now.y()).arg(now.width()).arg(now.height());
    }
    return moved.join(QStringLiteral("; "));
}

// Is true for a page with no sections at all, as `all_of` is on an empty range. A caller waiting
// for a page to fill therefore has to ask for a number of sections as well.
bool everySectionFilled(QWidget &root)
{
    const QList<LexemeLiveSection *> sections = root.findChildren<LexemeLiveSection *>();
    return std::all_of(sections.cbegin(), sections.cend(), [](LexemeLiveSection *section) { return section->isFilled(); });
}

using HeldCell = std::function<const MemoCellSignals *(LexiconProviders &)>;

// The lexicon home over its own providers, its quiz card's teaser held by a gate.
struct HomeRig {
    // `found` picks what the quiz card learns once the gate opens: a teaser, or none for today.
    // Its value is read after the wait through the lambda's closure, so the closure has to stay
    // alive while the coroutine is suspended.
    explicit HomeRig(bool found)
        : providers(stores.sources()),
          home({.page = {&providers, nullptr, router.get()},
                .translations = &stores.translations,
                .review = &review,
                .quizTeaser = [this, found]() -> QCoro::Task<std::optional<QuizTeaser>> {
                    // Everything the teaser answers comes after this wait, so until a test opens
                    // the gate the quiz card is the one section known to be without its answer.
                    co_await teaserGate.passed();
                    if (!found)
                        co_return std::nullopt;
                    co_return QuizTeaser{.id = QStringLiteral("lexicon:G0026"),
                                         .exercise = {.before = "ἀγάπη · agapē means ", .after = ".", .answer = "love",
                                                      .options = {"love", "grace", "peace", "faith"}},
                                         .kicker = QStringLiteral("TODAY'S WORD · GREEK")};
                }})
    {
    }

    // A word row of the day's theme sets that the home shows.
    LexiconThemeWordRow *shownThemeRow() const
    {
        // Asks for visibility relative to the home, so a row inside a section that is still held
        // back does not count. The result is null as long as the theme sets are not shown.
        for (LexiconThemeWordRow *row : home.findChildren<LexiconThemeWordRow *>())
            if (row->isVisibleTo(&home))
                return row;
        return nullptr;
    }

    // The order of these members matters: they are constructed from top to bottom and destroyed in
    // reverse. `home` comes last because it is given pointers to the providers, stores, review
    // store and router, and its teaser waits on the gate.
    Gate teaserGate;
    LexiconStores stores;
    LexiconProviders providers;
    ReviewStore review{&stores.preferences.store()};
    std::unique_ptr<Router> router = homeTestRouter();
    LexiconScreen home;
};

// What a row holds back: one cell of the providers, the word history stored
// on the device (no cell), or the read of the device's packs.
struct Held {
    // The two fields spell three cases: a cell set holds that cell, `packs` true holds the pack
    // read, and neither one means the stored word history is held. An empty `HeldCell{}` is thus a
    // case of its own, not a row that holds nothing.
    HeldCell cell;
    bool packs = false;
};

// The word page or the home over providers whose one cell (or the stored
// word history, or the packs) waits for a gate, as a slow read of its data would.
struct HeldRig {
    // The pack service's callback copies `holdsPacks` out of the argument, since `holding` is a
    // reference that need not outlive the constructor while the callback can run later. It also
    // captures `this`, so the rig must not be moved or copied once built.
    HeldRig(const Held &holding, bool home)
        : packs(std::make_shared<HeldPackService>([this, holdsPacks = holding.packs]() -> QCoro::Task<> {
              if (holdsPacks)
                  co_await holdRead();
          })),
          providers(heldSources())
    {
        // Set before the page is built below, so that the page's very first read of the cell
        // already stops at the gate. Assigned after the page, a read that started during
        // construction could slip past and the test would wait for a hold that never comes.
        held = holding.cell ? holding.cell(providers) : nullptr;
        LexemePageServices services{&providers, &packs, router.get()};
        // Replaces the history read just for the row that holds it. In the other rows the field
        // keeps its default, so the held cell or pack read is the single thing the rig makes wait.
        if (!holding.cell && !holding.packs)
            services.storedHistory = [this]() -> QCoro::Task<std::optional<LexemeHistoryInsight>> {
                co_await holdRead();
                co_return std::nullopt;
            };
        // Both pages come out of the same services, which lets one test body drive either. The
        // home's teaser answers at once with none, so the quiz card does not add a second wait to
        // the one being tested.
        if (home)
            page = std::make_unique<LexiconScreen>(LexiconHomeServices{
                .page = services, .translations = &stores.translations, .review = &review,
                .quizTeaser = []() -> QCoro::Task<std::optional<QuizTeaser>> { co_return std::nullopt; }});
        else
            page = std::make_unique<LexemeScreen>(QStringLiteral("G0026"), services);
    }
    ~HeldRig()
    {
        // Nothing is left awaiting the gate.
        gate.open();
        // Lets the released reads run to their end while the page, the providers and the gate they
        // use still exist. The page is then destroyed explicitly, ahead of the stores and router
        // it points to.
        drainQueuedWork();
        page.reset();
    }

    // Runs while `providers` is being initialised, so it may use only members declared before it,
    // here `stores`. The hook it installs is called with the cell being evaluated and decides
    // there whether that evaluation waits.
    LexiconProviders::Sources heldSources()
    {
        LexiconProviders::Sources sources = stores.sources();
        sources.hold = [this](const MemoCellSignals &evaluating) { return holdIfHeld(&evaluating); };
        return sources;
    }
    // Tells cells apart by address, not by name or value. The caller passes the address of a
    // reference, which is never null, so as long as `held` is null nothing matches and the
    // evaluations go straight through.
    QCoro::Task<> holdIfHeld(const MemoCellSignals *evaluating)
    {
        if (evaluating == held)
            co_await holdRead();
    }
    // `waiting` counts the reads now stopped at the gate: up before the wait, down after it. A
    // test can so prove that the page really asked for the held data before it compares anything;
    // with two reads of the same cell it would stand at 2.
    QCoro::Task<> holdRead()
    {
        ++waiting;
        co_await gate.passed();
        --waiting;
    }

    Gate gate;
    int waiting = 0;
    // Starts as null and is declared before `providers`, so an evaluation during their
    // construction compares against a defined value.
    const MemoCellSignals *held = nullptr;
    AssetPackStore packs;
    LexiconStores stores;
    LexiconProviders providers;
    ReviewStore review{&stores.preferences.store()};
    std::unique_ptr<Router> router = homeTestRouter();
    std::unique_ptr<QWidget> page;
};

} // namespace

// Lets `Held` travel through a test table's column and back out through `QFETCH`. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace, after `Held` is
// complete and before the first `addColumn<Held>`.
Q_DECLARE_METATYPE(Held)

// The home's cards, theme views and finder views, and the figures they show.
class LexiconHomeViewsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void figures()
    {
        // Covers both sides of the first separator (999 and 1,000) and a number that needs two of
        // them.
        const std::pair<qint64, const char *> grouped[] = {
            {0, "0"}, {999, "999"}, {1000, "1,000"}, {137779, "137,779"}, {1234567, "1,234,567"}};
        for (const auto &[value, shown] : grouped)
            QCOMPARE(groupedLexiconFigure(value), QString::fromLatin1(shown));

        // 300 lexemes of 10 uses each make 3,000 of the 6,000 words. The list reaches the steps at
        // 50, 100 and 250 lexemes, and the second has the share 100 x 10 / 6000. A step shows only
        // when the list is long enough to reach it.
        QList<int> counts;
        for (int i = 0; i < 300; ++i)
            counts << 10;
        QList<VocabularyMilestone> milestones = vocabularyMilestones(counts, 6000);
        QCOMPARE(milestones.size(), 3);
        QCOMPARE(milestones.at(0).lexemes, 50);
        QCOMPARE(milestones.at(2).lexemes, 250);
        QCOMPARE(milestones.at(1).share, 1000.0 / 6000.0);
        // One lexeme short of the first step at 50, so there is no milestone at all, not a partial
        // one.
        QCOMPARE(vocabularyMilestones(counts.mid(0, 49), 6000).size(), 0);
        // Brings the list to 1,100 lexemes, enough for two further steps. The counts stay in
        // falling order, with the tens ahead of the ones.
        for (int i = 0; i < 800; ++i)
            counts << 1;
        QCOMPARE(vocabularyMilestones(counts, 6000).size(), 5);
        // The halves round up: 12.5 becomes 13 and 12.49 becomes 12. The extra parentheses are
        // needed because the preprocessor would otherwise split the macro's arguments at the comma
        // inside the braces.
        QCOMPARE((VocabularyMilestone{50, 0.125}.percent()), 13);
        QCOMPARE((VocabularyMilestone{50, 0.1249}.percent()), 12);
    }

    void corporaGreekFirst()
    {
        LexemeIndex index;
        // The Hebrew corpus goes in first, so the Greek one leading the result cannot come from
        // the order of insertion.
        LexemeCorpus hebrew{QStringLiteral("TAHOT"), 30, {QStringLiteral("genesis")}, {}, {}};
        hebrew.lemmas.insert(QStringLiteral("H0001"), LexemeRecord{QStringLiteral("H0001"), 29});
        hebrew.lemmas.insert(QStringLiteral("H0002"), LexemeRecord{QStringLiteral("H0002"), 1});
        LexemeCorpus greek{QStringLiteral("TAGNT"), 10, {QStringLiteral("john"), QStringLiteral("jude")}, {}, {}};
        greek.lemmas.insert(QStringLiteral("G0001"), LexemeRecord{QStringLiteral("G0001"), 10});
        index.corpora.insert(hebrew.name, hebrew);
        index.corpora.insert(greek.name, greek);
        // A corpus without words or lemmas: three go in and two overviews come out, so a corpus
        // that is not there takes no card on the home.
        index.corpora.insert(QStringLiteral("EMPTY"), LexemeCorpus{QStringLiteral("EMPTY")});
        const QList<LexiconCorpusOverview> overviews = lexiconCorpusOverviews(index);
        QCOMPARE(overviews.size(), 2);
        QCOMPARE(overviews.at(0).label, QStringLiteral("Greek New Testament"));
        QCOMPARE(overviews.at(0).bookCount, 2);
        QCOMPARE(overviews.at(1).label, QStringLiteral("Hebrew Old Testament"));
        QCOMPARE(overviews.at(1).totalWords, 30);
        const QList<LexiconVocabularyShape> shapes = lexiconVocabularyShapes(index);
        QCOMPARE(shapes.at(0).isGreek, true);
        // H0001 has 29 uses and H0002 has 1, which together make the corpus total of 30. The
        // single-use lemma is the one hapax, and two lexemes are far below the first milestone at
        // 50, so that list stays empty.
        QCOMPARE(shapes.at(1).hapaxCount, 1);
        QCOMPARE(shapes.at(1).lexemeCount, 2);
        QVERIFY(shapes.at(1).milestones.isEmpty());
    }

    void homeMetrics()
    {
        // At 1000 the content stops at its limit of 900, and the 100 left over splits into 12 at
        // each edge and an inset of 38: (1000 - 24 - 900) / 2. At 900 the limit is not reached, so
        // the content is 900 - 24 = 876 and the inset falls to 0 instead of going negative.
        const LexiconHomeMetrics narrow = lexiconHomeMetrics(1000, false);
        QCOMPARE(narrow.inset, 38.0);
        QCOMPARE(narrow.contentWidth, 900.0);
        const LexiconHomeMetrics small = lexiconHomeMetrics(900, false);
        QCOMPARE(small.inset, 0.0);
        QCOMPARE(small.contentWidth, 876.0);
        QCOMPARE(lexiconHomeMetrics(1180, true).limit, 1360.0);
        QCOMPARE(lexiconHomeMetrics(1179, false).limit, 900.0);
    }

    void resumeAndRecentCards()
    {
        std::unique_ptr<Router> router = homeTestRouter();
        // A title equal to the lemma: the number on the recent card, no title line on the resume card.
        LexemeChip same = homeChip("G0026", "ἀγάπη", QString(), 0);
        QCOMPARE(LexiconRecentCard::secondLine(same), QStringLiteral("G26"));
        LexiconResumeCard resume(same, *router);
        QCOMPARE(homeTexts(resume), QStringList({"ἀγάπη", "G26"}));
        same.translit = QStringLiteral("agápē");
        QCOMPARE(LexiconResumeCard::metaLine(same), QStringLiteral("agápē · G26"));
        const LexemeChip counted = homeChip("H0157", "אהב", "love", 208);
        // Shown numbers drop their leading zeros (H0157 becomes H157), and a part that is missing
        // goes together with its separator: no transliteration here, and no "times" on the chip
        // above whose count is 0.
        QCOMPARE(LexiconResumeCard::metaLine(counted), QStringLiteral("H157 · 208 times"));
        QCOMPARE(LexiconRecentCard::secondLine(counted), QStringLiteral("love"));
        LexiconRecentCard recent(counted, *router);
        recent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&recent));
        QCOMPARE(recent.width(), LexiconRecentCard::kWidth);
        QVERIFY(homeTexts(recent).contains(QStringLiteral("208 times")));
        // The route keeps the padded number, H0157, although the card's meta line shows H157. The
        // two forms must not be mixed up, since the location is what names the word.
        tap(&recent);
        QCOMPARE(router->location(), QStringLiteral("/lexicon/H0157"));
    }

    void corpusCardsShareTheirHeight()
    {
        LexiconCorpusOverviewCards cards({{QStringLiteral("Greek New Testament"), true, 137779, 5394, 27},
                                          {QStringLiteral("Hebrew Old Testament"), false, 305507, 8674, 39}});
        cards.resize(900, 200);
        cards.show();
        // The places and sizes compared below come from a layout pass, so the cards have to be on
        // screen before they are read.
        QVERIFY(QTest::qWaitForWindowExposed(&cards));
        auto *greek = cards.findChild<QWidget *>(QStringLiteral("LexiconCorpusCard:Greek New Testament"));
        auto *hebrew = cards.findChild<QWidget *>(QStringLiteral("LexiconCorpusCard:Hebrew Old Testament"));
        QVERIFY(greek && hebrew);
        QVERIFY(greek->x() < hebrew->x());
        QCOMPARE(greek->height(), hebrew->height());
        QCOMPARE(greek->width(), hebrew->width());
        QVERIFY(homeTexts(cards).contains(QStringLiteral("137,779")));
    }

    void themeSection()
    {
        std::unique_ptr<Router> router = homeTestRouter();
        // The callbacks below write to these two by reference, so they are declared ahead of the
        // sections and outlive them. `opened` keeps growing through the test, which is why the
        // later size checks count earlier taps as well.
        QList<ResolvedThemeSet> opened;
        bool browsed = false;
        const LexiconThemeSetsSection::Actions actions{
            router.get(), [&opened](const ResolvedThemeSet &set) { opened << set; }, [&browsed] { browsed = true; }};
        const ResolvedThemeSet greekOnly = homeSet(QStringLiteral("x:greek"), QStringLiteral("Greek only"),
                                                   {homeChip("G3056", "λόγος", "word", 330)});

        // One set alone: the featured card, no rows, no browse-all unless the catalogue has more.
        LexiconThemeSetsSection one({loveSet()}, 1, false, actions);
        QVERIFY(one.heroCard());
        QVERIFY(one.rows().isEmpty());
        QVERIFY(!homeTexts(one).contains(QStringLiteral("MORE LIKE THIS")));
        QVERIFY(!one.browseAllButton());
        // Two sets but an unknown catalogue total: without a number to put in its label the button
        // stays away, instead of guessing from the sets at hand.
        LexiconThemeSetsSection unknownTotal({loveSet(), greekOnly}, std::nullopt, true, actions);
        QVERIFY(!unknownTotal.browseAllButton());

        LexiconThemeSetsSection section({loveSet(), greekOnly}, 12, false, actions);
        QVERIFY(section.browseAllButton());
        QCOMPARE(section.browseAllButton()->label(), QStringLiteral("Browse all 12 sets"));
        tap(section.browseAllButton());
        QVERIFY(browsed);
        // The first set goes to the featured card, so of two sets one is left for the rows.
        QCOMPARE(section.rows().size(), 1);
        QVERIFY(section.rows().at(0)->hasGreek() && !section.rows().at(0)->hasHebrew());
        QCOMPARE(section.rows().at(0)->summary(), QStringLiteral("1 Greek word"));
        tap(section.rows().at(0));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).set.id, QStringLiteral("x:greek"));

        // The featured card: at most three words a band, the band's count over all of them.
        LexiconThemeHeroCard *hero = section.heroCard();
        const QStringList texts = homeTexts(*hero);
        QVERIFY(texts.contains(QStringLiteral("The words behind \"love\"")));
        QVERIFY(texts.contains(QStringLiteral("4 words")));
        QVERIFY(texts.contains(QStringLiteral("1 word")));
        QVERIFY(texts.contains(QStringLiteral("Explore all 5 words")));
        // Three Greek rows (143, 116 and 25 uses) and one Hebrew row. G9999, the fourth Greek
        // word, gets no row, yet it is still counted in "4 words" and "all 5 words".
        QCOMPARE(hero->findChildren<LexiconThemeWordRow *>().size(), 4);
        QVERIFY(!hero->findChild<LexiconThemeWordRow *>(QStringLiteral("LexiconThemeWordRow:G9999")));
        tap(hero->exploreButton());
        QCOMPARE(opened.size(), 2);

        // A set with words of one language gets no head for the other, and the text passed in for
        // the card's link takes the place of the "Explore all" wording.
        LexiconThemeHeroCard greekCard(greekOnly, {}, QStringLiteral("Compare across the canon"), *router);
        QVERIFY(!greekCard.findChild<LexiconLanguageHead *>(QStringLiteral("LexiconLanguageHead:Hebrew · Old Testament")));
        QVERIFY(homeTexts(greekCard).contains(QStringLiteral("Compare across the canon")));

        // One use of 1,000 would be 0.001, too thin to see, so it is raised to 0.04; 500 of 1,000
        // is above that floor and stays 0.5. A largest count of 0 gives 0, which also keeps the
        // division from being made by zero.
        QCOMPARE(lexiconThemeBarFraction(1, 1000), 0.04);
        QCOMPARE(lexiconThemeBarFraction(500, 1000), 0.5);
        QCOMPARE(lexiconThemeBarFraction(3, 0), 0.0);
        LexiconThemeWordRow never(homeChip("G9999", "ἀγαπητός", "beloved", 0), 116, kLexiconGreekColour, *router);
        QVERIFY(homeTexts(never).contains(QStringLiteral("never on its own")));
        QVERIFY(!never.findChild<QWidget *>(QStringLiteral("LexiconBar")));
    }

    void themeRowsOfTheCatalogue()
    {
        LexiconThemeSet greek{QStringLiteral("x"), QStringLiteral("Greek"), QStringLiteral("s"), {},
                              {QStringLiteral("G0026"), QStringLiteral("G0025")}};
        // `set` returns a plain pointer to a row without a parent here, so the `unique_ptr` is
        // what deletes it. The summary is worked out from the set's numbers alone, as no chips are
        // passed.
        std::unique_ptr<LexiconThemeRow> row(LexiconThemeRow::set({}, greek));
        QCOMPARE(row->summary(), QStringLiteral("2 Greek words"));
        QVERIFY(row->hasGreek() && !row->hasHebrew());
        LexiconThemeSet none{QStringLiteral("y"), QStringLiteral("None"), QStringLiteral("s"), {}, {}};
        std::unique_ptr<LexiconThemeRow> empty(LexiconThemeRow::set({}, none));
        QCOMPARE(empty->summary(), QStringLiteral("No words"));
        QVERIFY(!empty->hasGreek() && !empty->hasHebrew());
    }

    void themeSheet()
    {
        // Zero and one have wordings of their own, and the plain count begins at 2, so "1 TIMES"
        // cannot appear.
        QCOMPARE(lexiconCountTag(0), QStringLiteral("NOT ATTESTED ON ITS OWN"));
        QCOMPARE(lexiconCountTag(1), QStringLiteral("ONCE IN THE WHOLE CANON"));
        QCOMPARE(lexiconCountTag(12), QStringLiteral("12 TIMES"));
        LexemeChip bare = homeChip("G5020", "ταρταρόω", QString(), 1);
        QCOMPARE(LexiconThemeSheetRow::metaLine(bare), QStringLiteral("G5020"));
        bare.translit = QStringLiteral("tartaróō");
        bare.pronunciation = QStringLiteral("tar-tar-o'-o");
        QCOMPARE(LexiconThemeSheetRow::metaLine(bare), QStringLiteral("tartaróō · G5020 · say \"tar-tar-o'-o\""));

        QStringList pushed;
        LexiconThemeSheet sheet(loveSet(), [&pushed](const QString &location) { pushed << location; }, {});
        // Every word of the set, Greek commonest first, then Hebrew.
        QCOMPARE(sheet.rows().size(), 5);
        // By count the Greek words run 143, 116, 25, 0, and H0157 follows them although its 208 is
        // the largest: language is sorted before count. The word with no uses keeps its row here,
        // unlike on the featured card.
        QCOMPARE(sheet.rows().at(0)->chip().strong, QStringLiteral("G0025"));
        QCOMPARE(sheet.rows().at(4)->chip().strong, QStringLiteral("H0157"));
        QVERIFY(homeTexts(sheet).contains(QStringLiteral("NOT ATTESTED ON ITS OWN")));
        // The quiz opens with the set's id in the query and a row opens its own word. Row 1 is
        // G0026, the second commonest, so the pushed list also confirms the order of the rows.
        tap(sheet.quizButton());
        tap(sheet.rows().at(1));
        QCOMPARE(pushed, QStringList({"/lexicon/quiz?set=bespoke:love", "/lexicon/G0026"}));
        QVERIFY(sheet.heightForWidth(400) > 5 * 60);
    }

    void finderViews()
    {
        // Eleven cells with ten gaps of 8 fill 600: (600 - 80) / 11 = 47.27. The number of columns
        // is kept between 1 and 12, so a width of 20 still gives one column and 2000 does not go
        // past twelve.
        QCOMPARE(FinderStepChips::columnsFor(600), 11);
        QVERIFY(qAbs(FinderStepChips::cellWidthFor(600) - 47.27) < 0.01);
        QCOMPARE(FinderStepChips::columnsFor(20), 1);
        QCOMPARE(FinderStepChips::columnsFor(2000), 12);
        QCOMPARE(finderRenderedLine(QStringLiteral("love"), 1), QStringLiteral("rendered \"love\" 1 time"));
        QCOMPARE(finderRenderedLine(QStringLiteral("love"), 2), QStringLiteral("rendered \"love\" 2 times"));

        QStringList labels;
        for (int i = 1; i <= 150; ++i)
            labels << QString::number(i);
        QList<int> picked;
        FinderStepChips grid(labels, [&picked](int index) { picked << index; }, true);
        grid.resize(600, grid.heightForWidth(600));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.chips().size(), 150);
        // With eleven columns, index 10 ends the first row and index 11 starts the second. Real
        // widths are whole pixels, hence the tolerance of 1 around 47 further down.
        QCOMPARE(grid.chips().at(10)->y(), 0);
        QVERIFY(grid.chips().at(11)->y() > 0);
        QVERIFY(qAbs(grid.chips().at(0)->width() - 47) <= 1);
        // The callback gets the position counted from 0, not the label: index 2 is the chip that
        // reads "3".
        tap(grid.chips().at(2));
        QCOMPARE(picked, QList<int>({2}));

        // A lemma missing from the curated copy gets the computed usage line; a Hebrew lemma runs right to left.
        FinderLemma lemma{QStringLiteral("H0157"), QStringLiteral("אהב"), QStringLiteral("ʼâhab"), {},
                          QStringLiteral("love"), {}, 208, {}};
        FinderResultRow row(lemma, {}, 1, QStringLiteral("love"), {});
        QVERIFY(homeTexts(row).contains(QStringLiteral("rendered \"love\" 1 time")));
        // Looks for the one text that is both the lemma and laid out right to left, since the
        // other texts of the row, such as the gloss, need not run that way.
        bool rtl = false;
        for (const KitText *text : row.findChildren<KitText *>())
            rtl = rtl || (text->text() == QStringLiteral("אהב") && text->layoutDirection() == Qt::RightToLeft);
        QVERIFY(rtl);
    }

    // A search answered while the index, the copy and the books are still on
    // their way shows a ring, not results built without them: those would be
    // built again, under a press, when the data lands.
    void finderResultsComeWithTheirData()
    {
        LexiconFixtures fixtures;
        fixtures.write(QStringLiteral("lexicons/finder_index.json"),
                       R"({"lemmas": {"G0026": {"l": "ἀγάπη", "t": "agápē", "n": 116}}, "keys": {"agape": ["G0026"]}})");
        ManualTimers timers;
        std::unique_ptr<Router> router = homeTestRouter();
        // Declared before the finder, which waits on it through its data callback, so the gate is
        // destroyed after the finder.
        Gate gate;
        LexiconFinderScreen finder({.mode = FinderMode::original,
                                    .router = router.get(),
                                    .timers = timers.factory(),
                                    .data = [&gate]() -> QCoro::Task<FinderData> {
                                        co_await gate.passed();
                                        FinderData data;
                                        data.index = co_await LexemeIndex::load();
                                        data.copy = co_await LexemeCopy::load();
                                        co_return data;
                                    }});
        finder.resize(800, 600);
        finder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finder));
        finder.field()->setText(QStringLiteral("agape"));
        // Submits directly, because the timers are manual and nothing advances them here: a search
        // left to the typing delay would never start.
        finder.submit();
        // The state under test: the search has its answer while the data is still held. Both facts
        // are checked before looking for rows, or a missing row could just mean that the search
        // had not finished.
        QTRY_VERIFY(finder.searched());
        QVERIFY(!finder.hasData());
        const auto shownRow = [&finder]() -> FinderResultRow * {
            for (FinderResultRow *row : finder.findChildren<FinderResultRow *>())
                if (row->isVisibleTo(&finder))
                    return row;
            return nullptr;
        };
        QVERIFY(!shownRow());
        QVERIFY(finder.body()->findChild<LoadingRing *>());

        gate.open();
        QTRY_VERIFY(finder.hasData() && shownRow());
        // Weak pointers taken at the first sight of a result. If the remaining queued work built
        // the row or the body again, `row` would turn null or `finder.body()` would be another
        // widget.
        const QPointer<FinderResultRow> row(shownRow());
        const QPointer<QWidget> body(finder.body());
        drainQueuedWork();
        QVERIFY(row && body == finder.body());
    }

    // A section filled after the others (the quiz card, whose teaser is held)
    // would open above the theme sets and push their rows down under a press:
    // the home shows its sections together once each is filled.
    void theHomesSectionsShowOnceEachIsFilled_data()
    {
        QTest::addColumn<bool>("found");
        QTest::newRow("quiz teaser held, then found") << true;
        QTest::newRow("quiz teaser held, then none today") << false;
    }

    void theHomesSectionsShowOnceEachIsFilled()
    {
        QFETCH(bool, found);
        LexiconFixtures fixtures;
        fixtures.write(QStringLiteral("lexicons/lexeme_index.json"), kHomeIndex);
        HomeRig rig(found);
        rig.home.resize(1280, 900);
        rig.home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.home));
        // Every section but the held one settles, at the home's width.
        QTRY_VERIFY(rig.home.desktop());
        drainQueuedWork();
        // A filled section is not enough for this wait, since a section may be filled with nothing
        // to show; a word row must exist in it too. The row need not be visible yet, because the
        // home may be holding its sections back.
        const auto themesFilled = [&rig] {
            auto *themes = rig.home.content()->findChild<LexemeLiveSection *>(QStringLiteral("LexiconHomeThemes"));
            return themes && themes->isFilled() && themes->findChild<LexiconThemeWordRow *>();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(themesFilled(), qPrintable(homeTexts(*rig.home.content()).join(" | ")), 20000);
        drainQueuedWork();
        auto *quiz = rig.home.content()->findChild<LexiconQuizCard *>();
        // Proves that the gate still holds the teaser now that the theme sets have their data.
        // Without this the rest of the test would compare two equal moments.
        QVERIFY(quiz && !quiz->teaserAnswered());
        // Null is a valid result: it means the home has kept the rows back until the quiz card is
        // ready. If a row did show early, it has to be the same widget in the same place after the
        // gate opens.
        const QPointer<LexiconThemeWordRow> early(rig.shownThemeRow());
        const QPoint earlyAt = early ? early->mapTo(&rig.home, QPoint()) : QPoint();

        rig.teaserGate.open();
        QTRY_VERIFY(quiz->teaserAnswered() && rig.shownThemeRow());
        // The card shows at its height, not easing open over the rows.
        QVERIFY(!quiz->findChild<AnimatedHeightBox *>()->isAnimating());
        drainQueuedWork();
        QTRY_VERIFY(!quiz->findChild<AnimatedHeightBox *>()->isAnimating());
        LexiconThemeWordRow *row = rig.shownThemeRow();
        QVERIFY(row);
        // Holds for both rows of the table: the card is visible whether a teaser was found or
        // there is none today.
        QCOMPARE(bool(quiz->card()->isVisibleTo(&rig.home)), true);
        if (early) {
            QVERIFY2(early == row, "a theme word row shown before the quiz card landed was replaced");
            QCOMPARE(row->mapTo(&rig.home, QPoint()), earlyAt);
        }
        // Settled, the home holds its places: no later layout pass moves a row under a press.
        QVERIFY(waitUntilSettled(rig.home));
        const QStringList faults = layoutFaultsOfSettled(rig.home);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // A slow read of any one cell of the word page or the home (or of the
    // word history stored on the device, or of the device's packs) holds the
    // page back; once it lands, every control shown before is the same widget
    // in the same place, and nothing moves as the page settles.
    void nothingShownMovesWhenHeldDataLands_data()
    {
        QTest::addColumn<bool>("home");
        QTest::addColumn<Held>("held");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("indexes");
        QTest::addColumn<bool>("dataTab");
        // The word page at a width that lays every card out in one column, or
        // in tabs (the peer group's), on its overview or its data tab.
        const auto row = [](const char *name, bool home, HeldCell cell, int width = 1000, bool dataTab = false) {
            // The home is always laid out at 1280, whatever width the row names; the width
            // argument matters for the word page alone. Rows made here have the indexes in place,
            // so the held cell is what differs between them.
            QTest::newRow(name) << home << Held{cell} << (home ? 1280 : width) << true << dataTab;
        };
        // The packs' read held, with the lexicon's indexes on the device (its
        // tagged text is not) or missing: each page shows a download card.
        const auto packs = [](const char *name, bool home, bool indexes) {
            // Leaves the cell empty and sets `packs`, so the rig holds the pack read and leaves
            // the stored history at its default.
            QTest::newRow(name) << home << Held{{}, true} << (home ? 1280 : 1000) << indexes << false;
        };
        packs("word: packs", false, true);
        packs("word: packs, indexes missing", false, false);
        packs("home: packs, indexes missing", true, false);
        row("word: indexes missing", false, [](LexiconProviders &p) { return &p.indexMissing(); });
        row("word: copy entry", false, [](LexiconProviders &p) { return &p.copyEntry(); });
        row("word: dossier", false, [](LexiconProviders &p) { return &p.dossier(); });
        row("word: occurrences", false, [](LexiconProviders &p) { return &p.occurrences(); });
        row("word: parsing", false, [](LexiconProviders &p) { return &p.parsingMatrix(); });
        row("word: root family", false, [](LexiconProviders &p) { return &p.rootFamily(); });
        row("word: root family index", false, [](LexiconProviders &p) { return &p.rootFamilyIndex(); });
        row("word: author share", false, [](LexiconProviders &p) { return &p.authorShare(); });
        row("word: collocation", false, [](LexiconProviders &p) { return &p.collocation(); });
        row("word: auto comparison", false, [](LexiconProviders &p) { return &p.autoComparison(); });
        row("word: comparison", false, [](LexiconProviders &p) { return &p.comparison(); });
        row("word: peer group", false, [](LexiconProviders &p) { return &p.peerGroup(); }, 1280);
        // The canon section reads the book names: in the column, and on the data tab above and below the tab bar.
        row("word: book names", false, [](LexiconProviders &p) { return &p.bookNames(); });
        row("word: book names, data tab", false, [](LexiconProviders &p) { return &p.bookNames(); }, 1280, true);
        row("word: book names, data tab, narrow", false, [](LexiconProviders &p) { return &p.bookNames(); }, 600, true);
        row("word: suggestions", false, [](LexiconProviders &p) { return &p.comparisonSuggestions(); });
        row("word: occurrence total", false, [](LexiconProviders &p) { return &p.occurrenceTotal(); });
        row("word: sources", false, [](LexiconProviders &p) { return &p.sources(); });
        row("word: renderings", false, [](LexiconProviders &p) { return &p.renderings(); });
        // An empty cell with `packs` false is how a row asks for the stored word history to be
        // held.
        row("word: stored word history", false, HeldCell{});
        row("home: indexes missing", true, [](LexiconProviders &p) { return &p.indexMissing(); });
        row("home: theme sets", true, [](LexiconProviders &p) { return &p.dailyThemeSets(); });
        row("home: resume", true, [](LexiconProviders &p) { return &p.resume(); });
        row("home: recent chips", true, [](LexiconProviders &p) { return &p.recentChips(); });
        row("home: corpus overviews", true, [](LexiconProviders &p) { return &p.corpusOverviews(); });
        row("home: vocabulary shapes", true, [](LexiconProviders &p) { return &p.vocabularyShapes(); });
    }

    void nothingShownMovesWhenHeldDataLands()
    {
        QFETCH(bool, home);
        QFETCH(Held, held);
        QFETCH(int, width);
        QFETCH(bool, indexes);
        QFETCH(bool, dataTab);
        LexiconFixtures fixtures;
        // Fixtures come before the rig, whose page may begin to read as soon as it is built.
        // Without the indexes the word page gets the one entry it needs to show its word, while
        // the home gets no file at all.
        if (indexes)
            fixtures.write(QStringLiteral("lexicons/lexeme_index.json"), kHomeIndex);
        else if (!home)
            fixtures.write(QStringLiteral("lexicons/greek-backup.json"), kLoveEntry);
        HeldRig rig(held, home);
        QWidget &page = *rig.page;
        // The cast holds because the rows that set `dataTab` are word pages. The tab is chosen
        // before the page shows, so a change of tab is not mistaken for controls moving.
        if (dataTab)
            static_cast<LexemeScreen &>(page).setTab(LexemeTab::data);
        page.resize(width, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The page asked for the held data and waits for it; all else it asks lands meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(rig.waiting > 0, 20000);
        // Gives the data that is not held time to land, so that its own changes are over before
        // the places are noted. The check after the loop makes sure the held read is still at the
        // gate.
        drainQueuedWork();
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
        QVERIFY(rig.waiting > 0);
        // A section shown already was filled without the held data: it keeps its size too.
        const QList<QPointer<QWidget>> before = shownControls(page) + shownSections(page);
        const QList<Place> placesBefore = placesOf(page, before);

        rig.gate.open();
        // Asks for more than one section because `everySectionFilled` is also true on a page that
        // has none yet. The pack rows wait for the store to be loaded as well, since filled
        // sections alone do not show that the held read has landed.
        QTRY_VERIFY_WITH_TIMEOUT(everySectionFilled(page) && page.findChildren<LexemeLiveSection *>().size() > 1
                                     && (!held.packs || rig.packs.loaded()),
                                 20000);
        drainQueuedWork();
        const QString replaced = movedSince(page, placesBefore);
        QVERIFY2(replaced.isEmpty(), qPrintable(replaced));
        // Settled: what shows now stays as the page goes on turning.
        const QList<QPointer<QWidget>> shown = shownControls(page);
        QVERIFY(!shown.isEmpty());
        // Notes the places afresh, now with the controls that came with the held data. The first
        // comparison could not cover those, as they did not exist when it began.
        const QList<Place> placesShown = placesOf(page, shown);
        drainQueuedWork();
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
        const QString moved = movedSince(page, placesShown);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
    }

    // The day's only set, of a catalogue that holds more, still offers the rest, wide or narrow.
    void aLoneThemeSetStillOffersTheRest_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::newRow("wide") << true;
        QTest::newRow("narrow") << false;
    }
    void aLoneThemeSetStillOffersTheRest()
    {
        QFETCH(bool, wide);
        std::unique_ptr<Router> router = homeTestRouter();
        const ResolvedThemeSet love{.set = {.id = QStringLiteral("bespoke:love"), .title = QStringLiteral("Love"),
                                            .strongs = {QStringLiteral("G0026")}},
                                    .chips = {{.strong = QStringLiteral("G0026"), .lemma = QStringLiteral("ἀγάπη"),
                                               .gloss = QStringLiteral("love"), .count = 116}}};
        QWidget window;
        auto *section = new LexiconThemeSetsSection({love}, 5, wide, {.router = router.get()});
        // The layout makes the window the section's parent, so the section created with plain
        // `new` is deleted with the window.
        flushColumn(&window, 0)->addWidget(section);
        window.resize(wide ? 1100 : 420, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Checks that the button exists before asking whether it can be seen: a layout for one of
        // the two widths could build it and then leave it hidden.
        QVERIFY(section->browseAllButton());
        QTRY_VERIFY(section->browseAllButton()->isVisible());
    }

    // Typing waits 220 ms after the last key; a newer search overtakes an older one.
    void finderDebounce()
    {
        LexiconFixtures fixtures;
        ManualTimers timers;
        std::unique_ptr<Router> router = homeTestRouter();
        LexiconFinderScreen finder({.router = router.get(), .timers = timers.factory()});
        finder.resize(800, 600);
        QTRY_VERIFY(finder.hasData());
        QLineEdit *field = finder.field();
        // `setText` does not emit `textEdited`, which Qt keeps for edits by the user, so the
        // signal is sent by hand to stand for a key press. The keys fall at 0, 100, 200 and 300 ms
        // and the loop ends at 400, by which time a delay not restarted by each key would have
        // fired at 220.
        for (const QString &text : {QStringLiteral("l"), QStringLiteral("lo"), QStringLiteral("lov"), QStringLiteral("love")}) {
            field->setText(text);
            Q_EMIT field->textEdited(text);
            timers.advance(100ms);
        }
        QCOMPARE(finder.searchesStarted(), 0);
        // Completes 100 + 120 = 220 ms since the last key, and the four keys together start a
        // single search.
        timers.advance(120ms);
        QCOMPARE(finder.searchesStarted(), 1);
        QTRY_VERIFY(finder.searched());
        QVERIFY(!finder.isLoading());
        QCOMPARE(finder.englishResult().query, QStringLiteral("love"));
        // Submitting searches at once.
        finder.submit();
        QCOMPARE(finder.searchesStarted(), 2);
        // Tapping the current mode does nothing; another mode searches at once.
        tap(finder.modeChip(FinderMode::english));
        QCOMPARE(finder.searchesStarted(), 2);
        tap(finder.modeChip(FinderMode::original));
        QCOMPARE(finder.mode(), FinderMode::original);
        QCOMPARE(finder.searchesStarted(), 3);
        QTRY_VERIFY(finder.searched());
        // No original is spelled "love" here: once searched, the offer to search it as English.
        auto *original = qobject_cast<FinderOriginalView *>(finder.body());
        QVERIFY(original && original->switchButton());
        tap(original->switchButton());
        QCOMPARE(finder.mode(), FinderMode::english);
        QCOMPARE(finder.searchesStarted(), 4);
        QTRY_VERIFY(finder.searched());
        // Verse mode never searches while typing.
        tap(finder.modeChip(FinderMode::verse));
        // Taken after the change to verse mode, so the comparison measures typing alone. The 500
        // ms that follow are well past the 220 ms delay, so a search that was merely postponed
        // would have started by then.
        const int before = finder.searchesStarted();
        field->setText(QStringLiteral("John 3:16"));
        Q_EMIT field->textEdited(field->text());
        timers.advance(500ms);
        QCOMPARE(finder.searchesStarted(), before);
        QVERIFY(!finder.searched());
        QVERIFY(finder.findChild<FinderVerseView *>());
    }
};

// The class with `Q_OBJECT` is declared in a .cpp file, so moc's output for it has to be included
// after the class, as is done below.
LECTORIO_TEST(LexiconHomeViewsTest)
#include "lexicon_home_views_test.moc"
