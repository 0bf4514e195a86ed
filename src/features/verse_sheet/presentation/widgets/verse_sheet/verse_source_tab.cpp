/*
 * Keeps one scroll area for the life of the tab and swaps the widget inside it: first a waiting
 * ring, then a list for each fill. A fill runs startList, adds rows to the column it returns, then
 * calls finishList, which puts the list on screen. The two free functions let work that finishes
 * late check that the sheet still shows the verse it began with.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_source_tab.h"

#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"
#include "services/study/personal_links/personal_links_storage.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

PersonalVerseSpan verseSheetSpan(const VerseSheetBody &body)
{
    const VerseSheetInputs &inputs = body.inputs();
    // Start and end are the same verse, so the span covers just one.
    return {inputs.bookId, inputs.chapter, inputs.verse, inputs.chapter, inputs.verse};
}

bool verseTabStillShown(const QPointer<VerseSheetBody> &body, VerseSheetTab tab, const PersonalVerseSpan &span)
{
    // The null check must come first, as the sheet may be gone by now. An open mark picker counts
    // as not shown.
    if (!body || body->state().selectedTab() != tab || body->state().markPickerShown())
        return false;
    const PersonalVerseSpan shown = verseSheetSpan(*body);
    return shown.bookId == span.bookId && shown.chapterStart == span.chapterStart && shown.verseStart == span.verseStart;
}

VerseSourceTab::VerseSourceTab(VerseSheetBody &body, bool expanded, std::function<void()> toggleExpanded,
                               const QString &name)
    : _body(&body), _expanded(expanded), _toggleExpanded(std::move(toggleExpanded))
{
    setObjectName(name);
    auto *column = flushColumn(this);
    // The cast relies on verseTabScroll returning a QScrollArea; the empty widget is only a first
    // content.
    _scroll = qobject_cast<QScrollArea *>(verseTabScroll(new QWidget, name + QStringLiteral("List")));
    column->addWidget(_scroll);
}

void VerseSourceTab::showLoading(const QString &name)
{
    auto *waiting = new QWidget;
    waiting->setObjectName(name);
    auto *centre = new QVBoxLayout(waiting);
    centre->addWidget(new LoadingRing(waiting), 0, Qt::AlignCenter);
    _scroll->setWidget(waiting);
    // QScrollArea::setWidget turns the background fill on, so it is turned off after that call,
    // not before.
    waiting->setAutoFillBackground(false);
}

QVBoxLayout *VerseSourceTab::startList(const QString &icon, const QString &title, const QString &addName,
                                       std::function<void()> onAdd)
{
    // The list has no parent until finishList hands it to the scroll area, so the old content
    // stays visible while rows are added.
    _list = new QWidget;
    auto *column = flushColumn(_list, 10);
    auto *add = new CompactSourceButton(QStringLiteral("add"), QStringLiteral("Add"), std::move(onAdd));
    add->setObjectName(addName);
    column->addWidget(new VerseTabHeader({.icon = icon,
                                          .title = title,
                                          .expanded = _expanded,
                                          .onToggleExpanded = _toggleExpanded,
                                          .trailing = {add}}));
    return column;
}

void VerseSourceTab::finishList()
{
    if (!_list)
        return;
    // The stretch comes after the last row and keeps a short list at the top.
    qobject_cast<QVBoxLayout *>(_list->layout())->addStretch(1);
    // The scroll area deletes its former widget here, so pointers to old rows must not be used
    // afterwards.
    _scroll->setWidget(_list);
    _list->setAutoFillBackground(false);
    // A second finishList without a new startList then does nothing.
    _list = nullptr;
}

} // namespace lectorio
