#include "journey_boot.h"
#include "journey_reader.h"

#include "shared/widgets/sheets/action_tile.h"
#include "features/ai_chat/presentation/widgets/ai_chat_input.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"
#include "features/ai_chat/presentation/widgets/assistant_launcher_orb.h"
#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"
#include "shared/widgets/pills/verse_chip.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "features/bible/presentation/widgets/verse_landing_flash.h"
#include "screen_chat_kind.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_bubble.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_list.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sheet_header.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_turn.h"
#include "shared/app/app_services.h"
#include "support/test_registry.h"
#include "platform/motion_preference.h"
#include "utils/animation_controller.h"

#include <QTemporaryDir>

using namespace lectorio;
using namespace lectorio::test;

namespace {

VerseChip *shownVerseChip(QWidget &window, const QString &label)
{
    if (auto *panel = shownWidgetOf<AiChatPanel>(window))
        for (VerseChip *chip : panel->findChildren<VerseChip *>())
            if (chip->isVisible() && chip->label() == label)
                return chip;
    return nullptr;
}

ActionTile *shownActionTile(QWidget &window, const QString &label)
{
    for (ActionTile *tile : window.findChildren<ActionTile *>())
        if (tile->isVisible() && tile->label() == label)
            return tile;
    return nullptr;
}

// Past the first run, the assistant answering a question holding `match` with `reply`.
bool bootAnswering(Journey &journey, const QString &match, const QString &reply)
{
    local::registerScreenChatKind(journey.backend().server())->registerScreenChatReply(match, reply);
    return journey.boot()
           && QTest::qWaitFor([&journey] { return journey.scaffold() && journey.scaffold()->rail(); }, 30000);
}

// The panel the rail's Assistant entry docks, once it has slid all the way in; null when it does not.
DesktopAssistantPanel *dockedAssistant(Journey &journey)
{
    if (!journey.clickRailEntry(QStringLiteral("Assistant")).isEmpty())
        return nullptr;
    MainWindow &window = journey.window();
    DesktopAssistantPanel *docked = nullptr;
    const bool slidIn = QTest::qWaitFor([&] {
        return (docked = shownWidgetOf<DesktopAssistantPanel>(window))
               && docked->mapTo(&window, QPoint(docked->width(), 0)).x() == window.width();
    });
    return slidIn ? docked : nullptr;
}

// What a user sees of the landing flash: its strongest value while the
// reader stood still and unveiled, and the verse's spaces as drawn then.
struct MarkSeen {
    bool started = false;
    double strongestShown = 0.0;
    // Whether it was ever seen part way: rising or fading.
    bool between = false;
    QImage peak;
    QList<QPoint> spaces;
    QStringList trail;

    // Taken at each change of the flash and while it is looked at: a mark that stands still changes twice.
    void note(QWidget &window, const QString &verseId, double value)
    {
        started = started || value > 0.0;
        auto *reader = shownWidgetOf<BibleScreen>(window);
        const bool shown = reader && !reader->veiled() && !reader->scrollView()->isScrolling() && pagesSettledIn(window);
        const QString seenNow = QStringLiteral("%1%2").arg(value, 0, 'f', 2).arg(shown ? QString() : QStringLiteral("(hidden)"));
        if (trail.isEmpty() || trail.last() != seenNow)
            trail.append(seenNow);
        between = between || (value > 0.0 && value < 1.0);
        if (!shown || value < strongestShown)
            return;
        strongestShown = value;
        if (value >= 0.9 && peak.isNull()) {
            peak = window.grab().toImage();
            spaces = spacesOf(window, *reader, verseId);
        }
    }

    // Where the verse's spaces are drawn in the window: its space tokens, and gaps between its words on a line.
    static QList<QPoint> spacesOf(QWidget &window, BibleScreen &reader, const QString &verseId)
    {
        QList<QPoint> points;
        for (VerseFlowView *flow : reader.scrollView()->findChildren<VerseFlowView *>()) {
            if (!flow->isVisible())
                continue;
            for (int i = 0; i < flow->items().size(); ++i) {
                if (flow->items().at(i).verseId != verseId)
                    continue;
                const std::optional<QRectF> item = flow->itemRect(i);
                if (!item)
                    continue;
                if (flow->items().at(i).text.trimmed().isEmpty() && item->width() >= 2.0) {
                    points.append(flow->mapTo(&window, item->center().toPoint()));
                    continue;
                }
                if (i + 1 >= flow->items().size() || flow->items().at(i + 1).verseId != verseId)
                    continue;
                const std::optional<QRectF> next = flow->itemRect(i + 1);
                if (next && std::abs(item->center().y() - next->center().y()) < 1.0 && next->left() - item->right() >= 2.0)
                    points.append(flow->mapTo(
                        &window, QPointF((item->right() + next->left()) / 2.0, item->center().y()).toPoint()));
            }
        }
        return points;
    }

