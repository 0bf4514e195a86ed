/*
 * Two entry coroutines, one for a stored passage and one for a caller's id set, reduce their work
 * to a pair of callbacks: one reads the selected ids, the other carries out a tap. showTopicPicker
 * hands the pair to a PassageTopicPicker in a sliding panel or a bottom sheet, so the widget does
 * not know which of the two it edits. A rebuild reads the store and the selection afresh, and a
 * tap runs the toggle and then rebuilds. The store and the picker are held through QPointer, since
 * either can go away during a wait. The chip at the end stands apart and navigates to a topic.
 */
#include "features/study/presentation/widgets/passage_topic_picker.h"

#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/sheet_filling_panel.h"
#include "features/study/presentation/widgets/study_search_field.h"
#include "features/study/presentation/widgets/topic_color.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kRowRadius = 12;
constexpr int kRowBar = 4;
// Right margin kept free of text for the count pill and the tick. A selected row with the
// narrowest pill uses 12 + 30 + 40 = 82 of these 96 pixels, which leaves 14 between text and pill.
constexpr int kRowPillArea = 96;
constexpr double kSheetShare = 0.85;
constexpr std::chrono::milliseconds kPanelSlide{280};

// Takes the list by value, so the sort leaves the caller's list alone. The comparison is by
// character code, which puts "Zeal" before "angel"; topics of equal name keep the order they came
// in.
QList<Topic> topicsByName(QList<Topic> topics)
{
    std::stable_sort(topics.begin(), topics.end(), [](const Topic &a, const Topic &b) { return a.name < b.name; });
    return topics;
}

// Looks at names only, not descriptions, and finds the query anywhere in them: " Gra " is cut to
// "gra" and keeps both "Grace" and "Disgrace". A blank query keeps the whole list.
QList<Topic> topicsMatching(const QList<Topic> &topics, const QString &search)
{
    const QString query = search.trimmed().toLower();
    if (query.isEmpty())
        return topics;
    QList<Topic> kept;
    for (const Topic &topic : topics)
        if (topic.name.toLower().contains(query))
            kept.append(topic);
    return kept;
}

// A surface-coloured panel on the right edge of the window.
class TopicPanelSurface final : public QWidget {
public:
    explicit TopicPanelSurface(QWidget *content)
    {
        auto *layout = flushColumn(this);
        layout->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::surface()); }
};

// `selected` is the state before the tap, so true means remove. The parameters are values because
// the coroutine goes on using them after its caller has returned.
QCoro::Task<> assignOrRemoveTopic(QPointer<BibleStudyStore> store, QString passageId, Topic topic, bool selected)
{
    if (!store)
        co_return;
    if (selected)
        co_await store->removeTopicFromPassage(passageId, topic.id);
    else
        co_await store->assignTopicToPassage(passageId, topic.id);
}

// Finishes without ever suspending; it is a coroutine so that it fits the Toggle signature. The
// shared pointer keeps the set alive for the length of the call.
QCoro::Task<> toggleInSet(std::shared_ptr<TopicIdSet> ids, Topic topic)
{
    toggleTopicId(*ids, topic.id);
    co_return;
}

// The layout is chosen once, when the picker opens. The await ends when the dialog or sheet does,
// and its result is dropped because the toggles have already been carried out one by one.
QCoro::Task<> showTopicPicker(QPointer<QWidget> context, PassageTopicPicker::SelectedIds selectedIds,
                              PassageTopicPicker::Toggle toggle, QPointer<BibleStudyStore> store)
{
    if (!context || !store)
        co_return;
    if (useDesktopShell(ShellMetrics::of(context))) {
        BarrierDialogOptions options;
        options.barrier = QColor::fromRgbF(0, 0, 0, 0.4);
        options.barrierLabel = QStringLiteral("Add topics");
        // Escape closes the panel; a tap beside it does not.
        options.barrierDismissible = false;
        options.transition = kPanelSlide;
        options.curve = easeOutCubicCurve();
        options.slideFrom = {1.0, 0.0};
        options.fade = false;
        // Pins the panel to the right edge at full height. A host 1200 wide gives x = 780 and
        // width 420; a host 360 wide gives x = 0 and width 360.
        options.place = [](const QSize &host) {
            const int width = std::min(PassageTopicPicker::kDesktopPanelWidth, host.width());
            return QRect(host.width() - width, 0, width, host.height());
        };
        std::function<QWidget *(BarrierDialog &)> build = [store, selectedIds, toggle](BarrierDialog &dialog) -> QWidget * {
            // The close callback is stored in a button inside the dialog, so it refers to the
            // dialog weakly and does nothing once that is gone.
            const QPointer<BarrierDialog> dialogRef(&dialog);
            auto *picker = new PassageTopicPicker(*store, selectedIds, toggle, true, [dialogRef] {
                if (dialogRef)
                    dialogRef->close();
            });
            return new TopicPanelSurface(picker);
        };
        (void)co_await showBarrierDialog(context, std::move(build), std::move(options));
        co_return;
    }
    ModalSheetOptions options;
    options.maxHeightFraction = kSheetShare;
    std::function<QWidget *(ModalSheet &)> build = [store, selectedIds, toggle](ModalSheet &) -> QWidget * {
        auto *panel = new SheetFillingPanel;
        auto *layout = flushColumn(panel);
        // No close callback is passed here: with `desktop` false the picker builds no close button
        // and does not claim the focus when shown.
        layout->addWidget(new PassageTopicPicker(*store, selectedIds, toggle, false));
        return panel;
    };
    (void)co_await showModalBottomSheet(context, std::move(build), options);
}

} // namespace

