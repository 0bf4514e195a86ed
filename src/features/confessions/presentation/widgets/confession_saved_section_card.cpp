/*
 * Puts together the card of one saved section as a tree of child widgets, built once in the
 * constructor. A decorated box holds a row with the spine and a padded text column; an
 * InteractiveCard wraps the box and takes the tap callback, and the outer widget adds only
 * margins. Document and section are read during construction and just the heading is kept, so
 * changed data needs a new card. The spine and the pill paint themselves and read the palette on
 * every paint.
 */
#include "features/confessions/presentation/widgets/confession_saved_section_card.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/confession_serif.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kSavedCardRadius = 14;
// Added to the caller's bottom margin outside a grid: a margin of 8 becomes 30. In a grid the
// margin stays as given.
constexpr int kSavedCardShadowRoom = 22;

class SavedSectionSpine final : public QWidget {
public:
    SavedSectionSpine() { setFixedWidth(40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor tint = AppColors::primary();
        tint.setAlphaF(0.08);
        painter.fillRect(rect(), tint);
        // The icon's box starts at y 14 whatever the card's height, so the bookmark stays level
        // with the top of the text on a tall card.
        paintIcon(painter, QRectF(0, 14, width(), 20), QStringLiteral("bookmark"), std::nullopt, AppColors::primary(), 18);
    }
};

class SavedSectionPill final : public QWidget {
public:
    SavedSectionPill()
    {
        const QFontMetricsF metrics(kitFont(10, 800, 0.8));
        // The text has 13 characters, so 0.8 * 13 adds 10.4 px to the measured advance before
        // rounding up, then 14 px of side room: an advance of 80 gives 91 + 14 = 105. A new text
        // needs a new count here and the same string in paintEvent.
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(QStringLiteral("SAVED SECTION")) + 0.8 * 13)) + 14, 18);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        paintTintedBox(painter, QRectF(rect()), 9, AppColors::primary(), 0.12);
        painter.setPen(AppColors::primary());
        // Must stay the font measured in the constructor, as the widget's size is fixed from it.
        painter.setFont(kitFont(10, 800, 0.8));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, QStringLiteral("SAVED SECTION"));
    }
};

BoxDecoration savedSectionDecoration()
{
    QColor border = AppColors::primary();
    border.setAlphaF(0.32);
    return stainedGlassCardDecoration(kSavedCardRadius, border);
}

} // namespace

QString confessionSavedExcerpt(const QString &text)
{
    static const QRegularExpression kRuns(QStringLiteral("\\s+"));
    // Trimming comes last because the replacement leaves one space at each end: "  a \n b "
    // becomes " a b " and then "a b". Text of white space alone ends up empty, and the card then
    // leaves out the excerpt box.
    return QString(text).replace(kRuns, QStringLiteral(" ")).trimmed();
}

ConfessionSavedSectionCard::ConfessionSavedSectionCard(const ConfessionDocument &document,
                                                       const ConfessionSection &section, std::function<void()> onTap,
                                                       QMargins margin, bool grid, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionSavedSectionCard:%1::%2").arg(document.meta.id, section.id));
    auto *box = new DecoratedBox(savedSectionDecoration);
    auto *row = flushRow(box, 0);
    row->addWidget(new SavedSectionSpine);
    auto *column = paddedColumn(nullptr, QMargins(14, 12, 14, 12), 6);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(new SavedSectionPill);
    const QString label = section.label.trimmed();
    // Either the label or a stretch takes the rest of the row, which keeps the pill at the left.
    if (!label.isEmpty())
        top->addWidget(new KitText(label.toUpper(), {.font = kitFont(11, 700, 0.6), .colour = &AppColors::textMuted,
                                                     .wrap = false}),
                       1);
    else
        top->addStretch(1);
    column->addLayout(top);
    // A blank title falls back to the label, which then shows both beside the pill and as the
    // heading. With both blank there is no heading widget and heading() is empty.
    _heading = section.title.trimmed().isEmpty() ? label : section.title.trimmed();
    if (!_heading.isEmpty()) {
        KitTextStyle style = confessionSerif(16, {.fontWeight = 700});
        style.maxLines = 2;
        column->addWidget(new KitText(_heading, style));
    }
    const QString excerpt = confessionSavedExcerpt(section.text);
    if (!excerpt.isEmpty()) {
        auto *inset = new DecoratedBox([] {
            QColor fill = AppColors::surfaceLight();
            fill.setAlphaF(0.55);
            return BoxDecoration{.color = fill, .borderColor = AppColors::borderLight(), .radii = CornerRadii::all(10)};
        });
        auto *insetLayout = new QVBoxLayout(inset);
        insetLayout->setContentsMargins(10, 8, 10, 8);
        KitTextStyle style = confessionSerif(13);
        style.maxLines = 2;
        style.lineHeight = 1.4;
        style.colour = &AppColors::textSecondary;
        insetLayout->addWidget(new KitText(excerpt, style));
        column->addWidget(inset);
    }
    // The stretch takes the spare height of a grid cell and so pushes the document's title to the
    // bottom edge.
    if (grid)
        column->addStretch(1);
    column->addWidget(new KitText(document.meta.title, {.font = kitFont(11.5, 600), .colour = &AppColors::textMuted,
                                                        .wrap = false}));
    row->addLayout(column, 1);
    auto *card = new InteractiveCard(box, std::move(onTap), CornerRadii::all(kSavedCardRadius));
    auto *layout = new QVBoxLayout(this);
    // The card's resting shadow reaches below it; this widget's bounds would cut it.
    layout->setContentsMargins(margin + QMargins(0, 0, 0, grid ? 0 : kSavedCardShadowRoom));
    layout->addWidget(card, grid ? 1 : 0);
}

} // namespace lectorio
