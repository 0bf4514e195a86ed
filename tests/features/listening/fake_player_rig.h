#pragma once

// The app-wide player over the fake platform player, for the listening
// tests: the store is real, the platform only records and emits what a test
// tells it. Uses the preference store installed at the time.

#include "features/listening/application/bible_playing_chapter.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "support/fake_audio_queue_player.h"
#include "support/run_task.h"

#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace lectorio::test {

struct FakePlayerRig {
    QTemporaryDir artwork;
    FakeAudioQueuePlayer *platform = nullptr;
    std::unique_ptr<HymnAudioPlaybackStore> store;

    FakePlayerRig()
    {
        auto owned = std::make_unique<FakeAudioQueuePlayer>();
        platform = owned.get();
        store = std::make_unique<HymnAudioPlaybackStore>(std::move(owned), nullptr, artwork.path());
    }

    void play(const HymnTrack &track) { runWithin(store->playTrack(track), std::chrono::seconds(10)); }
    void stop() { runWithin(store->stopAndClear(), std::chrono::seconds(10)); }

    // The first item of every setSource, in order.
    [[nodiscard]] QStringList startedWith() const
    {
        QStringList firsts;
        for (const QList<AudioSource> &items : platform->sourcesSet)
            firsts.push_back(items.isEmpty() ? QString() : items.first().url.toString(QUrl::PreferLocalFile));
        return firsts;
    }

    static HymnTrack bibleTrack(const QString &translation, const QString &bookId, int firstChapter,
                                const QStringList &sources)
    {
        return HymnTrack::bibleChapter(bookId, bibleTrackId(translation, bookId), sources, firstChapter,
                                       translation.toUpper(), bookId);
    }
};

} // namespace lectorio::test
