/*
 * Lays out the end of a path: a scrolling page with the check mark, title, score and, if there is
 * one, a card for the next path, above buttons that stay outside the scroll area. Whether `next`
 * is set decides the card, the primary button's label and callback, and the second button. The
 * strings shown are also collected in _texts as the widgets are made, so creating them in reading
 * order keeps that list in reading order.
 */
#include "features/paths/presentation/widgets/path_complete_view.h"

#include "features/paths/presentation/widgets/path_action_button.h"
#include "features/paths/presentation/widgets/paths_kicker.h"
#include "features/paths/presentation/widgets/paths_styles.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// A filled rounded shape behind its children.
class PathCompleteFill final : public QWidget {
public:
    // A negative radius means half the current height, so the 72 by 72 shape gets 36 and comes out
    // as a circle. The colour is a function, asked again at every paint.
    PathCompleteFill(std::function<QColor()> colour, double radius) : _colour(std::move(colour)), _radius(radius) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(_colour());
        const double radius = _radius < 0 ? height() / 2.0 : _radius;
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }

private:
    std::function<QColor()> _colour;
    double _radius;
};

// `alpha` runs from 0 to 1; the 0.16 used for the circle leaves a pale disc on which the check
// mark, drawn in the full green, stands out.
QColor pathCompleteGreenAt(double alpha)
{
    QColor green = QColor::fromRgba(kPathsDoneGreen);
    green.setAlphaF(float(alpha));
    return green;
}

} // namespace

PathCompleteView::PathCompleteView(StudyPath path, int correct, int total, std::optional<StudyPath> next,
                                   std::function<void()> onStartNext, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PathCompleteView"));
    auto *outer = flushColumn(this, 8);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *page = new QWidget;
    page->setAutoFillBackground(false);
    auto *column = paddedColumn(page, QMargins(0, 12, 0, 12), 10);
    // Pairs with the stretch at the end of the page: the scroll area resizes the page to its
    // viewport, so spare height is split above and below the content and centres it. When the
    // content is taller than the viewport, it scrolls instead.
    column->addStretch(1);

    auto *circle = new PathCompleteFill([] { return pathCompleteGreenAt(0.16); }, -1);
    circle->setFixedSize(72, 72);
    auto *circleLayout = flushColumn(circle);
    circleLayout->addWidget(new KitIcon(QStringLiteral("check"), 38, [] { return QColor::fromRgba(kPathsDoneGreen); }),
                            0, Qt::AlignCenter);
    column->addWidget(circle, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    const QString kicker = QStringLiteral("Path %1 complete").arg(path.number);
    column->addWidget(_text(kicker, makePathsKicker(kicker)), 0, Qt::AlignHCenter);
    column->addWidget(_text(path.title, new KitText(path.title, {.font = kitFont(24, 800),
                                                                 .colour = &AppColors::text,
                                                                 .alignment = Qt::AlignHCenter | Qt::AlignTop})));
    const QString score = scoreLine(correct, total);
    column->addWidget(_text(score, new KitText(score, {.font = kitFont(15), .colour = &AppColors::textSecondary,
                                                       .alignment = Qt::AlignHCenter | Qt::AlignTop})));
    if (next) {
        column->addSpacing(8);
        _nextCardView = _nextCard(*next);
        column->addWidget(_nextCardView);
    }
    column->addSpacing(4);
    const QString note = QStringLiteral("Anything you missed comes back in Review until it sticks.");
    column->addWidget(_text(note, new KitText(note, {.font = kitFont(13), .colour = &AppColors::textMuted,
                                                     .alignment = Qt::AlignHCenter | Qt::AlignTop})));
    column->addStretch(1);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);

    // The filled button carries the main way on. If the next path is number 4 it reads "Start path
    // 4" and runs onStartNext; with no next path it takes over onBack. The ink is derived from the
    // fill with legibleOn rather than left at the default white.
    if (next)
        _primary = new PathActionButton(QStringLiteral("Start path %1").arg(next->number), AppColors::primary(),
                                        onStartNext, legibleOn(AppColors::primary()));
    else
        _primary = new PathActionButton(QStringLiteral("Back to Paths"), AppColors::primary(), onBack,
                                        legibleOn(AppColors::primary()));
    _texts.append(_primary->label());
    outer->addWidget(_primary);
    // Without a next path the primary button already leads back.
    if (!next)
        return;
    _back = new PathActionButton(QStringLiteral("Back to Paths"), std::nullopt, onBack);
    _texts.append(_back->label());
    outer->addWidget(_back);
}

QString PathCompleteView::scoreLine(int correct, int total)
{
    return QStringLiteral("%1 of %2 right on the first try").arg(correct).arg(total);
}

// The count comes from `sections`, not from the range in the label. Three sections labelled "Q.
// 4–6" give "Q. 4–6 · 3 questions from the catechism"; one section takes the singular, and zero
// takes the plural.
QString PathCompleteView::nextLine(const StudyPath &next)
{
    const qsizetype sections = next.sections.size();
    return next.rangeLabel + QStringLiteral(" · ") + QString::number(sections) +
           (sections == 1 ? QStringLiteral(" question") : QStringLiteral(" questions")) +
           QStringLiteral(" from the catechism");
}

// Records the string and returns the view unchanged, so a call can wrap a widget right where it is
// added to a layout.
QWidget *PathCompleteView::_text(const QString &text, QWidget *view)
{
    _texts.append(text);
    return view;
}

// Adds its own strings to _texts while it is built, so the constructor calls it after the score
// and before the note to keep the list in page order.
QWidget *PathCompleteView::_nextCard(const StudyPath &next)
{
    auto *card = new PathCompleteFill([] { return AppColors::surface(); }, 16);
    card->setObjectName(QStringLiteral("PathNextCard"));
    auto *row = paddedRow(card, QMargins(14, 14, 16, 14), 12);
    const QColor tint = pathTint(next.number);
    // The tint is a local variable, so the lambda must hold a copy: painting happens after this
    // method has returned. Each paint softens a second copy to 14 percent opacity and leaves the
    // captured one as it is.
    auto *square = new PathCompleteFill([tint] {
        QColor soft = tint;
        soft.setAlphaF(0.14f);
        return soft;
    }, 10);
    square->setFixedSize(44, 44);
    auto *squareLayout = flushColumn(square);
    squareLayout->addWidget(new KitIcon(QStringLiteral("route"), 24, [] { return accentOn(AppColors::surface()); }),
                            0, Qt::AlignCenter);
    row->addWidget(square, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    const QString kicker = QStringLiteral("Unlocked · path %1").arg(next.number);
    column->addWidget(_text(kicker, makePathsKicker(kicker, accentOn(AppColors::surface()))));
    column->addWidget(_text(next.title, new KitText(next.title, {.font = kitFont(16, 700), .colour = &AppColors::text})));
    const QString line = nextLine(next);
    column->addWidget(_text(line, new KitText(line, {.font = kitFont(13), .colour = &AppColors::textMuted})));
    row->addLayout(column, 1);
    return card;
}

} // namespace lectorio
