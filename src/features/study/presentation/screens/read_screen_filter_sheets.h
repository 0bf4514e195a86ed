/*
 * Declares the two filter sheets, the card and row widgets they list, and the coroutines that open
 * them. Neither sheet applies a filter itself: taps go to callbacks from the caller, who owns the
 * selection. The topic sheet reads that selection back after each tap and stays open, while the
 * reference type sheet takes it once and is closed after a choice.
 */
#pragma once

// The studies tab's two filter sheets: topics (searchable, sortable, several
// at once) and reference type (one at a time).

#include "services/study/study_list_filter.h"
#include "models/study/reference_link.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QSpacerItem;
class QLineEdit;
class QScrollArea;

namespace lectorio {

class BibleStudyStore;
class KitText;
class StudySearchField;

class TopicFilterCard final : public TapSurface {
    Q_OBJECT
public:
    TopicFilterCard(CountedTopic topic, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const CountedTopic &topic() const { return _topic; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    // Also widens or removes the room beside the name for the check mark.
    void setSelected(bool selected);
    // The foot pill's text: "1 verse", "4 verses".
    [[nodiscard]] QString pillText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CountedTopic _topic;
    // Owned by the card's layout; kept here only to be resized.
    QSpacerItem *_checkRoom;
    bool _selected = false;
};

// Rebuilds its cards when the query or the sort changes, but only updates them when the selection
// does.
class TopicFilterSheet final : public QWidget {
    Q_OBJECT
public:
    TopicFilterSheet(QPointer<BibleStudyStore> store, std::function<QSet<QString>()> selectedIds,
                     std::function<void(const QString &topicId)> toggle, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *searchField() const;
    [[nodiscard]] QWidget *sortButton(TopicSheetSort sort) const;
    [[nodiscard]] TopicSheetSort sort() const { return _sort; }
    [[nodiscard]] QString countLine() const;
    // In the shown order; a new query or sort deletes these cards.
    [[nodiscard]] QList<TopicFilterCard *> cards() const;

private:
    void chooseSort(TopicSheetSort sort);
    void showSelection();
    void rebuildCards();

    // Weak, so the sheet can outlast the store and then lists nothing.
    QPointer<BibleStudyStore> _store;
    // Called for each rebuild and after each tap, so it must return the current ids, not a
    // snapshot.
    std::function<QSet<QString>()> _selectedIds;
    std::function<void(const QString &)> _toggle;
    QString _query;
    TopicSheetSort _sort = TopicSheetSort::all;
    StudySearchField *_field = nullptr;
    QList<QWidget *> _sortButtons; // in the order of TopicSheetSort
    KitText *_count = nullptr;
    QScrollArea *_scroll = nullptr;
    // The scroll area's widget, replaced by each rebuildCards() and null before the first.
    QWidget *_grid = nullptr;
};

class RefTypeFilterRow final : public TapSurface {
    Q_OBJECT
public:
    RefTypeFilterRow(ReferenceType type, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] ReferenceType type() const { return _type; }
    [[nodiscard]] bool isSelected() const { return _selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReferenceType _type;
    bool _selected;
};

class RefTypeFilterSheet final : public QWidget {
    Q_OBJECT
public:
    // `choose` gets the new selection (none: cleared); the sheet closes after.
    RefTypeFilterSheet(std::optional<ReferenceType> selected,
                       std::function<void(std::optional<ReferenceType> type)> choose, QWidget *parent = nullptr);

    [[nodiscard]] QList<RefTypeFilterRow *> rows() const;
    // The selected type's pill close button, when a type is selected.
    [[nodiscard]] QWidget *clearButton() const { return _clear; }

private:
    // Belongs to the pill; null when nothing was selected.
    QWidget *_clear = nullptr;
    // Direct parent of the rows, owned by the scroll area.
    QWidget *_list = nullptr;
};

// Open over the root navigator, 75 % of the window high.
QCoro::Task<> openTopicFilterSheet(QPointer<QWidget> context, QPointer<BibleStudyStore> store,
                                   std::function<QSet<QString>()> selectedIds,
                                   std::function<void(const QString &topicId)> toggle);
// Finishes once the sheet has closed; the choice arrives through `choose`, not as a result.
QCoro::Task<> openRefTypeFilterSheet(QPointer<QWidget> context, std::optional<ReferenceType> selected,
                                     std::function<void(std::optional<ReferenceType> type)> choose);

} // namespace lectorio
