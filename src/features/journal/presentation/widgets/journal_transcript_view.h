#pragma once

// A sermon's transcript tab: its blocks in one scrolling column. While the
// recording plays, the block and the line being heard are highlighted and
// the block is kept in view; a drag of the list stops that, "Jump to playing"
// brings it back, and a tap on a timed block plays the recording from there
// (or opens the video at that second).

#include "features/journal/application/journal_transcript_cursor.h"
#include "features/journal/domain/journal_entry.h"
#include "features/journal/domain/journal_transcript.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QFont>
#include <QPointer>
#include <QTextLayout>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class HymnAudioPlaybackStore;
class JournalAudioPlayBar;
class JournalReaderScroll;
class ReadingPreferencesStore;

inline const QString kJournalNoTranscript = QStringLiteral("No transcript available.");
inline const QString kJournalCouldNotPlay = QStringLiteral("Couldn't play the recording.");
// kJournalCouldNotPlay, or with the reason when the player gave one (no audio device, say).
[[nodiscard]] QString journalPlaybackRefusal(const HymnAudioPlaybackStore *player);

// Scrolls the row so that it stands at 0.28 of its list's viewport, over 380 ms (ease-out cubic).
void revealTranscriptBlock(QWidget *row);

// Plays the recording from the second, or opens the video there; says so when the recording cannot play.
QCoro::Task<> playJournalTranscriptFrom(std::optional<JournalEntry> recorded, QPointer<QWidget> context, qint64 second,
                                        QPointer<HymnAudioPlaybackStore> player, std::optional<QString> videoLink);

class JournalTranscriptRow final : public TapSurface {
    Q_OBJECT
public:
    JournalTranscriptRow(JournalTranscriptBlock block, QFont body, bool timed, std::function<void()> onTap,
                         QWidget *parent = nullptr);

    [[nodiscard]] const JournalTranscriptBlock &block() const { return _block; }
    [[nodiscard]] bool isHeard() const { return _heard; }
    // The characters of the line being heard; none when nothing is marked.
    [[nodiscard]] std::optional<std::pair<qsizetype, qsizetype>> markedRange() const;
    [[nodiscard]] bool hasTimeColumn() const { return _timed; }
    void setHeard(bool heard, std::optional<qint64> second);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] double textWidth(int width) const;
    void layOut(double width) const;
    void applyMarkFormat();

    JournalTranscriptBlock _block;
    QFont _body;
    bool _timed;
    bool _heard = false;
    std::optional<qint64> _second;
    mutable QTextLayout _layout;
    mutable double _laidWidth = -1;
    mutable double _textHeight = 0;
};

class TranscriptFollowPill final : public TapSurface {
    Q_OBJECT
public:
    explicit TranscriptFollowPill(std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The rows in the reading frame with the follow pill over them.
class JournalTranscriptBody final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        // None when nothing can be played.
        std::function<void(int block)> play;
        std::function<void()> resume;
        // A drag of the list by the user.
        std::function<void()> dragged;
    };
    JournalTranscriptBody(const QList<JournalTranscriptBlock> &blocks, QFont body, Actions actions,
                          QWidget *parent = nullptr);

    [[nodiscard]] const QList<JournalTranscriptRow *> &rows() const { return _rows; }
    [[nodiscard]] JournalReaderScroll *reader() const { return _reader; }
    [[nodiscard]] TranscriptFollowPill *followPill() const { return _pill; }
    // Shows the cursor: the heard row, its line and the pill.
    void showCursor(const TranscriptCursor &cursor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePill();

    Actions _actions;
    QList<JournalTranscriptRow *> _rows;
    JournalReaderScroll *_reader;
    TranscriptFollowPill *_pill;
    std::optional<int> _shownBlock;
};

class JournalTranscriptView final : public QWidget {
    Q_OBJECT
public:
    JournalTranscriptView(JournalEntry entry, QPointer<HymnAudioPlaybackStore> player,
                          QPointer<ReadingPreferencesStore> reading = {}, QWidget *parent = nullptr);

    // Another transcript builds anew; the cursor stays.
    void setEntry(const JournalEntry &entry);

    [[nodiscard]] const QList<JournalTranscriptBlock> &blocks() const { return _blocks; }
    [[nodiscard]] const TranscriptCursor &cursor() const { return _cursor; }
    // None with no blocks.
    [[nodiscard]] JournalTranscriptBody *body() const { return _body; }
    [[nodiscard]] JournalAudioPlayBar *playBar() const { return _playBar; }
    // The position heard in this entry's recording, in whole seconds.
    [[nodiscard]] std::optional<qint64> position() const;
    // How often the shown cursor changed (the player's reports that changed nothing are not counted).
    [[nodiscard]] int rebuilds() const { return _rebuilds; }

    // Follows the player; public so that one report can be measured.
    void follow();
    void resumeFollowing();

private:
    void build();
    void showCursor();
    void followActiveBlock();
    void playFrom(int block);
    [[nodiscard]] bool hasRecording() const;
    [[nodiscard]] std::optional<QString> videoLink() const;

    JournalEntry _entry;
    QPointer<HymnAudioPlaybackStore> _player;
    QPointer<ReadingPreferencesStore> _reading;
    QList<JournalTranscriptBlock> _blocks;
    TranscriptCursor _cursor;
    JournalAudioPlayBar *_playBar = nullptr;
    JournalTranscriptBody *_body = nullptr;
    QWidget *_content = nullptr;
    int _rebuilds = 0;
};

} // namespace lectorio
