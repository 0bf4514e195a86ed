// The walk's text functions, its three value loaders, and the pieces of the
// home screen drawn from them: hero, walk, stops, plan cards, coverage and
// the settings' choosers.

#include "devotional_views_fixture.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_walk_providers.h"
#include "features/devotional/presentation/widgets/devotional_coverage_sheet.h"
#include "features/devotional/presentation/widgets/devotional_reading_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_scripture_hero.h"
#include "features/devotional/presentation/widgets/devotional_settings_sheet.h"
#include "features/devotional/presentation/widgets/devotional_walk.h"
#include "features/devotional/presentation/widgets/devotional_walk_stops.h"
#include "services/bible/reader/translation_store.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/presentation/widgets/hymn_card_pieces.h"
#include "features/hymns/presentation/widgets/hymn_download_button.h"
#include "features/hymns/presentation/widgets/tab/hymn_list_card.h"
#include "features/letters/presentation/widgets/letter_author_avatar.h"
#include "shared/navigation/router.h"
#include "shared/state/connectivity_store.h"
#include "support/fake_audio_queue_player.h"
#include "support/temp_preferences.h"
#include "services/study/bible_study_store.h"
#include "services/settings/widget_preferences_store.h"
#include "services/bible/bible_canon.h"
#include "shared/widgets/text/kit_text.h"
#include "support/gate.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

using namespace lectorio;
using namespace lectorio::test;

namespace {

QString sentenceOf(int length, QChar end = u'.')
{
    QString text;
    while (text.size() < length - 1)
        text += QStringLiteral("word ");
    text = text.left(length - 1).trimmed();
    while (text.size() < length - 1)
        text += u'x';
    return text + end;
}

Hymn walkHymn(const char *id, const char *title)
{
    Hymn hymn;
    hymn.id = QString::fromLatin1(id);
    hymn.title = QString::fromLatin1(title);
    return hymn;
}

QCoro::Task<HymnLibrary> noInstalledHymns() { co_return HymnLibrary{}; }
QCoro::Task<HymnLibrary> catalogueHymns()
{
    HymnLibrary library;
    library.hymns = {walkHymn("amazing-grace", "Amazing Grace")};
    co_return library;
}
QCoro::Task<QList<CommentaryEntry>> anOnlineExcerpt(QString, QString, int, int)
{
    CommentaryEntry entry;
    entry.author = QStringLiteral("Online");
    entry.text = QStringLiteral("From the catalogue.");
    co_return QList<CommentaryEntry>{entry};
}

DevotionalStep stepOf(DevotionalStepKind kind, const char *id, std::optional<QString> body = std::nullopt)
{
    DevotionalStep step;
    step.id = QString::fromLatin1(id);
    step.kind = kind;
    step.title = QStringLiteral("John 3");
    step.toolLabel = QStringLiteral("READ");
    step.minutes = 5;
    step.icon = QStringLiteral("menu_book");
    step.body = std::move(body);
    step.verseLink = QStringLiteral("/bible?book=john&chapter=3&verse=16");
    return step;
}

QCoro::Task<LetterLibrary> aLetterOfTheDay()
{
    Letter letter;
    letter.id = QStringLiteral("polycarp-philippians");
    letter.title = QStringLiteral("To the Philippians");
    letter.author = QStringLiteral("Polycarp");
    co_return LetterLibrary{.letters = {letter}};
}
QCoro::Task<std::optional<LetterBody>> aQuotableBody(Letter letter)
{
    LetterBody body;
    body.id = letter.id;
    body.title = letter.title;
    body.author = letter.author;
    body.sections = {{.id = QStringLiteral("1"),
                      .paragraphs = {QStringLiteral("Stand fast therefore in these things and follow the example of "
                                                    "the Lord, being firm and unchangeable in the faith.")}}};
    co_return body;
}

// A stop of the walk as the user sees it: the same objects in the same place.
struct SeenStop {
    QPointer<DevotionalWalkStop> stop;
    QPointer<QWidget> child;
    QRect place;
};

QRect placeIn(const QWidget &widget, const QWidget &window)
{
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

} // namespace

class DevotionalWalkContentTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { (void)runToEnd(BibleCanon::instance().books()); }

