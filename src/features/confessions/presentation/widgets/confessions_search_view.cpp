/*
 * Lays out a whole set of search results in the constructor, from one Inputs value that is not
 * changed afterwards. Nothing is searched, filtered by query or sorted here: hits appear in the
 * order they arrive, and the tab decides which of the two lists is shown. Choosing a tab or a sort
 * only calls back to the owner, so a new choice becomes visible only through a view built from new
 * inputs. Cards likewise report a tap through copies of the open callbacks.
 */
#include "features/confessions/presentation/widgets/confessions_search_view.h"

#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "services/confessions/downloads/confession_offline_pack_service.h"
#include "services/downloads/unavailable_reason.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/barless_scroll.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace lectorio {
namespace {

// One search tab: the primary fill when chosen, the surface otherwise.
class ConfessionSearchTabChip final : public TapSurface {
public:
    ConfessionSearchTabChip(QString label, bool chosen, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _label(std::move(label)), _chosen(chosen)
    {
        // Reads the member, because the parameter of the same text was moved from in the
        // initialiser list.
        setObjectName(QStringLiteral("ConfessionSearchTab:") + _label);
        const QFontMetricsF metrics(kitFont(13, 700));
        // Rounds the text width up so that the label is not cut, then adds 16 px on each side: an
        // advance of 40.3 gives 41 + 32 = 73. The font must stay the same as in paintEvent, or the
        // label no longer fits its chip.
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(_label))) + 32, 34);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // Insetting by half a pixel keeps the 1 px outline inside the widget. At a height of 34
        // the box is 33 high, and its radius of 16.5 makes the ends full half circles.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(_chosen ? AppColors::primary() : AppColors::border(), 1));
        painter.setBrush(_chosen ? AppColors::primary() : AppColors::surface());
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(_chosen ? AppColors::background() : AppColors::text());
        painter.setFont(kitFont(13, 700));
        painter.drawText(box, Qt::AlignCenter, _label);
    }

private:
    QString _label;
    bool _chosen;
};

// "Sort: <label>" and a chevron; a tap opens the menu.
class ConfessionSortFace final : public TapSurface {
public:
    ConfessionSortFace(QString label, std::function<void()> onTap) : TapSurface(std::move(onTap)), _label(std::move(label))
    {
        setObjectName(QStringLiteral("ConfessionSearchSort"));
        setToolTip(QStringLiteral("Sort results"));
        const QFontMetricsF metrics(kitFont(13, 600));
        // The extra 24 px hold the chevron and its gap. With a text 90 wide the face is 114: the
        // text runs from 6 to 96 and the icon from 98 to 114. Change this together with the 18 and
        // 16 in paintEvent.
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(_label))) + 24, 32);
        setCursor(Qt::PointingHandCursor);
    }
    [[nodiscard]] const QString &label() const { return _label; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(AppColors::textSecondary());
        painter.setFont(kitFont(13, 600));
        painter.drawText(QRectF(0, 0, width() - 18, height()), Qt::AlignVCenter | Qt::AlignRight, _label);
        paintIcon(painter, QRectF(width() - 16, (height() - 16) / 2.0, 16, 16), QStringLiteral("keyboard_arrow_down"),
                  std::nullopt, AppColors::textMuted(), 16);
    }

private:
    QString _label;
};

// Returns a row without a parent; the QWidgetAction that receives it as default widget takes
// ownership. The current sort is marked by weight and colour alone.
QWidget *sortMenuRow(const QString &text, bool current)
{
    auto *row = new QWidget;
    row->setFixedHeight(48);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(new KitText(text, {.font = kitFont(14, current ? 700 : 500),
                                         .colour = current ? ColourRole(&AppColors::primary) : ColourRole(&AppColors::text),
                                         .wrap = false}));
    return row;
}

// The Documents tab searches names only: the missing texts change nothing there.
bool sectionsSearched(ConfessionSearchTab tab) { return tab != ConfessionSearchTab::documents; }