// The count and the selection are fixed at construction. A row never updates itself; the picker
// replaces it with a new one after a toggle.
PassageTopicPickerRow::PassageTopicPickerRow(Topic topic, int count, bool selected, std::function<void()> onTap,
                                             QWidget *parent)
    : TapSurface(std::move(onTap), parent), _topic(std::move(topic)), _count(count), _selected(selected)
{
    setObjectName(QStringLiteral("PassageTopicPickerRow"));
    setSemantics(this, _topic.name, true);
    setSemanticsSelected(this, _selected);
    // The accent bar is painted from x = 10 to 14 and the text starts at 4 + 14 = 18, so the left
    // margin has to follow the bar's position in paintEvent.
    auto *column = paddedColumn(this, QMargins(kRowBar + 14, 12, kRowPillArea, 12), 2);
    column->addWidget(new KitText(_topic.name, {.font = kitFont(15, 600), .wrap = false}));
    const QString description = _topic.description.value_or(QString()).trimmed();
    if (!description.isEmpty())
        column->addWidget(new KitText(description, {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false}));
    setMinimumHeight(60);
}

void PassageTopicPickerRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // A pale topic colour (white, silver) would vanish on the row: marks and the count take readable variants.
    const QColor topicColour = parseTopicColor(_topic.color);
    const QColor colour = tintOn(topicColour, AppColors::surfaceLight());
    const QColor countInk = readableHueOn(topicColour, AppColors::surfaceLight());
    // A stroke is centred on its path, so the frame is inset by half the line width. Without that,
    // the outer half of the 2 pixel selected border would be clipped at the widget's edge.
    const double line = _selected ? 2.0 : 1.0;
    const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    const QPainterPath frame = roundedPath(box, CornerRadii::all(kRowRadius));
    painter.fillPath(frame, _selected ? withAlpha(colour, 0.08) : AppColors::surfaceLight());
    if (isPressed())
        painter.fillPath(frame, withAlpha(AppColors::text(), 0.06));
    painter.setPen(QPen(_selected ? colour : AppColors::border(), line));
    painter.drawPath(frame);
    painter.fillPath(roundedPath(QRectF(10, 12, kRowBar, height() - 24), CornerRadii::all(2)), colour);

    // `end` is the right edge still free, and moves left as marks are placed. In a selected row
    // 400 wide the tick covers 366 to 388, `end` drops to 358, and a 40 pixel pill covers 318 to
    // 358.
    double end = width() - 12;
    if (_selected) {
        paintIcon(painter, QRectF(end - 22, (height() - 22) / 2.0, 22, 22), QStringLiteral("check_circle"),
                  std::nullopt, colour, 22);
        end -= 30;
    }
    const QFont numberFont = kitFont(13, 700);
    const QFont captionFont = kitFont(9, 600);
    const QString number = QString::number(_count);
    // Short counts share the 40 pixel minimum, so their pills line up from row to row; a number
    // wider than 20 pixels stretches its own pill to the left.
    const double pillWidth = std::max(40.0, QFontMetricsF(numberFont).horizontalAdvance(number) + 20);
    const QRectF pill(end - pillWidth, (height() - 36) / 2.0, pillWidth, 36);
    painter.fillPath(roundedPath(pill, CornerRadii::all(10)), withAlpha(colour, 0.16));
    painter.setPen(countInk);
    painter.setFont(numberFont);
    // Number and caption share the 36 pixel pill: the number is centred between 3 and 21 from its
    // top, the caption between 19 and 33.
    painter.drawText(pill.adjusted(0, 3, 0, -15), Qt::AlignCenter, number);
    painter.setFont(captionFont);
    painter.drawText(pill.adjusted(0, 19, 0, -3), Qt::AlignCenter, QStringLiteral("verses"));
}

