#include "journey_boot.h"

#include "features/lexicon/presentation/screens/lexicon_screen.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_views.h"
#include "local_backend.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "shared/app/app_services.h"
#include "shared/state/asset_pack_store.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QTimer>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kGreekDictionary = QStringLiteral("lexicon-definitions/assets/lexicons/greek-backup.json");

// The words the home's hero set shows, Greek ones first as the set lists them.
QStringList heroWords(QWidget &window)
{
    QStringList words;
    auto *screen = shownWidgetOf<LexiconScreen>(window);
    auto *hero = screen ? screen->findChild<LexiconThemeHeroCard *>() : nullptr;
    if (!hero || !hero->isVisible())
        return words;
    for (const LexiconThemeWordRow *row : hero->findChildren<LexiconThemeWordRow *>())
        words.append(row->chip().lemma);
    return words;
}

// Why the hero shows no Greek word or a bare Strong's number; empty when it reads as words.
QString whyNotWords(const QStringList &words)
{
    static const QRegularExpression bareNumber(QStringLiteral("^[GH]\\d+$"));
    static const QRegularExpression greek(QStringLiteral("[\\x{0370}-\\x{03FF}\\x{1F00}-\\x{1FFF}]"));
    if (words.isEmpty())
        return QStringLiteral("the hero shows no words");
    for (const QString &word : words)
        if (bareNumber.match(word).hasMatch())
            return QStringLiteral("the hero shows the bare number %1 (%2)").arg(word, words.join(QStringLiteral(", ")));
    if (!words.constFirst().contains(greek))
        return QStringLiteral("the hero's first word is not Greek (%1)").arg(words.join(QStringLiteral(", ")));
    return {};
}

} // namespace

// The Greek dictionary's download answered 401 once, then the retry installed
// the dictionary pack: the Lexicon home opened next shows Greek words.
class LexiconJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void homeAfterAFailedGreekFetch()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        local::LocalBackend &server = journey.backend().server();
        int greekFetches = 0;
        server.failObject(QStringLiteral("asset-packs"), kGreekDictionary, 401);
        server.setRequestObserver([&server, &greekFetches](const local::HttpRequest &request) {
            if (!request.path.endsWith(kGreekDictionary) || greekFetches++ > 0)
                return;
            // This request is answered 401; the next one is served.
            QTimer::singleShot(0, &server, [&server] { server.failObject(QStringLiteral("asset-packs"), kGreekDictionary, 0); });
        });
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);

        AssetPackStore &packs = window.services()->assetPackStore();
        const AssetPack dictionaries = *packById(QStringLiteral("lexicon-definitions"));
        QVERIFY(!runWithin(packs.downloadOne(dictionaries), 60s));
        QCOMPARE(greekFetches, 1);
        QVERIFY(!packs.isInstalled(dictionaries.id));

        // The retry installs the pack, whose sample Greek copy lacks the home's words.
        QVERIFY(runWithin(packs.downloadOne(dictionaries), 60s));
        QCOMPARE(greekFetches, 2);
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Lexicon")));
        QTRY_COMPARE(journey.location(), QStringLiteral("/lexicon"));
        QTRY_VERIFY_WITH_TIMEOUT(!heroWords(window).isEmpty(), 30000);
        const QString why = whyNotWords(heroWords(window));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(saveSettledShot(window, QStringLiteral("lexicon-home-after-retry-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("lexicon-home")));
    }
};

LECTORIO_JOURNEY_STAGE("lexicon-home", LexiconJourney)
namespace {
const bool kLexiconJourney = registerJourney("lexicon-home", {QStringLiteral("lexicon-home")});
} // namespace

#include "lexicon_journey_test.moc"
