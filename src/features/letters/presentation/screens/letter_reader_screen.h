#pragma once

// "/letters/:id": one letter with its masthead, references and topics, the
// links switch, its sections and footer; contents navigation (the side rail
// on wide windows, the quick scroller, "Contents" and back-to-top on narrow
// ones); and its narration on the app-wide player, which the page follows
// paragraph by paragraph and stops when the page is left.

#include "features/letters/application/letter_reader_load.h"
#include "features/letters/presentation/widgets/reader/letter_reader_context.h"
#include "shared/widgets/navigation/contents/letter_anchor_ref.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QScrollArea;

namespace lectorio {

class BottomNavVisibilityStore;
class LetterBackToTopFab;
class LetterIndexFab;
class LetterIndexRail;
class LetterListenButton;
class LetterQuickScroller;
class LetterReaderBody;
class LetterReaderReferences;
class ReaderRailPlayer;

struct LetterReaderDeps {
    using Loader = std::function<QCoro::Task<LetterReaderData>(QString id)>;
    LetterReaderContext context;
    QPointer<BottomNavVisibilityStore> bottomNav;
    // Empty: loadLetterReaderData.
    Loader load;
    // Epoch milliseconds; empty: the system clock.
    std::function<qint64()> now;
};

class LetterReaderScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFollowPauseMs = 6000;
    static constexpr double kFollowAlignment = 0.12;
    static constexpr int kRailRoom = 264;
    static constexpr int kListenBottom = 16;

    LetterReaderScreen(QString id, LetterReaderDeps deps, QWidget *parent = nullptr);
    ~LetterReaderScreen() override;

    [[nodiscard]] const QString &letterId() const { return _id; }
    [[nodiscard]] bool isDone() const { return _done; }
    [[nodiscard]] const std::optional<LetterReaderData> &data() const { return _data; }
    [[nodiscard]] bool wideFrame() const { return _wide; }
    // The message in place of the content or of the body; empty when none.
    [[nodiscard]] QString emptyText() const { return _emptyText; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] const QList<LetterAnchorRef> &anchors() const { return _anchors; }
    [[nodiscard]] LetterReaderBody *body() const { return _body; }
    [[nodiscard]] LetterReaderReferences *references() const { return _references; }
    [[nodiscard]] LetterIndexRail *rail() const { return _rail; }
    [[nodiscard]] ReaderRailPlayer *railPlayer() const { return _railPlayer; }
    [[nodiscard]] LetterQuickScroller *quickScroller() const { return _quick; }
    [[nodiscard]] LetterIndexFab *contentsButton() const { return _fab; }
    [[nodiscard]] LetterListenButton *listenButton() const { return _listen; }
    [[nodiscard]] LetterBackToTopFab *backToTop() const { return _toTop; }
    [[nodiscard]] QWidget *titleBar() const { return _titleBar; }
    [[nodiscard]] std::optional<QString> lastFollowedKey() const { return _lastFollowedKey; }

    // A drag, wheel or touch of the page: the narration follow waits 6 s.
    void _noteUserParagraphScroll();
    void _followNarratedParagraph();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QCoro::Task<> _load(QPointer<LetterReaderScreen> self);
    void _rebuild();
    [[nodiscard]] QWidget *_buildContent();
    [[nodiscard]] QWidget *_buildReader(const LetterReaderData &data);
    void _buildFrame(QWidget *content);
    void _buildAids();
    void _placeAids();
    void _onPlayerChanged();
    // Marks the narrated paragraph in the text and its entry in the contents rail.
    void _showNarration();
    void _onScrolled(int value);
    void _stopLetterAudioOnLeave();
    [[nodiscard]] qint64 _now() const;
    [[nodiscard]] bool _decideWide() const;
    [[nodiscard]] bool _hasAnchors() const;

    QString _id;
    LetterReaderDeps _deps;
    std::optional<LetterReaderData> _data;
    bool _done = false;
    bool _wide = false;
    QString _emptyText;
    QWidget *_frame = nullptr;
    QScrollArea *_scroll = nullptr;
    QWidget *_titleBar = nullptr;
    LetterReaderBody *_body = nullptr;
    LetterReaderReferences *_references = nullptr;
    QList<LetterAnchorRef> _anchors;
    LetterIndexRail *_rail = nullptr;
    ReaderRailPlayer *_railPlayer = nullptr;
    LetterQuickScroller *_quick = nullptr;
    LetterIndexFab *_fab = nullptr;
    LetterListenButton *_listen = nullptr;
    LetterBackToTopFab *_toTop = nullptr;
    qint64 _followPauseUntil = 0;
    std::optional<QString> _lastFollowedKey;
    QString _lastPlayerKey;
    int _lastScroll = 0;
    int _lastMaximum = 0;
    bool _watchedReadToEnd = false;
};

} // namespace lectorio
