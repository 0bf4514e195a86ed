/*
 * Exercises the streak flame view and its chips against fake animation runtimes, with no real
 * animation file involved. A runtime installs itself as the process-wide instance, the view under
 * test loads its file through that instance, and the test then reads what the runtime recorded or
 * what reached the console. Loading is asynchronous, so tests wait on a condition before they
 * check results. A runtime has to outlive the views that use it, and two must not overlap, because
 * a runtime's destructor clears the shared instance.
 */
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"
#include "features/devotional/presentation/widgets/streak_fire_rive.h"
#include "platform/animation_file_runtime.h"
#include "support/console_capture.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QTest>

#include <qcoro/qcorosignal.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace lectorio;
using namespace lectorio::test;

namespace {

using FileProperties = QList<std::pair<QString, bool>>;

// A runtime whose one file has the given properties (name, is a number);
// it hands out numbered handles and keeps those not yet disposed.
class FakeAnimationRuntime final : public AnimationFileRuntime {
public:
    // Installing happens in the constructor, so a test declares the runtime before the view;
    // locals are destroyed in reverse order, which also keeps it alive until the view has disposed
    // its handles.
    explicit FakeAnimationRuntime(QList<std::pair<QString, bool>> properties) : properties(std::move(properties))
    {
        setInstance(this);
    }
    ~FakeAnimationRuntime() override { setInstance(nullptr); }

    QCoro::Task<AnimationFileLoad> loadAsset(QString assetPath) override
    {
        // Recorded before the wait on the gate, so a test can tell that a load has begun while it
        // is still held.
        loadedPaths.append(assetPath);
        if (holdLoads)
            co_await qCoro(&gate, &lectorio::detail::Signal::fired);
        // The file handle is made only after the gate has fired; a held load therefore owns
        // nothing yet.
        co_return AnimationFileLoad{.file = hand(QStringLiteral("file"))};
    }
    AnimationHandle createBoundController(AnimationHandle) override
    {
        // Throws before a controller handle is handed out, which leaves the file handle as the
        // only one to release.
        if (failController)
            throw std::runtime_error("no default artboard");
        return hand(QStringLiteral("controller"));
    }
    // Each lookup is recorded, also those that find nothing. A property that exists but is not a
    // number gives 0, just like an absent one.
    AnimationHandle numberProperty(AnimationHandle, const QString &name) override
    {
        lookedUp.append(name);
        for (const auto &[property, isNumber] : properties)
            if (property == name && isNumber)
                return hand(QStringLiteral("number:") + name);
        return 0;
    }
    [[nodiscard]] QStringList propertyNames(AnimationHandle) const override
    {
        QStringList names;
        for (const auto &property : properties)
            names.append(property.first);
        return names;
    }
    // Stores the handle's kind text instead of its number, so a test can compare with
    // "number:Level" whatever order handles were made in.
    void setNumber(AnimationHandle number, double value) override { numbersSet.append({kinds.value(number), value}); }
    void draw(AnimationHandle, QPainter &painter, const QRectF &box) override
    {
        ++draws;
        painter.fillRect(box, Qt::red);
    }
    void dispose(AnimationHandle handle) override
    {
        // A failed check here marks the running test as failed but returns only from this method.
        QVERIFY2(live.remove(handle), "a handle disposed twice or never handed out");
    }

    QList<std::pair<QString, bool>> properties;
    bool holdLoads = false;
    bool failController = false;
    lectorio::detail::Signal gate;
    QStringList loadedPaths;
    QStringList lookedUp;
    QList<std::pair<QString, double>> numbersSet;
    // Handles not yet disposed; empty both before the first load and after a full release, so
    // tests pair it with another condition.
    QSet<AnimationHandle> live;
    // Entries stay after disposal, so the size counts every handle ever handed out.
    QHash<AnimationHandle, QString> kinds;
    int starts = 0;
    int draws = 0;

protected:
    QCoro::Task<> start() override
    {
        ++starts;
        co_return;
    }

private:
    AnimationHandle hand(const QString &kind)
    {
        // Incremented before use: the first handle is 1, and 0 stays free to mean "no handle".
        const AnimationHandle handle = ++_next;
        live.insert(handle);
        kinds.insert(handle, kind);
        return handle;
    }
    AnimationHandle _next = 0;
};

// Compared as a whole console line, so the wording, the path and the punctuation must match
// exactly.
const QString kMissingAssetLine = QStringLiteral(
    "StreakFireRive: asset not found at assets/rive/dynamic-streak-fire.riv — keeping the static fallback. "
    "(A new asset needs a full app rebuild, not a hot reload/restart.)");

// The built-in runtime's answers, counted: the asset is missing, nothing plays.
class MissingAssetRuntime final : public AnimationFileRuntime {
public:
    MissingAssetRuntime() { setInstance(this); }
    ~MissingAssetRuntime() override { setInstance(nullptr); }

