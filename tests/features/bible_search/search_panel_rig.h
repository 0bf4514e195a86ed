/*
 * Puts a BibleSearchView in a shown window and records what it asks of its host: verses to open
 * and steps back. Both constructors end in build(), which installs the scripted connection, then
 * makes the store, the controller and the view in that order. The destructor undoes this in
 * reverse, because the connection source belongs to a process-wide service and the view refers to
 * objects the rig owns.
 */
#pragma once

// The search panel in a window of its own over real or fake search answers,
// with a scripted connection and fresh preferences.

#include "services/bible/bible_json_service.h"
#include "features/bible_search/application/bible_search_controller.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible_search/presentation/widgets/bible_search_chips.h"
#include "features/bible_search/presentation/widgets/bible_search_results.h"
#include "features/bible_search/presentation/widgets/bible_search_view.h"
#include "features/bible_search/fake_search_environment.h"
#include "services/settings/reading_preferences_store.h"
#include "services/connectivity/connectivity_service.h"
#include "shared/state/connectivity_store.h"
#include "support/scripted_connectivity_source.h"
#include "support/temp_preferences.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace lectorio::test {

struct OpenedVerse {
    QString translationId;
    QString bookId;
    int chapter = 0;
    int verse = 0;
    friend bool operator==(const OpenedVerse &, const OpenedVerse &) = default;
};

// The view's callbacks capture `this`, so a rig has to stay at one address for as long as its
// window lives.
struct SearchPanelRig {
    TempPreferences prefs;
    std::shared_ptr<ScriptedConnectivitySource> source;
    std::unique_ptr<ConnectivityStore> connectivity;
    std::unique_ptr<ReadingPreferencesStore> reading = std::make_unique<ReadingPreferencesStore>();
    std::shared_ptr<FakeSearchTimers> timers = std::make_shared<FakeSearchTimers>();
    // The program's search is offline: no request leaves the test.
    std::shared_ptr<bool> online = std::make_shared<bool>(false);
    QList<OpenedVerse> opened;
    int backs = 0;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    BibleSearchView *view = nullptr;

    // The program's own search (the built-in indexes), on a clock of the test's.
    explicit SearchPanelRig(const QString &translation, QSize size = {640, 736},
                            QList<ConnectionKind> connection = {ConnectionKind::wifi})
        : source(std::make_shared<ScriptedConnectivitySource>(connection))
    {
        // The lambda holds its own copy of the shared pointer, so a test that sets *online changes
        // what the controller sees from then on. Every translation counts as downloaded.
        BibleSearchEnvironment environment = makeBibleSearchEnvironment(
            BibleJsonService::instance(), [online = online] { return *online; }, [](const QString &) { return true; });
        // Replaced before build(), which moves the environment into the controller; a later change
        // here would not reach it.
        environment.timers = timers;
        build(environment, translation, size);
    }
    // Over a fake environment.
    SearchPanelRig(BibleSearchEnvironment environment, const QString &translation, QSize size,
                   QList<ConnectionKind> connection)
        : source(std::make_shared<ScriptedConnectivitySource>(connection))
    {
        // The environment keeps its own timers and online answer. Advancing this rig's `timers`
        // moves nothing unless the test put that same object into the environment.
        build(std::move(environment), translation, size);
    }
    ~SearchPanelRig()
    {
        // The view goes first, since it was given references to `connectivity` and `reading`. The
        // store follows, and only then is the scripted source taken out of the service, so the
        // next test doesn't inherit it.
        window.reset();
        connectivity.reset();
        ConnectivityService::instance().setSourceForTesting(nullptr);
    }

    [[nodiscard]] BibleSearchController &controller() const { return view->controller(); }
    [[nodiscard]] QLineEdit *field() const { return view->field(); }
    [[nodiscard]] ReaderScrollView *list() const { return view->results()->scrollView(); }
    [[nodiscard]] bool waitReady(int timeoutMs = 60000) const
    {
        // Runs the event loop in real time until the status is ready, and returns false on
        // timeout. The fake timers don't move meanwhile.
        return QTest::qWaitFor([this] { return controller().status() == BibleSearchStatus::ready; }, timeoutMs);
    }
    // Built rows of a widget type, top to bottom.
    template <typename Widget> [[nodiscard]] QList<Widget *> rows() const
    {
        // Skips rows of another type and rows with no widget, for which the cast gives null.
        // Positions in the result are therefore not row numbers of the list.
        QList<Widget *> out;
        for (int i = 0; i < list()->rowCount(); ++i)
            if (auto *widget = qobject_cast<Widget *>(list()->rowWidget(i)))
                out.append(widget);
        return out;
    }
    // Lets the list place its rows and run its after-build check.
    static void settle()
    {
        // Several passes, because work done in one pass may post events for the next.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

private:
    void build(BibleSearchEnvironment environment, const QString &translation, QSize size)
    {
        // Installed before the store is made, so that the store starts out on the scripted
        // connection.
        ConnectivityService::instance().setSourceForTesting(source);
        connectivity = std::make_unique<ConnectivityStore>();
        auto controller = std::make_unique<BibleSearchController>(std::move(environment), translation);
        BibleSearchViewActions actions;
        actions.onBack = [this] { ++backs; };
        actions.onOpen = [this](const QString &id, const QString &book, int chapter, int verse) {
            opened.append({id, book, chapter, verse});
        };
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // Created without a parent; addWidget then hands it to the window, which deletes it.
        // `view` is only a borrowed pointer.
        view = new BibleSearchView(std::move(controller), *connectivity, *reading, std::move(actions), nullptr);
        layout->addWidget(view);
        window->resize(size);
        window->show();
        // Activation is asked for and waited on, but its result is dropped: the rig goes on even
        // where the platform leaves the window inactive.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
    }
};

} // namespace lectorio::test
