// The frequency and top-terms cards over an installed tagged book: the
// series chips, "Top 2" / "All n", the measure toggle and both ranks' rows.

#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/edition_verse_map_card.h"
#include "features/insights/presentation/widgets/editions_card.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/lexeme_chapter_line_card.h"
#include "features/insights/presentation/widgets/series_palette.h"
#include "features/insights/presentation/widgets/term_frequency_card.h"
#include "features/insights/presentation/widgets/top_terms_card.h"
#include "services/bible/bible_json_service.h"
#include "services/insights/book_term_scan.h"
#include "shared/navigation/router.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "shared/widgets/layout/box_layouts.h"
#include "support/booted_window.h"
#include "support/fixture_assets.h"
#include "support/gate.h"
#include "support/held_pack_service.h"
#include "support/lexicon_test_helpers.h"
#include "support/queued_work.h"
#include "support/temp_data_dir.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Drives the insights cards as real widgets over a tiny tagged John written to fixture assets,
// then reads back their rows, chips, captions and chart series. These numbers feed both the book
// and the lexeme index, so the two must stay in step. The figures reach the cards asynchronously:
// a test shows a card, waits with QTRY for the loaded state, and then compares. Cached scans
// outlive a test, so init and cleanup both clear them around the fixture. Changing the number of
// terms, chapters or verses here shifts the counts, labels and locations expected further down.
const QStringList kCardTerms{"G0026", "G2316", "G3056", "G2889", "G0025", "G5457", "G2222", "G4151", "G0225"};

// John in three chapters: term i occurs i + 3 times, spread over the chapters; an article everywhere.
QByteArray cardTaggedJohn()
{
    QJsonObject book;
    for (int chapter = 1; chapter <= 3; ++chapter) {
        QJsonObject verses;
        for (int verse = 1; verse <= 4; ++verse) {
            QJsonArray tokens;
            // Four verses in a row cover each remainder of 4 once, so the first condition puts a
            // term in two verses of each chapter, six in the book. The second adds verses for the
            // last four terms: term 5 gains 1:1 and 3:3 for 8 in all, term 6 gains 2:2 for 7. The
            // uneven totals give the ranking something to sort.
            for (int i = 0; i < kCardTerms.size(); ++i)
                if ((verse + chapter + i) % 4 < 2 || (i > 4 && verse == chapter))
                    tokens.append(QJsonArray{"λόγος", kCardTerms[i], "N-NSM", "term " + QString::number(i), "lo.gos"});
            // The article stands in all twelve verses, more often than any term above (8 at most),
            // so it would lead a plain count if function words were not left out.
            tokens.append(QJsonArray{"ὁ", "G3588", "T-NSM", "the", "ho"});
            verses.insert(QString::number(verse), tokens);
        }
        book.insert(QString::number(chapter), verses);
    }
    return QJsonDocument(book).toJson(QJsonDocument::Compact);
}

QByteArray cardLexemeIndex()
{
    QJsonObject lemmas;
    // The terms share the same figures, so the index gives none an edge over another; what sets
    // them apart is how often they occur in the book.
    for (const QString &key : kCardTerms)
        lemmas.insert(key, QJsonObject{{"n", 20}, {"v", 20}});
    return QJsonDocument(QJsonObject{{"corpora", QJsonObject{{"TAGNT", QJsonObject{{"totalWords", 100000}, {"lemmas", lemmas}}}}}})
        .toJson(QJsonDocument::Compact);
}

Router::Config cardRoutes()
{
    Router::Config config;
    // The pages are blank because the tests read the router's location and not what it builds. A
    // chart tap leads to /bible with a query.
    for (const char *path : {"/", "/bible"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.push_back(route);
    }
    return config;
}

// Each card that offers the tagged text where a book has none, over John 3.
std::unique_ptr<QWidget> offeringCard(const QString &name, InsightsProviders &providers)
{
    const InsightsScope scope(QStringLiteral("john"), 3);
    const QString note = QStringLiteral("John 3");
    if (name == QLatin1String("term frequency"))
        return std::make_unique<TermFrequencyCard>(providers, nullptr, scope, note);
    if (name == QLatin1String("top terms"))
        return std::make_unique<TopTermsCard>(providers, nullptr, scope, note);
    if (name == QLatin1String("editions"))
        return std::make_unique<EditionsCard>(providers, nullptr, nullptr, scope, note);
    // Any other name ends here, so a new row in the data table needs its own branch above, or it
    // would test the witness map a second time.
    return std::make_unique<EditionVerseMapCard>(providers, nullptr, nullptr, scope, note);
}

} // namespace