// What was left out, and whether any of it can be had: only then is opening one a way to it.
QString unsearchedNote(const QStringList &ids)
{
    const qsizetype count = ids.size();
    const QString left = (count == 1 ? QStringLiteral("1 document has") : QString::number(count) + QStringLiteral(" documents have"))
                         + QStringLiteral(" no text on this device, so their words were not searched. ");
    // The first document without a reason against it settles the note, since opening that one can
    // bring its text. Only when each document has a reason does the loop run out, and the last
    // reason read then speaks for them all. The list must not be empty, or there would be no
    // reason to read below; the constructor checks that before calling.
    std::optional<UnavailableReason> reason;
    for (const QString &id : ids) {
        reason = ConfessionOfflinePackService::textUnavailable(id);
        if (!reason)
            return left + QStringLiteral("Open one to download it.");
    }
    return left + unavailableSentence(*reason, count == 1 ? QStringLiteral("its text") : QStringLiteral("their texts"));
}

} // namespace

// Builds from top to bottom: tabs, count and sort, the note on unsearched texts, then the cards.
// With nothing to show it returns early, after the header is in place, so tabs and sort stay
// usable.
ConfessionsSearchView::ConfessionsSearchView(Inputs inputs, QWidget *parent) : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("ConfessionsSearchView"));
    auto *column = flushColumn(this, 0);

    auto *tabs = new QWidget;
    auto *tabRow = flushRow(tabs, 8);
    for (const ConfessionSearchTab tab : confessionSearchTabs())
        tabRow->addWidget(new ConfessionSearchTabChip(confessionSearchTabLabel(tab), tab == _inputs.tab,
                                                      [this, tab] { chooseTab(tab); }));
    tabRow->addStretch(1);
    auto *tabScroll = new QScrollArea;
    makeBarlessScroll(*tabScroll);
    // The scroll area takes ownership of the tab row. It is handed over after the chips are added,
    // so its layout is complete by then.
    tabScroll->setWidget(tabs);
    // Matches the fixed height of the chips; a taller chip needs a larger value here.
    tabScroll->setFixedHeight(34);
    column->addWidget(tabScroll);
    column->addSpacing(14);

    // Made without a widget, as a bare layout that the column adopts in addLayout below.
    auto *countRow = flushRow(nullptr);
    _count = new KitText(ConfessionSearch::countLabel(_inputs.tab, _inputs.sectionHits, _inputs.documentHits),
                         {.font = kitFont(12, 700, 0.8), .colour = &AppColors::textMuted, .wrap = false});
    _count->setObjectName(QStringLiteral("ConfessionSearchCount"));
    countRow->addWidget(_count, 1, Qt::AlignVCenter);
    _sortButton = new ConfessionSortFace(QStringLiteral("Sort: ") + confessionSearchSortLabel(_inputs.sort),
                                         [this] { openSortMenu(); });
    countRow->addWidget(_sortButton);
    column->addLayout(countRow);
    column->addSpacing(14);
    // Without this note _unsearchedNote stays null, which unsearchedText() turns into an empty
    // string.
    if (!_inputs.unsearched.isEmpty() && sectionsSearched(_inputs.tab)) {
        _unsearchedNote = new KitText(unsearchedNote(_inputs.unsearched), {.font = kitFont(13), .colour = &AppColors::textSecondary});
        _unsearchedNote->setObjectName(QStringLiteral("ConfessionSearchUnsearched"));
        column->addWidget(_unsearchedNote);
        column->addSpacing(14);
    }

    // "All" finds a document by its name too, text or no text on the device.
    const bool documents = _inputs.tab == ConfessionSearchTab::documents || _inputs.tab == ConfessionSearchTab::all;
    const bool sections = _inputs.tab != ConfessionSearchTab::documents;
    // Counts only the hits that this tab will show. On the Documents tab, 0 documents and 5
    // sections give 0, so the "no results" line appears although sectionHits is not empty.
    const qsizetype n = (documents ? _inputs.documentHits.size() : 0) + (sections ? _inputs.sectionHits.size() : 0);
    if (n == 0) {
        _noResults = new KitText(QStringLiteral("No matching results."), {.font = kitFont(14), .colour = &AppColors::textMuted});
        _noResults->setContentsMargins(0, 20, 0, 20);
        column->addWidget(_noResults);
        // Leaves _cards empty; showsNoResults() tells this case by the label set above.
        return;
    }
    if (documents) {
        // std::as_const keeps the range loop from detaching the implicitly shared list, which
        // would copy it.
        for (const ConfessionDocument &document : std::as_const(_inputs.documentHits)) {
            // The card's tap handler holds its own copies of the callback and the document, so it
            // does not reach back into the view's inputs.
            auto open = _inputs.onOpenDocument;
            // A text that cannot be had is not offered: the card says why.
            const std::optional<UnavailableReason> unavailable =
                document.hasText() ? std::nullopt : ConfessionOfflinePackService::textUnavailable(document.meta.id);
            // A document falls into one of three cases: with text on the device it gets neither
            // mark; without text but with no reason against it, it is marked for download; without
            // text and with a reason, it carries the label of that reason instead.
            auto *card = new ConfessionEmblemCard(
                document, {.toDownload = !document.hasText() && !unavailable,
                           .textUnavailable = unavailable ? std::optional<QString>(unavailableLabel(*unavailable))
                                                          : std::nullopt,
                           .onTap = [open, document] { if (open) open(document); },
                           .margin = QMargins(0, 0, 0, 22)});
            _cards.push_back(card);
            column->addWidget(card);
        }
    }
    // On the "All" tab these cards follow the document cards, and cards() keeps the same order.
    if (sections) {
        for (const ConfessionSavedSection &hit : std::as_const(_inputs.sectionHits)) {
            auto open = _inputs.onOpenSection;
            // The excerpt source and the query go to the card together, as only section hits are
            // found by their words.
            auto *card = new ConfessionEmblemCard(
                hit.document, {.eyebrow = hit.section.label,
                               .excerptSource = hit.section.text,
                               .query = _inputs.query,
                               .onTap = [open, hit] { if (open) open(hit.document, hit.section); },
                               .margin = QMargins(0, 0, 0, 22)});
            _cards.push_back(card);
            column->addWidget(card);
        }
    }
}

