/*
 * Builds the widgets of the Analytics landing page, most of them by nesting shared boxes, texts
 * and icons in layouts. The summary row pulls its counts from the store at construction and again
 * on each change, and pushes them into its cards as text. A bullet is the exception: it paints its
 * own paragraph, so measuring and painting go through the same two layout helpers and must keep
 * the same font, width and line step. The cards share one decoration function, which gives them
 * the same look.
 */
#include "features/analytics/presentation/screens/analytics_screen_widgets.h"

#include "features/analytics/presentation/widgets/analytics_card_parts.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kScreenCardRadius = 12;
constexpr double kBulletDot = 6;
// Taken off the width both when the bullet is measured and when it is painted; if the two
// differed, lines could wrap differently and the reported height would be wrong.
constexpr double kBulletTextLeft = 16;
constexpr double kBulletFontSize = 14;
constexpr double kBulletLineHeight = 1.5;

// Handed to the boxes by address, so they receive a function to call and not a finished
// decoration.
BoxDecoration screenCardDecoration() { return analyticsCardDecoration(kScreenCardRadius); }

// The bullet's paragraph laid out at a width; answers its height.
double layoutBulletText(QTextLayout &layout, double width)
{
    // The step is 14 × 1.5 = 21, whatever the font's own line height, so a paragraph of three
    // lines is 63 high.
    const double step = kBulletFontSize * kBulletLineHeight;
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A widget narrower than the text's left offset would give a negative width; the floor of
        // 1 keeps the line width positive.
        line.setLineWidth(std::max(1.0, width));
        // Each line centred in its 1.5 × size band.
        line.setPosition(QPointF(0, y + (step - line.height()) / 2));
        y += step;
    }
    layout.endLayout();
    return y;
}

void prepareBulletLayout(QTextLayout &layout, const QString &title, const QString &body)
{
    // The separator belongs to the bold head: "Start narrow" has 12 characters, so the head has 14
    // and the body's format starts at index 14.
    const QString head = title + QStringLiteral(". ");
    layout.setText(head + body);
    layout.setFont(kitFont(kBulletFontSize));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QTextCharFormat bold;
    bold.setFont(kitFont(kBulletFontSize, 700));
    bold.setForeground(AppColors::text());
    // No font is set here, so the body takes the layout's regular one.
    QTextCharFormat plain;
    plain.setForeground(AppColors::textSecondary());
    layout.setFormats({{0, int(head.size()), bold}, {int(head.size()), int(body.size()), plain}});
}

} // namespace

AnalyticsSummaryCard::AnalyticsSummaryCard(QString label, QString caption, QWidget *parent)
    : DecoratedBox(&screenCardDecoration, parent)
{
    setObjectName(QStringLiteral("AnalyticsSummaryCard:") + label);
    auto *column = paddedColumn(this, QMargins(16, 14, 16, 14), 0);
    // The colours are passed as functions, not as values. With wrapping off, each of the three
    // texts stays on one line.
    _label = new KitText(label, {.font = kitFont(12, 700), .colour = &AppColors::textMuted, .wrap = false});
    _value = new KitText(QStringLiteral("0"), {.font = kitFont(22, 700), .colour = &AppColors::text, .wrap = false});
    _caption = new KitText(caption, {.font = kitFont(12), .colour = &AppColors::textSecondary, .wrap = false});
    column->addWidget(_label);
    column->addSpacing(8);
    column->addWidget(_value);
    column->addWidget(_caption);
}

void AnalyticsSummaryCard::setValue(const QString &value) { _value->setText(value); }
QString AnalyticsSummaryCard::label() const { return _label->text(); }
QString AnalyticsSummaryCard::value() const { return _value->text(); }
QString AnalyticsSummaryCard::caption() const { return _caption->text(); }

AnalyticsSummaryRow::AnalyticsSummaryRow(BibleStudyStore &store, QWidget *parent)
    : QWidget(parent), _store(store), _topics(new AnalyticsSummaryCard(QStringLiteral("Topics"), QStringLiteral("tracked"))),
      _references(new AnalyticsSummaryCard(QStringLiteral("References"), QStringLiteral("linked"))),
      _passages(new AnalyticsSummaryCard(QStringLiteral("Passages"), QStringLiteral("in study")))
{
    setObjectName(QStringLiteral("AnalyticsSummaryRow"));
    auto *row = flushRow(this, 12);
    // The cards were made without a parent and become children of the row as its layout takes
    // them. Equal stretch shares the width evenly as far as their minimum widths allow.
    for (AnalyticsSummaryCard *card : cards())
        row->addWidget(card, 1);
    _store.onChanged(this, [this] { refresh(); });
    // The cards start at "0", so the counts are filled in here without waiting for a first change.
    refresh();
}

void AnalyticsSummaryRow::refresh()
{
    _topics->setValue(QString::number(_store.topics().size()));
    _references->setValue(QString::number(_store.references().size()));
    _passages->setValue(QString::number(_store.passages().size()));
}