    // How many of those spaces the flash tinted: drawn otherwise than once it has gone.
    [[nodiscard]] int tintedAgainst(const QImage &after) const
    {
        int tinted = 0;
        for (const QPoint &space : spaces) {
            const QPoint at = space * peak.devicePixelRatio();
            const QColor a = peak.pixelColor(at);
            const QColor b = after.pixelColor(at);
            tinted += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 12;
        }
        return tinted;
    }

    [[nodiscard]] QString account() const
    {
        return QStringLiteral("%1 spaces; flash values: ").arg(spaces.size()) + trail.join(QLatin1Char(' '));
    }
};

} // namespace

// Where the assistant is asked from: docked beside the Studies page or the
// reader, or as the sheet of a window too narrow to dock it.
enum class AskedFrom { studies, reader, narrowSheet };

// The desktop's animations: on, or turned off (as KDE's animation speed set to instant tells
// the program through its settings file).
enum class DesktopMotion { animated, still };

// A settings folder whose desktop settings turn animations off, for the program booted after it.
class StillDesktop {
public:
    StillDesktop()
    {
        QFile globals(_config.filePath(QStringLiteral("kdeglobals")));
        if (globals.open(QIODevice::WriteOnly))
            globals.write("[KDE]\nAnimationDurationFactor=0\n");
        qputenv("XDG_CONFIG_HOME", _config.path().toUtf8());
    }
    ~StillDesktop()
    {
        if (_before)
            qputenv("XDG_CONFIG_HOME", *_before);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

private:
    std::optional<QByteArray> _before = qEnvironmentVariableIsSet("XDG_CONFIG_HOME")
                                            ? std::optional<QByteArray>(qgetenv("XDG_CONFIG_HOME"))
                                            : std::nullopt;
    QTemporaryDir _config;
};

// The assistant, asked `question` (which holds `match`), names `label` in its
// reply; its chip's "Open in Bible" opens the reader at that verse (book,
// chapter, verse), where the user sees it marked by the landing flash; a
// docked panel stays, a sheet goes. On a desktop whose animations are off
// the mark shows still, neither rising nor fading. The journey's screen is
// saved as `name`.
void openCitedVerse(const QString &name, AskedFrom from, const QString &question, const QString &match,
                    const QString &reply, const QString &label, const QString &book, int chapter, int verse,
                    DesktopMotion motion = DesktopMotion::animated)
{
    std::optional<StillDesktop> still;
    if (motion == DesktopMotion::still)
        still.emplace();
    Journey::markPastFirstRun(journeyDataPath());
    Journey journey(journeyDataPath());
    local::registerScreenChatKind(journey.backend().server())->registerScreenChatReply(match, reply);
    const bool narrow = from == AskedFrom::narrowSheet;
    QVERIFY(journey.boot(narrow ? QSize(1024, 800) : QSize(1280, 800)));
    QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
    QCOMPARE(MotionPreference::instance().animationsDisabled(), motion == DesktopMotion::still);
    MainWindow &window = journey.window();
    if (from == AskedFrom::studies) {
        const QString toStudies = journey.clickRailEntry(QStringLiteral("Studies"));
        QVERIFY2(toStudies.isEmpty(), qPrintable(toStudies));
        QTRY_VERIFY(journey.location().startsWith(QStringLiteral("/studies")));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), 1, 1), 20000);
    }

    AiChatPanel *panel = nullptr;
    if (narrow) {
        // The orb in the corner opens the assistant's sheet.
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<AssistantLauncherOrb>(window) && pagesSettledIn(window), 20000);
        JOURNEY_CLICK(window, shownWidgetOf<AssistantLauncherOrb>(window));
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<AiChatPanel>(window)) && pagesSettledIn(window)
                                     && !journey.scaffold()->desktopAssistantPanelVisible(),
                                 20000);
    } else {
        DesktopAssistantPanel *const docked = dockedAssistant(journey);
        QVERIFY(docked);
        panel = docked->panel();
    }
    JOURNEY_CLICK(window, panel->input()->field());
    typeOnWindow(window, question);
    QTRY_VERIFY(panel->input()->canSend());
    JOURNEY_CLICK(window, panel->input()->sendButton());

    QTRY_VERIFY_WITH_TIMEOUT(shownVerseChip(window, label), 20000);
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return shownVerseChip(window, label); });
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return shownActionTile(window, QStringLiteral("Open in Bible")); });

    // The flash as the reader shows it: its strength whenever it changes on a settled page.
    const QString verseId = book + QLatin1Char(':') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
    BibleScreen *arriving = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((arriving = shownWidgetOf<BibleScreen>(window)) && arriving->landingFlash().controller()
                                 && arriving->landingFlash().controller()->isFor(verseId),
                             20000);
    const VerseLandingFlashController *flash = arriving->landingFlash().controller();
    MarkSeen seen;
    QObject::connect(&flash->opacity(), &AnimationController::valueChanged, &window,
                     [&](double value) { seen.note(window, verseId, value); });
    QTRY_VERIFY2_WITH_TIMEOUT(readerShowing(window, book, chapter, verse), qPrintable(journey.location()), 20000);
    QVERIFY2(journey.location().contains(QStringLiteral("verse=%1").arg(verse)), qPrintable(journey.location()));
    QCOMPARE(readerShowing(window, book, chapter, verse), arriving);
    // The cited verse carries the landing flash; it plays on the shown page, and the verse is seen marked.
    const auto cameAndWent = [&] {
        seen.note(window, verseId, flash->opacity().value());
        return seen.started && flash->opacity().value() == 0.0;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(cameAndWent(), qPrintable(QStringLiteral("no mark came and went: ") + seen.account()),
                              20000);
    QVERIFY2(seen.strongestShown >= 0.9, qPrintable(seen.account()));
    QVERIFY2(seen.between == (motion == DesktopMotion::animated), qPrintable(seen.account()));
    QVERIFY2(!seen.spaces.isEmpty(), qPrintable(seen.account()));
    QVERIFY2(seen.tintedAgainst(window.grab().toImage()) == seen.spaces.size(), qPrintable(seen.account()));
    QVERIFY(seen.peak.save(screenShotPath(
        QStringLiteral("%1-marked-%2x%3.png").arg(name).arg(window.width()).arg(window.height()))));
    // A docked panel stays, with the conversation; a sheet made way for the reader.
    QCOMPARE(journey.scaffold()->desktopAssistantPanelVisible(), !narrow);
    QCOMPARE(shownVerseChip(window, label) != nullptr, !narrow);
    QVERIFY(!shownActionTile(window, QStringLiteral("Open in Bible")));
    QVERIFY(journey.saveScreen(name));
}

