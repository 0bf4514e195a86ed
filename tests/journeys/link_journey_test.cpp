/*
 * Boots the window with a deep link already waiting and follows it to its end: a notice naming the
 * book, and the reader at Genesis 1:1. The class is tied to a stage name by the macro, and the
 * registration at the end lists that same name as the journey's one stage.
 */
#include "journey_boot.h"
#include "journey_reader.h"

#include "app/lectorio_app.h"
#include "platform/deep_link_source.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

// Started with a link to a book the Bible lacks: the window says so and the reader stays
// where the user left it, instead of opening some other chapter.
class UnknownBookLinkJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saysSoAndOpensNothingElse()
    {
        Journey::markPastFirstRun(journeyDataPath());
        // The link is set before the journey boots, because it plays the part of the link the
        // program was started with.
        DeepLinkSource::instance().setInitialLink(QStringLiteral("lectorio://bible?book=JHN&chapter=3"));
        Journey journey(journeyDataPath(), JourneyBackend::none);
        LectorioApp *app = journey.boot();
        QVERIFY(app);
        MainWindow &window = journey.window();
        SnackBar *notice = nullptr;
        // The notice is fetched anew at each poll, and && keeps isVisible() from being called
        // while there is none.
        QTRY_VERIFY_WITH_TIMEOUT((notice = SnackBar::shownOver(app)) && notice->isVisible(), 20000);
        QCOMPARE(notice->message(), QStringLiteral("The link asks for a book this Bible does not have (\u201cJHN\u201d), "
                                                   "so it was not opened."));
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), 1, 1), 20000);
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(journey.saveScreen(QStringLiteral("link-unknown-book")));
        JOURNEY_CLICK(window, notice->dismissButton());
        QTRY_VERIFY(!SnackBar::shownOver(app));
    }
};

LECTORIO_JOURNEY_STAGE("link-unknown-book", UnknownBookLinkJourney)
namespace {
const bool kUnknownBookLinkJourney = registerJourney("link-unknown-book", {QStringLiteral("link-unknown-book")});
} // namespace

#include "link_journey_test.moc"
