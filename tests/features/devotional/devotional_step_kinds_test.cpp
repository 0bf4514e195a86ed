// The devotional step views other than the quizzes: the catechism step over
// the built-in Westminster Shorter Catechism with its proofs in the KJV, the
// Scripture support list's toggle, header and unreadable proofs, the letter
// step over an installed Polycarp collection, and the hymn step over the
// built-in sample score and the test hymnal. Screenshots of each.

#include "devotional_step_host.h"
#include "devotional_views_fixture.h"
#include "features/devotional/presentation/widgets/devotional_catechism_view.h"
#include "features/devotional/presentation/widgets/devotional_hymn_view.h"
#include "features/devotional/presentation/widgets/devotional_letter_view.h"
#include "features/devotional/presentation/widgets/devotional_scripture_support.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/hymns/presentation/screens/hymn_score_demo_screen.h"
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"
#include "models/library/letter_collection_manifest_entry.h"
#include "platform/motion_preference.h"
#include "services/bible/bible_json_service.h"
#include "services/letters/letter_data_service.h"
#include "services/library/letter_storage_service.h"
#include "services/word_study/word_study_service.h"
#include "support/booted_window.h"
#include "support/fake_audio_queue_player.h"
#include "support/file_bytes.h"
#include "support/kit_pointer.h"
#include "support/kit_texts.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

// Needed to carry a proof through the test data table, where the column is added and fetched by
// type. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(lectorio::ConfessionProofText)