    QCoro::Task<AnimationFileLoad> loadAsset(QString) override
    {
        ++answered;
        co_return AnimationFileLoad{.assetMissing = true};
    }
    AnimationHandle createBoundController(AnimationHandle) override { return 0; }
    AnimationHandle numberProperty(AnimationHandle, const QString &) override { return 0; }
    [[nodiscard]] QStringList propertyNames(AnimationHandle) const override { return {}; }
    void setNumber(AnimationHandle, double) override {}
    void draw(AnimationHandle, QPainter &, const QRectF &) override {}
    void dispose(AnimationHandle) override {}

    int answered = 0;

protected:
    QCoro::Task<> start() override { co_return; }
};

// Settled means ready or with everything released. No live handles is also the state before a
// load, hence the added check that a path was requested.
bool waitUntilSettled(const StreakFireRive &view, FakeAnimationRuntime &runtime)
{
    return QTest::qWaitFor([&] { return view.isReady() || runtime.live.isEmpty(); }, 2000) &&
           !runtime.loadedPaths.isEmpty();
}

} // namespace

class StreakFireRiveTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutTheAssetTheChipKeepsTheStaticFlame()
    {
        // A runtime of its own: the process's may have told of the missing file already.
        UnavailableAnimationFileRuntime builtIn;
        AnimationFileRuntime::setInstance(&builtIn);
        ConsoleCapture console;
        DevotionalStreakChips chips(6, 60);
        QVERIFY(QTest::qWaitFor([&] { return console.lines().contains(kMissingAssetLine); }, 2000));
        QVERIFY(!chips.flame()->isReady());
        auto *chip = qobject_cast<DevotionalStaticStreakChip *>(chips.flame()->fallback());
        QVERIFY(chip);
        QCOMPARE(chip->streak(), 6);
        // A missing asset is reported by its own line and must not also count as a failed load.
        QVERIFY(console.linesStartingWith(QStringLiteral("StreakFireRive: load failed")).isEmpty());
        AnimationFileRuntime::setInstance(nullptr);
    }

    // Every chip keeps its still flame; the missing file is told of once a run, not once a chip.
    void theMissingAssetIsToldOfOnce()
    {
        MissingAssetRuntime runtime;
        ConsoleCapture console;
        std::vector<std::unique_ptr<DevotionalStreakChips>> shown;
        for (int streak : {6, 7, 8})
            shown.push_back(std::make_unique<DevotionalStreakChips>(streak, 60));
        // Waiting for all three answers matters: a single line would prove little if only one chip
        // had been answered so far.
        QVERIFY(QTest::qWaitFor([&] { return runtime.answered == 3; }, 2000));
        QCOMPARE(console.lines().count(kMissingAssetLine), 1);
        for (const auto &chips : shown) {
            QVERIFY(!chips->flame()->isReady());
            auto *chip = qobject_cast<DevotionalStaticStreakChip *>(chips->flame()->fallback());
            QVERIFY(chip);
            QCOMPARE(chip->streak(), chips->flame()->streak());
        }
    }

    void theListedNamesComeFirstThenTheInstancesOrder_data()
    {
        QTest::addColumn<FileProperties>("properties");
        QTest::addColumn<QString>("found");
        QTest::newRow("a listed name") << FileProperties{{"Level", true}, {"Days", true}} << "number:Days";
        QTest::newRow("the list's order, not the file's")
            << FileProperties{{"count", true}, {"Streak", true}} << "number:Streak";
        // "Streak" is listed but gives 0 as a non-number, so the search goes on to the file's own
        // names and ends at "Level".
        QTest::newRow("a listed name that is not a number")
            << FileProperties{{"Streak", false}, {"Level", true}} << "number:Level";
        QTest::newRow("the single number under another name")
            << FileProperties{{"Label", false}, {"Level", true}} << "number:Level";
        QTest::newRow("no number") << FileProperties{{"Label", false}} << QString();
    }
    void theListedNamesComeFirstThenTheInstancesOrder()
    {
        QFETCH(FileProperties, properties);
        QFETCH(QString, found);
        FakeAnimationRuntime runtime(properties);
        // The fake ignores the instance handle, so 1 serves without any file having been loaded.
        const AnimationHandle number = StreakFireRive::resolveNumber(runtime, 1);
        QCOMPARE(number ? runtime.kinds.value(number) : QString(), found);
        // A search that stopped early is compared on just the names it tried; one that ran past
        // the list is compared on its first twelve.
        QCOMPARE(runtime.lookedUp.mid(0, 12), StreakFireRive::numberPropertyNames().mid(0, runtime.lookedUp.size()));
    }

    void aLoadedFileShowsTheStreakAndFollowsItWithoutReloading()
    {
        FakeAnimationRuntime runtime({{"Label", false}, {"Level", true}});
        {
            StreakFireRive view(3, new QLabel(QStringLiteral("fallback")), 96);
            QVERIFY(waitUntilSettled(view, runtime));
            QVERIFY(view.isReady());
            QCOMPARE(runtime.loadedPaths, QStringList{"assets/rive/dynamic-streak-fire.riv"});
            QCOMPARE(runtime.numbersSet, (QList<std::pair<QString, double>>{{"number:Level", 3.0}}));
            QCOMPARE(view.sizeHint(), QSize(96, 96));
            QVERIFY(view.fallback()->isHidden());
            // Grabbing renders the view without showing it; the red pixel at the centre of the 96
            // by 96 box comes from the fake's draw.
            const QImage frame = view.grab().toImage();
            QCOMPARE(frame.pixelColor(48, 48), QColor(Qt::red));

            view.setStreak(4);
            QCOMPARE(runtime.numbersSet.last(), (std::pair<QString, double>{"number:Level", 4.0}));
            QCOMPARE(runtime.loadedPaths.size(), 1);
            // File, controller and number make three handles; changing the streak from 3 to 4
            // added none.
            QCOMPARE(runtime.live.size(), 3);

            // A second view shares the one start of the runtime.
            StreakFireRive other(5, new QLabel, 60);
            QVERIFY(QTest::qWaitFor([&] { return other.isReady(); }, 2000));
            QCOMPARE(runtime.starts, 1);
        }
        // Checked after the inner scope, when both views are gone and the runtime still exists.
        QVERIFY(runtime.live.isEmpty());
    }

    void removingTheViewDuringTheLoadReleasesEveryHandle()
    {
        FakeAnimationRuntime runtime({{"Streak", true}});
        runtime.holdLoads = true;
        auto *view = new StreakFireRive(2, new QLabel, 96);
        QVERIFY(QTest::qWaitFor([&] { return !runtime.loadedPaths.isEmpty(); }, 2000));
        // The load is suspended at the gate here, so the file handle arrives when no view is left
        // to own it.
        delete view;
        runtime.gate.fire();
        // One handle ever made and none live: the late file was released and no controller was
        // created for it. The count is needed because the live set is empty before the gate fires
        // too.
        QVERIFY(QTest::qWaitFor([&] { return runtime.kinds.size() == 1 && runtime.live.isEmpty(); }, 2000));
        QVERIFY(runtime.numbersSet.isEmpty());
    }

    void aFileWithoutANumberOrAFailingLoadKeepsTheFallback()
    {
        {
            FakeAnimationRuntime runtime({{"Label", false}});
            StreakFireRive view(2, new QLabel, 96);
            // Two handles, file and controller, were made and released, since the only property is
            // not a number.
            QVERIFY(QTest::qWaitFor([&] { return runtime.kinds.size() == 2 && runtime.live.isEmpty(); }, 2000));
            QVERIFY(!view.isReady());
            QVERIFY(!view.fallback()->isHidden());
        }
        ConsoleCapture console;
        // Built after the first runtime's scope has closed; otherwise that one's destructor would
        // uninstall this one.
        FakeAnimationRuntime runtime({{"Streak", true}});
        runtime.failController = true;
        StreakFireRive view(2, new QLabel, 96);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return console.lines().contains(QStringLiteral("StreakFireRive: load failed — no default artboard"));
            },
            2000));
        QVERIFY(runtime.live.isEmpty());
        QVERIFY(!view.isReady());
    }
};

LECTORIO_TEST(StreakFireRiveTest)
#include "streak_fire_rive_test.moc"
