/*
 * Shows three sections, for the last reading position, recent notes and recent marks, and rebuilds
 * them all whenever the study store reports a change. Each rebuild reads the position again
 * through the loader, cuts the sorted notes and marks to the limit and replaces the previous
 * column in the holder. Row callbacks hold copies of their target and a guarded pointer to the
 * page. The query methods and tapRow() read the widgets themselves, finding a section by its title
 * within the current column.
 */
#include "features/bible/presentation/screens/drawer_history_screen.h"

#include "shared/widgets/navigation/bible_location_navigation.h"
#include "features/bible/presentation/screens/drawer_history_labels.h"
#include "features/bible/presentation/widgets/drawer_history_row.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/router.h"
#include "services/recents/reading_progress_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/status/drawer_utility_empty_state.h"
#include "shared/widgets/layout/discard_later.h"

#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// Sorts its own copy, so the caller's list keeps its order. Items with equal times stay in the
// order they came.
template <typename Item, typename Time> QList<Item> newestFirst(QList<Item> items, Time time, int limit)
{
    std::stable_sort(items.begin(), items.end(), [&](const Item &a, const Item &b) { return time(a) > time(b); });
    // The check matters because resize() on a shorter list would pad it with default items. With a
    // limit of 5, eight items become five and three stay three.
    if (items.size() > limit)
        items.resize(limit);
    return items;
}

// Rows arrive without a parent and become children of the box as its layout takes them. The
// placeholder goes into the same box, where emptyText() can find it.
QWidget *rowsOrEmpty(QList<QWidget *> rows, const QString &empty)
{
    auto *box = new QWidget;
    auto *layout = flushColumn(box, 0);
    if (rows.isEmpty())
        layout->addWidget(new DrawerUtilityEmptyState(empty));
    for (QWidget *row : rows)
        layout->addWidget(row);
    return box;
}

} // namespace

DrawerHistoryScreen::DrawerHistoryScreen(BibleStudyStore &study, const BibleJsonService &text, QPointer<Router> router,
                                         ReadingPositionLoader loadPosition, QWidget *parent)
    : QWidget(parent), _study(study), _text(text), _router(std::move(router)), _loadPosition(std::move(loadPosition)),
      _holder(new QWidget)
{
    setObjectName(QStringLiteral("DrawerHistoryScreen"));
    // Has to be settled before rebuild() runs. Calling an empty std::function throws, and the
    // catch there would swallow it, so the reading section would quietly stay empty.
    if (!_loadPosition)
        _loadPosition = [] { return ReadingProgressService::instance().load(); };
    auto *holderLayout = new QVBoxLayout(_holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    _scaffold = new DrawerUtilityScaffold({.title = QStringLiteral("History"), .child = _holder, .router = _router});
    auto *layout = flushColumn(this);
    layout->addWidget(_scaffold);
    connect(&_study, &BibleStudyStore::changed, this, &DrawerHistoryScreen::rebuild);
    rebuild();
}

void DrawerHistoryScreen::rebuild()
{
    // A position that cannot be read shows as none.
    std::optional<ReadingProgress> position;
    try {
        // If the loader throws, the assignment does not happen and position stays nullopt, which
        // leads to the empty text below.
        position = _loadPosition();
    } catch (...) {
    }
    // Row callbacks check this pointer before they touch the page, then the router, since either
    // may be gone when a row is activated.
    QPointer<DrawerHistoryScreen> self(this);
    QList<QWidget *> reading;
    if (position)
        reading.append(new DrawerHistoryRow(readingLabel(_text, *position),
                                            QStringLiteral("Open last reading location"),
                                            [self, location = position->routeLocation()] {
                                                if (self && self->_router)
                                                    self->_router->go(location);
                                            }));

    QList<QWidget *> notes;
    // Sorted by updatedAt, so editing an old note brings it back to the top, whereas the marks
    // below go by createdAt.
    for (const StudyNote &note : newestFirst(_study.notes(), [](const StudyNote &n) { return n.updatedAt; }, kRecentLimit))
        notes.append(new DrawerHistoryRow(referenceForPassage(_study, note.passageId), note.title,
                                          [self, passageId = note.passageId] {
                                              if (self && self->_router)
                                                  openBibleForPassage(*self->_router, self->_study, passageId);
                                          }));

    QList<QWidget *> marks;
    // The callback keeps the whole mark, so the row opens the place the mark had when the row was
    // built, without another lookup in the store.
    for (const Markup &mark : newestFirst(_study.markups(), [](const Markup &m) { return m.createdAt; }, kRecentLimit))
        marks.append(new DrawerHistoryRow(referenceForMarkup(_text, _study, mark),
                                          mark.selection ? mark.selection->text : QStringLiteral("Mark"),
                                          [self, mark] {
                                              if (self && self->_router)
                                                  openBibleForMarkup(*self->_router, self->_study, mark);
                                          }));

    auto *column = new QWidget;
    auto *layout = flushColumn(column, 16);
    layout->addWidget(new DrawerUtilitySection(QStringLiteral("Reading"),
                                               rowsOrEmpty(reading, QStringLiteral("No recent reading location yet."))));
    layout->addWidget(
        new DrawerUtilitySection(QStringLiteral("Recent Notes"), rowsOrEmpty(notes, QStringLiteral("No note activity yet."))));
    layout->addWidget(
        new DrawerUtilitySection(QStringLiteral("Recent Marks"), rowsOrEmpty(marks, QStringLiteral("No marks yet."))));
    discardWidgetLater(_column);
    // Must follow each swap: the section lookups start from _column and would otherwise read the
    // replaced rows.
    _column = column;
    _holder->layout()->addWidget(column);
}

namespace {

// The title is part of the object name, as in "DrawerUtilitySection:Recent Notes", so callers must
// pass the exact heading used in rebuild(). An unknown title gives null, which each caller checks.
QWidget *sectionOf(const QWidget *page, const QString &title)
{
    return page->findChild<QWidget *>(QStringLiteral("DrawerUtilitySection:") + title);
}

} // namespace

QStringList DrawerHistoryScreen::rowTitles(const QString &section) const
{
    QStringList titles;
    if (QWidget *box = sectionOf(_column, section))
        for (DrawerHistoryRow *row : box->findChildren<DrawerHistoryRow *>())
            titles.append(row->title());
    return titles;
}

QStringList DrawerHistoryScreen::rowSubtitles(const QString &section) const
{
    QStringList subtitles;
    if (QWidget *box = sectionOf(_column, section))
        for (DrawerHistoryRow *row : box->findChildren<DrawerHistoryRow *>())
            subtitles.append(row->subtitle());
    return subtitles;
}

QString DrawerHistoryScreen::emptyText(const QString &section) const
{
    QWidget *box = sectionOf(_column, section);
    // No placeholder is found when the section has rows or the title is unknown; both give an
    // empty string.
    auto *empty = box ? box->findChild<DrawerUtilityEmptyState *>() : nullptr;
    return empty ? empty->text() : QString();
}

void DrawerHistoryScreen::tapRow(const QString &section, int index)
{
    QWidget *box = sectionOf(_column, section);
    // An unknown section yields an empty list, so the range check below turns down every index, as
    // it does a negative one or one past the last row.
    const QList<DrawerHistoryRow *> rows = box ? box->findChildren<DrawerHistoryRow *>() : QList<DrawerHistoryRow *>();
    if (index >= 0 && index < rows.size())
        rows.at(index)->activate();
}

} // namespace lectorio