namespace {

// The document id is the last part of the path and the section id a query parameter; the view
// needs both to find its entry.
const QString kWsc1 = QStringLiteral("/confessions/westminster-shorter-catechism?section=wsc-1");

// Fixtures are read from the source tree, so the environment variable must name its root.
QByteArray fixture(const QString &relative)
{
    return readFileBytes(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/") + relative);
}

// Builds a proof that starts at one verse or, without a verse, cites a whole chapter. An end
// chapter is given only for a proof that runs into a later chapter, and the end verse stays unset.
ConfessionProofText proof(const QString &bookId, int chapter, std::optional<int> verse, const QString &citation,
                          std::optional<int> chapterEnd = std::nullopt)
{
    return ConfessionProofText{.book = bookId,
                               .bookId = bookId,
                               .chapterStart = chapter,
                               .chapterEnd = chapterEnd,
                               .verseStart = verse,
                               .citation = citation};
}

// The Polycarp collection with a body for its letter to the Philippians: two
// sections, a paragraph of spaces between the real ones.
QByteArray polycarpWithBody()
{
    Json document = json::parse(fixture(QStringLiteral("letters/polycarp.json")));
    // Iterates by reference, so the body is written into the document itself and not into a copy.
    for (Json &letter : document.at("letters")) {
        // Letters with another id pass through unchanged.
        if (letter.at("id") != "pol-phil")
            continue;
        // The spaces around the first paragraph and the paragraph made of spaces are there on
        // purpose: the letter test expects the first trimmed and the second left out.
        letter["body"] =
            Json{{"id", "pol-phil"},
                 {"title", letter.at("title")},
                 {"author", letter.at("author")},
                 {"sections",
                  Json::array(
                      {Json{{"id", "salutation"},
                            {"paragraphs", Json::array({"  Polycarp and the presbyters that are with him unto the "
                                                        "Church of God which sojourneth at Philippi.  ",
                                                        "   "})}},
                       Json{{"id", "praise"},
                            {"paragraphs", Json::array({"I rejoiced with you greatly in our Lord Jesus Christ."})}}})}};
    }
    return QByteArray::fromStdString(document.dump());
}

// The order matters. The file is written first, then the install records its path in the library,
// and the letter service is invalidated last so that it does not answer from what it held before.
void installPolycarp()
{
    const QString path = QDir(qEnvironmentVariable("LECTORIO_DOCUMENTS_DIR"))
                             .filePath(QStringLiteral("letters/polycarp/index.compact.json"));
    // The folder may not exist yet, and writing a file does not create it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(writeFileBytes(path, polycarpWithBody()));
    runToEnd(LetterStorageService::instance().install(
        LetterCollectionManifestEntry{.id = QStringLiteral("polycarp"),
                                      .author = QStringLiteral("Polycarp of Smyrna"),
                                      .tradition = QStringLiteral("Apostolic Fathers"),
                                      .dataPath = path,
                                      .letterCount = 2,
                                      .installedAt = 1}));
    LetterDataService::instance().invalidate();
}

// A coroutine although it never waits, because the hymn source is expected to return a task. It
// builds a library from the psalter fixture alone.
QCoro::Task<HymnLibrary> psalterHymns()
{
    const Json document = json::parse(fixture(QStringLiteral("hymns/psalter.json")));
    HymnLibrary library;
    for (const Json &row : document.at("hymns")) {
        // Reading with at() throws when a field is missing, so a changed fixture fails here and
        // not later as an empty header.
        Hymn hymn{.id = QString::fromStdString(row.at("id")), .title = QString::fromStdString(row.at("title"))};
        hymn.firstLine = QString::fromStdString(row.at("first_line"));
        hymn.author = QString::fromStdString(row.at("author"));
        hymn.meter = QString::fromStdString(row.at("meter"));
        hymn.lyrics = QString::fromStdString(row.at("lyrics"));
        library.hymns << hymn;
    }
    co_return library;
}

// The sources handed to the hymn view. By default the sample score keeps its standard source; with
// false it is replaced by one that returns an error text, which forces the view onto the hymn
// named in its route.
DevotionalHymnView::Sources hymnSources(bool sample = true)
{
    // A factory, so each view gets a fake player of its own and no sound is played.
    DevotionalHymnView::Sources sources{.hymns = psalterHymns,
                                        .player = [] { return std::make_unique<FakeAudioQueuePlayer>(); }};
    if (!sample)
        sources.sample = []() -> std::variant<HymnSampleScore, QString> { return QStringLiteral("missing"); };
    return sources;
}

} // namespace

// Each view loads its content asynchronously, so the tests wait for the end of loading, with a
// generous limit, before they look at texts or parts. The preferences are a member, so they last
// for all test functions of the object.
class DevotionalStepKindsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Restores motion also when the reduced motion test stops before its own last line.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void theCatechismStepAsksTheQuestionAndListsItsProofs()
    {
        // Allocated without a parent because the host's layout takes it over and deletes it
        // together with the host, which lives on the stack.
        auto *shown = new DevotionalCatechismView(kWsc1, QStringLiteral("kjv"), &BibleJsonService::instance(), nullptr);
        DevotionalStepHost host(shown, {1280, 800});
        DevotionalCatechismView &view = *shown;
        QTRY_VERIFY_WITH_TIMEOUT(!view.isLoading(), 20000);
        QVERIFY(view.entry());
        const QStringList texts = view.texts();
        // Only the first three texts are compared; what follows belongs to the rest of the step.
        QCOMPARE(texts.mid(0, 3), (QStringList{"Q. 1", "Q. What is the chief end of man?",
                                               "A. Man's chief end is to glorify God, and to enjoy him for ever."}));
        DevotionalScriptureSupport *support = view.support();
        QVERIFY(support);
        QCOMPARE(support->cards().size(), 3);
        // Three proofs are as many as the list shows when folded, so there is nothing to toggle.
        QVERIFY(!support->toggle());
        QCOMPARE(support->headerLabel(), QStringLiteral("King James Version"));
        // Each card with its verses in the KJV.
        const QString cor = runToEnd(BibleJsonService::instance().getVerse("1-corinthians", 10, 31, "kjv"));
        // The cards load one by one and independently, so each is waited for before its texts are
        // read.
        for (DevotionalProofCard *card : support->cards())
            QTRY_VERIFY_WITH_TIMEOUT(card->preview(), 20000);
        // The expected text goes through the same cleaning as the verse on the card, so the
        // comparison does not depend on markup in the stored verse.
        QCOMPARE(support->cards().at(0)->texts(),
                 (QStringList{"1 Cor. 10:31", WordStudyService::cleanDisplayText(cor).trimmed()}));
        QVERIFY(support->cards().at(2)->texts().value(1).contains(QStringLiteral("Whom have I in heaven but thee?")));
        // Taken last, when the proofs have arrived, so the picture does not show cards that are
        // still loading.
        QVERIFY(saveSettledShot(host, QStringLiteral("devotional-catechism-wsc-1-1280x800.png")));
    }