    void anchorsReadBookChapterAndFirstVerse()
    {
        QCOMPARE(devotionalAnchorOf(QStringLiteral("/bible?book=john&chapter=3&verse=16-20")),
                 (DevotionalAnchor{QStringLiteral("john"), 3, 16}));
        QVERIFY(!devotionalAnchorOf(QStringLiteral("/bible?book=john&chapter=3")));
        QVERIFY(!devotionalAnchorOf(QStringLiteral("/bible?book=&chapter=3&verse=16")));
        QVERIFY(!devotionalAnchorOf(QStringLiteral("/bible?book=john&chapter=three&verse=16")));
    }

    void pullQuoteSkipsGreetingsForTheFirstOrdinaryParagraph()
    {
        const QString greeting = QStringLiteral("Grace be unto you and peace from God our Father, in all things, "
                                                "for ever and ever. Amen!!!");
        QCOMPARE(greeting.size(), 90);
        const QString ordinary = QStringLiteral("Stand fast therefore in these things and follow the example of the "
                                                "Lord, being firm and unchangeable in the faith.");
        const std::optional<QString> quote =
            devotionalPullQuote({QStringLiteral("Polycarp, and"), QStringLiteral("Dear brethren,"), greeting,
                                 QStringLiteral("(a note in brackets that is long enough to count as a paragraph)"),
                                 QStringLiteral("Short."), ordinary});
        QCOMPARE(quote, std::optional<QString>(ordinary));
        QVERIFY(!devotionalPullQuote({QStringLiteral("Too short to quote.")}));
    }

    void excerptsCutAtASentenceEndOrAWord()
    {
        const QString early = sentenceOf(150);
        const QString text = early + QLatin1Char(' ') + sentenceOf(149, u'x');
        QCOMPARE(text.size(), 300);
        QCOMPARE(devotionalExcerpt(text, 220), early);

        const QString onlyEarly = sentenceOf(100) + QLatin1Char(' ') + sentenceOf(199, u'x');
        const QString cut = devotionalExcerpt(onlyEarly, 220);
        QVERIFY(cut.endsWith(QChar(0x2026)));
        QVERIFY(cut.size() <= 221);
        QVERIFY(!cut.chopped(1).endsWith(u' '));
        QCOMPARE(devotionalExcerpt(QStringLiteral("  He said,   \"Go.\"  Then  more "), 220),
                 QStringLiteral("He said, \"Go.\" Then more"));
        QCOMPARE(devotionalExcerpt(QStringLiteral("Come and see.\u201D And then a long tail follows"), 24),
                 QStringLiteral("Come and see."));
    }

    void dayHymnFallsBackToTheCatalogue()
    {
        const std::optional<DevotionalDayHymn> hymn = runToEnd(devotionalDayHymnFor(
            QDate(2026, 6, 15), {.installedHymns = noInstalledHymns, .catalogHymns = catalogueHymns}));
        QVERIFY(hymn);
        QCOMPARE(hymn->hymn.id, QStringLiteral("amazing-grace"));
    }

    void commentaryWaitsForTheStudyStoreThenAsksTheCatalogue()
    {
        BibleStudyStore study;
        QVERIFY(!study.commentariesHydrated());
        const DevotionalAnchor anchor{QStringLiteral("john"), 3, 16};
        QVERIFY(!runToEnd(devotionalCommentaryFor(anchor, &study, {.onlineCommentaries = anOnlineExcerpt})));

        study.setCommentaryLoader([]() -> QCoro::Task<QList<CommentaryCompactIndex>> { co_return {}; });
        runToEnd(study.hydrateCommentaries());
        const auto online = runToEnd(devotionalCommentaryFor(anchor, &study, {.onlineCommentaries = anOnlineExcerpt}));
        QVERIFY(online);
        QCOMPARE(online->citation, QStringLiteral("John 3:16"));
        QCOMPARE(online->entry.author, QStringLiteral("Online"));
        // A book the canon lacks is cited by its id, never by another book's name.
        QCOMPARE(devotionalCitationOf({QStringLiteral("enoch"), 1, 9}), QStringLiteral("enoch 1:9"));
    }

