/*
 * Supplies the shared building blocks of the admin cards: the framed column, text styles, bars,
 * dividers and stat rows. A card usually starts with adminCardColumn, which installs the frame and
 * title, and then appends its content to the returned column. Most functions return widgets or
 * layouts without a parent, and ownership passes on when the caller adds them to a layout. The two
 * bars differ in how they get their share and colour but paint through one function.
 */
#include "features/admin/presentation/widgets/admin_card_kit.h"

#include "features/admin/presentation/widgets/admin_billing_lines.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Paints the track over the full width, then the fill over its share from the left: 0.25 of a
// 200-pixel bar is 50 pixels. The fraction must not exceed 1, or the fill would run past the
// track; both bars clamp theirs beforehand.
void paintBar(QWidget &bar, const QColor &track, double fraction, const QColor &fill)
{
    SmoothPainter painter(&bar);
    painter.setPen(Qt::NoPen);
    const QRectF box = bar.rect();
    const double radius = box.height() / 2;
    painter.setBrush(track);
    painter.drawRoundedRect(box, radius, radius);
    // An empty bar still shows its track.
    if (fraction <= 0)
        return;
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(box.topLeft(), QSizeF(box.width() * fraction, box.height())), radius, radius);
}

} // namespace

AdminCard::AdminCard(QWidget *parent)
    : DecoratedBox([] { return gradientCardDecoration(12, {.shadow = false}); }, parent), _column(new QVBoxLayout(this))
{
    _column->setContentsMargins(16, 14, 16, 14);
    _column->setSpacing(6);
}

// The conversion to double comes before the division, as whole numbers would give 0 for each part
// smaller than the whole. 1 of 8 is 12.5 and becomes 13.
qint64 adminPercent(qint64 part, qint64 whole)
{
    return std::lround(double(part) / double(whole) * 100.0);
}

int adminSeriesDays(qint64 hours)
{
    // Adding 23 rounds up: 24 hours give 1 day, 25 give 2 and 168 give 7. The clamp turns 0 hours
    // into 1 day and 2400 into 90.
    return int(std::clamp<qint64>((hours + 23) / 24, 1, 90));
}

KitText *adminMutedText(const QString &text, double size)
{
    return new KitText(text, {.font = kitFont(size), .colour = &AppColors::textMuted});
}

KitText *adminBoldText(const QString &text, double size)
{
    return new KitText(text, {.font = kitFont(size, 700), .colour = &AppColors::text});
}

KitText *adminNote(const QString &text, double size)
{
    QFont font = kitFont(size);
    font.setItalic(true);
    return new KitText(text, {.font = font, .colour = &AppColors::textMuted, .lineHeight = 1.35});
}

// A share above 1, as when an allowance is exceeded, is kept as a full bar.
AdminFractionBar::AdminFractionBar(double fraction, QWidget *parent)
    : QWidget(parent), _fraction(std::clamp(fraction, 0.0, 1.0))
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The limit itself still counts as normal: exactly 0.85 stays primary and 0.86 warns.
QColor AdminFractionBar::fillColour() const
{
    return _fraction > kAdminAllowanceWarnFraction ? AppColors::warning() : AppColors::primary();
}

void AdminFractionBar::paintEvent(QPaintEvent *)
{
    paintBar(*this, AppColors::border(), _fraction, fillColour());
}

// The scale is checked before the division, and a negative value gives an empty bar.
AdminValueBar::AdminValueBar(qint64 value, qint64 scale, QWidget *parent)
    : QWidget(parent), _fraction(scale > 0 ? std::clamp(double(value) / double(scale), 0.0, 1.0) : 0.0)
{
    setFixedHeight(5);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AdminValueBar::paintEvent(QPaintEvent *)
{
    paintBar(*this, AppColors::surfaceLight(), _fraction, AppColors::primary());
}

KitText *adminSectionLabel(const QString &label)
{
    auto *text = new KitText(label, {.font = kitFont(10, 800, 1.1), .colour = &AppColors::textMuted, .wrap = false});
    text->setObjectName(QStringLiteral("AdminSectionLabel"));
    return text;
}

QLayout *adminCardTitleRow(const QString &title, const QString &trailing)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(adminBoldText(title), 1);
    // An empty trailing text adds no widget, so the title can use the full width.
    if (!trailing.isEmpty())
        row->addWidget(new KitText(trailing, {.font = kitFont(11.5), .colour = &AppColors::textMuted, .wrap = false}), 0,
                       Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

// The returned column belongs to the card and already holds the title row, so callers only append
// to it and must not delete it.
QVBoxLayout *adminCardColumn(QWidget *owner, const QString &title, const QString &trailing)
{
    auto *card = new AdminCard;
    flushColumn(owner)->addWidget(card);
    QVBoxLayout *column = card->column();
    column->addLayout(adminCardTitleRow(title, trailing));
    return column;
}

QWidget *adminCardDivider()
{
    auto *divider = new QWidget;
    divider->setObjectName(QStringLiteral("adminCardDivider"));
    auto *column = paddedColumn(divider, QMargins(0, 14, 0, 12), 0);
    auto *line = new DecoratedBox([] { return BoxDecoration{.color = AppColors::border()}; });
    line->setFixedHeight(1);
    column->addWidget(line);
    return divider;
}

// The column takes over rows along with the divider and label, so each call needs a widget of its
// own.
void adminAddCardBlock(QVBoxLayout *column, const QString &label, QWidget *rows)
{
    column->addWidget(adminCardDivider());
    column->addWidget(adminSectionLabel(label));
    column->addSpacing(6);
    column->addWidget(rows);
}

AdminCardStat::AdminCardStat(const QString &value, const QString &label, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminCardStat"));
    auto *column = flushColumn(this, 2);
    column->addWidget(new KitText(value, {.font = kitFont(22, 800), .wrap = false}));
    column->addWidget(new KitText(label, {.font = kitFont(11.5), .colour = &AppColors::textMuted}));
    // The stretch takes up spare height, so the figures stay level when a neighbour's label wraps
    // to more lines.
    column->addStretch(1);
}

// Each pair is the value first, then its label. Equal stretch factors share the width evenly
// whatever the texts' lengths.
QLayout *adminStatRow(const QList<std::pair<QString, QString>> &stats)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    for (const auto &[value, label] : stats)
        row->addWidget(new AdminCardStat(value, label), 1);
    return row;
}

} // namespace lectorio
