/*
 * Builds the surroundings a listening view needs and hands them out as one BibleListeningServices.
 * A test usually calls install to put recordings and timings in place, then playBook to queue them
 * from storage, and finally passes services() to the view under test. The services point into the
 * rig, so the rig has to outlive the views built on them. A fold set with foldAt is read through a
 * callback each time a view asks.
 */
#pragma once

// The listening views over a real app-wide player (its platform faked), the
// real audio cursor and availability on a local backend, installed
// recordings (sox tones with KJV verse counts) and fresh stores.

#include "bible_audio_backend.h"
#include "fake_player_rig.h"
#include "features/listening/application/bible_audio_availability.h"
#include "features/listening/application/bible_audio_cursor_controller.h"
#include "features/listening/application/bible_listen_store.h"
#include "features/lexicon_text/application/lexicon_underline_store.h"
#include "features/listening/presentation/widgets/bible_listening_services.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/navigation/router.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/bible/bible_json_service.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/state/reading_mode_store.h"
#include "support/kit_fixtures.h"
#include "support/run_task.h"

#include <memory>
#include <optional>

namespace lectorio::test {

// One player with the cursor that follows it.
struct ListeningPlayer {
    // Must stay above the cursor, whose initializer dereferences rig.store. Destruction runs in
    // reverse, so the cursor is gone before the store it follows.
    FakePlayerRig rig;
    BibleAudioCursorController cursor{*rig.store};

    // The installed chapters of a book from `first` on, as the listening queues them.
    void playBook(const QString &bookId, const QString &title, int first)
    {
        // `first` picks the files and also numbers the track. The two must agree, so that queue
        // index 0 is chapter `first`: from 134 on, index 1 is chapter 135.
        const QStringList sources =
            BibleAudioStorageService::instance().chapterPathsFrom(QStringLiteral("kjv"), bookId, first);
        rig.play(HymnTrack::bibleChapter(bookId, bibleTrackId(QStringLiteral("kjv"), bookId), sources, first,
                                         QStringLiteral("KJV"), title));
    }
};

// Members are built from the top down, so the backend exists before the player, the cursor and the
// availability, and it is destroyed after them.
struct ListeningRig {
    BibleAudioBackend backend;
    ListeningPlayer main;
    BibleListenStore listen;
    BibleAudioAvailability availability;
    ReadingModeStore readingMode;
    BottomNavVisibilityStore bottomNav;
    LexiconUnderlineStore underlines;
    ReadingPreferencesStore reading;
    std::unique_ptr<Router> router;
    // Actions reported through countAction, in the order they came, repeats included.
    QStringList counted;
    // While empty, the views are given a default FoldableState.
    std::optional<FoldableState> fold;

    ListeningRig()
    {
        Router::Config config;
        config.routes = {kitRoute(QStringLiteral("/"), QStringLiteral("home")),
                         kitRoute(QStringLiteral("/bible"), QStringLiteral("bible"))};
        router = std::make_unique<Router>(config);
        backend.seedCatalogRow(QStringLiteral("kjv-read"), QStringLiteral("kjv"));
        // Waits for the text here, so that install can take its verse counts from it at once.
        runWithin(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")), std::chrono::seconds(60));
        runWithin(underlines.initialize(), std::chrono::seconds(5));
    }

    // Takes the player as an argument so that another one can be paired with the same stores and
    // backend. The result holds raw pointers into the rig and the player, and its callbacks
    // capture the rig, so it must not outlive either.
    [[nodiscard]] BibleListeningServices services(ListeningPlayer &player, bool withRouter = true)
    {
        // folds reads the member when it is called, so a foldAt made after this still reaches the
        // view.
        return {.player = player.rig.store.get(),
                .cursor = &player.cursor,
                .listen = &listen,
                .availability = &availability,
                .readingMode = &readingMode,
                .bottomNav = &bottomNav,
                .underlines = &underlines,
                .reading = &reading,
                .text = &BibleJsonService::instance(),
                .router = withRouter ? router.get() : nullptr,
                .countAction = [this](const QString &action) { counted << action; },
                .folds = [this] { return fold.value_or(FoldableState{}); }};
    }
    [[nodiscard]] BibleListeningServices services(bool withRouter = true) { return services(main, withRouter); }

    // Chapters with a timing of 400 ms per verse, their verse counts from the KJV.
    void install(const QString &bookId, const QList<int> &chapters)
    {
        QMap<int, QByteArray> recordings;
        QMap<int, QByteArray> timings;
        for (const int chapter : chapters) {
            // Psalms 133 to 135 get recordings of their own from psalmMp3; other chapters get a
            // tone.
            const bool psalm = bookId == QLatin1String("psalms") && chapter >= 133 && chapter <= 135;
            recordings.insert(chapter, psalm ? BibleAudioBackend::psalmMp3(chapter) : BibleAudioBackend::toneMp3(chapter));
            // The chapter comes as a map from verse number to text, so its size is the verse
            // count. John 3 has 36 verses, and at 400 ms each its timing covers 14400 ms.
            const int verses = int(runWithin(BibleJsonService::instance().getChapterScripture(bookId, chapter,
                                                                                              QStringLiteral("kjv")),
                                             std::chrono::seconds(30))
                                       .size());
            timings.insert(chapter, BibleAudioBackend::timingFor(verses));
        }
        backend.installChapters(QStringLiteral("kjv"), bookId, recordings, timings);
    }

    // A vertical fold of `width` at x across the whole height of a window of `height`.
    void foldAt(double x, double width, double height)
    {
        // foldAt(790, 20, 900) covers x from 790 to 810, which leaves 790 on both sides of a
        // window 1600 wide. A later call replaces the fold instead of adding a second one.
        FoldableState state;
        state.known = true;
        state.hinge = FoldableHinge::partiallyOpen;
        state.regions = {FoldableRegion{FoldableRegionKind::division, QRectF(x, 0, width, height), true}};
        fold = state;
    }
};

} // namespace lectorio::test
