/*
 * Fetches the cross-references of a passage asynchronously and shows a spinner, a message or a
 * scrolling list of rows in a stacked layout. load() sets the loading flag, calls present() and
 * starts runSuggestedXrefLoad(), which stores the answer and calls present() again. present()
 * picks the page from _loading and _suggestions, so both must be up to date before the call. The
 * list is built anew each time, with the selection marked as the rows are created.
 */
#include "features/study/presentation/widgets/suggested_cross_references.h"

#include "services/bible/cross_reference_service.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kXrefRowHeight = 44;

// The default lookup, used when the caller passes none. The book id is taken by value, so it lives
// in the coroutine's own frame.
QCoro::Task<QList<CrossReference>> lookUpSuggestedXref(QString bookId, int chapter, int verse)
{
    QCoro::Task<QList<CrossReference>> task = CrossReferenceService::instance().lookup(std::move(bookId), chapter, verse);
    co_return co_await std::move(task);
}

} // namespace

// The selected state is fixed for the row's lifetime; another selection means new rows, made by
// present().
SuggestedXrefRow::SuggestedXrefRow(CrossReference xref, bool selected, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _xref(std::move(xref)), _selected(selected)
{
    setFixedHeight(kXrefRowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QString SuggestedXrefRow::label() const { return suggestedXrefLabel(_xref); }
// Zero and negative counts both give an empty text, and the label then gets the freed width.
QString SuggestedXrefRow::votesText() const { return _xref.votes > 0 ? QString::number(_xref.votes) : QString(); }
QSize SuggestedXrefRow::sizeHint() const { return {240, kXrefRowHeight}; }

void SuggestedXrefRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The selected tint wins over the pressed one, so pressing a selected row doesn't change its
    // background.
    if (_selected)
        painter.fillRect(rect(), withAlpha(AppColors::primary(), 0.12));
    else if (isPressed())
        painter.fillRect(rect(), withAlpha(AppColors::text(), 0.06));
    const QRectF iconBox(12, 0, 20, height());
    paintIcon(painter, iconBox, _selected ? QStringLiteral("check_circle") : QStringLiteral("add_circle_outline"), std::nullopt,
              _selected ? AppColors::primary() : AppColors::textSecondary(), 20);
    const QString votes = votesText();
    painter.setFont(kitFont(12));
    // Measured with the 12-point font set just above, so it must come before the switch to the
    // label's font. The 8 is the gap between label and votes.
    const int votesWidth = votes.isEmpty() ? 0 : painter.fontMetrics().horizontalAdvance(votes) + 8;
    if (!votes.isEmpty()) {
        painter.setPen(AppColors::textMuted());
        painter.drawText(QRectF(0, 0, width() - 14, height()), Qt::AlignRight | Qt::AlignVCenter, votes);
    }
    painter.setFont(kitFont(14, 600));
    painter.setPen(AppColors::text());
    // In a row 300 wide with votes 20 wide, votesWidth is 28 and the label gets 300 - 42 - 14 - 28
    // = 216. It ends at 258, and the votes run from 266 to 286.
    const QRectF labelBox(42, 0, width() - 42 - 14 - votesWidth, height());
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(label(), Qt::ElideRight, int(labelBox.width())));
}

SuggestedCrossReferences::SuggestedCrossReferences(QString sourcePassageId, std::optional<QString> selectedId,
                                                   Select onSelect, SuggestedXrefLookup lookup, QWidget *parent)
    : DecoratedBox([] { return stainedGlassCardDecoration(12); }, parent), _sourceId(std::move(sourcePassageId)),
      _selectedId(std::move(selectedId)), _onSelect(std::move(onSelect)),
      _lookup(lookup ? std::move(lookup) : SuggestedXrefLookup(lookUpSuggestedXref))
{
    setObjectName(QStringLiteral("SuggestedCrossReferences"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _stack = new QStackedLayout(this);
    _stack->setContentsMargins(1, 1, 1, 1);
    _spinner = new QWidget;
    auto *spinnerColumn = new QVBoxLayout(_spinner);
    spinnerColumn->addWidget(new LoadingRing(nullptr, 20, 2.5), 0, Qt::AlignCenter);
    // The order of the pages matters: present() reaches the message page by index 1, so it must
    // stay the second one added.
    _stack->addWidget(_spinner);
    _empty = new KitText(QStringLiteral("No OpenBible cross-references for this passage."),
                         {.font = kitFont(13), .colour = [] { return AppColors::textMuted(); },
                          .alignment = Qt::AlignCenter});
    auto *emptyPage = new QWidget;
    auto *emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->setContentsMargins(16, 0, 16, 0);
    emptyColumn->addWidget(_empty, 0, Qt::AlignVCenter);
    _stack->addWidget(emptyPage);
    _scroll = new QScrollArea;
    makePlainVerticalScroll(*_scroll);
    _stack->addWidget(_scroll);
    // Comes last because load() calls present() at once, which needs the stack and its pages.
    load();
}

void SuggestedCrossReferences::setSourcePassageId(const QString &sourcePassageId)
{
    if (sourcePassageId == _sourceId)
        return;
    _sourceId = sourcePassageId;
    load();
}

void SuggestedCrossReferences::setSelectedId(const std::optional<QString> &selectedId)
{
    if (selectedId == _selectedId)
        return;
    // During a load present() just shows the spinner again; the rows built afterwards pick up the
    // new id.
    _selectedId = selectedId;
    present();
}

QString SuggestedCrossReferences::emptyText() const
{
    return !_loading && _suggestions.isEmpty() ? _empty->text() : QString();
}

void SuggestedCrossReferences::load()
{
    // Set before present(), or the old page would stay up instead of the spinner. The earlier
    // suggestions stay in _suggestions until the new answer replaces them.
    _loading = true;
    present();
    startDetached(runSuggestedXrefLoad(this, _sourceId));
}

QCoro::Task<> runSuggestedXrefLoad(QPointer<SuggestedCrossReferences> list, QString sourceId)
{
    // A QCoro task runs at once up to its first suspension, so the list that started it still
    // exists here. After the wait it may be gone, hence the check below.
    QCoro::Task<QList<CrossReference>> loading = loadSuggestedXrefs(sourceId, list->_lookup);
    QList<CrossReference> found = co_await std::move(loading);
    // A load for a source that has since changed keeps its answer to itself.
    if (!list || list->_sourceId != sourceId)
        co_return;
    // Both fields are set before present(), which would otherwise show the spinner or the old
    // rows.
    list->_suggestions = std::move(found);
    list->_loading = false;
    list->present();
}

void SuggestedCrossReferences::present()
{
    if (_loading) {
        _stack->setCurrentWidget(_spinner);
        return;
    }
    if (_suggestions.isEmpty()) {
        _stack->setCurrentIndex(1);
        return;
    }
    auto *page = new QWidget;
    auto *column = flushColumn(page, 0);
    // The old rows belong to the page that is about to be replaced, so their pointers are dropped
    // before new ones are collected.
    _rows.clear();
    for (const CrossReference &xref : _suggestions) {
        // Dividers go between rows only: three references get two.
        if (!_rows.isEmpty()) {
            auto *divider = new QWidget;
            divider->setFixedHeight(1);
            fillBackground(*divider, withAlpha(AppColors::border(), 0.6));
            column->addWidget(divider);
        }
        const QPointer<SuggestedCrossReferences> guard(this);
        // The handler holds its own copy of the reference, since _suggestions may be replaced
        // while the row exists. An unset _selectedId equals no target, so no row is marked then.
        auto *row = new SuggestedXrefRow(xref, _selectedId == suggestedXrefTargetId(xref), [guard, xref] {
            if (guard && guard->_onSelect)
                guard->_onSelect(xref);
        });
        _rows.push_back(row);
        column->addWidget(row);
    }
    // Keeps a short list at the top. Three rows with dividers take 3 * 44 + 2 = 134 of the 158
    // pixels inside the margins; four take 179 and scroll.
    column->addStretch(1);
    replaceScrollPage(*_scroll, page);
    _stack->setCurrentWidget(_scroll);
}

} // namespace lectorio
