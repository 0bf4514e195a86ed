/*
 * Checks the card that offers, tracks and reports asset-pack downloads, using a fake service whose
 * downloads stop halfway until the test lets them go. Each rig pairs one such service with a real
 * store, and the cards read everything from that store, so a test steers a card by changing the
 * service's sets and driving the store. A running download must be released through its rig before
 * anything waits for its end. Most checks compare the card's view value; the last test also paints
 * four states side by side and reads pixels from the grab. Motion and palette are global settings
 * that the class changes and puts back.
 */
#include "platform/motion_preference.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "utils/async.h"

#include <QSet>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// An asset-pack service whose downloads report a chosen fraction and then
// wait until released, so the card can be seen mid-download.
class HeldPackService final : public AssetPackService {
public:
    QSet<QString> installed;
    QSet<QString> bundled;
    // Looked up after the release, not at the start, so a test can still decide that a download
    // fails while it is running.
    QSet<QString> failing;
    // Read once when a download starts, so it has to be set before the call; changing it later
    // does not move a running download.
    double reported = 0;
    // Counts downloads that were started, including those that go on to fail.
    int downloads = 0;
    lectorio::detail::Signal release;

    bool server = true;

    QList<AssetPack> packs() const override { return assetPackCatalogue(); }
    bool canDownload() const override { return server; }
    QCoro::Task<bool> isInstalled(QString id) override { co_return installed.contains(id); }
    QCoro::Task<bool> isBundled(QString id) override { co_return bundled.contains(id); }
    QCoro::Task<> remove(QString id) override
    {
        installed.remove(id);
        co_return;
    }
    QCoro::Task<bool> download(AssetPack pack, Progress progress) override
    {
        ++downloads;
        progress(reported);
        // Waits for the next firing. A signal keeps no memory, so a fire() sent before a download
        // gets here is lost and the download keeps waiting.
        co_await qCoro(&release, &lectorio::detail::Signal::fired);
        if (failing.contains(pack.id))
            throw std::runtime_error("asset pack fetch failed (503)");
        // Reached by a successful download only; a failed one leaves the pack missing, so it can
        // still be offered again.
        installed.insert(pack.id);
        co_return true;
    }
    QCoro::Task<QList<AssetPack>> downloadMissing(OverallProgress) override { co_return {}; }
};

// The lookup result is dereferenced unchecked, so the id must be one that packById finds.
AssetPack cardPack(const QString &id) { return *packById(id); }

const QString kIndexesMessage = QStringLiteral("The Lexicon charts, canon strip and word finder need this data.");
const QStringList kRequired{"tagged-corpus", "lexicon-indexes", "lexicon-definitions", "word-study-sources"};

// A store over a held service, loaded.
struct CardRig {
    // Declared ahead of the store because members are initialised in order and the store is built
    // from this pointer. Tests keep using it to steer the service behind the store.
    std::shared_ptr<HeldPackService> service = std::make_shared<HeldPackService>();
    AssetPackStore store{service};

    void load() { runToEnd(store.refresh()); }
    // Leaves a download of the pack running at the fraction.
    QCoro::Task<bool> startDownload(const QString &id, double fraction)
    {
        // Set before the store is called, as the service reports this value on its way to the
        // wait. Callers keep the returned task and hand it to finish().
        service->reported = fraction;
        return store.downloadOne(cardPack(id));
    }
    // Releases the running download and waits for its end.
    void finish(QCoro::Task<bool> running)
    {
        // Fires before waiting: the download is suspended on this signal, so waiting first would
        // never end.
        service->release.fire();
        (void)runToEnd(std::move(running));
    }
    void failDownloadOf(const QString &id)
    {
        // The id stays in the set afterwards, so any later download of this pack in the same rig
        // fails too.
        service->failing.insert(id);
        auto running = startDownload(id, 0.2);
        finish(std::move(running));
    }
};

QString bodyText(const AssetPackProgressCard &card) { return card.view().body; }

} // namespace

class AssetPackCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanupTestCase()
    {
        // Both settings are global and would carry over into whatever runs next in the process;
        // the screenshot test leaves the light palette applied.
        MotionPreference::instance().setAnimationsDisabled(false);
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    }

    // States in which the card takes no space.
    void takesNoSpace_data()
    {
        QTest::addColumn<QString>("pack"); // empty: every required pack
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("bundled");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("store not loaded") << "lexicon-indexes" << QStringList{} << QStringList{} << false;
        QTest::newRow("pack installed") << "lexicon-indexes" << QStringList{"lexicon-indexes"} << QStringList{} << true;
        QTest::newRow("pack built in") << "lexicon-indexes" << QStringList{} << QStringList{"lexicon-indexes"} << true;
        // Two installed and two bundled packs together cover the four ids in kRequired, so a card
        // without a pack of its own has nothing to ask for, though neither set is complete alone.
        QTest::newRow("only plates missing") << "" << QStringList{"tagged-corpus", "lexicon-definitions"}
                                             << QStringList{"lexicon-indexes", "word-study-sources"} << true;
    }
    void takesNoSpace()
    {
        QFETCH(QString, pack);
        QFETCH(QStringList, installed);
        QFETCH(QStringList, bundled);
        QFETCH(bool, loaded);
        CardRig rig;
        // The sets are filled before load() so that the store's refresh finds them.
        rig.service->installed = QSet<QString>(installed.begin(), installed.end());
        rig.service->bundled = QSet<QString>(bundled.begin(), bundled.end());
        if (loaded)
            rig.load();
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        // With no margins and a single item, any height in the column's size hint must come from
        // the card.
        column->setContentsMargins(0, 0, 0, 0);
        auto *card = new AssetPackProgressCard(
            rig.store, pack.isEmpty() ? std::nullopt : std::optional<AssetPack>(cardPack(pack)), kIndexesMessage);
        column->addWidget(card);
        page.show();
        // Checked straight after show(), without waiting: a card on an unloaded store gets it
        // loaded once events run, and the first row would then turn into an offer.
        QCOMPARE(card->view().kind, AssetPackCardView::Kind::nothing);
        QVERIFY(!card->isVisible());
        QCOMPARE(column->sizeHint().height(), 0);
    }

    void firstShowLoadsTheStore()
    {
        CardRig rig;
        AssetPackProgressCard card(rig.store, cardPack(QStringLiteral("lexicon-indexes")), kIndexesMessage);
        // Building the card loads nothing on the spot; the load happens once QTRY_VERIFY lets
        // events run.
        QVERIFY(!rig.store.loaded());
        QTRY_VERIFY(rig.store.loaded());
        QCOMPARE(card.view().headline, QStringLiteral("Lexicon indexes not downloaded yet"));
        // The test never calls show() and a new widget starts out hidden, so the card has made
        // itself shown.
        QVERIFY(!card.isHidden());
    }

    void offerThenProgressThenFailure()
    {
        CardRig rig;
        rig.load();
        AssetPackProgressCard card(rig.store, cardPack(QStringLiteral("lexicon-indexes")), kIndexesMessage);
        QCOMPARE(card.view(), (AssetPackCardView{AssetPackCardView::Kind::offer, "Lexicon indexes not downloaded yet",
                                                 std::nullopt, kIndexesMessage, "Download"}));

        // Another pack's download names that pack, whatever the card stands for.
        auto running = rig.startDownload(QStringLiteral("lexicon-definitions"), 0.426);
        // The view keeps the exact fraction while the text rounds it: 0.426 is 42.6 %, shown as 43
        // %, where cutting off would give 42.
        QCOMPARE(card.view(),
                 (AssetPackCardView{AssetPackCardView::Kind::downloading, "Downloading Greek & Hebrew dictionaries…", 0.426,
                                    "43% — you can keep reading while this finishes.", ""}));
        rig.finish(std::move(running));

        running = rig.startDownload(QStringLiteral("lexicon-indexes"), 0);
        // A reported 0 leaves the progress value empty although the text says 0%, which is what
        // makes the bar show a running segment instead of an empty track.
        QVERIFY(!card.view().progress);
        QCOMPARE(bodyText(card), QStringLiteral("0% — you can keep reading while this finishes."));
        // Added while the download is already waiting, which works because the service looks at
        // this set after the release.
        rig.service->failing.insert(QStringLiteral("lexicon-indexes"));
        rig.finish(std::move(running));

        QCOMPARE(card.view(),
                 (AssetPackCardView{AssetPackCardView::Kind::failed, "Couldn't finish the download", std::nullopt,
                                    "Check your connection and try again — everything else in the app keeps working "
                                    "without it.",
                                    "Try again"}));
        const auto icons = card.findChildren<KitIcon *>();
        QCOMPARE(icons.size(), 1);
        QCOMPARE(icons.front()->name(), QStringLiteral("error_outline"));
        QCOMPARE(icons.front()->colour(), appErrorColour());
    }

    // A copy with no server offers no download that cannot come and blames no connection.
    void withoutAServerNothingIsOfferedAndNoConnectionBlamed()
    {
        CardRig rig;
        rig.service->server = false;
        rig.load();
        AssetPackProgressCard card(rig.store, cardPack(QStringLiteral("lexicon-indexes")), kIndexesMessage);
        QCOMPARE(card.view(),
                 (AssetPackCardView{AssetPackCardView::Kind::unavailable, "Lexicon indexes not on this device",
                                    std::nullopt,
                                    "This copy of Lectorio has no account server set up to download it from. "
                                    "Everything built in keeps working.",
                                    ""}));
        QVERIFY(card.button()->isHidden());
        // Nothing fires the release signal in this test, so a refused download has to end by
        // itself with false; one that reached the service would wait forever.
        QVERIFY(!runToEnd(rig.store.downloadOne(cardPack(QStringLiteral("lexicon-indexes")))));
        runToEnd(rig.store.downloadMissing());
        QCOMPARE(rig.service->downloads, 0);
        // The refused attempts must not turn the card to failed, whose text asks the reader to
        // check the connection.
        QCOMPARE(card.view().kind, AssetPackCardView::Kind::unavailable);
        QVERIFY(!bodyText(card).contains(QStringLiteral("connection")));
    }

    // Without a pack the card fails when one of the missing packs failed,
    // and its button downloads every missing pack.
    void withoutAPackItStandsForEveryRequiredPack()
    {
        CardRig rig;
        // Three of the four required packs are built in, which leaves lexicon-indexes as the one
        // missing pack, and its failure below decides the card's state.
        rig.service->bundled = {"tagged-corpus", "word-study-sources", "lexicon-definitions"};
        rig.load();
        AssetPackProgressCard card(rig.store, std::nullopt, QStringLiteral("Some screens need reference data."));
        QCOMPARE(card.view().headline, QStringLiteral("Reference data not downloaded yet"));
        rig.failDownloadOf(QStringLiteral("lexicon-indexes"));
        QCOMPARE(card.view().kind, AssetPackCardView::Kind::failed);
        QCOMPARE(card.view().buttonLabel, QStringLiteral("Try again"));
    }

    void buttonStartsOneDownloadAndHidesWhileItRuns()
    {
        CardRig rig;
        rig.load();
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        auto *card = new AssetPackProgressCard(rig.store, cardPack(QStringLiteral("lexicon-indexes")), kIndexesMessage);
        column->addWidget(card);
        page.resize(500, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QWidget *button = nullptr;
        // The button is found by its accessible name, so this also checks that assistive
        // technology gets the label.
        for (QWidget *child : card->findChildren<QWidget *>())
            if (child->accessibleName() == QLatin1String("Download"))
                button = child;
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        // Read without waiting: the click itself must start the download. With the button hidden
        // from then on, a second click cannot start another.
        QCOMPARE(rig.service->downloads, 1);
        QVERIFY(rig.store.downloading());
        QVERIFY(!button->isVisible());
        // The card started this download, so the test has no task to pass to finish(); it fires
        // the signal and polls the store instead.
        rig.service->release.fire();
        QTRY_VERIFY(!rig.store.downloading());
        QCOMPARE(card->view().kind, AssetPackCardView::Kind::nothing);
        QVERIFY(!card->isVisible());
    }

    void screenOfTheFourStates()
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        AppTheme::build().apply();
        // A card shows whatever download runs in its store, so four different states at once need
        // four stores. Declared before root, the rigs are destroyed after it and outlive the cards
        // built on their stores.
        std::array<CardRig, 4> rigs;
        for (CardRig &rig : rigs)
            rig.load();
        const AssetPack indexes = cardPack(QStringLiteral("lexicon-indexes"));
        // The downloads start before the cards exist, so each card must pick up its state when it
        // is built, not from a later change.
        auto atMidway = rigs[1].startDownload(QStringLiteral("lexicon-definitions"), 0.426);
        auto atStart = rigs[2].startDownload(QStringLiteral("lexicon-definitions"), 0);
        rigs[3].failDownloadOf(QStringLiteral("lexicon-indexes"));

        QWidget root;
        root.setAutoFillBackground(true);
        QPalette palette = root.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        root.setPalette(palette);
        auto *column = new QVBoxLayout(&root);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(16);
        std::array<AssetPackProgressCard *, 4> cards{};
        for (int i = 0; i < 4; ++i) {
            cards[i] = new AssetPackProgressCard(rigs[i].store, indexes, kIndexesMessage);
            column->addWidget(cards[i]);
        }
        column->addStretch(1);
        root.resize(800, 900);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QVERIFY(waitUntilSettled(root));
        const QImage shot = root.grab().toImage();
        // A grab is measured in device pixels, so this holds at a scale factor of 1, and the
        // lookups below depend on that: they use widget coordinates as image coordinates.
        QCOMPARE(shot.size(), QSize(800, 900));
        QVERIFY(shot.save(screenShotPath(QStringLiteral("asset-pack-card-states-light-800x900.png"))));

        QCOMPARE(cards[0]->view().buttonLabel, QStringLiteral("Download"));
        QCOMPARE(cards[1]->view().body, QStringLiteral("43% — you can keep reading while this finishes."));
        QVERIFY(!cards[2]->view().progress);
        QCOMPARE(cards[3]->view().buttonLabel, QStringLiteral("Try again"));
        // The card's face is the surface colour inside its border.
        const QPoint inside = cards[0]->mapTo(&root, QPoint(cards[0]->width() - 8, cards[0]->height() / 2));
        QCOMPARE(shot.pixelColor(inside), AppColors::surface());
        for (qsizetype i = 0; i < 4; ++i)
            QVERIFY(cards[i]->height() > 40);
        // The bar fills to its value at 43 %; at 0 % a running segment is held
        // in the middle while motion is off.
        const auto barOf = [](QWidget *card) {
            // The bar has no name to search for, so it is recognised as the visible child 5 pixels
            // high; a card without one gives null.
            for (QWidget *child : card->findChildren<QWidget *>())
                if (child->height() == 5 && child->isVisible())
                    return child;
            return static_cast<QWidget *>(nullptr);
        };
        // Samples row 2, the middle of the bar's five rows. A missing bar gives an invalid colour,
        // so a comparison with the primary colour fails instead of dereferencing null.
        const auto barPixel = [&](int card, double x) {
            QWidget *bar = barOf(cards[card]);
            return bar ? shot.pixelColor(bar->mapTo(&root, QPoint(int(bar->width() * x), 2))) : QColor();
        };
        // At a value of 0.426 the samples at 0.1 and 0.4 of the width lie in the filled part and
        // the one at 0.9 lies beyond it.
        QCOMPARE(barPixel(1, 0.1), AppColors::primary());
        QCOMPARE(barPixel(1, 0.4), AppColors::primary());
        QVERIFY(barPixel(1, 0.9) != AppColors::primary());
        QVERIFY(barPixel(2, 0.1) != AppColors::primary());
        QCOMPARE(barPixel(2, 0.5), AppColors::primary());
        QVERIFY(barPixel(2, 0.9) != AppColors::primary());

        // Both downloads are still waiting on their own rig's signal, so they are ended here while
        // the rigs are alive.
        rigs[1].finish(std::move(atMidway));
        rigs[2].finish(std::move(atStart));
    }
};

LECTORIO_TEST(AssetPackCardTest)
#include "asset_pack_card_test.moc"
