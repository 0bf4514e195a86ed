/*
 * Holds the state of one open document beside the widgets that show it: the loaded text, the
 * reader's choices (view mode, wording, query, chapter), the section last followed and the aids
 * laid over the page. Slow work runs in static coroutines that take a QPointer to the screen
 * instead of this, because the widget can be destroyed while they are suspended. The public
 * actions and setters are how the views and the controls change that state, and the accessors
 * expose it together with the widgets now on the page.
 */
#pragma once

// "/confessions/:documentId": one confession, creed or catechism with its
// hero, backlinks, search, chapter picker, the text as full text or section
// cards, its attribution and related documents. It follows the app-wide
// player while this document is narrated, and rebuilds only when the track,
// the queue index or the reader store change (never per position tick).

#include "features/confessions/application/confession_reader_view.h"
#include "features/confessions/presentation/widgets/confession_view_toggles.h"
#include "models/confessions/confession_document.h"
#include "shared/widgets/navigation/contents/letter_anchor_ref.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLineEdit;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace lectorio {

class BibleJsonService;

class AnimationController;
class ConfessionFullTextView;
class ConfessionListenButton;
class ConfessionReaderStore;
class ConnectivityStore;
class HymnAudioPlaybackStore;
class LetterBackToTopFab;
class LetterIndexFab;
class LetterIndexRail;
class LetterQuickScroller;
class PaintedIconButton;
class ReaderRailPlayer;
class ReadingPreferencesStore;
class ReviewStore;
class Router;
class TranslationStore;

// section and q are optional so that a missing value stays distinct from one that is present but
// empty.
struct ConfessionReaderRoute {
    QString documentId;
    std::optional<QString> section;
    std::optional<QString> q;
};

// The stores are held by QPointer, which turns null when the object is destroyed, so a use after a
// suspension or in a late callback has to test them again. The Bible text service is a plain
// pointer without that help, so it has to outlive the screen.
struct ConfessionReaderDeps {
    QPointer<Router> router;
    QPointer<ConfessionReaderStore> reader;
    QPointer<ConnectivityStore> connectivity;
    QPointer<HymnAudioPlaybackStore> player;
    QPointer<ReadingPreferencesStore> reading;
    QPointer<TranslationStore> translations;
    QPointer<ReviewStore> review;
    // The proof texts' previews quote it.
    BibleJsonService *text = nullptr;
    // Empty: the confession library's.
    std::function<QCoro::Task<ConfessionDocument>(QString)> loadDocument;
    // These are functions and not ready tasks, so a load begins when the screen calls one and a
    // caller can put its own source in place of the default.
    std::function<QCoro::Task<QList<ConfessionDocument>>()> loadCatalog;
    // Epoch milliseconds; empty: the system clock.
    std::function<qint64()> now;
};

class ConfessionReaderScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kArrivalMs = 7000;
    static constexpr int kFollowPauseMs = 6000;
    static constexpr double kScrollAlignment = 0.08;

    ConfessionReaderScreen(ConfessionReaderRoute route, ConfessionReaderDeps deps, QWidget *parent = nullptr);
    ~ConfessionReaderScreen() override;

    [[nodiscard]] const ConfessionReaderRoute &route() const { return _route; }
    // Loaded and failed are kept apart. Both start out false, which is the state while the first
    // load is still under way.
    [[nodiscard]] bool isLoaded() const { return _document.has_value(); }
    [[nodiscard]] bool loadFailed() const { return _failed; }
    // Returns a reference to the member, so a caller that keeps it sees any later replacement.
    // Test it for a value before reading the document.
    [[nodiscard]] const std::optional<ConfessionDocument> &document() const { return _document; }
    [[nodiscard]] ConfessionViewMode viewMode() const { return _viewMode; }
    [[nodiscard]] bool modern() const { return _modern; }
    [[nodiscard]] const ConfessionReaderView &view() const { return _view; }
    [[nodiscard]] const ConfessionReaderSummary &summary() const { return _summary; }
    [[nodiscard]] const std::optional<QString> &arrivalTerm() const { return _arrivalTerm; }
    // Null as long as no arrival timer has been created.
    [[nodiscard]] QTimer *arrivalTimer() const { return _arrivalTimer; }
    [[nodiscard]] bool hasAutoScrolled() const { return _autoScrolled; }
    [[nodiscard]] bool isScrolling() const;
    [[nodiscard]] int rebuildCount() const { return _rebuilds; }
    [[nodiscard]] QLineEdit *searchField() const { return _searchField; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] PaintedIconButton *backButton() const { return _back; }
    // Starts as null, so a caller has to test it before use.
    [[nodiscard]] ConfessionFullTextView *fullText() const { return _fullText; }
    // The view of each shown section (a card or a full-text block).
    [[nodiscard]] QWidget *anchorFor(const QString &sectionId) const { return _anchors.value(sectionId); }
    [[nodiscard]] QString emptyLine() const { return _emptyLine; }
    [[nodiscard]] const QList<ConfessionDocument> &siblings() const { return _siblings; }
    [[nodiscard]] std::optional<QString> activeAudioSectionId() const;
    [[nodiscard]] QWidget *content() const { return _content; }
    // The aids over the text; null when not shown.
    [[nodiscard]] ConfessionListenButton *listenButton() const { return _listen; }
    [[nodiscard]] LetterQuickScroller *quickScroller() const { return _quick; }
    [[nodiscard]] LetterIndexFab *contentsButton() const { return _contents; }
    [[nodiscard]] ReaderRailPlayer *railPlayer() const { return _rail; }
    [[nodiscard]] LetterIndexRail *contentsRail() const { return _contentsRail; }
    [[nodiscard]] LetterBackToTopFab *backToTop() const { return _toTop; }

    // The actions the views run.
    void _selectSection(const ConfessionSection &section);
    void _seekAudioToSection(const ConfessionSection &section);
    void _toggleSectionBookmark(const ConfessionSection &section);
    void _copySection(const ConfessionSection &section);
    void _openCompare(const ConfessionDocument &other);
    void _openRelated(const ConfessionDocument &other);
    void _noteUserSectionScroll();
    void _clearArrivalHighlight();
    void setViewMode(ConfessionViewMode mode);
    void setModern(bool modern);
    void setChapterFilter(int chapter);
    void setQuery(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // A filter result of true stops the event from reaching the watched object; false lets it
    // through.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // In this coroutine and those below, test self again after each co_await and before touching a
    // member, because the screen may have been closed in between.
    static QCoro::Task<> _load(QPointer<ConfessionReaderScreen> self);
    static QCoro::Task<> _loadSiblings(QPointer<ConfessionReaderScreen> self);
    static QCoro::Task<> _learnNarrationOffer(QPointer<ConfessionReaderScreen> self);
    static QCoro::Task<> _probeNarration(QPointer<ConfessionReaderScreen> self);
    // The id is passed by value on purpose: a coroutine copies its value parameters into its own
    // frame, while a reference could dangle once the caller has returned. The section in
    // _toggleBookmarkThenSay is passed by value for the same reason.
    static QCoro::Task<> _recordRecent(QPointer<ConfessionReaderScreen> self, QString sectionId);
    static QCoro::Task<> _toggleBookmarkThenSay(QPointer<ConfessionReaderScreen> self, ConfessionSection section);
    void _rebuild();
    void _onPlayerChanged();
    void _endNarrationOnLeave();
    void _followNarratedSection();
    void _autoScrollToActive(bool retry = true);
    void _scrollTo(QWidget *anchor, int durationMs, const QEasingCurve &curve);
    [[nodiscard]] bool _isDocAudioTrack() const;
    [[nodiscard]] QString _playerKey() const;
    [[nodiscard]] qint64 _now() const;
    [[nodiscard]] bool _desktop() const;
    [[nodiscard]] QWidget *_buildDocument(const ConfessionDocument &document);
    void _addControls(QVBoxLayout *column, const ConfessionDocument &document);
    void _addResults(QVBoxLayout *column, const ConfessionDocument &document);
    void _addRelated(QVBoxLayout *column);
    void _fillRelatedDocuments();
    void _placeBackButton();
    void _rebuildAids();
    [[nodiscard]] QList<LetterAnchorRef> _contentsAnchors();
    void _placeAids();

    ConfessionReaderRoute _route;
    ConfessionReaderDeps _deps;
    // The members without an initialiser here (this one, _host, _searchField, _back,
    // _scrollMotion, _viewMode and _modern) have no value until the constructor sets them, so
    // nothing may read them earlier.
    QScrollArea *_scroll;
    QVBoxLayout *_host;
    QWidget *_content = nullptr;
    QLineEdit *_searchField;
    PaintedIconButton *_back;
    AnimationController *_scrollMotion;
    int _scrollFrom = 0;
    // The trailing underscore keeps this field apart from the method _scrollTo.
    int _scrollTo_ = 0;
    QTimer *_arrivalTimer = nullptr;

    std::optional<ConfessionDocument> _document;
    bool _failed = false;
    // Whether the shown document's text was the installed one.
    bool _shownInstalled = false;
    // False once the catalogue said the document has no narration: nothing offers to download or play one.
    bool _narrationOffered = true;
    QString _query;
    std::optional<QString> _selectedId;
    std::optional<int> _chapterFilter;
    std::optional<QString> _arrivalTerm;
    ConfessionViewMode _viewMode;
    bool _modern;
    bool _autoScrolled = false;
    QList<ConfessionDocument> _siblings;
    // A QPointer, so it turns null by itself when a rebuild deletes the block while a load that
    // wants to fill it is still running.
    QPointer<QWidget> _relatedDocuments;
    qint64 _followPauseUntil = 0;
    std::optional<QString> _lastFollowedId;
    QString _lastPlayerKey;
    bool _desktopLayout = false;

    ConfessionReaderView _view;
    ConfessionReaderSummary _summary;
    // Plain pointers to widgets of the current page. The hash does not learn of their deletion, so
    // its entries have to be dropped whenever that page is replaced. An unknown section id reads
    // as null through anchorFor.
    QHash<QString, QWidget *> _anchors;
    ConfessionFullTextView *_fullText = nullptr;
    QString _emptyLine;
    int _rebuilds = 0;
    // The reading size the page was last built at.
    double _shownFontSize = 0;
    // A document that arrives before the screen has a window waits for it:
    // its layout depends on the window's width.
    bool _buildWhenShown = false;
    // This and the pointers to the other aids are plain, so each must be set back to null when its
    // widget goes; the accessors above hand them out as they are.
    ConfessionListenButton *_listen = nullptr;
    LetterQuickScroller *_quick = nullptr;
    LetterIndexFab *_contents = nullptr;
    ReaderRailPlayer *_rail = nullptr;
    LetterIndexRail *_contentsRail = nullptr;
    LetterBackToTopFab *_toTop = nullptr;
    QString _aidsKey;
};

} // namespace lectorio