AnalyticsFocusCard::AnalyticsFocusCard(QString icon, QString title, QString description, std::function<void()> onTap,
                                       QWidget *parent)
    : QWidget(parent), _title(std::move(title)), _description(std::move(description))
{
    // The parameter has been moved from by now, so the name has to come from the member; the same
    // holds for the texts below.
    setObjectName(QStringLiteral("AnalyticsFocusCard:") + _title);
    auto *face = new DecoratedBox(&screenCardDecoration);
    auto *row = paddedRow(face, QMargins(16, 16, 16, 16), 14);
    auto *tile = new DecoratedBox([] {
        BoxDecoration decoration;
        decoration.color = AppColors::surfaceLight();
        decoration.radii = CornerRadii::all(12);
        return decoration;
    });
    tile->setFixedSize(46, 46);
    auto *tileLayout = flushRow(tile);
    tileLayout->addWidget(new KitIcon(icon, 24, &AppColors::primary), 0, Qt::AlignCenter);
    row->addWidget(tile, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(new KitText(_title, {.font = kitFont(17, 700), .colour = &AppColors::text}));
    texts->addWidget(new KitText(_description, {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.4}));
    // The stretch gives the texts all the width left over by the tile and the chevron, so long
    // descriptions wrap there.
    row->addLayout(texts, 1);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 24, &AppColors::textMuted), 0, Qt::AlignVCenter);
    // The face only draws the content; the interactive card around it receives the callback and is
    // what tapTarget() hands out.
    auto *card = new InteractiveCard(face, std::move(onTap), CornerRadii::all(kScreenCardRadius));
    _target = card;
    auto *holder = flushColumn(this);
    holder->addWidget(card);
}

AnalyticsBullet::AnalyticsBullet(QString title, QString body, QWidget *parent)
    : QWidget(parent), _title(std::move(title)), _body(std::move(body))
{
    setObjectName(QStringLiteral("AnalyticsBullet:") + _title);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The height depends on how the paragraph wraps, so layouts have to ask heightForWidth instead
    // of relying on the size hint.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Painted text is not visible to assistive tools, so the whole paragraph is given as the name.
    setAccessibleName(text());
}

int AnalyticsBullet::heightForWidth(int width) const
{
    QTextLayout layout;
    prepareBulletLayout(layout, _title, _body);
    // At a width of 316 the text wraps at 300; two lines make 42. Rounding up keeps a fractional
    // last line from being cut.
    return int(std::ceil(layoutBulletText(layout, width - kBulletTextLeft)));
}

// The preferred width is a fixed 400, but the height is measured at the current width once there
// is one.
QSize AnalyticsBullet::sizeHint() const { return {400, heightForWidth(width() > 0 ? width() : 400)}; }

void AnalyticsBullet::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double step = kBulletFontSize * kBulletLineHeight;
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::primary());
    // The dot is centred in the first line's band only: (21 - 6) / 2 puts its top at 7.5, however
    // many lines follow.
    painter.drawEllipse(QRectF(0, (step - kBulletDot) / 2, kBulletDot, kBulletDot));
    QTextLayout layout;
    prepareBulletLayout(layout, _title, _body);
    // Laid out afresh on each paint, so the wrapping fits the current width and the colours are
    // the current ones.
    layoutBulletText(layout, width() - kBulletTextLeft);
    layout.draw(&painter, QPointF(kBulletTextLeft, 0));
}

AnalyticsGuideCard::AnalyticsGuideCard(QWidget *parent) : DecoratedBox(&screenCardDecoration, parent)
{
    setObjectName(QStringLiteral("AnalyticsGuideCard"));
    auto *column = paddedColumn(this, QMargins(18, 18, 18, 18), 0);
    column->addWidget(new KitText(QStringLiteral("How To Read These Views"), {.font = kitFont(18, 700), .colour = &AppColors::text}));
    column->addSpacing(12);
    static const std::pair<const char *, const char *> kBullets[] = {
        {"Start narrow",
         "Open a single lens, inspect its strongest signal, then compare it with your notes or cross-references."},
        {"Look for imbalance",
         "A topic that dominates one testament or one reference type usually reveals a study bias worth checking."},
        {"Use the charts diagnostically",
         "These screens are strongest when they drive you back into passages, not when they become an end in themselves."},
    };
    bool first = true;
    for (const auto &[title, body] : kBullets) {
        // The gap goes before each bullet but the first, so three bullets get two gaps and none is
        // added to the 12 under the heading.
        if (!first)
            column->addSpacing(10);
        first = false;
        column->addWidget(new AnalyticsBullet(QString::fromUtf8(title), QString::fromUtf8(body)));
    }
}

// Looked up among the children on each call, since the card keeps no list of its bullets.
QList<AnalyticsBullet *> AnalyticsGuideCard::bullets() const { return findChildren<AnalyticsBullet *>(); }

} // namespace lectorio