class TermCardsTest final : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The caches are emptied before the fixture is written, so that a scan made by an earlier
        // test cannot answer for this John.
        resetLexiconCaches();
        BookTermScan::resetForTesting();
        _data = std::make_unique<TempDataDir>();
        _assets = std::make_unique<FixtureAssets>();
        _assets->write("tagged_text/TAGNT_john.json", cardTaggedJohn());
        _assets->write("lexicons/lexeme_index.json", cardLexemeIndex());
    }
    void cleanup()
    {
        // Taken down in the reverse order of init. The caches go last, so nothing read from the
        // fixture is left for the next test.
        _assets.reset();
        _data.reset();
        resetLexiconCaches();
        BookTermScan::resetForTesting();
    }

    // Where the book has no tagged text, a card offers its download once the
    // store has read the device's packs: while the read is held the card stays
    // loading (the page keeps it back), or keeps its size once the read lands.
    void anOfferIsChosenOnceThePacksAreRead_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"term frequency", "top terms", "editions", "witness map"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void anOfferIsChosenOnceThePacksAreRead()
    {
        QFETCH(QString, name);
        // The fixture from init holds a tagged John, so it goes before the one without tagged text
        // is built. The later reset in cleanup then finds an empty pointer and does nothing.
        _assets.reset();
        const FixtureAssets withoutTaggedText({QStringLiteral("tagged_text")});
        // The lambda holds the gate and the counter by reference, so both are declared before the
        // store and outlive it. The counter tells the test that a read has arrived at the gate and
        // is held there.
        Gate gate;
        int waiting = 0;
        AssetPackStore store(std::make_shared<HeldPackService>([&gate, &waiting]() -> QCoro::Task<> {
            ++waiting;
            co_await gate.passed();
            --waiting;
        }));
        InsightsProviders providers({.text = &BibleJsonService::instance(), .packs = &store});
        // The card as tall as it asks, as the page lays it out.
        QWidget page;
        // The stretch takes the spare height, so the card gets the height it asks for and a change
        // in that wish shows in its size. The layout hands the card to the page, hence release():
        // the page deletes it, and does so before the providers and the store declared above it.
        auto *column = flushColumn(&page, 0);
        column->addWidget(offeringCard(name, providers).release());
        column->addStretch(1);
        auto *frame = page.findChild<InsightsCard *>();
        QVERIFY(frame);
        page.resize(720, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The snapshot below is only meaningful once the read is held and everything that does not
        // depend on it has settled. Without these turns of the event loop, a late first layout
        // would look like a change caused by the packs.
        QTRY_VERIFY_WITH_TIMEOUT(waiting > 0, 10000);
        drainQueuedWork();
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
        const bool loading = frame->isLoading();
        // A QPointer turns null when the body is deleted, so a new body that happens to get the
        // old address cannot pass for it.
        const QPointer<QWidget> heldBody = frame->body();
        const QSize held = frame->size();
        // Looked up afresh at each call, since the card may build the offer late; one that exists
        // but is hidden does not count.
        const auto offer = [frame] {
            auto *shown = frame->findChild<AssetPackProgressCard *>(QStringLiteral("InsightsTaggedTextDownload"));
            return shown && shown->isVisible() ? shown : nullptr;
        };

        gate.open();
        // The store can be loaded a moment before the card has reacted, so both are awaited.
        QTRY_VERIFY_WITH_TIMEOUT(store.loaded() && offer(), 10000);
        drainQueuedWork();
        // Two outcomes pass. A card that was still loading may change body and size; one that had
        // already left loading must keep the very same body and the same width and height.
        QVERIFY2(loading || heldBody == frame->body(), "the card's body was replaced once the packs were read");
        QVERIFY2(loading || frame->size() == held,
                 qPrintable(QStringLiteral("the card went from %1x%2 to %3x%4 once the packs were read")
                                .arg(held.width()).arg(held.height()).arg(frame->width()).arg(frame->height())));
        // Once filled, the offer stays as it is.
        QWidget *body = frame->body();
        const QSize read = frame->size();
        // A second round of queued work would bring out a late rebuild, which the checks above
        // come too early to see.
        drainQueuedWork();
        QCOMPARE(frame->body(), body);
        QCOMPARE(frame->size(), read);
    }

    void seriesChipsPickTheFirstTwoAndAll()
    {
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        TermFrequencyCard card(providers, nullptr, InsightsScope("john"), "3 chapters");
        card.resize(720, 360);
        card.show();
        // The book holds nine content terms, yet seven are offered as chips.
        QTRY_COMPARE_WITH_TIMEOUT(card.seeds().size(), 7, 10000);
        QCOMPARE(card.pickedKeys().size(), 2);
        // The button names what the next press does: "All 7" while two are picked, "Top 2" once
        // all are.
        QCOMPARE(card.allButtonText(), QStringLiteral("All 7"));
        QTRY_VERIFY(card.chart() && card.chart()->painter().series().size() == 2);
        QCOMPARE(card.chips().size(), 7);
        QVERIFY(saveSettledShot(card, QStringLiteral("insights-fixture-frequency-1280x800.png")));

        card.toggleAll();
        QCOMPARE(card.pickedKeys().size(), 7);
        QCOMPARE(card.allButtonText(), QStringLiteral("Top 2"));
        card.toggleAll();
        QCOMPARE(card.pickedKeys(), card.pickedKeys().mid(0, 2));
        QCOMPARE(card.pickedKeys().size(), 2);

        // A new chip takes the next slot; the only picked one stays.
        const QString third = card.seeds().at(2).key();
        // Picks keep the order they were made in, so the new key comes last and the first two stay
        // where they are.
        card.toggleSeed(third);
        QCOMPARE(card.pickedKeys().last(), third);
        card.setMeasure(InsightsMeasure::rate);
        QCOMPARE(card.pickedKeys().size(), 3);
        // A new scope brings the picks back to two, dropping the third, but the chosen measure is
        // carried over.
        card.setScope(InsightsScope("john", 2), "John 2");
        QTRY_COMPARE_WITH_TIMEOUT(card.seeds().size(), 7, 10000);
        QCOMPARE(card.pickedKeys().size(), 2);
        QCOMPARE(card.measure(), InsightsMeasure::rate);
    }

    void chartTapsOpenTheChapterOrTheFlashedVerse()
    {
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        Router router(cardRoutes());
        TermFrequencyCard book(providers, &router, InsightsScope("john"), "3 chapters");
        book.resize(720, 360);
        book.show();
        QTRY_VERIFY_WITH_TIMEOUT(book.chart() && !book.chart()->painter().series().isEmpty(), 10000);
        // Index 1 is the second of chapters 1, 2, 3, hence chapter=2. Over a whole book a tap
        // opens the chapter at verse 1, with no flash.
        QTest::mouseClick(book.chart(), Qt::LeftButton, {}, book.chart()->pointAt(1, 3));
        QTRY_COMPARE(router.location(), QStringLiteral("/bible?book=john&chapter=2&verse=1"));

        TermFrequencyCard chapter(providers, &router, InsightsScope("john", 3), "John 3");
        chapter.resize(720, 360);
        chapter.show();
        QTRY_VERIFY_WITH_TIMEOUT(chapter.chart() && !chapter.chart()->painter().series().isEmpty(), 10000);
        // The chart's last pixel column belongs to the last verse, the fixture's fourth, so the
        // click needs no exact point.
        QTest::mouseClick(chapter.chart(), Qt::LeftButton, {}, QPoint(chapter.chart()->width() - 1, 40));
        // The landing flash carries a fresh token each time.
        QTRY_VERIFY(router.location().startsWith(QStringLiteral("/bible?book=john&chapter=3&verse=4&flash=")));
    }

    void aFocusSeedStandsFirstWithItsLabel()
    {
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        const QString key = kCardTerms.front();
        TermFrequencyCard card(providers, nullptr, InsightsScope("john"), "3 chapters",
                               FrequencySeed::ofLemma(key, QStringLiteral("ἀγάπη")));
        card.resize(720, 360);
        card.show();
        QTRY_VERIFY_WITH_TIMEOUT(card.seeds().size() >= 7, 10000);
        // Each fixture term is written "λόγος" in the text, so this label can only be the one
        // handed in with the seed.
        QCOMPARE(card.seeds().front().label, QStringLiteral("ἀγάπη"));
        // The focus term is also one of the book's own terms; it must not be listed a second time.
        int same = 0;
        for (const FrequencySeed &seed : card.seeds())
            same += seed.key() == key;
        QCOMPARE(same, 1);
        QTRY_VERIFY(card.chart() && !card.chart()->painter().series().isEmpty());
        QVERIFY(saveSettledShot(card, QStringLiteral("insights-fixture-strong-seed-1280x800.png")));
    }

    // "Phílippos · fond of hor…": a line too long for the term column is cut after a whole word.
    void aTermsSublineIsCutAtAWord_data()
    {
        QTest::addColumn<QString>("translit");
        QTest::addColumn<QString>("gloss");
        QTest::newRow("Φίλιππος") << "Phílippos" << "fond of horses";
        QTest::newRow("ἐπιούσιος") << "epioúsios" << "tomorrow's bread for the day";
        QTest::newRow("one long word") << "" << "circumlocutionarinesses-and-more";
        // Whichever word the column ends in, a weak one is not left last.
        QTest::newRow("weak words first") << "" << "to ox to ox to ox to ox to ox to ox to ox to ox to ox";
        QTest::newRow("weak words second") << "" << "ox to ox to ox to ox to ox to ox to ox to ox to ox to";
        QTest::newRow("of the") << "phōs" << "the light of the world and of the men in it";
        // After "go" come only weak words up to the final "me". As a cut line cannot keep "me",
        // the one cut that passes goes all the way back to "go".
        QTest::newRow("for by with") << "" << "go for by with from as at on an a or in by me";
    }
    void aTermsSublineIsCutAtAWord()
    {
        QFETCH(QString, translit);
        QFETCH(QString, gloss);
        const TopTermRow row({.strong = "G1", .lemma = "x", .transliteration = translit, .gloss = gloss}, InsightsRank::frequent);
        const QString whole = row.subline();
        const QString shown = row.shownSubline();
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        // The ellipsis is a single character; what is left must be an unchanged beginning of the
        // full line.
        const QString kept = shown.chopped(1);
        QVERIFY2(whole.startsWith(kept) && !kept.trimmed().isEmpty(), qPrintable(shown));
        const bool oneWord = !whole.contains(QLatin1Char(' '));
        // The character after the kept part must be a space, which proves that no word was split:
        // "fond of hor" fails because an "s" follows. A line without spaces has no such place and
        // may be cut inside the word.
        QVERIFY2(oneWord || whole.at(kept.size()) == QLatin1Char(' '), qPrintable(shown));
        // The dot between transliteration and gloss must not be left hanging with nothing after
        // it.
        QVERIFY2(!kept.endsWith(QStringLiteral(" \u00B7")), qPrintable(shown));
        static const QStringList weak{"to", "of", "the", "a", "an", "and", "or", "in", "for", "by", "with", "from",
                                      "as", "at", "on"};
        const QString last = kept.trimmed().section(QLatin1Char(' '), -1);
        QVERIFY2(!weak.contains(last), qPrintable(shown));
    }

    void topTermsListBothRanksWithBars()
    {
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        TopTermsCard card(providers, nullptr, InsightsScope("john"), "3 chapters");
        card.resize(720, 520);
        card.show();
        QTRY_VERIFY_WITH_TIMEOUT(!card.rows().isEmpty(), 10000);
        QVERIFY(card.rows().size() <= TopTermsService::kLimit);
        QCOMPARE(card.rows().front()->fill(), 1.0);
        QVERIFY(card.rows().front()->countText().endsWith(QStringLiteral("×")));
        QCOMPARE(card.card()->hint(), QStringLiteral("Tap a term for its concordance"));
        for (const TopTermRow *row : card.rows())
            QVERIFY(row->term().strong != QStringLiteral("G3588"));

        card.setRank(InsightsRank::frequent);
        // The old rows may still be there right after the switch. Their count ends in "×" and the
        // new rank's does not, so the missing sign tells that the new rows have landed.
        QTRY_VERIFY_WITH_TIMEOUT(!card.rows().isEmpty() && !card.rows().front()->countText().endsWith("×"), 10000);
        QCOMPARE(card.card()->caption(), QStringLiteral("Content words only · nouns, verbs, adjectives"));
        const QList<TopTermRow *> rows = card.rows();
        // Bars are measured against the first row: a count of 6 beside a leader with 8 fills 0.75.
        // The floor of 0.02 keeps a very rare term's bar from vanishing.
        for (const TopTermRow *row : rows)
            QCOMPARE(row->fill(), std::clamp(double(row->term().count) / rows.front()->term().count, 0.02, 1.0));
        QVERIFY(saveSettledShot(card, QStringLiteral("insights-fixture-top-terms-1280x800.png")));
        QCOMPARE(TopTermsCard::termLocation("G0026"), QStringLiteral("/lexicon/G0026"));

        // A book with no terms to list offers no tap.
        TopTermsCard empty(providers, nullptr, InsightsScope("ruth"), "4 chapters");
        empty.resize(720, 300);
        empty.show();
        // The rows are empty while the card loads as well, so the test waits for the note before
        // it checks them.
        QTRY_VERIFY_WITH_TIMEOUT(empty.card()->body()->findChild<InsightsCardNote *>(), 10000);
        QVERIFY(empty.rows().isEmpty());
        QCOMPARE(empty.card()->hint(), QString());
    }

    void theChapterLineDrawsOneLexemeByChapter()
    {
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        // For a book it does not cover, the widget hides itself on construction and builds no
        // inner card, so card() is null here.
        LexemeChapterLineCard outside(providers, nullptr, "G0026", "ἀγάπη", "tobit", "Tobit");
        QVERIFY(outside.isHidden());
        QVERIFY(!outside.card());

        LexemeChapterLineCard line(providers, nullptr, kCardTerms.front(), "ἀγάπη", "john", "John");
        line.resize(640, 240);
        line.show();
        QCOMPARE(line.card()->title(), QStringLiteral("In John, by chapter"));
        QCOMPARE(line.card()->scopeLabel(), QStringLiteral("ἀγάπη"));
        QCOMPARE(line.openButton()->text(), QStringLiteral("Open John insights"));
        // The button stays put as the chart replaces the loading sign: a click aimed at it lands.
        // (On a loaded machine the figures can arrive while the card is shown, before the sign is seen.)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const bool loadingShown = !line.chart();
        const QPoint loadingAt = line.openButton()->mapTo(&line, QPoint());
        QTRY_VERIFY_WITH_TIMEOUT(line.chart(), 10000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // If the chart was already there, the first position was taken with it in place and
        // comparing would prove nothing.
        if (loadingShown)
            QCOMPARE(line.openButton()->mapTo(&line, QPoint()), loadingAt);
        // The labels follow the chapters of the tagged text, three in the fixture, and not the 21
        // of the real book.
        QCOMPARE(line.chart()->painter().series().front().labels, (QList<int>{1, 2, 3}));
        QCOMPARE(LexemeChapterLineCard::insightsLocation("john", "G0026"), QStringLiteral("/insights/john?strong=G0026"));

        // Without the tagged book the line says so.
        LexemeChapterLineCard missing(providers, nullptr, "H0430", "אֱלֹהִים", "genesis", "Genesis");
        // This card is never shown: its load starts without that, and the event loop run by the
        // wait is enough to bring the note.
        QTRY_VERIFY_WITH_TIMEOUT(missing.card()->body()->findChild<InsightsCardNote *>(), 10000);
        QCOMPARE(missing.card()->body()->findChild<InsightsCardNote *>()->text(),
                 QStringLiteral("No tagged text for this book."));
    }

private:
    // Members are destroyed in reverse order, so the assets go before the data directory, as in
    // cleanup.
    std::unique_ptr<TempDataDir> _data;
    std::unique_ptr<FixtureAssets> _assets;
};

LECTORIO_TEST(TermCardsTest)
#include "term_cards_test.moc"
