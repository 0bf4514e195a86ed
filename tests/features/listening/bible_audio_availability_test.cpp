/*
 * Checks how the program decides whether a translation has audio: from installed books, the
 * catalogue, or a look-up through the "bible-audio" function. Each test builds its own local
 * backend, scripts the answers, asks a new availability object, and then counts the requests that
 * arrived. The counts show what was kept, since a kept answer causes no further request. The last
 * test puts the same answers behind widget rows and saves a picture of them.
 */
#include "features/listening/bible_audio_backend.h"
#include "features/listening/application/bible_audio_availability.h"
#include "features/reader_core/presentation/translation/translation_audio_mark.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/bible/bible_json_service.h"
#include "support/requests_answered.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// "bible-audio" answering every look-up with these audio Bibles.
void answerAudioBibles(BibleAudioBackend &backend, Json audioBibles)
{
    // The list is captured by value because the handler stays on the server after this function
    // has returned.
    backend.server().setFunctionHandler("bible-audio", [audioBibles](const Json &) {
        return Json{{"status", 200}, {"body", {{"audioBibles", audioBibles}}}};
    });
}

void refuseAudioLookups(BibleAudioBackend &backend)
{
    // The refusal comes from a server that was reached, so the call still shows in audioCalls,
    // unlike one made after setReachable(false).
    backend.server().setFunctionHandler(
        "bible-audio", [](const Json &) { return Json{{"status", 502}, {"body", {{"error", "upstream down"}}}}; });
}

QCoro::Task<QList<bool>> twoConcurrentAnswers(BibleAudioAvailability *availability, QString translation)
{
    // Both tasks are started before either is awaited. QCoro tasks run at once up to their first
    // suspension, so the second question is put while the first is still waiting for its answer.
    auto first = availability->translationHasAudioProvider(translation);
    auto second = availability->translationHasAudioProvider(translation);
    const bool a = co_await std::move(first);
    const bool b = co_await std::move(second);
    co_return QList<bool>{a, b};
}

} // namespace

class BibleAudioAvailabilityTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { runToEnd(BibleJsonService::instance().loadBibleData("kjv")); }

    void catalogueIsKeptOnlyAfterItWasRead()
    {
        BibleAudioBackend backend;
        backend.seedCatalogRow("kjv-read", "kjv", 2);
        backend.seedCatalogRow("web", "web-ebible", 1);
        backend.setReachable(false);
        BibleAudioAvailability availability;
        // An unreachable catalogue yields an empty list, while catalogIfKnown stays nullopt, which
        // keeps "could not be read" apart from "read and empty".
        QVERIFY(runToEnd(availability.bibleAudioCatalogProvider()).isEmpty());
        QCOMPARE(availability.catalogIfKnown(), std::nullopt);

        backend.setReachable(true);
        // The spy starts after the failed read, so the single change it counts belongs to the
        // successful one.
        QSignalSpy spy(&availability, &BibleAudioAvailability::changed);
        const QList<BibleAudioCatalogEntry> read = runToEnd(availability.bibleAudioCatalogProvider());
        QCOMPARE(read.size(), 2);
        // The row seeded with sort_order 2 is expected ahead of the one with 1.
        QCOMPARE(read.first().id, QStringLiteral("kjv-read"));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(runToEnd(availability.bibleAudioCatalogProvider()).size(), 2);
        // One request for three reads: the first went to the closed port and did not arrive here,
        // the second fetched, and the third was answered from the kept list.
        QCOMPARE(backend.requestsTo("/bible_audio_catalog"), 1);
        QVERIFY(availability.catalogIfKnown());

        // By translation first, else by id.
        QCOMPARE(runToEnd(availability.downloadableBibleAudioProvider("kjv"))->id, QStringLiteral("kjv-read"));
        // No row has "web" as its translation, so the match comes from the row whose id is "web",
        // and its translation is a different string.
        QCOMPARE(runToEnd(availability.downloadableBibleAudioProvider("web"))->translation, QStringLiteral("web-ebible"));
        QCOMPARE(runToEnd(availability.downloadableBibleAudioProvider("bsb")), std::nullopt);
        QCOMPARE(backend.requestsTo("/bible_audio_catalog"), 1);
    }

    void whetherATranslationHasAudio_data()
    {
        // In the catalogue column, "translation" seeds a row for that translation, "id" seeds a
        // row whose id equals it, and an empty text seeds none. The askedFor column is the bibleId
        // expected in the one outside look-up; empty means that no look-up may happen.
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<int>("outsideAudioBibles");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("askedFor");
        QTest::newRow("installed book only") << "geneva" << "" << true << 0 << true << "";
        QTest::newRow("catalogue translation") << "geneva" << "translation" << false << 0 << true << "";
        QTest::newRow("catalogue id") << "geneva" << "id" << false << 0 << true << "";
        // An outside audio Bible is on offer here, yet the answer must be false without the
        // function being called.
        QTest::newRow("barred from outside audio") << "nasb" << "" << false << 1 << false << "";
        QTest::newRow("no outside id") << "geneva" << "" << false << 1 << false << "";
        QTest::newRow("outside audio id") << "bsb" << "" << false << 1 << true << "bba9f40183526463-01";
        // The look-up takes place and returns an empty list, so having an outside id is not enough
        // for a true answer.
        QTest::newRow("outside text id, no audio") << "nkjv" << "" << false << 0 << false << "63097d2a0a2f7db3-01";
    }

    void whetherATranslationHasAudio()
    {
        QFETCH(QString, translation);
        QFETCH(QString, catalogue);
        QFETCH(bool, installed);
        QFETCH(int, outsideAudioBibles);
        QFETCH(bool, expected);
        QFETCH(QString, askedFor);
        BibleAudioBackend backend;
        Json audioBibles = Json::array();
        for (int i = 0; i < outsideAudioBibles; ++i)
            audioBibles.push_back(Json{{"id", "audio-" + std::to_string(i)}});
        answerAudioBibles(backend, audioBibles);
        if (catalogue == "translation")
            backend.seedCatalogRow("read-aloud", translation);
        else if (catalogue == "id")
            backend.seedCatalogRow(translation, "other");
        if (installed) {
            const QString folder = backend.documentsPath("bible-audio/" + translation + "/ruth");
            // Only an empty folder and a manifest entry are made, without a recording, so the
            // expected answer rests on the record of the book.
            QVERIFY(QDir().mkpath(folder));
            runToEnd(BibleAudioStorageService::instance().install(BibleAudioManifestEntry{
                .id = translation + ":ruth", .translation = translation, .bookId = "ruth", .dataDir = folder}));
        }
        BibleAudioAvailability availability;
        QCOMPARE(runToEnd(availability.translationHasAudioProvider(translation)), expected);
        if (askedFor.isEmpty()) {
            QVERIFY(backend.audioCalls().isEmpty());
        } else {
            // The whole body is compared, so an additional field in the request would fail the
            // test too.
            QCOMPARE(backend.audioCalls(), QList<Json>({Json{{"action", "audio-bibles"}, {"bibleId", askedFor.toStdString()}}}));
        }
        // Kept: asked again, nothing more is fetched.
        const int catalogueReads = backend.requestsTo("/bible_audio_catalog");
        // The catalogue count is compared with its own earlier value, which leaves open how many
        // reads the first answer took and forbids only new ones.
        QCOMPARE(runToEnd(availability.translationHasAudioProvider(translation)), expected);
        QCOMPARE(backend.requestsTo("/bible_audio_catalog"), catalogueReads);
        QCOMPARE(backend.audioCalls().size(), askedFor.isEmpty() ? 0 : 1);
    }

    void answersFromFailedLookUpsAreNotKept()
    {
        BibleAudioBackend backend;
        refuseAudioLookups(backend);
        BibleAudioAvailability availability;
        // Both callers get false from one shared look-up, yet hasAudioIfKnown must still say
        // nothing: the refusal is passed on as an answer but not remembered.
        QCOMPARE(runToEnd(twoConcurrentAnswers(&availability, "bsb")), QList<bool>({false, false}));
        QCOMPARE(backend.audioCalls().size(), 1);
        QCOMPARE(availability.hasAudioIfKnown("bsb"), std::nullopt);

        answerAudioBibles(backend, Json::array({Json{{"id", "bsb-audio"}}}));
        QCOMPARE(runToEnd(availability.translationHasAudioProvider("bsb")), true);
        // The refused call is part of this count, so at least one more must have followed it.
        QVERIFY(backend.audioCalls().size() >= 2);

        // "No audio" while the catalogue could not be read is not kept either.
        BibleAudioAvailability fresh;
        // The row is there before the connection is cut, so reachability is the only thing that
        // differs between the two answers below.
        backend.seedCatalogRow("gnv-read", "geneva");
        backend.setReachable(false);
        QCOMPARE(runToEnd(fresh.translationHasAudioProvider("geneva")), false);
        backend.setReachable(true);
        QCOMPARE(runToEnd(fresh.translationHasAudioProvider("geneva")), true);
    }

    void rowsShowTheSpeakerForExactlyTheTranslationsWithAudio()
    {
        BibleAudioBackend backend;
        answerAudioBibles(backend, Json::array());
        backend.seedCatalogRow("kjv-read", "kjv", 1);
        // Declared before the list so that it is destroyed after it; the marks are built on this
        // object and go with the list's child widgets.
        BibleAudioAvailability availability;
        QWidget list;
        list.setObjectName("translationRows");
        auto *layout = new QVBoxLayout(&list);
        // These pointers only look the marks up. Each mark belongs to its row and each row to the
        // list, which deletes them.
        QHash<QString, TranslationAudioMark *> marks;
        for (const QString &id : {"kjv", "web", "nasb", "bsb"}) {
            auto *row = new QWidget(&list);
            auto *line = new QHBoxLayout(row);
            auto *title = new QLabel(id.toUpper(), row);
            QFont bold = title->font();
            bold.setBold(true);
            title->setFont(bold);
            line->addWidget(title);
            auto *mark = new TranslationAudioMark(availability, id, row);
            line->addWidget(mark);
            line->addStretch();
            layout->addWidget(row);
            marks.insert(id, mark);
        }
        list.resize(220, 160);
        list.show();
        // While the answers load, no row shows the speaker.
        for (TranslationAudioMark *mark : marks)
            QVERIFY(!mark->isVisible());
        QTRY_VERIFY(marks.value("kjv")->isVisible());
        // The one call is for bsb: as in the table above, it has an outside id and no catalogue
        // row, whereas kjv is found in the catalogue and nasb is barred.
        QTRY_COMPARE(backend.audioCalls().size(), 1);
        // Every answer is in.
        QTRY_VERIFY_WITH_TIMEOUT(processRequestsAnswered(), 30000);
        // A hidden mark can also mean that its answer is still loading, so these checks prove
        // something only after the wait above.
        QVERIFY(!marks.value("web")->isVisible());
        QVERIFY(!marks.value("nasb")->isVisible());
        QVERIFY(!marks.value("bsb")->isVisible());
        QCOMPARE(marks.value("kjv")->accessibleName(), QStringLiteral("Has audio"));
        // The picture goes into a "screens" folder beside the assets folder, hence the step up.
        // mkpath also succeeds when the folder already exists.
        QDir screens(qEnvironmentVariable("LECTORIO_ASSETS"));
        screens.cdUp();
        QVERIFY(screens.mkpath("screens"));
        QVERIFY(list.grab().save(screens.filePath("screens/translation_audio_marks.png")));
    }
};

LECTORIO_TEST(BibleAudioAvailabilityTest)
#include "bible_audio_availability_test.moc"
