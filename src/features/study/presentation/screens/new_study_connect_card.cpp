/*
 * Draws one suggested verse as a tappable card, with a chip that names the type of the connection.
 * The card keeps no list and decides nothing: a tap runs the owner's callback, and the owner
 * answers with present, which sets the tick, the chip and the look from one optional type. Check
 * box, border and chip are painted by hand, so their positions have to agree with the layout
 * margins. A missing verse text is fetched by a detached coroutine and filled in later.
 */
#include "features/study/presentation/screens/new_study_connect_card.h"

#include "features/study/presentation/screens/connect_type_picker.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kCheckBox = 22;
constexpr double kConnectCardRadius = 12;
constexpr int kChipHeight = 30;
constexpr int kEmptyTextHeight = 18;

QFont connectChipFont() { return kitFont(12, 600); }

} // namespace

ConnectTypeChip::ConnectTypeChip(std::function<void()> onTap, QWidget *parent) : TapSurface(std::move(onTap), parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The label's width decides the size hint, so a new type needs a new layout as well as a repaint.
// The semantics label changes with it.
void ConnectTypeChip::setType(ReferenceType type)
{
    _type = type;
    setSemantics(this, connectTypeLabel(type), true);
    updateGeometry();
    update();
}

// Left space, dot, gap, text, gap, chevron and right space: 52 plus the text. A text 40.3 wide
// gives 92.3, rounded up to 93; one of 80 would give 132 and is held at 118, where paintEvent cuts
// it with an ellipsis.
QSize ConnectTypeChip::sizeHint() const
{
    const double text = QFontMetricsF(connectChipFont()).horizontalAdvance(connectTypeLabel(_type));
    return {std::min(kMaxWidth, int(std::ceil(10 + 8 + 6 + text + 4 + 16 + 8))), kChipHeight};
}

void ConnectTypeChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor colour = connectTypeColor(_type);
    // A pen one pixel wide is centred on its path, so the half pixel inset keeps the whole outline
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(shape, withAlpha(colour, 0.15));
    painter.setPen(QPen(withAlpha(colour, 0.70), 1));
    painter.drawPath(shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(10, (height() - 8) / 2.0, 8, 8));
    // Equals the 10 + 8 + 6 of sizeHint. Change the numbers in both places together, or labels get
    // cut that should fit.
    const double textLeft = 24;
    const double chevron = 16;
    const QRectF textBox(textLeft, 0, width() - textLeft - chevron - 8, height());
    painter.setFont(connectChipFont());
    painter.setPen(AppColors::text());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(connectChipFont()).elidedText(connectTypeLabel(_type), Qt::ElideRight, textBox.width()));
    paintIcon(painter, QRectF(width() - chevron - 6, (height() - chevron) / 2.0, chevron, chevron),
              QStringLiteral("expand_more"), std::nullopt, AppColors::textSecondary(), chevron);
}

// The text and the chip are created without a parent; the layouts below give them one when they
// are added.
ConnectXrefCard::ConnectXrefCard(ResolvedXref item, BibleJsonService &text, std::function<void()> onToggle,
                                 std::function<void()> onType, QWidget *parent)
    : TapSurface(std::move(onToggle), parent), _item(std::move(item)), _bible(text),
      _text(new KitText(QString(), {.font = kitFont(13),
                                    .colour = [] { return AppColors::textSecondary(); },
                                    .maxLines = 3,
                                    .lineHeight = 1.35})),
      _chip(new ConnectTypeChip(std::move(onType)))
{
    auto *row = paddedRow(this, QMargins(14, 12, 12, 12), 12);
    // An empty place for the check box, which paintEvent draws at 14, 12. That point is the row's
    // left and top margin, so a change to one needs the other. Mouse events pass through it, and a
    // tap on the box reaches the card.
    auto *boxSpace = new QWidget;
    boxSpace->setFixedSize(kCheckBox, kCheckBox);
    boxSpace->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(boxSpace, 0, Qt::AlignTop);
    auto *details = new QVBoxLayout;
    details->setSpacing(4);
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(new KitText(_item.label(), {.font = kitFont(14, 700), .colour = [] { return AppColors::primary(); },
                                                .wrap = false}));
    // Without votes the icon and the number are left out, as for a passage picked by hand, whose
    // votes are set to 0.
    if (_item.xref.votes > 0) {
        line->addWidget(new KitIcon(QStringLiteral("trending_up"), 14, [] { return AppColors::textMuted(); }));
        line->addWidget(new KitText(QString::number(_item.xref.votes),
                                    {.font = kitFont(12, 600), .colour = [] { return AppColors::textMuted(); }, .wrap = false}));
    }
    line->addStretch(1);
    details->addLayout(line);
    // Holds one line's height while the text is still empty.
    _text->setMinimumHeight(kEmptyTextHeight);
    details->addWidget(_text);
    row->addLayout(details, 1);
    // The chip's room is kept while it is hidden and whatever type it names, so
    // that ticking a card never narrows its text, makes it taller and moves the cards below.
    auto *chipSlot = new QWidget;
    chipSlot->setFixedWidth(ConnectTypeChip::kMaxWidth);
    auto *chipColumn = flushColumn(chipSlot);
    chipColumn->addWidget(_chip, 0, Qt::AlignTop | Qt::AlignRight);
    chipColumn->addStretch(1);
    row->addWidget(chipSlot);
    setSemantics(this, _item.label(), true);
    present(std::nullopt);
    if (_item.text.isEmpty())
        startDetached(_loadText(this));
    else
        _text->setText(_item.text);
}

QString ConnectXrefCard::shownText() const { return _text->text(); }

// Static, with a guarded pointer, because the card can be deleted while the text is read. The
// reference is copied before the wait, and self is tested after it before the text is set.
QCoro::Task<> ConnectXrefCard::_loadText(QPointer<ConnectXrefCard> self)
{
    const CrossReference xref = self->_item.xref;
    const QString text = co_await crossRefText(self->_bible, xref);
    if (self)
        self->_text->setText(text);
}

// The owner's one way to change the state: a value ticks the card and shows the chip, none unticks
// it. The chip's type is left alone when it is hidden.
void ConnectXrefCard::present(std::optional<ReferenceType> type)
{
    _type = type;
    _chip->setVisible(type.has_value());
    if (type)
        _chip->setType(*type);
    setSemanticsSelected(this, type.has_value());
    update();
}

void ConnectXrefCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const bool ticked = isTicked();
    GradientCardOptions options;
    options.borderColor = ticked ? AppColors::primary() : AppColors::border();
    options.shadow = false;
    // The decoration is built anew at each paint, so the border follows the tick without any
    // cached state.
    BoxDecoration decoration = gradientCardDecoration(kConnectCardRadius, options);
    decoration.borderWidth = ticked ? 1.5 : 1.0;
    paintBoxDecoration(painter, QRectF(rect()).adjusted(1, 1, -1, -1), decoration, false);

    const QRectF box(14, 12, kCheckBox, kCheckBox);
    QPainterPath square;
    square.addRoundedRect(box.adjusted(1, 1, -1, -1), 5, 5);
    if (ticked) {
        painter.fillPath(square, AppColors::primary());
        paintIcon(painter, box, QStringLiteral("check"), std::nullopt, AppColors::background(), 18);
    } else {
        painter.setPen(QPen(AppColors::textMuted(), 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(square);
    }
}

} // namespace lectorio