// `onClose` is used by the desktop header alone. The first rebuild comes last because it reads and
// fills _scroll, which must exist by then.
PassageTopicPicker::PassageTopicPicker(BibleStudyStore &store, SelectedIds selectedIds, Toggle toggle, bool desktop,
                                       std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), _store(&store), _selectedIds(std::move(selectedIds)), _toggle(std::move(toggle)),
      _desktop(desktop)
{
    setObjectName(QStringLiteral("PassageTopicPicker"));
    auto *column = paddedColumn(this, QMargins(20, desktop ? 20 : 4, 20, 12), 12);
    auto *header = flushRow(nullptr);
    header->addWidget(new KitText(QStringLiteral("Add topics"), {.font = kitFont(20, 700), .wrap = false}), 1);
    if (desktop) {
        _close = new RoundIconButton(QStringLiteral("close"), 22, 40, QStringLiteral("Close"), true,
                                     [onClose = std::move(onClose)] {
                                         if (onClose)
                                             onClose();
                                     });
        header->addWidget(_close, 0, Qt::AlignVCenter);
    }
    column->addLayout(header);
    // Each reported search text is kept in _search, because a rebuild after a toggle has to apply
    // the same filter again.
    _field = new StudySearchField(QStringLiteral("Search topics..."), [this](const QString &text) {
        _search = text;
        rebuild();
    });
    column->addWidget(_field);
    _scroll = new QScrollArea;
    makeFramelessVerticalScroll(*_scroll);
    _scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(_scroll, 1);
    rebuild();
}

QLineEdit *PassageTopicPicker::searchField() const { return _field->field(); }