QString ConfessionsSearchView::countText() const { return _count->text(); }

QString ConfessionsSearchView::unsearchedText() const { return _unsearchedNote ? _unsearchedNote->text() : QString(); }

// The member is a plain QWidget because the face class is local to the .cpp. The cast holds only
// while the constructor stores a ConfessionSortFace there, so change both together.
QString ConfessionsSearchView::sortText() const { return static_cast<ConfessionSortFace *>(_sortButton)->label(); }

// Reports the tab even when it is the current one, and leaves _inputs.tab as it is. Without a
// callback it does nothing.
void ConfessionsSearchView::chooseTab(ConfessionSearchTab tab)
{
    if (_inputs.onTabChanged)
        _inputs.onTabChanged(tab);
}

void ConfessionsSearchView::chooseSort(ConfessionSearchSort sort)
{
    if (_inputs.onSortChanged)
        _inputs.onSortChanged(sort);
}

void ConfessionsSearchView::openSortMenu()
{
    // A fresh menu is built for each opening, which marks the current sort anew. It lives on the
    // heap because popup() returns at once, and it deletes itself on closing, so menus do not pile
    // up under the view.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ConfessionSortMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const ConfessionSearchSort sort : confessionSearchSorts()) {
        auto *action = new QWidgetAction(menu);
        action->setDefaultWidget(sortMenuRow(confessionSearchSortLabel(sort), sort == _inputs.sort));
        connect(action, &QAction::triggered, this, [this, sort] { chooseSort(sort); });
        menu->addAction(action);
    }
    // popup() expects screen coordinates; this point is the lower left corner of the sort button,
    // so the menu opens beneath it.
    menu->popup(_sortButton->mapToGlobal(QPoint(0, _sortButton->height())));
}

} // namespace lectorio
