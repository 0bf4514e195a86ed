#pragma once

// The lexicon's word finder: an English word of the user's Bible, a verse, or
// the original word itself, each leading to a word-study page. Every mode
// keeps its last result; only the latest search of a mode is applied.

#include "features/lexicon/application/lexeme_copy.h"
#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/index/lexicon_finder_service.h"
#include "services/bible/bible_canon.h"
#include "utils/one_shot_timer.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <memory>
#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace lectorio {

class Router;
class TranslationStore;

enum class FinderMode { english, verse, original };

struct FinderModeInfo {
    FinderMode mode;
    QString label;
    QString hint;
};
[[nodiscard]] const QList<FinderModeInfo> &finderModes();

inline constexpr std::chrono::milliseconds kFinderDebounce{220};

// What the finder's results are drawn with: the lexeme index, the curated
// copy and the canon's books.
struct FinderData {
    LexemeIndexPtr index;
    LexemeCopyPtr copy;
    QList<CanonBook> books;
};

class LexiconFinderScreen final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        FinderMode mode = FinderMode::english;
        QString query;
        Router *router = nullptr;
        TranslationStore *translations = nullptr;
        std::function<void()> close;
        OneShotTimers timers = eventLoopTimers();
        // The data the results are drawn with; an empty one reads the program's.
        std::function<QCoro::Task<FinderData>()> data;
    };
    explicit LexiconFinderScreen(Inputs inputs, QWidget *parent = nullptr);
    ~LexiconFinderScreen() override;

    [[nodiscard]] FinderMode mode() const { return _mode; }
    [[nodiscard]] QLineEdit *field() const { return _field; }
    [[nodiscard]] bool isLoading() const { return _loading; }
    // Whether the data the results are drawn with is here; a ring stands in until then.
    [[nodiscard]] bool hasData() const { return _hasData; }
    [[nodiscard]] bool searched() const { return _searched; }
    // Searches started so far, all modes.
    [[nodiscard]] int searchesStarted() const { return _started; }
    [[nodiscard]] const FinderEnglishResult &englishResult() const { return _english; }
    [[nodiscard]] const QList<FinderLemma> &originalResults() const { return _original; }
    [[nodiscard]] const std::optional<FinderVerseResult> &verseResult() const { return _verse; }
    [[nodiscard]] QWidget *body() const { return _body; }
    [[nodiscard]] QWidget *modeChip(FinderMode mode) const;

    void setMode(FinderMode mode);
    void submit();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _onChanged(const QString &text);
    void _run();
    void _switchToEnglish();
    void _setVerseQuery(const QString &text);
    void _pickReference(const QString &text, bool open);
    void _open(const QString &strong);
    void _rebuild();
    void _buildModes();
    [[nodiscard]] QWidget *_makeBody();
    [[nodiscard]] QString _translationId() const;
    static QCoro::Task<> _runSearch(QPointer<LexiconFinderScreen> self, FinderMode mode, int ticket, QString text,
                                    QString translationId);
    static QCoro::Task<> _loadData(QPointer<LexiconFinderScreen> self, std::function<QCoro::Task<FinderData>()> load);

    Inputs _inputs;
    FinderMode _mode;
    QString _query;
    std::unique_ptr<OneShotTimer> _debounce;
    bool _loading = false;
    bool _searched = false;
    int _started = 0;
    // The latest search of each mode; only its answer is applied.
    int _tickets[3] = {0, 0, 0};
    bool _hasData = false;
    FinderData _data;
    FinderEnglishResult _english;
    QList<FinderLemma> _original;
    // A Strong's number typed in the English or verse mode, and its word.
    std::optional<std::pair<QString, FinderLemma>> _numbered;
    std::optional<FinderVerseResult> _verse;

    QLineEdit *_field = nullptr;
    QWidget *_modesRow = nullptr;
    QList<QWidget *> _modeChips;
    QWidget *_progress = nullptr;
    QVBoxLayout *_column = nullptr;
    QWidget *_body = nullptr;
    bool _rebuildQueued = false;
};

} // namespace lectorio
