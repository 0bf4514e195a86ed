#pragma once

// The program's router and shells in a 1280 × 800 window over fresh
// preferences, the KJV's John and Psalms in memory, for benchmarks of the
// reader; with the millisecond clock they report by.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "bootstrap/app_composition.h"
#include "services/bible/reader/translation_store.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "services/onboarding/onboarding_store.h"
#include "services/settings/reading_preferences_store.h"
#include "platform/preference_store.h"
#include "routes/app_router.h"
#include "shared/navigation/router.h"
#include "shared/navigation/router_view.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "shared/state/drawer_animation_store.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace lectorio::bench {

inline double elapsedMs(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget *watched) : QObject(watched) { watched->installEventFilter(this); }
    [[nodiscard]] int paints() const { return _paints; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++_paints;
        return false;
    }

private:
    int _paints = 0;
};

// The frame the program paints after a change: the pending update is
// processed, so only what the change marked dirty is painted, as on screen.
// Throws when the change painted nothing where it should have.
inline void paintPendingFrame(const PaintCounter &expected)
{
    const int before = expected.paints();
    QCoreApplication::processEvents();
    if (expected.paints() == before)
        throw std::runtime_error("the change painted no frame");
}

// What a reader benchmark opens the window with.
struct ReaderWindowSetup {
    bool verseByVerse = true;
    QStringList translations{QStringLiteral("kjv")};
    // Reading and second translation, for parallel rows.
    std::optional<std::pair<QString, QString>> pair;
    bool continuous = false;
};

// The program's router and shells over fresh preferences, the setup's books in memory.
struct ReaderWindow {
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<Router> router;
    std::unique_ptr<RouterView> view;

    explicit ReaderWindow(const ReaderWindowSetup &setup = {})
    {
        qputenv("LECTORIO_TELEMETRY_OFF", "1");
        prefs = PreferenceStore::open(dir.filePath(QStringLiteral("prefs.sqlite")));
        PreferenceStore::setInstance(prefs.get());
        prefs->setBool(QStringLiteral("reading_verse_by_verse"), setup.verseByVerse);
        prefs->setBool(QStringLiteral("reading_continuous_scroll"), setup.continuous);
        auto &text = BibleJsonService::instance();
        for (const QString &translation : setup.translations) {
            QCoro::waitFor(text.loadBibleData(translation));
            QCoro::waitFor(BibleParagraphService::instance().ensureLoaded(translation));
            for (const char *book : {"john", "psalms"})
                if (QCoro::waitFor(text.getChapterVerses(book, 1, translation)).isEmpty())
                    throw std::runtime_error("no text of " + translation.toStdString() + " (build the assets first)");
        }
        services = composedAppServices();
        QCoro::waitFor(services->readingPreferencesStore().initialize());
        services->onboardingStore().setCompleted(true);
        if (setup.pair)
            QCoro::waitFor(services->translationStore().setPair(setup.pair->first, setup.pair->second));
        router = buildRouter(*services);
        router->go(QStringLiteral("/studies"));
        view = std::make_unique<RouterView>(*router);
        view->resize(1280, 800);
        view->show();
        QCoreApplication::processEvents();
    }
    ~ReaderWindow()
    {
        view.reset();
        router.reset();
        services.reset();
        DrawerAnimationStore::instance().dispose();
        PreferenceStore::setInstance(nullptr);
    }

    // What the program's event loop does between two user actions: pending
    // events handled and the pages a navigation left deleted. processEvents()
    // alone never runs deferred deletes outside exec(), so closed screens
    // would pile up and keep reacting to every change.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    [[nodiscard]] ReaderScrollView *scroll() const
    {
        for (BibleScreen *screen : view->findChildren<BibleScreen *>())
            if (screen->isVisible())
                return screen->scrollView();
        return nullptr;
    }

    // From go() to the window painted with the chapter's rows, once `shown` holds when given.
    double open(const QString &location, const std::function<bool(ReaderScrollView *)> &shown = {})
    {
        const auto ready = [&](ReaderScrollView *list) {
            return list && list->isVisible() && list->builtRowCount() > 0 && (!shown || shown(list));
        };
        router->go(QStringLiteral("/studies"));
        settle();
        QElapsedTimer timer;
        timer.start();
        router->go(location);
        spinUntil([&] { return ready(scroll()); });
        view->repaint();
        const double ms = elapsedMs(timer);
        if (!ready(scroll()))
            throw std::runtime_error("the chapter did not show");
        return ms;
    }
};

} // namespace lectorio::bench
