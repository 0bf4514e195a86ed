/*
 * Shows the chosen topics as a sideways scrolling strip of painted pills, followed by a chip that
 * opens the topic picker. The row keeps no selection of its own: it shares the topics object with
 * its owner and reads the selection from it at each rebuild. A tap on the chip starts a coroutine
 * that waits for the picker and then rebuilds the strip, so changes made elsewhere to the shared
 * selection don't show until then.
 */
#include "features/study/presentation/widgets/passage_picker_topics_row.h"

#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "features/study/presentation/widgets/topic_color.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kPillHeight = 32;
constexpr int kDot = 9;

QFont pillFont() { return kitFont(13, 600); }

// A radius of half the height makes both ends full semicircles.
QPainterPath pillPath(const QRectF &box) { return roundedPath(box, CornerRadii::all(box.height() / 2)); }

} // namespace

TopicPill::TopicPill(Topic topic, QWidget *parent) : QWidget(parent), _topic(std::move(topic))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, _topic.name, false);
}

QColor TopicPill::colour() const { return parseTopicColor(_topic.color); }

QSize TopicPill::sizeHint() const
{
    // Left inset 12, dot 9, gap 8 and right inset 14 add 43 to the name's width, so a name 50.2
    // wide gives 51 + 43 = 94. The same offsets are used in paintEvent; change both together or
    // the name is clipped or off balance.
    return {int(std::ceil(QFontMetricsF(pillFont()).horizontalAdvance(_topic.name))) + 12 + kDot + 8 + 14, kPillHeight};
}

void TopicPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor tone = colour();
    // The half pixel inset puts the 1 pixel outline on pixel centres and inside the widget, so it
    // is neither blurred nor cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(pillPath(box), withAlpha(tone, 0.18));
    painter.setPen(QPen(tone, 1));
    painter.drawPath(pillPath(box));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tone);
    painter.drawEllipse(QRectF(12, (height() - kDot) / 2.0, kDot, kDot));
    painter.setFont(pillFont());
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(12 + kDot + 8, 0, width() - (12 + kDot + 8), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     _topic.name);
}

AddTopicsChip::AddTopicsChip(std::function<void()> onTap, QWidget *parent) : TapSurface(std::move(onTap), parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, QStringLiteral("Add topics"), true);
}

QSize AddTopicsChip::sizeHint() const
{
    // Here the plus sign has a box of 16 and a gap of 6, so the extras are 48 and the label starts
    // at 34, as in paintEvent.
    return {int(std::ceil(QFontMetricsF(pillFont()).horizontalAdvance(QStringLiteral("Add topics")))) + 12 + 16 + 6 + 14,
            kPillHeight};
}

void AddTopicsChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(pillPath(box), AppColors::surface());
    if (isPressed())
        painter.fillPath(pillPath(box), withAlpha(AppColors::primary(), 0.1));
    painter.setPen(QPen(withAlpha(AppColors::primary(), 0.5), 1));
    painter.drawPath(pillPath(box));
    painter.setPen(QPen(AppColors::primary(), 1.8, Qt::SolidLine, Qt::RoundCap));
    // The middle of the 16 wide icon box; the arms reach 5 each way, from x = 15 to 25.
    const QPointF centre(12 + 8, height() / 2.0);
    painter.drawLine(centre - QPointF(5, 0), centre + QPointF(5, 0));
    painter.drawLine(centre - QPointF(0, 5), centre + QPointF(0, 5));
    painter.setFont(pillFont());
    painter.drawText(QRectF(12 + 16 + 6, 0, width() - (12 + 16 + 6), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Add topics"));
}

PassagePickerTopicsRow::PassagePickerTopicsRow(std::shared_ptr<PassagePickerTopics> topics, QWidget *parent)
    : QWidget(parent), _topics(std::move(topics))
{
    setObjectName(QStringLiteral("PassagePickerTopicsRow"));
    auto *column = flushColumn(this, 8);
    auto *caption = new QHBoxLayout;
    caption->setSpacing(6);
    caption->addWidget(new KitIcon(QStringLiteral("sell_outlined"), 14, &AppColors::textMuted));
    caption->addWidget(new KitText(QStringLiteral("TOPICS \u2014 APPLIED TO THIS STUDY"),
                                   {.font = kitFont(11, 800, 1.2), .colour = &AppColors::textMuted, .wrap = false}),
                       1);
    column->addLayout(caption);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(kStripHeight);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip fills the viewport when the pills are few and grows past it when they are many,
    // which is what makes it scroll.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    _strip = new QWidget;
    _strip->setAutoFillBackground(false);
    // Margins of 2 above and below a 32 pixel pill fill kStripHeight, 36, exactly.
    _stripLayout = paddedRow(_strip, QMargins(0, 2, 0, 2), 8);
    scroll->setWidget(_strip);
    column->addWidget(scroll);
    rebuild();
}

// Searches the strip's children, so it relies on rebuild deleting old pills at once; with
// deleteLater they would still be found for a while.
QList<TopicPill *> PassagePickerTopicsRow::pills() const { return _strip->findChildren<TopicPill *>(); }

void PassagePickerTopicsRow::rebuild()
{
    // takeAt passes ownership of the item but doesn't touch its widget, so both are deleted. For
    // the closing stretch widget() is null, and deleting null does nothing.
    while (QLayoutItem *item = _stripLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (_topics)
        for (const Topic &topic : _topics->selected())
            _stripLayout->addWidget(new TopicPill(topic));
    QPointer<PassagePickerTopicsRow> self(this);
    // The chip is new after each rebuild, so a pointer got earlier from addChip() dangles.
    _add = new AddTopicsChip([self] { startDetached(openPicker(self)); });
    _stripLayout->addWidget(_add);
    // Takes the leftover width so the pills stay packed to the left.
    _stripLayout->addStretch(1);
}

// Static with a guarded pointer passed by value: the coroutine frame keeps its own copy, and the
// row may be destroyed while the picker is open. As a plain member it would resume on a dangling
// this.
QCoro::Task<> PassagePickerTopicsRow::openPicker(QPointer<PassagePickerTopicsRow> self)
{
    if (!self || !self->_topics || !self->_topics->store())
        co_return;
    const QPointer<QWidget> context(self.data());
    // Holding the shared pointer keeps the id set alive across the wait, even if the row goes
    // away.
    std::shared_ptr<TopicIdSet> ids = self->_topics->ids();
    const QPointer<BibleStudyStore> store(self->_topics->store());
    co_await openTopicSelectionPicker(context, ids, store);
    // Checked again because the row may have gone during the wait.
    if (self)
        self->rebuild();
}

} // namespace lectorio
