#pragma once

// A word study as the reader's word surfaces show it: the body waits for
// the fast lookup and shows the result or the error; the result view holds
// the top bar, the header, the anchoring callout, the lexicon block with its
// pills, the renderings, usage, etymology and the credit. The view is built
// once its lexicon sources, encyclopedia and dictionary lookups, the root
// family index and its word history's figures have answered (a ring until then), so nothing shown is
// built again or pushed down under a press when one lands. Only the verse
// count and the renderings wait for the enriched lookup.

#include "features/reader_core/application/original_text/word_parse.h"
#include "features/reader_core/application/reader_marks/reader_verse_marks.h"
#include "features/verse_sheet/application/verse_assistant_request.h"
#include "shared/widgets/sheets/verse_actions_sheet.h"
#include "features/word_study/application/word_study_view_rules.h"
#include "features/share_card/application/share_card_content.h"
#include "features/word_study/presentation/widgets/bible_inspector_surface_frame.h"
#include "features/lexicon/presentation/widgets/word_study_history_section.h"
#include "models/word_study/word_study_result.h"
#include "services/word_study/study_files_hold.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "utils/async.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class LexiconProviders;
class LexiconSourcePills;
class ReadingPreferencesStore;
class Router;

// What the word surfaces reach outside the reader; an empty hook hides its control.
enum class RenderingsTab;
// A host's memory of the renderings card's tab, starting on "Renderings".
[[nodiscard]] std::shared_ptr<RenderingsTab> newRenderingsTabChoice();

struct WordSurfaceServices {
    Router *router = nullptr;
    // What the word history's verse chips open.
    VerseActionsServices verseActions;
    ReadingPreferencesStore *readingPreferences = nullptr;
    // The renderings card's connections and root family; none: the chart alone.
    LexiconProviders *lexicon = nullptr;
    std::function<void(const VerseAssistantRequest &request)> showAiChatSheet;
    // The share-card composer; a range's "Share" stays hidden while empty.
    std::function<void(QPointer<QWidget> context, const ShareCardContent &content,
                       const std::optional<QString> &notice)>
        openShareComposer;
};

// The result view's own lookups; an empty one asks the program's service.
struct WordStudyLookups {
    std::function<QCoro::Task<std::optional<QList<LexiconEntryRecord>>>(WordStudyResult fast)> sources;
    std::function<QCoro::Task<bool>(QString word)> encyclopedia;
    std::function<QCoro::Task<bool>(QString language, QString word)> dictionary;
    WordHistoryLookup history;
};

struct WordStudyBodyInputs {
    BibleInspectorSurfaceMode mode = BibleInspectorSurfaceMode::bottomSheet;
    SharedTask<WordStudyResult> fast;
    SharedTask<WordStudyResult> enriched;
    QString word;
    QString translationId;
    std::function<void()> onClose;
    std::function<void()> onScopeChange;
    // The lookup again for the same selection, after a failed count.
    std::function<void()> onRetry;
    WordMarkContext markContext;
    WordSurfaceServices services;
    // A verse tapped in the word's verses drawer: its trail starts there.
    std::function<void(const WordStudyResult &study, const std::optional<QString> &bookFilter,
                       const WordStudyOccurrence &tapped)>
        onOpenTrailVerse;
    // The renderings card's tab, kept by the host across the words it shows.
    std::shared_ptr<RenderingsTab> renderingsTab;
    WordStudyLookups lookups;
};

