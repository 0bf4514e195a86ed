#pragma once

// Keeps the passage on screen and the app-wide player in step while
// listening: the reader paging moves the player, the player finishing or
// moving on in its queue moves the reader (through the advance callback),
// and the end of the book ends listening. Owned by the view that shows the
// passage; creating one ends listening, and its page leaving stops Bible audio.

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleJsonService;

class BibleListenStore;
class HymnAudioPlaybackStore;
struct RecordingRefusal;

class BibleListenCoordinator final : public QObject {
    Q_OBJECT
public:
    // Given, it opens a chapter in the view, and the chapters that follow
    // are queued and played on; without it only the chapter itself plays.
    using AdvanceCallback = std::function<void(int chapter)>;

    BibleListenCoordinator(const BibleJsonService &text, BibleListenStore &listen, HymnAudioPlaybackStore &player,
                           QString translation, QString bookId, int chapter, AdvanceCallback onAdvance = {},
                           QObject *parent = nullptr);
    ~BibleListenCoordinator() override;

    // The view shows another passage.
    void setPassage(const QString &translation, const QString &bookId, int chapter);
    // The view's page was taken off: Bible audio stops now, before the page below shows,
    // and the coordinator follows nothing more.
    void leave();

Q_SIGNALS:
    // Listening ended because the chapter's recording cannot play; what the listener reads.
    void cannotPlay(const QString &message);

private:
    [[nodiscard]] bool _autoAdvance() const { return bool(_onAdvance); }
    [[nodiscard]] QString _wantId() const;
    [[nodiscard]] int _wantChapter() const;
    [[nodiscard]] bool _playsWanted() const;

    void _scheduleSync();
    static QCoro::Task<> _sync(QPointer<BibleListenCoordinator> self);
    static QCoro::Task<> _startQueue(QPointer<BibleListenCoordinator> self, std::optional<int> chapter = std::nullopt);
    // _startQueue run without waiting: a failure ends listening.
    static QCoro::Task<> _startFollowing(QPointer<BibleListenCoordinator> self, int chapter);
    void _settleSync();
    void _endListeningAfter(const QString &cause);
    void _refuse(const RecordingRefusal &refusal);

    void _onPlaybackChanged();
    void _requestAdvance(int chapter);
    [[nodiscard]] int _bookChapterCount();

    const BibleJsonService &_text;
    BibleListenStore &_listen;
    HymnAudioPlaybackStore &_store;
    QString _translation;
    QString _bookId;
    int _chapter;
    AdvanceCallback _onAdvance;

    int _completedSeen = 0;
    std::optional<int> _lastAdvance;
    // From scheduling a synchronisation to its end: player changes are ignored.
    bool _syncing = false;
    // The passage changed: the next synchronisation forgets the requested chapter.
    bool _clearRequest = false;
    bool _left = false;
};

} // namespace lectorio