// _focused limits this to the first show, so a panel hidden and shown again does not pull the
// focus back to the search field.
void PassageTopicPicker::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_desktop && !_focused) {
        _focused = true;
        // After the panel has taken the focus as it opens.
        QMetaObject::invokeMethod(_field->field(), qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
}

// Builds a complete new list instead of patching rows, so counts, selection and filter always come
// from one reading. QScrollArea::setWidget deletes the previous list, and with it the rows that
// rows() returned earlier; callers must not keep those pointers.
void PassageTopicPicker::rebuild()
{
    auto *list = new QWidget;
    list->setAutoFillBackground(false);
    auto *rows = paddedColumn(list, QMargins(0, 0, 0, 8), 8);
    const QSet<QString> selected = _selectedIds ? _selectedIds() : QSet<QString>();
    const QList<Topic> shown = _store ? topicsMatching(topicsByName(_store->topics()), _search) : QList<Topic>();
    QPointer<PassageTopicPicker> self(this);
    for (const Topic &topic : shown) {
        const bool isSelected = selected.contains(topic.id);
        // The tap handler copies the topic and its selection as drawn, since the list it iterates
        // over is a local of this call. _store needs no test here: without a store `shown` is
        // empty and the loop does not run.
        rows->addWidget(new PassageTopicPickerRow(topic, _store->getPassageCountForTopic(topic.id), isSelected,
                                                  [self, topic, isSelected] {
                                                      startDetached(toggleAndRebuild(self, topic, isSelected));
                                                  }));
    }
    // The message also appears when the store holds no topics or is gone.
    if (shown.isEmpty())
        rows->addWidget(new KitText(QStringLiteral("No topics match your search."),
                                    {.font = kitFont(14), .colour = &AppColors::textMuted,
                                     .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    // Takes up the spare height, so a few rows stay at the top instead of spreading out.
    rows->addStretch(1);
    // Read before setWidget, which sets the scroll bars back to 0. Restoring the value afterwards
    // keeps the user's place, and the bar clamps it when the new list is shorter.
    const int scrolled = _scroll->verticalScrollBar() ? _scroll->verticalScrollBar()->value() : 0;
    _scroll->setWidget(list);
    _list = list;
    _scroll->verticalScrollBar()->setValue(scrolled);
}

// Static, with a weak pointer, because the picker can be closed while the toggle is still waiting
// on the store. The toggle then runs to its end and only the rebuild is skipped.
QCoro::Task<> PassageTopicPicker::toggleAndRebuild(QPointer<PassageTopicPicker> self, Topic topic, bool selected)
{
    if (!self || !self->_toggle)
        co_return;
    co_await self->_toggle(topic, selected);
    if (self)
        self->rebuild();
}

// Rows are direct children of the list, in the order they are shown.
QList<PassageTopicPickerRow *> PassageTopicPicker::rows() const
{
    return _list ? _list->findChildren<PassageTopicPickerRow *>(Qt::FindDirectChildrenOnly) : QList<PassageTopicPickerRow *>();
}

QString PassageTopicPicker::emptyText() const
{
    if (!_list)
        return {};
    // The search is limited to direct children because each row holds KitText labels of its own. A
    // KitText directly under the list can only be the message.
    for (KitText *text : _list->findChildren<KitText *>(Qt::FindDirectChildrenOnly))
        return text->text();
    return {};
}

QCoro::Task<> openPassageTopicPicker(QPointer<QWidget> context, QString passageId, QPointer<BibleStudyStore> store)
{
    // Asks the store on each call instead of taking one snapshot, so the rebuild after a toggle
    // sees the new assignment.
    PassageTopicPicker::SelectedIds selectedIds = [store, passageId] {
        QSet<QString> ids;
        if (store)
            for (const Topic &topic : store->getTopicsForPassage(passageId))
                ids.insert(topic.id);
        return ids;
    };
    // A plain lambda that passes copies on to a coroutine. The running task therefore does not
    // depend on the lambda's captures, which are destroyed with the picker.
    PassageTopicPicker::Toggle toggle = [store, passageId](Topic topic, bool selected) {
        return assignOrRemoveTopic(store, passageId, std::move(topic), selected);
    };
    co_await showTopicPicker(context, std::move(selectedIds), std::move(toggle), store);
}

QCoro::Task<> openTopicSelectionPicker(QPointer<QWidget> context, std::shared_ptr<TopicIdSet> ids,
                                       QPointer<BibleStudyStore> store)
{
    if (!ids)
        co_return;
    PassageTopicPicker::SelectedIds selectedIds = [ids] { return QSet<QString>(ids->cbegin(), ids->cend()); };
    // The flag is ignored, as the toggle works on the set itself. The set is shared with the
    // caller, who sees each change at once and not only on closing.
    PassageTopicPicker::Toggle toggle = [ids](Topic topic, bool) { return toggleInSet(ids, std::move(topic)); };
    co_await showTopicPicker(context, std::move(selectedIds), std::move(toggle), store);
}

// The id is copied into the tap handler while `topic` is still whole: the base class is
// initialised before _topic, which then takes the topic by move.
PassageTopicChip::PassageTopicChip(Topic topic, Router &router, QWidget *parent)
    : TapSurface(
          [routerRef = QPointer<Router>(&router), id = topic.id] {
              if (!routerRef)
                  return;
              // Navigates only if the router yields a location for the route name; otherwise the
              // tap has no effect.
              if (const auto location = routerRef->namedLocation(QStringLiteral("topic-detail"), {{QStringLiteral("id"), id}}))
                  routerRef->push(*location);
          },
          parent),
      _topic(std::move(topic))
{
    setSemantics(this, _topic.name, true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Leaves 13 pixels on either side of the name. The size policy is fixed, so this hint is the
// chip's size in a layout, and the font must match the one in paintEvent.
QSize PassageTopicChip::sizeHint() const
{
    return {int(QFontMetricsF(kitFont(13, 600)).horizontalAdvance(_topic.name)) + 26, 30};
}

void PassageTopicChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor colour = parseTopicColor(_topic.color);
    // The half pixel inset keeps the 1 pixel outline inside the widget. At a height of 30 the box
    // is 29 high and the ends are half circles of radius 14.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath pill = roundedPath(box, CornerRadii::all(box.height() / 2));
    painter.fillPath(pill, withAlpha(colour, 0.15));
    if (isPressed())
        painter.fillPath(pill, withAlpha(AppColors::text(), 0.08));
    painter.setPen(QPen(colour, 1));
    painter.drawPath(pill);
    painter.setFont(kitFont(13, 600));
    painter.setPen(AppColors::text());
    painter.drawText(rect(), Qt::AlignCenter, _topic.name);
}

} // namespace lectorio
