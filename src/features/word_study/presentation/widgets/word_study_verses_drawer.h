#pragma once

// Every verse of a studied word, in a drawer from the right: the word's
// distribution over the canon with filters by division and book, then the
// verses 25 at a time. Verses that did not come with the study are loaded
// here, and a Latin study scans a chosen book of the Vulgate.

#include "models/word_study/canon_distribution.h"
#include "models/word_study/word_study_result.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;

namespace lectorio {

class OccurrenceCountStream;
class WordStudyExamplesList;

// A verse of the study was tapped, with the book the list was filtered to.
using WordStudyVerseOpener = std::function<void(const WordStudyResult &study, const std::optional<QString> &bookFilter,
                                                const WordStudyOccurrence &tapped)>;

class WordStudyVersesDrawerContent final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPage = 25;
    static constexpr int kLoadAhead = 320;

    WordStudyVersesDrawerContent(WordStudyResult study, QString translationId, WordStudyVerseOpener onVerse,
                                 std::function<void()> onCancel, QWidget *parent = nullptr);
    ~WordStudyVersesDrawerContent() override;

    [[nodiscard]] const WordStudyResult &study() const { return _study; }
    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] bool loadFailed() const { return _loadFailed; }
    [[nodiscard]] int visibleCount() const { return _visibleCount; }
    [[nodiscard]] const std::optional<BookCounts> &distributionCounts() const { return _distributionCounts; }
    [[nodiscard]] bool countingDistribution() const { return bool(_countStream); }
    [[nodiscard]] const std::optional<QString> &bookFilter() const { return _bookFilter; }
    [[nodiscard]] QString summaryText() const;
    [[nodiscard]] QList<WordStudyOccurrence> shownOccurrences() const;
    [[nodiscard]] int filteredCount() const;
    [[nodiscard]] WordStudyExamplesList *examples() const { return _examples; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] const QSet<QString> &scannedLatinBooks() const { return _scannedLatinBooks; }

    void tapDivision(BibleCanonDivision division);
    void tapBook(const QString &bookId);
    void clearFilter();
    void loadMore();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _rebuild();
    void _rebuildDistribution();
    void _rebuildVerses();
    QCoro::Task<> _hydrateOccurrences();
    void _hydrateDistribution();
    QCoro::Task<> _ensureLatinBookOccurrences(QString bookId);
    [[nodiscard]] bool _morePending() const;
    void _replaceOccurrences(QList<WordStudyOccurrence> occurrences);

    // What each part of the page was built from.
    struct DistributionShape {
        std::optional<BookCounts> counts;
        bool counting = false;
        std::optional<BibleCanonDivision> division;
        std::optional<QString> book;
        int occurrences = 0;
        friend bool operator==(const DistributionShape &, const DistributionShape &) = default;
    };
    struct VersesShape {
        bool loading = false;
        bool failed = false;
        QList<WordStudyOccurrence> shown;
        int filtered = 0;
        bool more = false;
        friend bool operator==(const VersesShape &, const VersesShape &) = default;
    };

    WordStudyResult _study;
    QString _translationId;
    WordStudyVerseOpener _onVerse;
    QWidget *_summary = nullptr;
    QScrollArea *_scroll;
    QWidget *_page = nullptr;
    QWidget *_versesTitle = nullptr;
    // The page's widgets above the title and below it.
    QList<QWidget *> _distributionPart;
    QList<QWidget *> _versesPart;
    std::optional<DistributionShape> _distributionShape;
    std::optional<VersesShape> _versesShape;
    WordStudyExamplesList *_examples = nullptr;
    bool _loading = false;
    bool _loadFailed = false;
    std::optional<BibleCanonDivision> _selectedDivision;
    std::optional<QString> _bookFilter;
    int _visibleCount = kPage;
    std::optional<BookCounts> _distributionCounts;
    std::unique_ptr<OccurrenceCountStream> _countStream;
    QSet<QString> _scannedLatinBooks;
    bool _loadingLatinBook = false;
};

// Opens the drawer (480 wide, or 86 % of a narrow window) over a barrier;
// completes when it closes. A tapped verse closes it before `onVerse` runs.
QCoro::Task<> showWordStudyVersesDrawer(QPointer<QWidget> context, WordStudyResult study, QString translationId,
                                        WordStudyVerseOpener onVerse);

} // namespace lectorio
