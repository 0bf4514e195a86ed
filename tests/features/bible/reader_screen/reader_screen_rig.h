#pragma once

// The program's router and shells in a window with the reader at "/bible",
// over fresh preferences: verse by verse on, continuous reading off, unless
// the test asks for others; the word-and-verse coachmark seen.

#include "bootstrap/app_composition.h"
#include "bootstrap/boot_stores.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible/presentation/screens/verse_tile.h"
#include "services/onboarding/onboarding_store.h"
#include "services/settings/reading_preferences_store.h"
#include "routes/app_router.h"
#include "shared/navigation/router.h"
#include "shared/navigation/router_view.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/nav_location_memory.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <memory>

namespace lectorio::test {

struct ReaderRig {
    TempPreferences prefs;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<Router> router;
    std::unique_ptr<RouterView> view;

    // `stores` stand in for the ones the services would make.
    explicit ReaderRig(QSize size, std::function<void(AppServices &)> before = {}, bool continuous = false,
                       bool verseByVerse = true, std::shared_ptr<BootStores> stores = {})
    {
        NavLocationMemory::instance().clear();
        prefs.store().setBool(QStringLiteral("reading_verse_by_verse"), verseByVerse);
        prefs.store().setBool(QStringLiteral("reading_continuous_scroll"), continuous);
        // The first-use coachmark would lie over Genesis 1; its own tests clear this.
        prefs.store().setBool(QStringLiteral("bible_word_verse_coachmark_seen_v1"), true);
        services = composedAppServices(std::move(stores));
        runToEnd(services->readingPreferencesStore().initialize());
        services->onboardingStore().setCompleted(true);
        if (before)
            before(*services);
        router = buildRouter(*services);
        router->go(QStringLiteral("/studies"));
        view = std::make_unique<RouterView>(*router);
        view->resize(size);
        view->show();
        (void)QTest::qWaitForWindowExposed(view.get());
    }
    ~ReaderRig()
    {
        view.reset();
        router.reset();
        DrawerAnimationStore::instance().dispose();
    }

    [[nodiscard]] BibleScreen *screen() const
    {
        for (BibleScreen *screen : view->findChildren<BibleScreen *>())
            if (screen->isVisible())
                return screen;
        return nullptr;
    }
    [[nodiscard]] ReaderScrollView *scroll() const { return screen() ? screen()->scrollView() : nullptr; }
    // Goes there and waits until the chapter's rows are measured and shown.
    [[nodiscard]] bool open(const QString &location, int timeoutMs = 10000)
    {
        router->go(location);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            ReaderScrollView *view = scroll();
            if (view && view->isVisible() && view->rowCount() > 0 && view->builtRowCount() > 0)
                return true;
        }
        return false;
    }
    [[nodiscard]] VerseTile *tile(int chapter, int verse) const
    {
        const auto row = scroll()->rowOfVerse(chapter, verse);
        return row ? qobject_cast<VerseTile *>(scroll()->rowWidget(*row)) : nullptr;
    }
};

// Loads the built-in books a test reads, so their chapters show in the first frame.
inline void warmBooks(const QString &translation, const QStringList &books)
{
    auto &text = BibleJsonService::instance();
    runToEnd(text.loadBibleData(translation));
    runToEnd(BibleParagraphService::instance().ensureLoaded(translation));
    for (const QString &book : books)
        (void)runToEnd(text.getChapterVerses(book, 1, translation));
}

// Installs hooks for every reader built while it lives.
class DefaultReaderHooks final {
public:
    explicit DefaultReaderHooks(BibleScreenHooks hooks) { defaultBibleScreenHooks() = std::move(hooks); }
    ~DefaultReaderHooks() { defaultBibleScreenHooks() = {}; }
    DefaultReaderHooks(const DefaultReaderHooks &) = delete;
    DefaultReaderHooks &operator=(const DefaultReaderHooks &) = delete;
};

} // namespace lectorio::test
