/*
 * Opens John in translations that cannot be read and checks the notice that takes the place of the
 * verses, whose wording depends on the reason. One test goes on to make the backend reachable and
 * retries from the notice; the other runs through reasons that are not about the connection. Where
 * a backend is used, it is set up before the rig, so that it is there for the first request and
 * outlives the reader.
 */
#include "reader_screen_rig.h"

#include "features/listening/bible_audio_backend.h"
#include "features/bible/presentation/screens/bible_chapter_header.h"
#include "features/bible/presentation/screens/reader_notice_views.h"
#include "features/reader_core/presentation/translation/translation_pill.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/translation_availability.h"
#include "shared/widgets/icons/kit_icon.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QAccessible>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The accessible name is what assistive technology reads out, so an icon without text can be
// checked by its spoken meaning.
QString spokenLabel(QWidget *widget) { return widget->accessibleName(); }

} // namespace

// A streamed translation read without a reachable backend, then with one.
class ReaderOnlineNoticeTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void streamedChapterOfflineThenRetried()
    {
        BibleAudioBackend backend;
        // Set before the rig exists, so the reader never sees a working backend ahead of the
        // retry.
        backend.setReachable(false);
        warmBooks(QStringLiteral("kjv"), {"john"});
        ReaderRig rig({1280, 800});
        // The store reads KJV; the route asks for the NKJV.
        rig.router->go(QStringLiteral("/bible?book=john&chapter=3&translation=nkjv"));
        // The notice appears only after the chapter's load has failed, which happens after the
        // navigation returns.
        QTRY_VERIFY_WITH_TIMEOUT(rig.view->findChild<ChapterUnavailableNotice *>(), 15000);
        auto *notice = rig.view->findChild<ChapterUnavailableNotice *>();
        QCOMPARE(notice->text().title, QStringLiteral("NKJV needs an internet connection"));
        QCOMPARE(notice->text().detail.value_or(QString()),
                 QStringLiteral("This translation streams chapter by chapter, so it cannot be read offline. KJV and "
                                "WEB are built into the app and always available."));
        auto *cloud = notice->findChild<KitIcon *>(QStringLiteral("OfflineIcon"));
        QVERIFY(cloud && cloud->isVisible());
        QCOMPARE(cloud->name(), QStringLiteral("cloud_off"));
        QCOMPARE(spokenLabel(cloud), QStringLiteral("Offline"));
        QCOMPARE(notice->retryButton()->label(), QStringLiteral("Retry"));
        // The verses give way to the notice, but the header goes on naming the translation asked
        // for, not the store's KJV.
        QVERIFY(!rig.scroll()->isVisible());
        QCOMPARE(rig.screen()->header()->pill()->primaryText(), QStringLiteral("NKJV"));

        // Retry reads the section's translation again, not the store's.
        backend.setReachable(true);
        // In place before the click, since the click is what sends the request. It holds two
        // verses only, which the checks below rely on.
        backend.server().setFunctionFixture(
            QStringLiteral("bible-text"),
            {{"status", 200},
             {"body", {{"verses", Json::array({Json{{"number", 1}, {"text", "Streamed first verse."}},
                                               Json{{"number", 2}, {"text", "Streamed second verse."}}})}}}});
        QTest::mouseClick(notice->retryButton(), Qt::LeftButton);
        // The scroll view is looked up anew on each try and tested for null, so the wait does not
        // depend on the old one surviving the reload.
        QTRY_VERIFY_WITH_TIMEOUT(rig.scroll() && rig.scroll()->isVisible() && rig.tile(3, 1), 15000);
        // The chapter has more than two verses in KJV, so a missing third row shows that the text
        // came from the stream and not from the built-in translation.
        QCOMPARE(rig.scroll()->rowOfVerse(3, 3), std::nullopt);
        QStringList words;
        // The flow also holds items that are not words. Leaving those out turns "Streamed second
        // verse." into three plain words.
        for (const VerseFlowItem &item : rig.tile(3, 2)->data().items)
            if (item.isWord)
                words << item.text;
        QCOMPARE(words, (QStringList{"Streamed", "second", "verse"}));
        // findChild also returns hidden widgets, so the notice may either be gone or still exist
        // unseen.
        QVERIFY(!rig.view->findChild<ChapterUnavailableNotice *>() ||
                !rig.view->findChild<ChapterUnavailableNotice *>()->isVisible());
    }

    // A text that cannot be read here says why, with no "Offline" cloud: the
    // publisher's text this edition lacks, a streamed one with no account
    // server set up, and one the server answers it does not have.
    void aChapterNotHereSaysWhy_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        // Begins with a space because it is appended directly to each reason's own sentence.
        const QString fallback = QStringLiteral(" KJV and WEB are built into the app and always available.");
        QTest::newRow("NASB") << "nasb" << false << "NASB is not available here"
                              << "Its text is not included in this edition." + fallback;
        QTest::newRow("NKJV without a server")
            << "nkjv" << false << "NKJV is not available here"
            << "It comes from an account server, and this copy has none set up." + fallback;
        QTest::newRow("CSB the server lacks") << "csb" << true << "CSB is not on this server"
                                              << "The account server this copy uses has no text of it." + fallback;
    }
    void aChapterNotHereSaysWhy()
    {
        QFETCH(QString, translation);
        QFETCH(bool, server);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        // The local backend has no "bible-text" function: it answers 404.
        std::optional<BibleAudioBackend> backend;
        // Only the row marked with a server gets one. The optional is declared ahead of the rig,
        // so a backend that was made is destroyed after the reader that talks to it.
        if (server)
            backend.emplace();
        warmBooks(QStringLiteral("kjv"), {"john"});
        ReaderRig rig({1280, 800});
        // A chapter no other test streams: fetched chapters are kept for the run.
        rig.router->go(QStringLiteral("/bible?book=john&chapter=4&translation=") + translation);
        QTRY_VERIFY_WITH_TIMEOUT(rig.view->findChild<ChapterUnavailableNotice *>(), 15000);
        auto *notice = rig.view->findChild<ChapterUnavailableNotice *>();
        // The title names the translation and the detail gives the reason, so comparing both tells
        // the three cases apart.
        QCOMPARE(notice->text().title, title);
        QCOMPARE(notice->text().detail.value_or(QString()), detail);
        QVERIFY(!notice->findChild<KitIcon *>(QStringLiteral("OfflineIcon")));
        // The instance is shared by the whole process and outlives the rig, so it is given an
        // empty value before the next row starts.
        HostedTranslations::instance().setForTesting({});
    }
};

LECTORIO_TEST(ReaderOnlineNoticeTest)
#include "reader_online_notice_test.moc"