    // The day's verse inside an installed remark's run gets that remark, cited by the run.
    void installedCommentaryIsCitedByItsRun()
    {
        BibleStudyStore study;
        study.setCommentaryLoader([]() -> QCoro::Task<QList<CommentaryCompactIndex>> {
            co_return QList<CommentaryCompactIndex>{CommentaryCompactIndex::fromJson(json::parseObject(QByteArray(
                R"({"meta":{"id":"m","category":"Puritans","author":"M H"},
                    "entries":{"John":{"3":{"9":[{"t":"The new birth.","e":{"c":3,"v":21}}]}}}})")))};
        });
        runToEnd(study.hydrateCommentaries());
        const auto installed =
            runToEnd(devotionalCommentaryFor({QStringLiteral("john"), 3, 16}, &study, {.onlineCommentaries = anOnlineExcerpt}));
        QVERIFY(installed);
        QCOMPARE(installed->entry.text, QStringLiteral("The new birth."));
        QCOMPARE(installed->citation, QStringLiteral("John 3:9\u201321"));
    }

    void heroShowsItsStateAndFallsBackToTheDefaultAccent()
    {
        DevotionalScriptureHero plain(stepOf(DevotionalStepKind::scripture, "scripture"), false, {});
        QVERIFY(!plain.quote());
        QCOMPARE(plain.buttonLabel(), QStringLiteral("Start reading"));
        DevotionalScriptureHero done(stepOf(DevotionalStepKind::scripture, "scripture", QStringLiteral("For God so loved")),
                                     true, {});
        QVERIFY(done.quote());
        QCOMPARE(done.quote()->text(), QStringLiteral("\u201CFor God so loved\u201D"));
        QCOMPARE(done.buttonLabel(), QStringLiteral("Read today · open again"));
        QCOMPARE(DevotionalScriptureHero::accentOf(static_cast<DevotionalStepKind>(99)).rgba(), 0xFF1A4FB0u);
    }

    void walkNumbersOnlyTheStopsItHas()
    {
        SeededStreak streak(QDateTime(QDate(2026, 6, 15), QTime(9, 30)), {}, {});
        const QList<DevotionalStep> withoutScripture{stepOf(DevotionalStepKind::catechism, "catechism")};
        DevotionalWalk bare(withoutScripture, *streak.store, streak.f.now, {}, {});
        QVERIFY(bare.labels().isEmpty());

        runToEnd(streak.store->setStepDone(QStringLiteral("scripture")));
        DevotionalWalk walk({stepOf(DevotionalStepKind::scripture, "scripture")}, *streak.store, streak.f.now, {}, {});
        QCOMPARE(walk.labels(), QStringList{QStringLiteral("Scripture")});
        QVERIFY(walk.stops().first()->isDone());
        QVERIFY(walk.stops().first()->isLast());
        // Done today, but for a passage other than the one it now names: to read again.
        DevotionalWalk switched({stepOf(DevotionalStepKind::scripture, "scripture")}, *streak.store, streak.f.now, {},
                                {.passageRead = [](const DevotionalStep &) { return false; }});
        QVERIFY(!switched.stops().first()->isDone());
        auto *hero = switched.findChild<DevotionalScriptureHero *>();
        QVERIFY(hero);
        QCOMPARE(hero->buttonLabel(), QStringLiteral("Start reading"));
        QCOMPARE(DevotionalWalk::anchorOf({stepOf(DevotionalStepKind::scripture, "scripture")}),
                 (std::optional<DevotionalAnchor>(DevotionalAnchor{QStringLiteral("john"), 3, 16})));
    }

    // The day's hymn comes in after the walk is built: until then the walk
    // holds its placeholder and no stop a reader could reach for.
    void theWalkWaitsForItsLoadedStops()
    {
        SeededStreak streak(QDateTime(QDate(2026, 6, 15), QTime(9, 30)), {}, {});
        TranslationStore translations;
        Gate hymnsLoaded;
        DevotionalProviders providers({.translations = &translations,
                                       .walkLoaders = {.installedHymns = noInstalledHymns,
                                                       .catalogHymns = [&hymnsLoaded]() -> QCoro::Task<HymnLibrary> {
                                                           co_await hymnsLoaded.passed();
                                                           co_return co_await catalogueHymns();
                                                       },
                                                       .installedLetters = []() -> QCoro::Task<LetterLibrary> { co_return {}; },
                                                       .onlineCommentaries = anOnlineExcerpt}});
        // The hymn card plays through the app's player and offers its download.
        TempPreferences prefs;
        QTemporaryDir artwork;
        HymnAudioPlaybackStore player{std::make_unique<FakeAudioQueuePlayer>(), &prefs.store(), artwork.path()};
        ConnectivityStore network;
        DevotionalWalk walk({stepOf(DevotionalStepKind::scripture, "scripture")}, *streak.store, streak.f.now, {},
                            {.providers = &providers, .player = &player, .connectivity = &network});
        MemoCell<std::optional<DevotionalQuote>> &quote = providers.quote(devotionalDateKey(streak.f.now));
        QTRY_VERIFY(quote.value().has_value());
        QVERIFY(walk.labels().isEmpty());
        QVERIFY(walk.findChild<QWidget *>(QStringLiteral("DevotionalStepListSkeleton")));
        hymnsLoaded.open();
        QTRY_COMPARE(walk.labels(), (QStringList{QStringLiteral("Scripture"), QStringLiteral("Hymn of the day")}));
        QTRY_VERIFY(!walk.findChild<QWidget *>(QStringLiteral("DevotionalStepListSkeleton")));
        QVERIFY(!walk.stops().first()->isLast());
        QVERIFY(walk.stops().last()->isLast());
        for (qsizetype i = 0; i < walk.stops().size(); ++i)
            QCOMPARE(walk.stops().at(i)->number(), int(i + 1));
    }

    // The commentary, the quote and the hymn of the day come in one by one
    // behind their gates, the loop stepped a turn at a time: a stop once shown
    // stays the same widget in the same place, and the stops stay in order.
    void aStopOnceShownStaysWhileTheOthersLoad()
    {
        SeededStreak streak(QDateTime(QDate(2026, 6, 15), QTime(9, 30)), {}, {});
        TranslationStore translations;
        // The installed commentaries load as the boot asks for them; none are installed.
        BibleStudyStore study;
        Gate installedLoaded;
        study.setCommentaryLoader([&installedLoaded]() -> QCoro::Task<QList<CommentaryCompactIndex>> {
            co_await installedLoaded.passed();
            co_return {};
        });
        startDetached(study.hydrateCommentaries());
        Gate commentaryLoaded;
        Gate quoteLoaded;
        Gate hymnsLoaded;
        DevotionalProviders providers(
            {.translations = &translations,
             .study = &study,
             .walkLoaders = {.installedHymns = noInstalledHymns,
                             .catalogHymns = [&hymnsLoaded]() -> QCoro::Task<HymnLibrary> {
                                 co_await hymnsLoaded.passed();
                                 co_return co_await catalogueHymns();
                             },
                             .installedLetters = [&quoteLoaded]() -> QCoro::Task<LetterLibrary> {
                                 co_await quoteLoaded.passed();
                                 co_return co_await aLetterOfTheDay();
                             },
                             .letterBody = aQuotableBody,
                             .onlineCommentaries = [&commentaryLoaded](QString book, QString bookId, int chapter,
                                                                       int verse) -> QCoro::Task<QList<CommentaryEntry>> {
                                 co_await commentaryLoaded.passed();
                                 co_return co_await anOnlineExcerpt(book, bookId, chapter, verse);
                             }}});
        TempPreferences prefs;
        QTemporaryDir artwork;
        HymnAudioPlaybackStore player{std::make_unique<FakeAudioQueuePlayer>(), &prefs.store(), artwork.path()};
        ConnectivityStore network;
        WidgetPreferencesStore widgetPreferences;
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *walk = new DevotionalWalk(
            {stepOf(DevotionalStepKind::scripture, "scripture")}, *streak.store, streak.f.now, {},
            {.providers = &providers,
             .player = &player,
             .connectivity = &network,
             .widgetPreferences = &widgetPreferences,
             .pathsCard = [](Router *, WidgetPreferencesStore &) -> QWidget * { return new QPushButton(QStringLiteral("Paths")); }});
        column->addWidget(walk);
        column->addStretch(1);
        window.resize(760, 2400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QStringList all{QStringLiteral("Scripture"), QStringLiteral("From the commentators"),
                              QStringLiteral("Quote of the day"), QStringLiteral("Hymn of the day"),
                              QStringLiteral("Go deeper in Paths")};
        QList<SeenStop> seen;
        QStringList faults;
        auto oneTurn = [&] {
            QCoreApplication::processEvents();
            for (const SeenStop &was : seen) {
                if (!was.stop || !was.child) {
                    faults << QStringLiteral("a stop shown was taken away");
                    continue;
                }
                if (!was.stop->isVisible())
                    faults << was.stop->label() + QStringLiteral(" was hidden");
                else if (was.stop->child() != was.child)
                    faults << was.stop->label() + QStringLiteral(" was built again");
                else if (const QRect now = placeIn(*was.stop, window); now != was.place)
                    faults << QStringLiteral("%1 moved from %2,%3 %4x%5 to %6,%7 %8x%9")
                                  .arg(was.stop->label())
                                  .arg(was.place.x()).arg(was.place.y()).arg(was.place.width()).arg(was.place.height())
                                  .arg(now.x()).arg(now.y()).arg(now.width()).arg(now.height());
            }
            for (DevotionalWalkStop *stop : walk->stops()) {
                const bool known = std::any_of(seen.cbegin(), seen.cend(), [stop](const SeenStop &was) { return was.stop == stop; });
                // Taken in once laid out and shown, as the user first sees it.
                if (!known && stop->isVisible() && !stop->testAttribute(Qt::WA_PendingMoveEvent)
                    && !stop->testAttribute(Qt::WA_PendingResizeEvent))
                    seen.append({stop, stop->child(), placeIn(*stop, window)});
            }
        };
        // Until the labels hold what each open gate lets in, then a few turns for the layout to settle.
        auto stepUntil = [&](const std::function<bool()> &arrived) {
            int turn = 0;
            while (turn < 500 && !arrived()) {
                oneTurn();
                ++turn;
            }
            for (int settle = 0; settle < 10; ++settle)
                oneTurn();
            return arrived();
        };
        for (int turn = 0; turn < 10; ++turn)
            oneTurn();
        installedLoaded.open();
        QVERIFY(stepUntil([&] { return study.commentariesHydrated(); }));
        commentaryLoaded.open();
        QVERIFY(stepUntil([&] { return providers.commentary({QStringLiteral("john"), 3, 16}).value().has_value(); }));
        quoteLoaded.open();
        QVERIFY(stepUntil([&] { return providers.quote(devotionalDateKey(streak.f.now)).value().has_value(); }));
        hymnsLoaded.open();
        QVERIFY2(stepUntil([&] { return walk->labels() == all; }), qPrintable(walk->labels().join(QStringLiteral(", "))));
        // The quote loaded again, the same: its stop and the others stay.
        MemoCell<std::optional<DevotionalQuote>> &quote = providers.quote(devotionalDateKey(streak.f.now));
        const int evaluations = quote.evaluations();
        quote.invalidate();
        QVERIFY(stepUntil([&] { return quote.evaluations() > evaluations && !quote.isLoading(); }));
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(seen.size(), all.size());
        for (qsizetype i = 0; i < walk->stops().size(); ++i)
            QCOMPARE(walk->stops().at(i)->number(), int(i + 1));
    }

    void stopsShowExcerptsTitlesAndThePlaceholder()
    {
        CommentaryEntry entry;
        entry.author = QStringLiteral("Matthew Henry");
        entry.text = QString(1000, u'a');
        for (int i = 5; i < 1000; i += 6)
            entry.text[i] = u' ';
        DevotionalCommentaryStop commentary({QStringLiteral("John 3:16"), entry}, {QStringLiteral("john"), 3, 16}, {});
        QCOMPARE(commentary.excerpt()->text(), devotionalExcerpt(entry.text, 260));
        QVERIFY(commentary.portrait()->showsPlaceholder());
        for (const char *path : {"\\\\server\\share\\face.png", "//server/share/face.png", "/etc/passwd",
                                 "http://example.org/face.png", ""})
            QVERIFY2(DevotionalWalkPortrait(QString::fromLatin1(path)).showsPlaceholder(), path);

        Letter letter;
        letter.id = QStringLiteral("polycarp/philippians");
        letter.title = QStringLiteral("Epistle to the Philippians");
        QCOMPARE(DevotionalQuoteStop::titleLine(letter), letter.title);
        letter.shortTitle = QStringLiteral("Philippians");
        letter.yearWritten = 110;
        QCOMPARE(DevotionalQuoteStop::titleLine(letter), QStringLiteral("Philippians · 110"));
        QCOMPARE(DevotionalQuoteStop::letterLocation(letter), QStringLiteral("/letters/polycarp%2Fphilippians"));
    }

    // The hymn stop is the hymn list card (no topic chips), the quote stop
    // names its author with the letters' avatar.
    void theHymnAndQuoteStopsUseTheSharedCards()
    {
        TempPreferences prefs;
        QTemporaryDir artwork;
        HymnAudioPlaybackStore player{std::make_unique<FakeAudioQueuePlayer>(), &prefs.store(), artwork.path()};
        ConnectivityStore network;
        Hymn hymn = walkHymn("amazing-grace", "Amazing Grace");
        hymn.author = QStringLiteral("John Newton");
        DevotionalHymnStop stop({hymn, {QStringLiteral("Reformed")}}, {player, network, nullptr});
        const QList<HymnListCard *> cards = stop.findChildren<HymnListCard *>();
        QCOMPARE(cards.size(), 1);
        QStringList texts;
        for (KitText *text : cards.first()->findChildren<KitText *>())
            texts << text->text();
        QVERIFY2(texts.contains(QStringLiteral("Amazing Grace")), qPrintable(texts.join('|')));
        QVERIFY(cards.first()->findChildren<HymnTopicChip *>().isEmpty());
        QVERIFY(cards.first()->findChild<HymnDownloadButton *>(QStringLiteral("HymnDownload:amazing-grace")));

        Letter letter;
        letter.id = QStringLiteral("newton/letters");
        letter.title = QStringLiteral("Cardiphonia");
        letter.author = QStringLiteral("John Newton");
        letter.tradition = QStringLiteral("Anglican");
        DevotionalQuoteStop quote({letter, std::nullopt, QStringLiteral("Grace taught my heart to fear.")}, nullptr);
        const QList<LetterAuthorAvatar *> avatars = quote.findChildren<LetterAuthorAvatar *>();
        QCOMPARE(avatars.size(), 1);
        QCOMPARE(avatars.first()->size(), QSize(34, 34));
        QVERIFY(!avatars.first()->showsPortrait());
    }

    void planViewsShowWhereTheReaderStands()
    {
        QCOMPARE(DevotionalReadingHeader::fraction(1, 50), 0.0);
        QCOMPARE(DevotionalReadingHeader::fraction(50, 50), 49.0 / 50);
        QCOMPARE(DevotionalReadingHeader::fraction(3, 0), 0.0);
        DevotionalReadingFinishedCard last(QStringLiteral("Revelation"), std::nullopt, {}, {});
        QCOMPARE(last.buttonLabels(), QStringList{QStringLiteral("Choose another book")});
        QCOMPARE(DevotionalReadingFinishedCard::message(std::nullopt),
                 QStringLiteral("That completes the canon. Choose another book to read again."));
        DevotionalReadingFinishedCard next(QStringLiteral("Genesis"), QStringLiteral("Exodus"), {}, {});
        QCOMPARE(next.buttonLabels(), (QStringList{QStringLiteral("Continue to Exodus"), QStringLiteral("Choose another book")}));

        DevotionalWeeklyPlanHeader rest(QStringLiteral("Genre plan"), 25, {QStringLiteral("Gen 1"), QStringLiteral("Ps 1")},
                                        std::nullopt, QStringLiteral("Law"));
        QCOMPARE(rest.lines(), (QStringList{QStringLiteral("Genre plan · Week 25 of 52 · Law"),
                                            QStringLiteral("A rest day — catch up on the week or dwell on today's verse.")}));
        QVERIFY(!rest.highlighted());
        QCOMPARE(rest.chipCount(), 2);
        DevotionalWeeklyPlanHeader empty(QStringLiteral("Genre plan"), 1, {}, std::nullopt, std::nullopt);
        QCOMPARE(empty.lines().size(), 1);
        QCOMPARE(empty.chipCount(), 0);
    }

    void coverageCountsOnlyTheCanonsChapters()
    {
        const QList<CanonBook> books = BibleCanon::instance().loadedBooks();
        const DevotionalCoverage none = DevotionalCoverage::of(books, {});
        QCOMPARE(none.summary(), QStringLiteral("0 of 1189 chapters · 0% · 0 of 66 books finished"));
        QCOMPARE(DevotionalCoverageTile(books.first(), 0, {}).countText(), QStringLiteral("50 ch"));
        const DevotionalCoverage some =
            DevotionalCoverage::of(books, {{QStringLiteral("genesis"), 80}, {QStringLiteral("enoch"), 5},
                                           {QStringLiteral("ruth"), 2}});
        QCOMPARE(some.chaptersRead, 52);
        QCOMPARE(some.booksFinished, 1);
        QCOMPARE(DevotionalCoverageTile(books.first(), 12, {}).countText(), QStringLiteral("12/50"));
    }

    void settingsOfferPlansOnlyAtChapterDepth()
    {
        QCOMPARE(devotionalReadingModeOptions(DevotionalDepth::passage).size(), 2);
        QCOMPARE(devotionalReadingModeNote(DevotionalDepth::passage),
                 std::optional<QString>(QStringLiteral(
                     "Whole-chapter reading plans (the whole Bible, a book straight through, M'Cheyne, and the weekly "
                     "plans) appear when your reading depth is a full chapter.")));
        QCOMPARE(devotionalReadingModeOptions(DevotionalDepth::chapter).size(), 8);
        QVERIFY(!devotionalReadingModeNote(DevotionalDepth::chapter));

        const DevotionalProfile mcheyne =
            DevotionalProfile::defaults().withReadingMode(ScriptureReadingMode::mcheyne, QDate(2026, 6, 1));
        const DevotionalProfile verse = devotionalWithDepth(mcheyne, DevotionalDepth::verse);
        QCOMPARE(verse.readingMode, ScriptureReadingMode::curated);
        QCOMPARE(verse.mcheynePlanStart, mcheyne.mcheynePlanStart);
        QCOMPARE(devotionalWithDepth(mcheyne, DevotionalDepth::chapter).readingMode, ScriptureReadingMode::mcheyne);
        QCOMPARE(devotionalFaithLabel(FaithStage::mature), QStringLiteral("Walked for years"));
        QCOMPARE(devotionalReadingModeLabel(ScriptureReadingMode::shuffle), QStringLiteral("Shuffle"));
    }

    void aDismissedChooserLeavesTheProfileUnstamped()
    {
        DevotionalStoreFixture f;
        DevotionalProfileStore store(f.keys(), f.clock());
        runToEnd(store.initialize());
        QWidget window;
        window.resize(420, 860);
        window.show();
        DevotionalSettingsControls controls({.profile = &store}, &window);
        QCOMPARE(controls.rows().at(1), qMakePair(QStringLiteral("Reading depth"), QStringLiteral("A full chapter")));
        const qint64 before = store.profileUpdatedAt();
        const DevotionalProfile unchanged = store.profile();
        auto picking = std::make_shared<bool>(true);
        startDetached([](DevotionalSettingsControls *c, std::shared_ptr<bool> busy) -> QCoro::Task<> {
            QCoro::Task<> pick = c->pickDepth();
            co_await std::move(pick);
            *busy = false;
        }(&controls, picking));
        QTRY_VERIFY(window.findChild<ModalSheet *>());
        QTest::keyClick(window.findChild<ModalSheet *>(), Qt::Key_Escape);
        QTRY_VERIFY(!*picking);
        QCOMPARE(store.profileUpdatedAt(), before);
        QVERIFY(store.profile() == unchanged);
    }
};

LECTORIO_TEST(DevotionalWalkContentTest)

#include "devotional_walk_content_test.moc"
