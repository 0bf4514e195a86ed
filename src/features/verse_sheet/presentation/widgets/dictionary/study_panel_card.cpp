/*
 * Provides the frame the lookup views share. LookupView owns a single content slot and is visible
 * only while the slot is filled; its subclasses pass it a freshly built widget for each state.
 * StudyPanelCard draws a border around a tappable header and an optional body, and leaves folding
 * to whoever supplied onToggle.
 */
#include "features/verse_sheet/presentation/widgets/dictionary/study_panel_card.h"

#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

LookupView::LookupView(QWidget *parent) : QWidget(parent), _column(new QVBoxLayout(this))
{
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    // Starts hidden, so a view without content takes no room in its parent's layout.
    hide();
}

void LookupView::setContent(QWidget *content)
{
    // The old content may hold the very header whose tap led here through toggle(), so it must not
    // be destroyed before that handler has returned.
    discardWidgetLater(_content);
    _content = content;
    if (content) {
        _column->addWidget(content);
        content->show();
    }
    setVisible(content != nullptr);
}

void paintStudyCardBorder(QPainter &painter, const QRectF &rect, double radius)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the stroke inside the
    // rectangle: at width 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

QWidget *buildLookupProgress(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 16, 0, 16);
    auto *ring = new LoadingRing(box, 20, 2);
    ring->setFixedSize(20, 20);
    column->addWidget(ring, 0, Qt::AlignHCenter);
    return box;
}

QWidget *buildLookupMessage(const QString &message, QWidget *parent)
{
    return new KitText(message, {.font = kitFont(13), .colour = &AppColors::textMuted}, parent);
}

// The gap is part of the returned box, so it disappears together with the card when the content is
// removed.
QWidget *setOffPanelCard(QWidget *card, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 18, 0, 0);
    column->addWidget(card);
    return box;
}

// Title and expanded state are fixed for the card's lifetime. The parameter header is the
// description; _header is the tap surface built from it.
StudyPanelCard::StudyPanelCard(const StudyPanelCardHeader &header, QWidget *body, QWidget *parent)
    : QWidget(parent), _title(header.title), _expanded(header.expanded), _header(new TapSurface(header.onToggle, this))
{
    setObjectName(QStringLiteral("StudyPanelCard"));
    auto *column = paddedColumn(this, QMargins(14, 12, 14, 14), 0);

    _header->setCursor(Qt::PointingHandCursor);
    auto *row = flushRow(_header, 10);
    row->addWidget(new KitIcon(header.icon, 20, &AppColors::primary, _header), 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new KitText(header.label, {.font = kitFont(11, 700, 1.2), .colour = &AppColors::textMuted}));
    titles->addWidget(new KitText(header.title, {.font = kitFont(15, 700), .colour = &AppColors::text}));
    row->addLayout(titles, 1);
    // The arrow points to what a tap will do: up folds an open card, down opens a closed one.
    row->addWidget(new KitIcon(header.expanded ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"),
                               22, &AppColors::textMuted, _header),
                   0, Qt::AlignVCenter);
    column->addWidget(_header);

    // Without a body the spacing is skipped too, so a collapsed card ends right below its header
    // and padding.
    if (body) {
        column->addSpacing(12);
        column->addWidget(body);
    }
}

void StudyPanelCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintStudyCardBorder(painter, rect(), 12);
}

} // namespace lectorio