// The assistant asked about grace names Ephesians 2:8, which opens marked.
void openEphesiansCitation(const QString &name, AskedFrom from, DesktopMotion motion = DesktopMotion::animated)
{
    openCitedVerse(name, from, QStringLiteral("How is one saved by grace?"), QStringLiteral("grace"),
                   QStringLiteral("Ephesians 2:8 says it is by grace, through faith."), QStringLiteral("Ephesians 2:8"),
                   QStringLiteral("ephesians"), 2, 8, motion);
}

// A verse the docked assistant names opens in the reader, marked.
class AssistantJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void citationOpensTheVerse()
    {
        openCitedVerse(QStringLiteral("assistant"), AskedFrom::studies, QStringLiteral("What must I confess?"),
                       QStringLiteral("confess"),
                       QStringLiteral("Paul ties confession to belief of the heart in Romans 10:9."),
                       QStringLiteral("Romans 10:9"), QStringLiteral("romans"), 10, 9);
    }
};

// The same from the reader left where the boot opened it: another chapter of the same page.
class AssistantFromReaderJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void citationOpensTheVerseFromTheReader()
    {
        openEphesiansCitation(QStringLiteral("assistant-from-reader"), AskedFrom::reader);
    }
};

// The same from the sheet of a window too narrow to dock the assistant.
class AssistantSheetCitationJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void citationOpensTheVerseFromTheSheet()
    {
        openEphesiansCitation(QStringLiteral("assistant-sheet-citation"), AskedFrom::narrowSheet);
    }
};

