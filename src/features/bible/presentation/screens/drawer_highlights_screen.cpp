/*
 * Lists the store's marks newest first and keeps that list in step with the store: each changed
 * signal builds a fresh section and swaps it in under one fixed holder widget. The rows carry mark
 * ids, not marks, so a tap looks the mark up again and does nothing if it has gone. Opening goes
 * to the reader through the router, while removal is a coroutine that may outlive the page, so it
 * takes copies of what it needs before it waits.
 */
#include "features/bible/presentation/screens/drawer_highlights_screen.h"

#include "features/reader_core/application/reader_marks/mark_colors.h"
#include "shared/widgets/navigation/bible_location_navigation.h"
#include "features/bible/presentation/screens/drawer_history_labels.h"
#include "features/bible/presentation/widgets/drawer_mark_list.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/status/drawer_utility_empty_state.h"
#include "utils/async.h"
#include "shared/widgets/layout/discard_later.h"

#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// Hands back a copy, so the caller's mark stays whole when the store later drops its own. An
// unknown id gives nullopt, which both callers treat as nothing to do.
std::optional<Markup> markById(const BibleStudyStore &study, const QString &id)
{
    for (const Markup &mark : study.markups())
        if (mark.id == id)
            return mark;
    return std::nullopt;
}

} // namespace

DrawerHighlightsScreen::DrawerHighlightsScreen(BibleStudyStore &study, const BibleJsonService &text,
                                               QPointer<Router> router, MarkRemovedSnack snack, QWidget *parent)
    : QWidget(parent), _study(study), _text(text), _router(std::move(router)), _snack(std::move(snack)),
      _holder(new QWidget)
{
    setObjectName(QStringLiteral("DrawerHighlightsScreen"));
    // The fallback takes the undo callback without using it, as its message has no button to run
    // it from.
    if (!_snack)
        _snack = [](QPointer<QWidget> host, std::function<void()>) {
            startDetached(showSnackBar(host, QStringLiteral("Mark removed")));
        };
    auto *holderLayout = new QVBoxLayout(_holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    _scaffold = new DrawerUtilityScaffold({.title = QStringLiteral("Marks"), .child = _holder, .router = _router});
    auto *layout = flushColumn(this);
    layout->addWidget(_scaffold);
    connect(&_study, &BibleStudyStore::changed, this, &DrawerHighlightsScreen::rebuild);
    // Comes last because rebuild() adds to the holder's layout, which has to exist by then.
    rebuild();
}

QString DrawerHighlightsScreen::kindLabel(MarkupType type)
{
    switch (type) {
    case MarkupType::circle: return QStringLiteral("Circle");
    case MarkupType::box: return QStringLiteral("Box");
    case MarkupType::underline: return QStringLiteral("Underline");
    case MarkupType::highlight: return QStringLiteral("Highlight");
    case MarkupType::connection: return QStringLiteral("Connection");
    case MarkupType::label: return QStringLiteral("Label");
    case MarkupType::ink: return QStringLiteral("Ink");
    case MarkupType::bold: return QStringLiteral("Bold");
    case MarkupType::smallCaps: return QStringLiteral("Small caps");
    }
    // A value that matches no case ends here with an empty label.
    return {};
}

QString DrawerHighlightsScreen::referenceFor(const BibleJsonService &text, const PassageStudySource &study,
                                             const Markup &mark)
{
    // A verse range needs book, chapter and selection together. With any of them absent the shared
    // label takes over, which can name a chapter alone, a passage or an unplaced mark.
    if (!mark.bookId || !mark.chapter || !mark.selection)
        return referenceForMarkup(text, study, mark);
    // The span is already ordered: verseIndex 7 with verseEndIndex 5 gives first 5 and last 7, so
    // chapter 3 of Genesis reads "Genesis 3:5-7". With no end index both are equal and the dash is
    // left out.
    const auto [first, last] = selectionVerseSpan(*mark.selection);
    QString label = markBookName(text, *mark.bookId, mark.translationId) + QLatin1Char(' ') +
                    QString::number(*mark.chapter) + QLatin1Char(':') + QString::number(first);
    if (last != first)
        label += QLatin1Char('-') + QString::number(last);
    return label;
}

void DrawerHighlightsScreen::rebuild()
{
    QList<Markup> marks = _study.markups();
    // Stable, so marks with the same createdAt keep the store's order and do not change places
    // between rebuilds.
    std::stable_sort(marks.begin(), marks.end(), [](const Markup &a, const Markup &b) { return a.createdAt > b.createdAt; });
    QWidget *content = nullptr;
    // Cleared first, so that list() gives null when the branch for no marks is taken, not the list
    // of the section being replaced.
    _list = nullptr;
    if (marks.isEmpty()) {
        content = new DrawerUtilityEmptyState(QStringLiteral("No marks saved yet."));
    } else {
        QList<DrawerMarkRow> rows;
        rows.reserve(marks.size());
        for (const Markup &mark : marks)
            rows.append({.id = mark.id,
                         .color = QColor::fromRgba(markColorFromHex(mark.color)),
                         .reference = referenceFor(_text, _study, mark),
                         .kind = kindLabel(mark.type),
                         .label = mark.label,
                         .text = mark.selection ? mark.selection->text : QStringLiteral("Open passage")});
        _list = new DrawerMarkList;
        _list->setRows(std::move(rows));
        _list->setOnOpen([this](const QString &id) { open(id); });
        _list->setOnRemove([this](const QString &id) { startDetached(remove(id)); });
        content = _list;
    }
    auto *section = new DrawerUtilitySection(QStringLiteral("Saved Marks"), content);
    // A removal notifies from inside the list's own tap.
    discardWidgetLater(_section);
    _section = section;
    _holder->layout()->addWidget(section);
}

QString DrawerHighlightsScreen::emptyText() const
{
    // Searches the current section, not the whole page, so a replaced section that still waits to
    // be discarded cannot answer.
    auto *empty = _section ? _section->findChild<DrawerUtilityEmptyState *>() : nullptr;
    return empty ? empty->text() : QString();
}

void DrawerHighlightsScreen::open(const QString &markId)
{
    const std::optional<Markup> mark = markById(_study, markId);
    if (!mark || !_router)
        return;
    // A place in the Bible wins over a passage. Without a selection the chapter opens at verse 1,
    // and a mark with neither place opens nothing.
    if (mark->bookId && mark->chapter) {
        const int verse = mark->selection ? selectionVerseSpan(*mark->selection).first : 1;
        openBibleAt(*_router, *mark->bookId, *mark->chapter, verse, markOpening(*mark));
    } else if (mark->passageId) {
        openBibleForPassage(*_router, _study, *mark->passageId);
    }
}

// Takes the id by value because the coroutine can still run after the row that passed it is gone.
QCoro::Task<> DrawerHighlightsScreen::remove(QString markId)
{
    // The window outlives the page when the page is closed meanwhile.
    const QPointer<QWidget> host(window());
    const std::optional<Markup> mark = markById(_study, markId);
    if (!mark)
        co_return;
    QPointer<BibleStudyStore> study(&_study);
    // The page may be destroyed during the wait below. The snack is therefore copied out of the
    // member, and after the wait the code uses locals alone.
    const MarkRemovedSnack snack = _snack;
    QCoro::Task<> removing = _study.removeMarkup(markId);
    co_await std::move(removing);
    // The undo holds its own copy of the removed mark, as the store can no longer supply it. It
    // may be tapped much later, so it checks that the store still exists before restoring.
    snack(host, [study, removed = *mark] {
        if (study)
            startDetached(study->restoreMarkup(removed));
    });
}

} // namespace lectorio