    void aCatechismRouteWithoutItsSectionIsUnavailable_data()
    {
        QTest::addColumn<QString>("route");
        // The first two routes lack one of the two ids; the last two have both, but one of them
        // names nothing that exists.
        QTest::newRow("no section") << "/confessions/westminster-shorter-catechism";
        QTest::newRow("no document") << "/confessions?section=wsc-1";
        QTest::newRow("unknown section") << "/confessions/westminster-shorter-catechism?section=wsc-999";
        QTest::newRow("unknown document") << "/confessions/xyz?section=wsc-1";
    }
    void aCatechismRouteWithoutItsSectionIsUnavailable()
    {
        QFETCH(QString, route);
        DevotionalCatechismView view(route, QStringLiteral("kjv"), &BibleJsonService::instance(), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!view.isLoading(), 20000);
        // The message is the only text, so no half-filled question or empty proof list may remain
        // beside it.
        QCOMPARE(view.texts(), QStringList{DevotionalCatechismView::kUnavailable});
    }

    void fiveProofsShowThreeUntilTheToggleShowsAll()
    {
        QList<ConfessionProofText> proofs;
        for (int verse = 1; verse <= 5; ++verse)
            proofs << proof("john", 1, verse, QStringLiteral("John 1:%1").arg(verse));
        auto *shown =
            new DevotionalScriptureSupport(proofs, QStringLiteral("kjv"), &BibleJsonService::instance(), nullptr);
        DevotionalStepHost host(shown, {600, 900});
        DevotionalScriptureSupport &support = *shown;
        // Five proofs fold to three, and the toggle names the remaining 5 - 3 = 2.
        QCOMPARE(support.cards().size(), 3);
        QCOMPARE(support.toggleText(), QStringLiteral("Show 2 more"));
        tap(support.toggle());
        // The list is rebuilt after the tap, so the number of cards is waited for.
        QTRY_COMPARE(support.cards().size(), 5);
        QVERIFY(support.isExpanded());
        QCOMPARE(support.toggleText(), QStringLiteral("Show less"));
        // Two more cards have just pushed the toggle down, so the second tap waits until it is on
        // show again.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(support.toggle()), 15000);
        tap(support.toggle());
        QTRY_COMPARE(support.cards().size(), 3);
        // A translation the catalogue does not know heads the list with its id.
        QCOMPARE(DevotionalScriptureSupport(proofs, QStringLiteral("xyz"), &BibleJsonService::instance(), nullptr)
                     .headerLabel(),
                 QStringLiteral("XYZ"));
        // An empty list has nothing to unfold and gets no toggle either.
        QVERIFY(
            !DevotionalScriptureSupport({}, QStringLiteral("kjv"), &BibleJsonService::instance(), nullptr).toggle());
    }

    void aProofWithoutAOneChapterTextShowsItsCitationOnly_data()
    {
        QTest::addColumn<ConfessionProofText>("cited");
        // The three reasons for having no text: the passage ends in another chapter, the book is
        // not in the translation, or no verse is named.
        QTest::newRow("across chapters") << proof("john", 3, 16, "John 3:16-4:2", 4);
        QTest::newRow("missing book") << proof("tobit", 1, 1, "Tob. 1:1");
        QTest::newRow("whole chapter") << proof("john", 3, std::nullopt, "John 3");
    }
    void aProofWithoutAOneChapterTextShowsItsCitationOnly()
    {
        QFETCH(ConfessionProofText, cited);
        DevotionalProofCard card(cited, QStringLiteral("kjv"), &BibleJsonService::instance(), nullptr);
        // A failed look-up also delivers a preview, an empty one. That tells a finished card
        // without text from one that is still loading.
        QTRY_VERIFY_WITH_TIMEOUT(card.preview(), 20000);
        QCOMPARE(*card.preview(), ProofTextPreview{});
        QCOMPARE(card.texts(), QStringList{cited.citation});
    }