// The same on a desktop whose animations are turned off: the verse is marked all the same.
class AssistantStillDesktopJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void citationMarksTheVerseWithoutAnimations()
    {
        openEphesiansCitation(QStringLiteral("assistant-still-desktop"), AskedFrom::reader, DesktopMotion::still);
    }
};

// The assistant on the keyboard: opened, its question field holds the keys;
// Return asks, Escape puts the panel away, and its past chats close on Escape.
class AssistantKeysJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theAssistantAnswersTheKeyboard()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(bootAnswering(journey, QStringLiteral("grace"), QStringLiteral("Grace is God's favour freely given.")));
        MainWindow &window = journey.window();
        DesktopAssistantPanel *const docked = dockedAssistant(journey);
        QVERIFY(docked);
        AiChatPanel *panel = docked->panel();
        QTRY_VERIFY2(panel->input()->field()->hasFocus(),
                     qPrintable(window.focusWidget() ? window.focusWidget()->objectName() : QStringLiteral("nothing")));
        typeOnWindow(window, QStringLiteral("What is grace?"));
        QTRY_VERIFY(panel->input()->canSend());
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY(!panel->messageList()->bubbles().isEmpty());
        QCOMPARE(panel->messageList()->bubbles().first()->message().content, QStringLiteral("What is grace?"));
        QTRY_VERIFY_WITH_TIMEOUT(!panel->turn().busy(), 20000);
        QVERIFY(saveSettledShot(window, QStringLiteral("assistant-asked-by-keys-1280x800.png")));

        // With the server gone the next question says so, once: it was not reached.
        journey.backend().server().stop();
        typeOnWindow(window, QStringLiteral("Is grace free?"));
        pressKeyOnWindow(window, Qt::Key_Return);
        const AiChatConversationsStore &chats = window.services()->featureStore<AiChatConversationsStore>();
        QTRY_VERIFY_WITH_TIMEOUT(!panel->turn().busy() && chats.currentMessages().size() == 4, 20000);
        QCOMPARE(chats.currentMessages().last().content,
                 QStringLiteral("Couldn't reach the account server for the study assistant. Check your connection and try "
                                "again."));
        QVERIFY(saveSettledShot(window, QStringLiteral("assistant-server-not-reached-1280x800.png")));

        // Past chats: a dialog over the panel that Escape closes, leaving the panel.
        JOURNEY_CLICK(window, panel->header()->historyButton());
        QTRY_VERIFY(shownWidgetOf<BarrierDialog>(window));
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<BarrierDialog>(window));
        QVERIFY(journey.scaffold()->desktopAssistantPanelVisible());
        // The keys go back to the panel they came from.
        QTRY_VERIFY2(docked->isAncestorOf(window.focusWidget()),
                     window.focusWidget() ? window.focusWidget()->metaObject()->className() : "nothing has the keys");

        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY2(!journey.scaffold()->desktopAssistantPanelVisible(),
                     window.focusWidget() ? window.focusWidget()->metaObject()->className() : "nothing has the keys");
        QVERIFY(journey.saveScreen(QStringLiteral("assistant-keys")));
    }
};

LECTORIO_JOURNEY_STAGE("assistant", AssistantJourney)
LECTORIO_JOURNEY_STAGE("assistant-keys", AssistantKeysJourney)
LECTORIO_JOURNEY_STAGE("assistant-from-reader", AssistantFromReaderJourney)
LECTORIO_JOURNEY_STAGE("assistant-sheet-citation", AssistantSheetCitationJourney)
LECTORIO_JOURNEY_STAGE("assistant-still-desktop", AssistantStillDesktopJourney)
namespace {
const bool kAssistantJourney = registerJourney("assistant", {QStringLiteral("assistant")});
const bool kAssistantKeysJourney = registerJourney("assistant-keys", {QStringLiteral("assistant-keys")});
const bool kAssistantFromReaderJourney =
    registerJourney("assistant-from-reader", {QStringLiteral("assistant-from-reader")});
const bool kAssistantSheetCitationJourney =
    registerJourney("assistant-sheet-citation", {QStringLiteral("assistant-sheet-citation")});
const bool kAssistantStillDesktopJourney =
    registerJourney("assistant-still-desktop", {QStringLiteral("assistant-still-desktop")});
}
#include "assistant_journey_test.moc"
