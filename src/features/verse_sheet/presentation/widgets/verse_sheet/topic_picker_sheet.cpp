/*
 * Shows a modal sheet in which a topic is searched for, picked or created by name.
 * `openTopicPicker` wraps a `TopicPickerSheet` in the modal sheet and gives it a callback that
 * closes it. Each edit of the search field runs `rebuild`, which matches the text against the
 * store's topics and puts a fresh list in place of the old one. A tapped row closes the sheet
 * first and then reports a topic id or the query; the sheet itself changes nothing in the store.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/topic_picker_sheet.h"

#include "services/bible/reader/verse_topics_view.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/study_search_field.h"
#include "features/study/presentation/widgets/topic_color.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace lectorio {
namespace {

constexpr double kPickerHeightShare = 0.7;
constexpr double kPickerTopRadius = 18;
constexpr int kPickerRowHeight = 44;

class TopicCreateRow final : public TapSurface {
public:
    TopicCreateRow(const QString &query, std::function<void()> onTap, QWidget *parent)
        : TapSurface(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("TopicPickerCreate"));
        setMinimumHeight(kPickerRowHeight);
        auto *row = paddedRow(this, QMargins(12, 0, 12, 0), 10);
        row->addWidget(new KitIcon(QStringLiteral("add"), 20, &AppColors::primary, this), 0, Qt::AlignVCenter);
        auto *label = new KitText(QStringLiteral("Create \"") + query + QLatin1Char('"'),
                                  {.font = kitFont(15, 600), .colour = &AppColors::primary, .wrap = false}, this);
        label->setObjectName(QStringLiteral("TopicPickerCreateLabel"));
        // With the width hint ignored, a long query cannot force the row wider than the sheet; the
        // label takes the space the row has left.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(label, 1, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.fillPath(roundedPath(QRectF(rect()), CornerRadii::all(10)),
                         withAlpha(AppColors::primary(), isPressed() ? 0.18 : 0.08));
    }
};

} // namespace

TopicPickerRow::TopicPickerRow(Topic topic, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _topic(std::move(topic))
{
    setObjectName(QStringLiteral("TopicPickerRow"));
    setAccessibleName(_topic.name);
    setMinimumHeight(kPickerRowHeight);
    auto *row = new QHBoxLayout(this);
    // The left margin leaves room for the painted dot: 12 to its edge, 10 for its width and 10
    // before the name make 32.
    row->setContentsMargins(32, 0, 12, 0);
    auto *name = new KitText(_topic.name, {.font = kitFont(15), .wrap = false}, this);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(name, 1, Qt::AlignVCenter);
}

void TopicPickerRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (isPressed())
        painter.fillPath(roundedPath(QRectF(rect()), CornerRadii::all(10)), withAlpha(AppColors::text(), 0.06));
    painter.setPen(Qt::NoPen);
    painter.setBrush(parseTopicColor(_topic.color));
    // Centred by hand, as the dot is not in the layout: in a row 44 high its top is at (44 - 10) /
    // 2 = 17.
    painter.drawEllipse(QRectF(12, (height() - 10) / 2.0, 10, 10));
}

TopicPickerSheet::TopicPickerSheet(BibleStudyStore &store, TopicPicked onPick, TopicCreated onCreate,
                                   std::function<void()> close, QWidget *parent)
    : SheetFillingPanel(parent), _store(&store), _onPick(std::move(onPick)), _onCreate(std::move(onCreate)),
      _close(std::move(close))
{
    setObjectName(QStringLiteral("TopicPickerSheet"));
    auto *column = paddedColumn(this, QMargins(20, 4, 20, 16), 12);
    column->addWidget(new KitText(QStringLiteral("Add a topic"), {.font = kitFont(18, 700), .wrap = false}, this));
    StudySearchField::Look look;
    look.fill = &AppColors::surfaceLight;
    // The callback rebuilds on edits only. The first list comes from the call at the constructor's
    // end, which has to stay last because `rebuild` reads both `_field` and `_listColumn`.
    _field = new StudySearchField(QStringLiteral("Search or create a topic\u2026"), [this](const QString &) { rebuild(); },
                                  look, this);
    column->addWidget(_field);
    auto *scroll = new QScrollArea(this);
    makeFramelessVerticalScroll(*scroll);
    scroll->viewport()->setAutoFillBackground(false);
    auto *inner = new QWidget;
    _listColumn = flushColumn(inner, 0);
    // The stretch stays below the list, which `rebuild` inserts at index 0, and so keeps a short
    // list at the top of the scroll area.
    _listColumn->addStretch(1);
    scroll->setWidget(inner);
    // After setWidget, which turns the fill on: the sheet's surface shows through.
    inner->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    rebuild();
}

QLineEdit *TopicPickerSheet::searchField() const { return _field->field(); }

QList<TopicPickerRow *> TopicPickerSheet::rows() const
{
    // Looks only inside the current list, so rows of a replaced list that still await deletion are
    // not returned. The create row is of another type and is left out too.
    return _list ? _list->findChildren<TopicPickerRow *>() : QList<TopicPickerRow *>();
}

void TopicPickerSheet::rebuild()
{
    // Cleared before matching, because the create row exists only while the query offers one and
    // the old row leaves with its list.
    _create = nullptr;
    QWidget *old = std::exchange(_list, new QWidget(_listColumn->parentWidget()));
    auto *rows = flushColumn(_list, 2);
    // A store that has gone counts as one without topics, so the sheet stays usable while it
    // closes.
    const TopicPickerMatches found =
        topicPickerMatches(_store ? _store->topics() : QList<Topic>{}, _field->field()->text());
    // The sheet goes first: the callback may open another surface or rebuild the host.
    if (found.offersCreate) {
        _create = new TopicCreateRow(found.query, [this, query = found.query] {
            // Copied out before `_close`, so the call after it does not depend on the panel's own
            // member.
            const TopicCreated create = _onCreate;
            _close();
            if (create)
                create(query);
        }, _list);
        rows->addWidget(_create);
    }
    // Each row's callback captures its topic's id by value, because `found` ends with this call.
    for (const Topic &topic : found.matches)
        rows->addWidget(new TopicPickerRow(topic, [this, id = topic.id] {
            const TopicPicked pick = _onPick;
            _close();
            if (pick)
                pick(id);
        }, _list));
    // A row tapped may be the caller: the old list goes once that has returned.
    if (old)
        replaceLayoutWidget(*_listColumn, old, _list);
    else
        _listColumn->insertWidget(0, _list);
}

// Without a calling widget or a store no sheet opens and neither callback runs. Closing the sheet
// without tapping a row calls neither of them as well.
QCoro::Task<> openTopicPicker(QPointer<QWidget> context, QPointer<BibleStudyStore> store, TopicCreated onCreate,
                              TopicPicked onPick)
{
    if (!context || !store)
        co_return;
    ModalSheetOptions options;
    options.topRadius = kPickerTopRadius;
    options.maxHeightFraction = kPickerHeightShare;
    std::function<QWidget *(ModalSheet &)> build = [store, onCreate, onPick](ModalSheet &sheet) -> QWidget * {
        // Guarded, so asking for a close after the modal sheet has gone does nothing.
        QPointer<ModalSheet> sheetRef(&sheet);
        return new TopicPickerSheet(*store, onPick, onCreate, [sheetRef] {
            if (sheetRef)
                sheetRef->close();
        });
    };
    (void)co_await showModalBottomSheet(context, std::move(build), options);
}

} // namespace lectorio
