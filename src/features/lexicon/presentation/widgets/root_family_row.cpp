/*
 * Builds one row of a root family and paints its occurrence bar. The row's constructor derives the
 * detail and count strings first, then sets lemma, detail and count on one line above the bar.
 * That content goes into one of two shells: a tinted box for the studied word, or a pressable row
 * that pushes the word's lexicon route. The member is copied into the row, while the family
 * pointer is read only during construction.
 */
#include "features/lexicon/presentation/widgets/root_family_row.h"

#include "shared/navigation/app_router_transitions.h"
#include "shared/navigation/router.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/figures_text.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/text/shrink_to_fit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

const QMargins kRowInsets(8, 9, 6, 8);
constexpr double kRowRadius = 10;

// Kept as a function so that its address can serve as a colour role for the lemma and the bar can
// ask for the colour anew at each paint.
QColor legibleAccent() { return accentOn(AppColors::surface(), 4.5); }

// Tints the studied word's row.
class CurrentBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        paintTintedBox(painter, QRectF(rect()), kRowRadius, AppColors::primary(), 0.08);
    }
};

} // namespace

// The fraction is stored as given and paintEvent scales the width by it without clamping, so
// callers pass a value within 0..1, as fractionOf returns.
RootFamilyBar::RootFamilyBar(double fraction, bool current, QWidget *parent)
    : QWidget(parent), _fraction(fraction), _current(current)
{
    setFixedHeight(3);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RootFamilyBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::border());
    painter.drawRoundedRect(QRectF(rect()), 2, 2);
    // With nothing to fill, the bare track stays visible, so a word without a count still has a
    // bar as tall as its neighbours'.
    if (_fraction <= 0)
        return;
    QColor fill = _current ? legibleAccent() : AppColors::primary();
    if (!_current)
        fill.setAlphaF(0.45);
    painter.setBrush(fill);
    // The fill starts at the left edge: a 200 pixel wide bar with fraction 0.25 is filled for 50
    // pixels.
    painter.drawRoundedRect(QRectF(0, 0, width() * _fraction, height()), 2, 2);
}

// Parts are appended in display order. Blank transliterations and glosses are skipped so that the
// join leaves no stray separators: a member flagged as a name, with transliteration "dawid" and
// gloss "David", gives "dawid · name · David".
QString RootFamilyRow::detailOf(const RootFamilyMember &member, const RootFamily &family, bool onChain)
{
    QStringList parts;
    if (!member.translit.trimmed().isEmpty())
        parts << member.translit.trimmed();
    const bool isRoot = family.rootStrong && member.strong == *family.rootStrong;
    if (isRoot)
        parts << QStringLiteral("root");
    if (member.has(RootFamilyMember::kCompound))
        parts << QStringLiteral("compound");
    if (member.has(RootFamilyMember::kAramaic))
        parts << QStringLiteral("Aramaic");
    if (member.has(RootFamilyMember::kName))
        parts << QStringLiteral("name");
    if (member.has(RootFamilyMember::kBorrowed))
        parts << member.borrowedLabel();
    // The parent is named only when the family can find it and it is not the root itself.
    if (onChain && member.parent)
        if (const RootFamilyMember *parent = family.memberFor(*member.parent);
            parent && !(family.rootStrong && parent->strong == *family.rootStrong))
            parts << QStringLiteral("from ") + parent->lemma;
    if (!member.gloss.trimmed().isEmpty())
        parts << member.gloss.trimmed();
    return parts.join(QStringLiteral(" \u00B7 "));
}

double RootFamilyRow::fractionOf(int count, int maximum)
{
    if (maximum <= 0)
        return 0;
    // The casts come before the division because integer division would give 0 for each count
    // below the maximum. 30 of 120 gives 0.25, and 130 of 120 is held at 1.
    return std::clamp(double(count) / double(maximum), 0.0, 1.0);
}

// The family pointer must not be null, since the initializer dereferences it for the detail. A
// count below 1 is written as a dash instead of "0×".
RootFamilyRow::RootFamilyRow(RootFamilyRowInputs in, QWidget *parent)
    : QWidget(parent), _member(in.member), _current(in.current),
      _detail(detailOf(in.member, *in.family, in.onChain)),
      _count(in.member.count < 1 ? QStringLiteral("\u2014") : QString::number(in.member.count) + QStringLiteral("\u00D7"))
{
    setObjectName(QStringLiteral("RootFamilyRow"));
    auto *content = new QWidget;
    auto *column = flushColumn(content, 5);
    auto *line = new QHBoxLayout;
    line->setSpacing(0);
    const ColourRole lemmaColour = _current ? ColourRole(&legibleAccent) : ColourRole(&AppColors::text);
    auto *lemma = new ShrinkToFitText(in.member.lemma, {.font = in.lemmaFont, .colour = lemmaColour, .wrap = false},
                                      9, content);
    // A fixed width, given alike to each row by the list, lines the details up in one column
    // whatever the length of the lemma.
    lemma->setFixedWidth(int(in.lemmaWidth));
    if (in.member.isHebrew())
        lemma->setLayoutDirection(Qt::RightToLeft);
    line->addWidget(lemma);
    line->addSpacing(10);
    line->addWidget(new KitText(_detail, {.font = kitFont(13), .colour = &AppColors::textSecondary, .wrap = false},
                                content),
                    1);
    line->addSpacing(8);
    auto *count = new FiguresText(_count, kitFont(12), &AppColors::textMuted, content);
    count->setObjectName(QStringLiteral("RootFamilyCount"));
    line->addWidget(count);
    column->addLayout(line);
    _bar = new RootFamilyBar(fractionOf(in.member.count, in.familyMax), _current, content);
    column->addWidget(_bar);

    auto *outer = flushColumn(this);
    // The studied word is finished in this branch. The early return leaves _pressable null and the
    // row without a tap handler.
    if (_current) {
        auto *box = new CurrentBox(this);
        box->setObjectName(QStringLiteral("RootFamilyCurrent"));
        box->setAccessibleName(in.member.lemma + QStringLiteral(", this word."));
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(kRowInsets);
        content->setParent(box);
        boxColumn->addWidget(content);
        outer->addWidget(box);
        return;
    }
    const QString route = QStringLiteral("/lexicon/") + in.member.strong;
    // The handler outlives the constructor, so it holds the route by value and both objects
    // through QPointer, which turns null once its object is destroyed; a tap then does nothing.
    auto *row = new PressableRow(
        content,
        [self = QPointer<RootFamilyRow>(this), router = QPointer<Router>(in.router), route] {
            if (!router || !self)
                return;
            // The page grows out of the tapped row.
            const std::optional<QRectF> origin = pushOriginRect(self);
            router->push(route, origin ? QVariant(*origin) : QVariant());
        },
        kRowInsets, CornerRadii::all(kRowRadius),
        in.member.lemma + QStringLiteral(", ") + in.member.gloss + QStringLiteral(". Open this word."), this);
    _pressable = row;
    outer->addWidget(row);
}

} // namespace lectorio
