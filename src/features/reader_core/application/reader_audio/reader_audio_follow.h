#pragma once

// Keeps the verse the playing chapter sounds in view of the reader, and
// turns a tap on a verse into a seek of the playing chapter (or into
// listening to the tapped chapter, with a seek that waits until it plays).

#include "features/reader_core/application/reader_audio/reader_audio_port.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace lectorio {

// A built verse row and the offset that brings its top to the viewport's top.
struct RevealableVerse {
    int verse = 0;
    double top = 0.0;
};

// Within this much below the viewport's top a verse counts as the top one.
inline constexpr double kTopVerseTolerance = 4.0;

// The verse with the largest top at most `offset` + 4; the lowest verse when
// none lies that high; none without rows.
[[nodiscard]] std::optional<int> topVisibleVerse(const QList<RevealableVerse> &rows, double offset);

// What the reader offers the follow: its chapter, its surfaces and its text.
class ReaderAudioFollowHost {
public:
    virtual ~ReaderAudioFollowHost() = default;

    [[nodiscard]] virtual std::optional<QString> bookId() const = 0;
    [[nodiscard]] virtual std::optional<int> chapter() const = 0;
    [[nodiscard]] virtual QString loadedTranslation() const = 0;
    // The loaded chapter or one of the continuous window.
    [[nodiscard]] virtual bool isChapterOnScreen(int chapter) const = 0;
    [[nodiscard]] virtual bool sourcesSurfaceOpen() const = 0;
    [[nodiscard]] virtual bool wordStudySurfaceOpen() const = 0;
    [[nodiscard]] virtual bool wordsSelected() const = 0;

    // None without an attached scroll view.
    [[nodiscard]] virtual bool textAttached() const = 0;
    // The offset that brings a built verse row's top to the viewport's top.
    [[nodiscard]] virtual std::optional<double> builtVerseTop(int chapter, int verse) const = 0;
    [[nodiscard]] virtual std::optional<double> estimatedVerseTop(int chapter, int verse) const = 0;
    [[nodiscard]] virtual double offset() const = 0;
    [[nodiscard]] virtual double minOffset() const = 0;
    [[nodiscard]] virtual double maxOffset() const = 0;
    [[nodiscard]] virtual double viewportHeight() const = 0;
    virtual void jumpTo(double offset) = 0;
    // Ease-out cubic.
    virtual void scrollTo(double offset, int durationMs) = 0;
    virtual void afterFrame(std::function<void()> step) = 0;
};

class ReaderAudioFollow final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kUserScrollPauseMs = 6000;
    static constexpr int kFirstScrollMs = 480;
    static constexpr int kLaterScrollMs = 220;
    static constexpr int kJumpAttempts = 4;
    static constexpr double kAlignment = 0.3;
    static constexpr double kJumpSlack = 8.0;

    struct PendingSeek {
        QString translationId;
        QString bookId;
        int chapter = 0;
        int verse = 0;
        friend bool operator==(const PendingSeek &, const PendingSeek &) = default;
    };

    // `now` gives epoch milliseconds.
    ReaderAudioFollow(ReaderAudioFollowHost &host, std::function<qint64()> now, QObject *parent = nullptr);

    // Follows this port's sounding verse and applies pending seeks on its playback changes.
    void setPort(ReaderAudioPort *port);
    [[nodiscard]] ReaderAudioPort *port() const { return _port; }

    void noteUserVerseScroll();
    // Another book or chapter is shown.
    void resetForChapter();
    void followAudioVerse(const QString &bookId, int chapter, const QString &translationId, std::optional<int> verse);
    // True when the tap was used for playback.
    [[nodiscard]] bool seekAudioToVerse(const QString &bookId, int chapter, const QString &translationId, int verse);
    void applyPendingAudioSeek();
    void dropPendingAudioSeekUnlessFor(const QString &bookId, int chapter);

    [[nodiscard]] const std::optional<PendingSeek> &pendingSeek() const { return _pending; }
    [[nodiscard]] std::optional<std::pair<int, int>> lastFollowed() const { return _lastFollowed; }
    [[nodiscard]] bool followSuspended() const { return _now() < _suspendedUntil; }

Q_SIGNALS:
    // The port's sounding verse changed: the verse highlighted changes with it.
    void soundingVerseChanged();

private:
    void _onSoundingVerse();
    void _jumpAudioToOtherChapter(PendingSeek seek);
    void _scrollIntoView(std::pair<int, int> target, int attempt);
    void _setPending(std::optional<PendingSeek> seek);
    using Duration = ReaderAudioPort::Duration;
    static QCoro::Task<> _seekOnceTimed(QPointer<ReaderAudioFollow> self, PendingSeek seek, quint64 generation);

    ReaderAudioFollowHost &_host;
    std::function<qint64()> _now;
    QPointer<ReaderAudioPort> _port;
    QMetaObject::Connection _verseConnection;
    QMetaObject::Connection _playbackConnection;
    qint64 _suspendedUntil = 0;
    std::optional<std::pair<int, int>> _lastFollowed;
    std::optional<PendingSeek> _pending;
    // Raised whenever the pending seek is set or dropped.
    quint64 _pendingGeneration = 0;
};

} // namespace lectorio
