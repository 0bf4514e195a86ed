#pragma once

// A player, audio cursor and listening store the test sets by hand, and a
// reader whose rows, surfaces and frames the test controls.

#include "features/reader_core/application/reader_audio/reader_audio_follow.h"
#include "features/reader_core/application/reader_audio/reader_audio_port.h"

#include <QHash>
#include <QList>

#include <qcoro/qcorosignal.h>

namespace lectorio::test {

// Opens when the test says so.
class AudioGate final : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

class FakeReaderAudio final : public ReaderAudioPort {
    Q_OBJECT
public:
    std::optional<ReaderAudioTrack> track;
    int index = 0;
    bool known = false;
    std::optional<int> sounding;
    std::optional<BiblePlayingChapter> chapterPlaying;
    // Start of each verse of the playing chapter's loaded timing.
    QHash<int, Duration> loadedTiming;
    // What a timing fetch answers, per chapter and verse.
    QHash<QString, Duration> fetchedTiming;
    // While set, a timing fetch waits until the gate opens.
    AudioGate *gate = nullptr;
    QList<Duration> seeks;
    QList<int> requestedChapters;
    QList<bool> listening;

    // Bible audio of a chapter, its verse timing loaded.
    void playBible(const QString &translation, const QString &book, int chapter)
    {
        track = ReaderAudioTrack{bibleTrackId(translation, book), QStringLiteral("bible")};
        chapterPlaying = BiblePlayingChapter{translation, book, chapter};
    }
    void sound(int verse)
    {
        sounding = verse;
        Q_EMIT soundingVerseChanged();
    }

    std::optional<ReaderAudioTrack> currentTrack() const override { return track; }
    int queueIndex() const override { return index; }
    bool durationKnown() const override { return known; }
    void seek(Duration position) override { seeks.append(position); }
    std::optional<int> soundingVerse() const override { return sounding; }
    std::optional<BiblePlayingChapter> playing() const override { return chapterPlaying; }
    bool isActiveVerse(const QString &bookId, int chapter, const QString &translation, int verse) const override
    {
        return chapterPlaying && *chapterPlaying == BiblePlayingChapter{translation, bookId, chapter}
               && sounding == verse;
    }
    std::optional<Duration> positionForVerse(const QString &bookId, int chapter, const QString &translation,
                                             int verse) const override
    {
        if (!chapterPlaying || *chapterPlaying != BiblePlayingChapter{translation, bookId, chapter}
            || !loadedTiming.contains(verse))
            return std::nullopt;
        return loadedTiming.value(verse);
    }
    QCoro::Task<std::optional<Duration>> timedPositionFor(QString bookId, int chapter, QString translation,
                                                          int verse) override
    {
        const QString key = QStringLiteral("%1:%2:%3:%4").arg(translation, bookId).arg(chapter).arg(verse);
        if (gate) {
            AudioGate *waitFor = gate;
            co_await qCoro(waitFor, &AudioGate::opened);
        }
        if (!fetchedTiming.contains(key))
            co_return std::nullopt;
        co_return fetchedTiming.value(key);
    }
    void requestChapter(int chapter) override { requestedChapters.append(chapter); }
    void setListening(bool on) override { listening.append(on); }
};

class FakeFollowHost final : public ReaderAudioFollowHost {
public:
    struct Scroll {
        double offset = 0.0;
        int durationMs = 0;
    };

    QString book = QStringLiteral("john");
    std::optional<int> shownChapter = 3;
    QString translation = QStringLiteral("kjv");
    QList<int> windowChapters;
    bool sourcesOpen = false;
    bool wordStudyOpen = false;
    bool selected = false;
    // Every verse's top; a verse is built when its row lies in `built`.
    QHash<int, double> tops;
    QList<int> built;
    double position = 0.0;
    double viewport = 800.0;
    double extent = 100000.0;
    QList<Scroll> scrolls;
    QList<double> jumps;
    QList<std::function<void()>> frames;
    // Replaces the rough estimate when set.
    std::function<std::optional<double>(int chapter, int verse)> estimator;
    // Rows within this distance of the viewport are built after a frame.
    double buildAround = 1600.0;

    std::optional<QString> bookId() const override { return book; }
    std::optional<int> chapter() const override { return shownChapter; }
    QString loadedTranslation() const override { return translation; }
    bool isChapterOnScreen(int chapter) const override
    {
        return chapter == shownChapter || windowChapters.contains(chapter);
    }
    bool sourcesSurfaceOpen() const override { return sourcesOpen; }
    bool wordStudySurfaceOpen() const override { return wordStudyOpen; }
    bool wordsSelected() const override { return selected; }
    bool textAttached() const override { return true; }
    std::optional<double> builtVerseTop(int chapter, int verse) const override
    {
        if (chapter != shownChapter || !built.contains(verse))
            return std::nullopt;
        return tops.value(verse);
    }
    std::optional<double> estimatedVerseTop(int chapter, int verse) const override
    {
        if (estimator)
            return estimator(chapter, verse);
        if (chapter != shownChapter || !tops.contains(verse))
            return std::nullopt;
        // A rough estimate: rows far away are guessed 40 px off.
        return tops.value(verse) + 40.0;
    }
    double offset() const override { return position; }
    double minOffset() const override { return 0.0; }
    double maxOffset() const override { return extent; }
    double viewportHeight() const override { return viewport; }
    void jumpTo(double offset) override
    {
        position = offset;
        jumps.append(offset);
    }
    void scrollTo(double offset, int durationMs) override
    {
        position = offset;
        scrolls.append({offset, durationMs});
    }
    void afterFrame(std::function<void()> step) override { frames.append(std::move(step)); }

    // Builds the rows near the viewport, then runs what waited for the frame.
    void runFrames()
    {
        while (!frames.isEmpty()) {
            built.clear();
            for (auto it = tops.cbegin(); it != tops.cend(); ++it)
                if (std::abs(it.value() - position) <= buildAround)
                    built.append(it.key());
            const QList<std::function<void()>> due = std::exchange(frames, {});
            for (const auto &step : due)
                step();
        }
    }
};

} // namespace lectorio::test
