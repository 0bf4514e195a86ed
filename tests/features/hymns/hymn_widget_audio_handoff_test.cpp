/*
 * Checks that a hymn playing in the home screen widget moves over to the app's own player. A
 * take-over asks the channel for "getState", sends "stop" if a hymn is playing, loads the library,
 * builds a track and starts it at the widget's position. Attaching or a return to the active state
 * sets it off. The work runs in coroutines, so the tests wait on busy() or on the current track
 * before they compare anything.
 */
#include "support/fake_audio_queue_player.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/application/hymn_widget_audio_handoff.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorosignal.h>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// Answers each method with its map (none when absent); "getState" may wait for the gate.
class FakeWidgetChannel final : public HymnWidgetChannel {
public:
    QMap<QString, std::optional<QVariantMap>> answers;
    QStringList calls;
    std::shared_ptr<lectorio::detail::Signal> gate;

    QCoro::Task<std::optional<QVariantMap>> invoke(QString method) override
    {
        // Noted before any waiting, so a test can see the request while its answer is still held
        // back.
        calls << method;
        if (gate && method == QStringLiteral("getState")) {
            // The local copy keeps the signal alive in the coroutine frame even if a test resets
            // gate during the wait.
            const std::shared_ptr<lectorio::detail::Signal> waiting = gate;
            co_await qCoro(waiting.get(), &lectorio::detail::Signal::fired);
        }
        co_return answers.value(method);
    }
};

HymnLibrary widgetLibrary()
{
    HymnLibrary library;
    Hymn hymn;
    hymn.id = QStringLiteral("o-god-our-help");
    hymn.title = QStringLiteral("O God, Our Help in Ages Past");
    hymn.author = QStringLiteral("Isaac Watts");
    library.hymns = {hymn};
    // The two appearances of this hymn differ on purpose: the first has piano and organ, the last
    // only piano, so the chosen URL shows which one was used.
    HymnalAppearance first{.hymnalShortCode = QStringLiteral("th"), .hymnId = hymn.id,
                           .audioUrlPiano = QStringLiteral("https://example.org/old-piano.mp3"),
                           .audioUrlOrgan = QStringLiteral("https://example.org/old-organ.mp3")};
    HymnalAppearance last{.hymnalShortCode = QStringLiteral("tpH"), .hymnId = hymn.id,
                          .audioUrlPiano = QStringLiteral("https://example.org/piano.mp3")};
    // Has a recording but no entry in library.hymns, so title and author cannot be looked up.
    HymnalAppearance orphan{.hymnalShortCode = QStringLiteral("th"), .hymnId = QStringLiteral("unlisted"),
                            .audioUrlOrgan = QStringLiteral("https://example.org/unlisted-organ.mp3")};
    library.appearances = {first, last, orphan};
    return library;
}

// Wires a real store and a real hand-off to a fake player and a fake channel. The hand-off is
// given the store by reference and is declared after it, so it is destroyed first. The same order
// lets prefs outlive the store that points to it.
struct HandoffRig {
    test::TempPreferences prefs;
    QTemporaryDir artworkDir;
    test::FakeAudioQueuePlayer *platform = nullptr;
    std::unique_ptr<HymnAudioPlaybackStore> player;
    FakeWidgetChannel *channel = nullptr;
    std::unique_ptr<HymnWidgetAudioHandoff> handoff;
    int libraryLoads = 0;

    HandoffRig()
    {
        auto owned = std::make_unique<test::FakeAudioQueuePlayer>();
        // Raw pointers are taken before ownership moves on, so the tests can still inspect both
        // fakes.
        platform = owned.get();
        player = std::make_unique<HymnAudioPlaybackStore>(std::move(owned), &prefs.store(), artworkDir.path());
        auto fake = std::make_unique<FakeWidgetChannel>();
        channel = fake.get();
        handoff = std::make_unique<HymnWidgetAudioHandoff>(*player, std::move(fake), [this]() -> QCoro::Task<HymnLibrary> {
            // Counts how often the library is asked for, which shows how many take-overs got that
            // far.
            ++libraryLoads;
            co_return widgetLibrary();
        });
    }
    void widgetPlays(const QString &hymnId, const QVariantMap &more = {}, const std::optional<QVariantMap> &stop = {})
    {
        QVariantMap state{{QStringLiteral("hymnId"), hymnId}, {QStringLiteral("playing"), true}};
        // Inserting a map overwrites equal keys, so a test can replace the hymn id or the playing
        // flag through more.
        state.insert(more);
        channel->answers.insert(QStringLiteral("getState"), state);
        // The default is nullopt, meaning no answer to "stop". An empty map is different: an
        // answer that lacks every field.
        channel->answers.insert(QStringLiteral("stop"), stop);
    }
};

} // namespace

class HymnWidgetAudioHandoffTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leavesTheWidgetAloneWhenItIsNotPlaying()
    {
        HandoffRig rig;
        rig.channel->answers.insert(QStringLiteral("getState"),
                                    QVariantMap{{QStringLiteral("hymnId"), QStringLiteral("o-god-our-help")},
                                                {QStringLiteral("playing"), false}});
        // attach() itself runs the first check, with no lifecycle event needed.
        rig.handoff->attach();
        QTRY_VERIFY(!rig.handoff->busy());
        // "stop" is absent: a widget that is not playing is asked for its state and then left as
        // it is.
        QCOMPARE(rig.channel->calls, QStringList{QStringLiteral("getState")});

        rig.widgetPlays(QString());
        // A resume asks the channel again, so the changed answers take effect without a new
        // attach.
        rig.handoff->didChangeAppLifecycleState(Qt::ApplicationActive);
        QTRY_VERIFY(!rig.handoff->busy());
        QCOMPARE(rig.channel->calls.count(QStringLiteral("stop")), 0);
        QVERIFY(!rig.player->currentTrack());

        // Nothing answering at all: nothing happens.
        rig.channel->answers.clear();
        rig.handoff->didChangeAppLifecycleState(Qt::ApplicationActive);
        QTRY_VERIFY(!rig.handoff->busy());
        QVERIFY(!rig.player->currentTrack());
    }

    void continuesTheWidgetsHymnWhereItStood()
    {
        HandoffRig rig;
        // The stop answer lacks the position: the state's 42 s holds.
        rig.widgetPlays(QStringLiteral("o-god-our-help"),
                        {{QStringLiteral("positionMs"), 42000}, {QStringLiteral("instrument"), QStringLiteral("Organ")}},
                        QVariantMap{});
        rig.handoff->attach();
        // Waits for the track first and then for the end of the take-over, because the seek
        // checked below belongs to the same run.
        QTRY_VERIFY(rig.player->currentTrack());
        QTRY_VERIFY(!rig.handoff->busy());
        // The order matters: the state is read before the widget is stopped, and its position is
        // still used afterwards.
        QCOMPARE(rig.channel->calls, (QStringList{QStringLiteral("getState"), QStringLiteral("stop")}));
        const HymnTrack track = *rig.player->currentTrack();
        // The track id is the hymn id with "#inst" added, not the bare library id.
        QCOMPARE(track.id, QStringLiteral("o-god-our-help#inst"));
        QCOMPARE(track.title, QStringLiteral("O God, Our Help in Ages Past"));
        QCOMPARE(track.author, std::optional<QString>(QStringLiteral("Isaac Watts")));
        // The last appearance with recordings decides: piano only, so "Organ" plays the piano.
        QCOMPARE(track.instrument, std::optional<QString>(QStringLiteral("Piano")));
        QCOMPARE(track.audioUri, QStringLiteral("https://example.org/piano.mp3"));
        // The organ URL of the first appearance is not merged in. Only the recordings of the
        // deciding appearance are offered.
        QCOMPARE(track.instrumentUrls.keys(), QStringList{QStringLiteral("Piano")});
        QCOMPARE(track.kind, QStringLiteral("hymn"));
        // Checked before constLast(), which must not be called on an empty list.
        QVERIFY(!rig.platform->seeks.isEmpty());
        QCOMPARE(rig.platform->seeks.constLast().first, 42000);
    }

    void aHymnMissingFromTheLibraryPlaysAsHymnOfTheDay()
    {
        HandoffRig rig;
        // Only the "stop" answer names an instrument. The hymn has no piano recording, so the
        // organ is played instead.
        rig.widgetPlays(QStringLiteral("unlisted"), {}, QVariantMap{{QStringLiteral("instrument"), QStringLiteral("Piano")}});
        rig.handoff->attach();
        QTRY_VERIFY(rig.player->currentTrack());
        // A hymn the library does not list still plays, under a fixed title and with no author.
        QCOMPARE(rig.player->currentTrack()->title, QStringLiteral("Hymn of the Day"));
        QCOMPARE(rig.player->currentTrack()->author, std::nullopt);
        QCOMPARE(rig.player->currentTrack()->instrument, std::optional<QString>(QStringLiteral("Organ")));
        // No position anywhere: it starts from the top.
        QVERIFY(rig.platform->seeks.isEmpty());

        // Without any recording nothing plays, though the widget was stopped.
        QVERIFY(!HymnWidgetAudioHandoff::_trackFor(widgetLibrary(), QStringLiteral("nowhere"), QStringLiteral("Piano")));
    }

    void aResumeDuringATakeOverStartsNone()
    {
        HandoffRig rig;
        rig.widgetPlays(QStringLiteral("o-god-our-help"));
        // With the gate set, the "getState" answer is held until fire(), which keeps the first
        // take-over open for as long as the test needs.
        rig.channel->gate = std::make_shared<lectorio::detail::Signal>();
        rig.handoff->attach();
        // True without turning the event loop, because attach() runs as far as the held answer
        // before it returns.
        QVERIFY(rig.handoff->busy());
        // Arrives while the first take-over is still waiting. It must neither start a second one
        // nor be queued for later, or the hymn would be taken over twice.
        rig.handoff->didChangeAppLifecycleState(Qt::ApplicationActive);
        QCOMPARE(rig.channel->calls, QStringList{QStringLiteral("getState")});
        rig.channel->gate->fire();
        QTRY_VERIFY(!rig.handoff->busy());
        // One load and one "getState" in total confirm that the resume was dropped and did not run
        // after the gate opened.
        QCOMPARE(rig.libraryLoads, 1);
        QCOMPARE(rig.channel->calls.count(QStringLiteral("getState")), 1);

        // Other states are ignored; detached, a resume takes nothing over.
        rig.channel->gate.reset();
        rig.handoff->didChangeAppLifecycleState(Qt::ApplicationInactive);
        QCOMPARE(rig.channel->calls.count(QStringLiteral("getState")), 1);
        rig.handoff->detach();
        rig.handoff->didChangeAppLifecycleState(Qt::ApplicationActive);
        QCOMPARE(rig.channel->calls.count(QStringLiteral("getState")), 1);
    }
};

LECTORIO_TEST(HymnWidgetAudioHandoffTest)
#include "hymn_widget_audio_handoff_test.moc"