// "Counting…" cards and the retry card of a failed count.
class WordStudyRenderingsLoadingCard final : public QWidget {
    Q_OBJECT
public:
    explicit WordStudyRenderingsLoadingCard(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class WordStudyRetryCard final : public TapSurface {
    Q_OBJECT
public:
    explicit WordStudyRetryCard(std::function<void()> onRetry, QWidget *parent = nullptr);
    [[nodiscard]] static QString message();

protected:
    void paintEvent(QPaintEvent *event) override;
};

// "No original-language match", where the word has no counterpart in the study source's verse.
class WordStudyAnchorCallout final : public QWidget {
    Q_OBJECT
public:
    WordStudyAnchorCallout(const QString &translationId, const QString &studySource, const QString &word,
                           QWidget *parent = nullptr);
    [[nodiscard]] static bool isNeeded(const QString &studySource, const std::optional<QString> &tagSource,
                                       const std::optional<WordAlignmentOutcome> &outcome,
                                       const QString &translationId)
    {
        return anchorCalloutNeeded(studySource, tagSource, outcome, translationId);
    }

protected:
    void paintEvent(QPaintEvent *event) override;
};

class WordStudyResultView final : public QWidget {
    Q_OBJECT
public:
    WordStudyResultView(WordStudyResult fast, WordStudyBodyInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] const WordStudyResult &fast() const { return _fast; }
    [[nodiscard]] const WordStudyPillState &pills() const { return _pills; }
    [[nodiscard]] std::optional<LexiconEntryRecord> currentEntry() const { return _pills.currentEntry(_fast.lexiconEntry); }
    [[nodiscard]] bool markPickerOpen() const { return _markPickerOpen; }
    // Whether the view shows the renderings or their slot's card, and a history.
    [[nodiscard]] bool hasRenderingsSlot() const { return _renderingsSlot != nullptr; }
    [[nodiscard]] QWidget *renderingsSlot() const { return _renderingsSlot; }
    // Whether the study shows, past the ring of its lookups.
    [[nodiscard]] bool isBuilt() const { return _built; }

    void selectPill(int index);
    void openMarkPicker();
    void closeMarkPicker();
    // The word card of the entry shown, on the verse the word stands in.
    void shareWord(const std::optional<LexiconEntryRecord> &entry);

private:
    static QCoro::Task<> _loadSources(QPointer<WordStudyResultView> view);
    static QCoro::Task<> _loadEncyclopedia(QPointer<WordStudyResultView> view);
    static QCoro::Task<> _loadDictionary(QPointer<WordStudyResultView> view);
    static QCoro::Task<> _loadParse(QPointer<WordStudyResultView> view);
    static QCoro::Task<> _loadFamilies(QPointer<WordStudyResultView> view);
    static QCoro::Task<> _awaitRenderings(QPointer<WordStudyResultView> view, SharedTask<WordStudyResult> enriched);
    [[nodiscard]] QString _language() const;
    void _rebuild();
    // What the chosen pill shows, above and below the pills, built again around them.
    void _rebuildEntry();
    [[nodiscard]] QWidget *_buildEntryHead(const std::optional<LexiconEntryRecord> &entry, QWidget *parent);
    [[nodiscard]] QWidget *_buildEntryBody(const std::optional<LexiconEntryRecord> &entry, bool historyHidden,
                                           QWidget *parent);
    void _buildOnceAnswered();
    [[nodiscard]] bool _lookupsAnswered() const
    {
        return _pills.sourcesLoaded && _encyclopediaAnswered && _dictionaryAnswered && _parseAnswered &&
               _familiesAnswered;
    }
    // The key of the word's page and history; none for a word without one.
    [[nodiscard]] std::optional<QString> _pageKey() const;
    // The history section of the key, made once and kept on a hidden shelf between builds.
    [[nodiscard]] WordStudyHistorySection *_keptHistory(const QString &key);
    [[nodiscard]] QWidget *_shelf();
    [[nodiscard]] QWidget *_buildTopBar();
    [[nodiscard]] QWidget *_buildHeader(const std::optional<LexiconEntryRecord> &entry);
    void _openVersesDrawer(const WordStudyResult &study, const QString &translationId);
    [[nodiscard]] QWidget *_buildWordActions(const std::optional<LexiconEntryRecord> &entry);
    [[nodiscard]] QWidget *_buildRenderingsSlot(bool isLatin, const std::optional<LexiconEntryRecord> &entry);
    void _fillRenderings();

    StudyFilesHold _filesHold;
    WordStudyResult _fast;
    WordStudyBodyInputs _inputs;
    WordStudyPillState _pills;
    bool _encyclopediaAnswered = false;
    bool _dictionaryAnswered = false;
    // The token's parse under the header, looked up once: a header built again for another source
    // is drawn whole at once, no line filling in under the pills.
    std::optional<SharedTask<std::optional<WordParse>>> _parse;
    bool _parseAnswered = false;
    // The renderings card's tabs: a root family found late would add one under a press.
    bool _familiesAnswered = false;
    bool _markPickerOpen = false;
    bool _built = false;
    std::optional<WordStudyResult> _enriched;
    bool _enrichedFailed = false;
    QVBoxLayout *_column;
    QWidget *_shown = nullptr;
    QWidget *_renderingsSlot = nullptr;
    QPointer<QWidget> _entryHead;
    QPointer<LexiconSourcePills> _sourcePills;
    QPointer<QWidget> _entryBody;
    // Kept across rebuilds: a history reading streaming into it goes on.
    QPointer<WordStudyHistorySection> _history;
    QWidget *_historyShelf = nullptr;
};

class WordStudyErrorView final : public QWidget {
    Q_OBJECT
public:
    WordStudyErrorView(const QString &word, std::function<void()> onClose, QWidget *parent = nullptr);
    [[nodiscard]] static QString message() { return QStringLiteral("Word study could not be loaded for this word."); }
};

// The framed body: a progress box until the fast result, then the result or the error.
class WordStudySheetBody final : public QWidget {
    Q_OBJECT
public:
    explicit WordStudySheetBody(WordStudyBodyInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] const WordStudyBodyInputs &inputs() const { return _inputs; }
    [[nodiscard]] BibleInspectorSurfaceFrame *frame() const { return _frame; }
    [[nodiscard]] WordStudyResultView *resultView() const;
    [[nodiscard]] WordStudyErrorView *errorView() const;
    [[nodiscard]] bool isWaiting() const { return _waiting; }

private:
    static QCoro::Task<> _awaitFast(QPointer<WordStudySheetBody> body);
    void _show(QWidget *content);

    WordStudyBodyInputs _inputs;
    BibleInspectorSurfaceFrame *_frame;
    bool _waiting = true;
};

} // namespace lectorio