    void aPsalmInAnotherNumberingShowsTheRenumberedVersesAndANote()
    {
        // A test-only Latin Vulgate: the Psalms alone, Psalm 73 of the KJV under the Greek number 72.
        const ConfessionProofText psalm{.book = "Psalms",
                                        .bookId = "psalms",
                                        .chapterStart = 73,
                                        .verseStart = 25,
                                        .verseEnd = 28,
                                        .citation = "Ps. 73:25-28"};
        // The mapping is by psalm and verse: the Hebrew number 73 becomes 72 in the Greek count,
        // and the span also holds the first and last verse to read.
        const std::optional<PsalmSpan> span = proofTextMappedSpan(psalm, QStringLiteral("vulgate"));
        QVERIFY(span && span->psalm == 72);
        const QString kjvPsalms =
            qEnvironmentVariable("LECTORIO_ASSETS") + QStringLiteral("/bible/translations/kjv/books/psalms.json");
        // The body comes from the real KJV file, so the made-up translation holds known words and
        // the two previews can be compared directly at the end.
        Json book = json::parse(readFileBytes(kjvPsalms));
        Json renumbered = Json::array();
        QStringList verses;
        for (const Json &chapter : book.at("chapters"))
            if (chapter.at("number") == 73) {
                // A copy is renumbered, and it alone goes into the new book. Reading psalm 73
                // without the mapping would therefore find nothing.
                Json moved = chapter;
                moved["number"] = span->psalm;
                renumbered.push_back(moved);
                for (const Json &verse : chapter.at("verses"))
                    if (verse.at("number") >= span->firstVerse && verse.at("number") <= span->lastVerse)
                        verses << QString::fromStdString(verse.at("text").get<std::string>());
            }
        // The book keeps its other fields, but its translation and chapters are replaced to match
        // the index written below.
        book["translation"] = "vulgate";
        book["chapters"] = renumbered;
        // Must outlive the load, since the folder is deleted with the object.
        QTemporaryDir assets;
        const QString root = assets.filePath(QStringLiteral("bible/translations/vulgate"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/books")));
        // The index lists just the one book that gets a file. It gives 150 chapters although the
        // file holds one.
        const Json index{{"id", "vulgate"},
                         {"translation", "Latin Vulgate (Clementine)"},
                         {"books", Json::array({Json{{"id", "psalms"},
                                                     {"name", "Psalmi"},
                                                     {"abbreviation", "Ps"},
                                                     {"testament", "OT"},
                                                     {"order", 19},
                                                     {"chapterCount", 150}}})}};
        QVERIFY(writeFileBytes(root + QStringLiteral("/index.json"), QByteArray::fromStdString(index.dump())));
        QVERIFY(writeFileBytes(root + QStringLiteral("/books/psalms.json"), QByteArray::fromStdString(book.dump())));
        // The real path is kept and put back directly after the load, before the first comparison.
        // A failed comparison returns from the function, and the later tests would then look for
        // their Bible in the temporary folder; the KJV preview below needs the real one too.
        const QByteArray realAssets = qgetenv("LECTORIO_ASSETS");
        qputenv("LECTORIO_ASSETS", assets.path().toUtf8());
        // Waits for the result inside the swap, because the files have to be read while the
        // variable still points at the temporary folder.
        const ProofTextPreview preview =
            runWithin(loadProofTextCardPreview(BibleJsonService::instance(), psalm, QStringLiteral("vulgate")), 20s);
        qputenv("LECTORIO_ASSETS", realAssets);
        // The verses of the span are joined by one space, in the order of the chapter.
        QCOMPARE(preview.text, std::optional<QString>(verses.join(QLatin1Char(' '))));
        // The note gives the short name of the translation and the citation rewritten to the
        // numbers of the span.
        QCOMPARE(preview.note, std::optional<QString>(QStringLiteral("VULC ") +
                                                      PsalmVersification::citationFor(psalm.citation, *span)));
        // The same proof in the KJV: its own verses, no note.
        const ProofTextPreview kjv =
            runWithin(loadProofTextCardPreview(BibleJsonService::instance(), psalm, QStringLiteral("kjv")), 20s);
        // Equal texts show that the mapped span covers the very verses 25 to 28 that the KJV reads
        // under its own number.
        QCOMPARE(kjv.text, preview.text);
        QVERIFY(!kjv.note);
    }

    void theLetterStepShowsTheLetterUnderItsReadingBar()
    {
        // Comes first because the views below look the letter up in the installed library as they
        // load.
        installPolycarp();
        // One route without a letter id and one with an id no letter has; both end in the message,
        // without a reading bar.
        for (const QString &route : {QStringLiteral("/letters"), QStringLiteral("/letters/no-such-letter")}) {
            DevotionalLetterView missing(route);
            QTRY_VERIFY_WITH_TIMEOUT(!missing.isLoading(), 20000);
            QCOMPARE(missing.texts(), QStringList{DevotionalLetterView::kUnavailable});
            QVERIFY(!missing.progressBar());
        }
        auto *shown = new DevotionalLetterView(QStringLiteral("/letters/pol-phil"));
        DevotionalStepHost host(shown, {420, 860});
        DevotionalLetterView &view = *shown;
        QTRY_VERIFY_WITH_TIMEOUT(!view.isLoading(), 20000);
        // The body is optional, so it is checked before the paragraphs are compared.
        QVERIFY(view.data() && view.data()->body);
        QCOMPARE(view.data()->author, QStringLiteral("Polycarp of Smyrna"));
        // The spaces-only paragraph is left out, the others trimmed.
        QCOMPARE(
            view.shownParagraphs(),
            (QStringList{"Polycarp and the presbyters that are with him unto the Church of God which sojourneth at "
                         "Philippi.",
                         "I rejoiced with you greatly in our Lord Jesus Christ."}));
        // Short enough to fit: read in full after the first frame.
        QVERIFY(view.progressBar());
        // A letter that fits has no scroll range, so position over range would be 0 / 0. It counts
        // as read, and the bar is full.
        QTRY_COMPARE(view.progressBar()->value(), 1.0);
        QVERIFY(saveSettledShot(host, QStringLiteral("devotional-letter-step-420x860.png")));

        // Too long to fit: the bar follows the scroll and stays within 0 to 1.
        host.resize(420, 300);
        // The new height reaches the scroll area through the layout, so the range is waited for;
        // without one the bar would stay at 1.
        QTRY_VERIFY(view.scroll()->verticalScrollBar()->maximum() > 0);
        QScrollBar *bar = view.scroll()->verticalScrollBar();
        bar->setValue(0);
        QTRY_COMPARE(view.progressBar()->value(), 0.0);
        bar->setValue(bar->maximum());
        QTRY_COMPARE(view.progressBar()->value(), 1.0);
        // Whole-number halving does not always hit the exact middle, so only the open range
        // between 0 and 1 is checked.
        bar->setValue(bar->maximum() / 2);
        QTRY_VERIFY(view.progressBar()->value() > 0.0 && view.progressBar()->value() < 1.0);
        // Sets the bar directly to a value that scrolling would not give: 1.7 is cut to 1.0.
        view.progressBar()->setValue(1.7);
        QCOMPARE(view.progressBar()->value(), 1.0);
    }

    void theHymnStepPlaysTheSampleUnderItsHeaderAndFoldsIt()
    {
        // Declared before the host, and so destroyed after it, because the view is given these
        // preferences.
        HymnPreferencesStore preferences;
        // A route without a hymn to play shows the built-in sample.
        auto *shown = new DevotionalHymnView(QStringLiteral("/hymns"), preferences, hymnSources());
        DevotionalStepHost host(shown, {1280, 800});
        DevotionalHymnView &view = *shown;
        QTRY_VERIFY_WITH_TIMEOUT(!view.isLoading(), 20000);
        QVERIFY(view.bundle().hasScore());
        // The sample brings a score but no lyrics, the reverse of the hymn in the test without the
        // sample.
        QVERIFY(!view.bundle().meta.lyrics);
        QVERIFY(view.header());
        QCOMPARE(view.header()->texts(),
                 (QStringList{HymnScoreDemoScreen::kTitle,
                              QStringLiteral("“") + HymnScoreDemoScreen::kFirstLine + QStringLiteral("”"),
                              HymnScoreDemoScreen::kCredit}));
        QVERIFY(view.player() && view.player()->_hasScore());
        QCOMPARE(view.headerShown(), 1.0);
        QVERIFY(saveSettledShot(host, QStringLiteral("devotional-hymn-step-1280x800.png")));

        // Nothing listened yet: the header stays.
        view._onFraction(0.0);
        // A position may not be a number, for instance while the length is unknown. It must count
        // as nothing listened, like 0.
        view._onFraction(std::nan(""));
        // Lets a fold that was queued take effect, so that the check below cannot pass merely
        // because it came too early.
        QCoreApplication::processEvents();
        QVERIFY(!view.isImmersive());
        // Playback moves on: the header folds and stays folded.
        view._onFraction(0.02);
        QTRY_VERIFY(view.isImmersive());
        // The state changes first and the height follows within the fold time; the extra 200 ms
        // allow for a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(view.headerShown(), 0.0, DevotionalHymnView::kFoldMs + 200);
        // A later position neither opens the header again nor starts a second fold.
        view._onFraction(0.5);
        QCoreApplication::processEvents();
        QVERIFY(view.isImmersive());
        QCOMPARE(view.headerShown(), 0.0);
    }

    void underReducedMotionTheHeaderFoldsAtOnce()
    {
        HymnPreferencesStore preferences;
        // Set before the view exists, so the whole life of the view runs under reduced motion.
        MotionPreference::instance().setAnimationsDisabled(true);
        DevotionalHymnView view(QStringLiteral("/hymns"), preferences, hymnSources());
        QTRY_VERIFY_WITH_TIMEOUT(!view.isLoading(), 20000);
        view._onFraction(0.1);
        QTRY_VERIFY(view.isImmersive());
        // Compared without waiting: as soon as the view is immersive the header must be at 0, with
        // no steps in between.
        QCOMPARE(view.headerShown(), 0.0);
        MotionPreference::instance().setAnimationsDisabled(false);
    }

    void withoutTheSampleTheStepsHymnGivesWordsAndHeader()
    {
        HymnPreferencesStore preferences;
        // The sample source fails here, so the view falls back on the hymn with the id "our-help"
        // from the psalter fixture and shows its words.
        DevotionalHymnView view(QStringLiteral("/hymns?play=our-help"), preferences, hymnSources(false));
        QTRY_VERIFY_WITH_TIMEOUT(!view.isLoading(), 20000);
        QVERIFY(!view.bundle().hasScore());
        QVERIFY(view.bundle().meta.lyrics && !view.bundle().meta.lyrics->isEmpty());
        QVERIFY(view.header());
        QCOMPARE(view.header()->texts().first(), QStringLiteral("O God, Our Help in Ages Past"));
        QCOMPARE(view.header()->texts().last(), QStringLiteral("Isaac Watts · C.M."));
        // The player is still created without a score, so its presence alone does not mean there
        // is one to play.
        QVERIFY(view.player() && !view.player()->_hasScore());
        // No score: listening never folds the header.
        view._onFraction(0.5);
        // Gives a queued fold the chance to run before its absence is checked.
        QCoreApplication::processEvents();
        QVERIFY(!view.isImmersive());

        // A hymn that is not installed: no header at all.
        DevotionalHymnView unknown(QStringLiteral("/hymns?play=no-such-hymn"), preferences, hymnSources(false));
        QTRY_VERIFY_WITH_TIMEOUT(!unknown.isLoading(), 20000);
        // With neither a sample nor a known hymn there is no title to show, so the header is left
        // out and not shown empty.
        QVERIFY(!unknown.header());
    }

    void aHymnsMetaJoinsWhatItHas()
    {
        // Only the id and title are set; author and meter are added and removed below to go
        // through the combinations.
        Hymn hymn{.id = "h", .title = "T"};
        hymn.author = QStringLiteral("Isaac Watts");
        QCOMPARE(DevotionalHymnView::metaOf(hymn).meta, std::optional<QString>("Isaac Watts"));
        hymn.meter = QStringLiteral("C.M.");
        QCOMPARE(DevotionalHymnView::metaOf(hymn).meta, std::optional<QString>("Isaac Watts · C.M."));
        // An author made of spaces counts as missing, so no separator is left in front of the
        // meter.
        hymn.author = QStringLiteral("  ");
        QCOMPARE(DevotionalHymnView::metaOf(hymn).meta, std::optional<QString>("C.M."));
        hymn.meter.reset();
        // With a blank author and no meter the result is no value at all, not an empty text.
        QVERIFY(!DevotionalHymnView::metaOf(hymn).meta);
    }

private:
    // The letter library and the hymn preferences read the process's store.
    TempPreferences _prefs;
};

LECTORIO_TEST(DevotionalStepKindsTest)

#include "devotional_step_kinds_test.moc"
