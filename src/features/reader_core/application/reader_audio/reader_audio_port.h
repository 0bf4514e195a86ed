#pragma once

// What the reader needs of the app-wide player, the audio cursor and
// listening, and nothing more: the reader's follow and tap seek are written
// against it, and tests drive it with a fake.

#include "features/listening/application/bible_playing_chapter.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace lectorio {

struct ReaderAudioTrack {
    QString id;
    QString kind;
};

class ReaderAudioPort : public QObject {
    Q_OBJECT
public:
    using Duration = std::chrono::milliseconds;
    using QObject::QObject;

    // The player.
    [[nodiscard]] virtual std::optional<ReaderAudioTrack> currentTrack() const = 0;
    [[nodiscard]] virtual int queueIndex() const = 0;
    // The duration across verse passes is positive.
    [[nodiscard]] virtual bool durationKnown() const = 0;
    virtual void seek(Duration position) = 0;

    // The audio cursor.
    [[nodiscard]] virtual std::optional<int> soundingVerse() const = 0;
    [[nodiscard]] virtual std::optional<BiblePlayingChapter> playing() const = 0;
    [[nodiscard]] virtual bool isActiveVerse(const QString &bookId, int chapter, const QString &translation,
                                             int verse) const = 0;
    // Only from the playing chapter's loaded timing; never fetches.
    [[nodiscard]] virtual std::optional<Duration> positionForVerse(const QString &bookId, int chapter,
                                                                   const QString &translation, int verse) const = 0;
    // Loads the chapter's timing when it is not the loaded one.
    virtual QCoro::Task<std::optional<Duration>> timedPositionFor(QString bookId, int chapter, QString translation,
                                                                  int verse) = 0;

    // Listening.
    virtual void requestChapter(int chapter) = 0;
    virtual void setListening(bool listening) = 0;

Q_SIGNALS:
    void soundingVerseChanged();
    // The current track id, the queue index or whether the duration is known changed.
    void playbackChanged();
};

} // namespace lectorio
