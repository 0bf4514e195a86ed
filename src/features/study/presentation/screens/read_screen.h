#pragma once

// The studies tab: every saved passage as a card, sorted by reference,
// narrowed by a search and by topic, testament and reference-type filters;
// "New Study" starts the new-study flow and a card opens its study. A list
// with swipe-to-delete in the narrow layout, a grid on the desktop.

#include "services/study/study_list_filter.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class BibleJsonService;

class BibleStudyStore;
class BottomNavVisibilityStore;
class PassageCard;
class Router;
class SelectableChip;
class StudySearchField;
class StudySwipeToDelete;

class ReadScreen final : public QWidget {
    Q_OBJECT
public:
    // Entries built at once and added per step while scrolling down.
    static constexpr int kPageSize = 20;

    ReadScreen(BibleStudyStore &store, BibleJsonService &text, Router &router, BottomNavVisibilityStore &visibility,
               QWidget *parent = nullptr);

    [[nodiscard]] const StudyListFilters &filters() const { return _filters; }
    // Every passage that passes the filters, in the shown order.
    [[nodiscard]] QStringList shownPassageIds() const;
    // The muted text shown instead of cards, or empty.
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] bool showsSpinner() const;
    [[nodiscard]] bool showsGrid() const { return _grid; }
    [[nodiscard]] int gridColumns() const { return _columns; }
    [[nodiscard]] QList<PassageCard *> cards() const;
    [[nodiscard]] QList<StudySwipeToDelete *> swipeRows() const;
    [[nodiscard]] StudySearchField *searchField() const { return _search; }
    [[nodiscard]] SelectableChip *topicChip() const { return _topicChip; }
    [[nodiscard]] SelectableChip *oldTestamentChip() const { return _otChip; }
    [[nodiscard]] SelectableChip *newTestamentChip() const { return _ntChip; }
    [[nodiscard]] SelectableChip *referenceTypeChip() const { return _refChip; }
    [[nodiscard]] QWidget *newStudyButton() const { return _newStudy; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }

    [[nodiscard]] static QString deletePrompt(const QString &reference);
    // True only when the user chose "Delete".
    static QCoro::Task<bool> confirmDeleteStudy(QPointer<QWidget> context, QString reference);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildFilterBar();
    void refreshChips();
    void toggleTestament(const QString &testament);
    void toggleTopic(const QString &topicId);
    void chooseReferenceType(std::optional<ReferenceType> type);
    // After a change of the data: the scroll position stays.
    void refilter();
    // After a change of the filters: back to the top.
    void applyFilters();
    void dropEntries();
    void layoutEntries();
    void showMoreWhenNearEnd();
    // Lays the entries out again when the layout or the column count changed.
    void followWidth();
    [[nodiscard]] QWidget *entryFor(const BiblePassage &passage);
    [[nodiscard]] double contentWidth() const;
    static QCoro::Task<> loadKjvOnce(QPointer<ReadScreen> self);
    static QCoro::Task<> deleteFromGrid(QPointer<ReadScreen> self, QString passageId, QString reference);

    QPointer<BibleStudyStore> _store;
    BibleJsonService &_text;
    QPointer<Router> _router;
    StudyListFilters _filters;
    QList<BiblePassage> _shown;
    int _built = kPageSize;
    bool _grid = false;
    int _columns = 1;

    StudySearchField *_search = nullptr;
    QWidget *_newStudy = nullptr;
    SelectableChip *_topicChip = nullptr;
    SelectableChip *_otChip = nullptr;
    SelectableChip *_ntChip = nullptr;
    SelectableChip *_refChip = nullptr;
    QScrollArea *_scroll = nullptr;
    QWidget *_content = nullptr;
    QVBoxLayout *_column = nullptr;
    QWidget *_empty = nullptr;
    QList<QWidget *> _rowBoxes;
    QHash<QString, QWidget *> _entries;
};

} // namespace lectorio
