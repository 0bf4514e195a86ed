#include "journey_boot.h"
#include "journey_settings.h"

#include "services/http/forwarding_proxy.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

// A first start behind a proxy that refuses every request the library makes:
// the welcome skipped to its library offer, a kit chosen, and the end says
// that nothing arrived, that the proxy refused it, and offers the way on.
class OnboardingEndJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nothingArrivedIsSaid()
    {
        ForwardingProxy proxy(ForwardingProxy::Mode::refusesRequests);
        const ScopedEnv http("http_proxy", proxy.address().toLatin1());
        const ScopedEnv https("https_proxy", proxy.address().toLatin1());
        const ScopedEnv none("no_proxy", {});
        const ScopedEnv noneUpper("NO_PROXY", {});
        Journey journey(journeyDataPath(), JourneyBackend::content);
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        JOURNEY_CHECK(skipToTheLibraryOfferOnWindow(window));
        WelcomeScreen *welcome = shownWidgetOf<WelcomeScreen>(window);
        WelcomeLibrarySlide *slide = welcome->librarySlide();
        JOURNEY_CLICK(window, slide->offer()->tierButtons().constFirst());
        QTRY_VERIFY_WITH_TIMEOUT(slide->isDone(), 60000);
        LibrarySetupProgressView *end = slide->stage()->progressView();
        QTRY_VERIFY_WITH_TIMEOUT(end->showsButtons() && pagesSettledIn(window), 20000);
        QCOMPARE(end->heading(), QStringLiteral("Nothing was downloaded"));
        // The proxy is named as the reason, not the connection.
        QCOMPARE(end->body(), QStringLiteral("The network's proxy refused the request for the library. Nothing was "
                                             "added; you can add content anytime in Library."));
        // The ring marks no success either.
        QVERIFY(slide->stage()->circle()->showsNothingArrived());
        QVERIFY(proxy.requestsContaining(QStringLiteral("_catalog")) >= 1);
        QVERIFY(saveSettledShot(window, QStringLiteral("onboarding-end-nothing-arrived-1280x800.png")));

        // The way on, the reader, takes Return as the end arrives.
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/bible")) && pagesSettledIn(window),
                                 20000);
        QVERIFY(journey.saveScreen(QStringLiteral("onboarding-end")));
    }
};

LECTORIO_JOURNEY_STAGE("onboarding-end", OnboardingEndJourney)
namespace {
const bool kOnboardingEndJourney = registerJourney("onboarding-end", {QStringLiteral("onboarding-end")});
} // namespace

#include "onboarding_end_journey_test.moc"
