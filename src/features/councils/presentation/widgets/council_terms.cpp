/*
 * Paints a term as a word with a tag and, on a left click, opens a modal sheet built from a copy
 * of that term. A click runs from mouseReleaseEvent() through tap() to showCouncilTermSheet(),
 * whose task runs detached because the caller has no use for its result. The sheet branches on
 * whether the term has a Strong's number: with one it ends in a button that closes the sheet and
 * pushes a route, without one in a tinted note. The button's handler holds sheet and router
 * weakly, since either may be gone when it is clicked.
 */
#include "features/councils/presentation/widgets/council_terms.h"

#include "features/councils/presentation/widgets/council_panels.h"
#include "shared/navigation/app_router_transitions.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "theme/council_serif.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

QFont councilTermGreekFont() { return councilSerif(17, {.fontWeight = 600}).font; }
QFont councilTermTagFont() { return kitFont(10.5, 700); }

const QString kCoinedNote = QStringLiteral("No lexeme page \u2014 this word is not in the New Testament. It was made for the "
                                           "council, to fence a claim Scripture does make.");

class CouncilCoinedNote final : public QWidget {
public:
    CouncilCoinedNote()
    {
        setObjectName(QStringLiteral("CouncilCoinedNote"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 12, 14, 12);
        layout->addWidget(new KitText(kCoinedNote, {.font = kitFont(13, 500), .colour = &AppColors::warning,
                                                    .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(withAlpha(AppColors::warning(), 0.5), 1));
        painter.setBrush(withAlpha(AppColors::warning(), 0.08));
        // The 1-wide pen is centred on the path, so half a pixel of inset keeps the whole stroke
        // inside the widget: at width 100 the path runs from 0.5 to 99.5 and the stroke covers 0
        // to 100.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

} // namespace

CouncilTermChip::CouncilTermChip(CouncilTerm term, Router *router, QWidget *parent)
    : QWidget(parent), _term(std::move(term)), _router(router)
{
    setObjectName(QStringLiteral("CouncilTermChip:") + _term.tr);
    setCursor(Qt::PointingHandCursor);
    // Fixed both ways makes a layout keep to sizeHint(), the width paintEvent() needs for its two
    // texts.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(_term.tr + QStringLiteral(" \u2014 ") + _term.en);
}

QString CouncilTermChip::tag() const { return _term.strong.value_or(QStringLiteral("not in NT")); }

// Must mirror the positions used in paintEvent(): 12 before the word, 12 between word and tag, 12
// after the tag. With a word 60.3 wide and a tag 30.2 wide the sum is 126.5, rounded up to 127 so
// that the tag is not cut.
QSize CouncilTermChip::sizeHint() const
{
    const double greek = QFontMetricsF(councilTermGreekFont()).horizontalAdvance(_term.gr);
    const double tag = QFontMetricsF(councilTermTagFont()).horizontalAdvance(this->tag());
    return {int(std::ceil(greek + tag + 12 + 2 * 12)), 38};
}

void CouncilTermChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surfaceLight());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const QFontMetricsF greekMetrics(councilTermGreekFont());
    // Centres the Greek font's ascent and descent in the height. At height 38 with ascent 18 and
    // descent 6 the baseline is 25, so the text spans 7 to 31. The smaller tag shares this
    // baseline rather than being centred by itself.
    const double baseline = (height() + greekMetrics.ascent() - greekMetrics.descent()) / 2;
    painter.setFont(councilTermGreekFont());
    painter.setPen(AppColors::text());
    painter.drawText(QPointF(12, baseline), _term.gr);
    painter.setFont(councilTermTagFont());
    // Same test as in tag(): a number gets the primary colour, the fallback text the warning
    // colour.
    painter.setPen(_term.strong ? AppColors::primary() : AppColors::warning());
    painter.drawText(QPointF(12 + greekMetrics.horizontalAdvance(_term.gr) + 12, baseline), tag());
}

namespace {

// Taking the task by value keeps it in this coroutine's frame until it completes; the sheet's
// result is dropped.
QCoro::Task<> awaitCouncilTermSheet(QCoro::Task<std::optional<QVariant>> shown) { (void)co_await std::move(shown); }

} // namespace

void CouncilTermChip::tap() { startDetached(awaitCouncilTermSheet(showCouncilTermSheet(this, _term, _router))); }

void CouncilTermChip::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the chip after a press on it does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

QWidget *councilTermChips(const QList<CouncilTerm> &terms, Router *router)
{
    QList<QWidget *> chips;
    for (const CouncilTerm &term : terms)
        chips.append(new CouncilTermChip(term, router));
    // The chips keep the order of the terms. The result is used unchecked on the next line, so
    // councilChipWrap() has to return a widget for an empty list too.
    QWidget *wrap = councilChipWrap(chips);
    wrap->setObjectName(QStringLiteral("CouncilTermChips"));
    return wrap;
}

CouncilTermSheet::CouncilTermSheet(CouncilTerm term, ModalSheet *sheet, Router *router, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CouncilTermSheet"));
    auto *column = paddedColumn(this, QMargins(24, 4, 24, 24), 8);
    column->addWidget(new KitText(term.gr, councilSerif(34, {.fontWeight = 600})));
    const QString line = term.tr + (term.strong ? QStringLiteral(" \u00b7 ") + *term.strong : QStringLiteral(" \u00b7 no Strong\u2019s number"));
    column->addWidget(new KitText(line, {.font = kitFont(13, 500), .colour = &AppColors::textMuted}));
    column->addSpacing(4);
    column->addWidget(new KitText(term.en, councilSerif(19, {.fontWeight = 600})));
    column->addWidget(new KitText(term.note, councilSerif(15, {.color = &AppColors::textSecondary, .fontWeight = 400, .height = 1.5})));
    column->addSpacing(10);
    if (!term.strong) {
        column->addWidget(new CouncilCoinedNote);
        // Leaves _open null, so openButton() returns null for a term without a number. Past this
        // point term.strong is known to hold a value.
        return;
    }
    auto *open = new QPushButton(QStringLiteral("Open the lexeme page"));
    open->setObjectName(QStringLiteral("CouncilTermOpenLexeme"));
    open->setCursor(Qt::PointingHandCursor);
    open->setMinimumHeight(46);
    open->setFont(kitFont(14, 700));
    const QColor primary = AppColors::primary();
    open->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; }")
                            .arg(primary.name(), legibleOn(primary).name()));
    QPointer<ModalSheet> sheetRef(sheet);
    QPointer<Router> routerRef(router);
    // Copied out because term is a constructor parameter and no longer exists when the button is
    // clicked.
    const QString strong = *term.strong;
    connect(open, &QPushButton::clicked, this, [open, sheetRef, routerRef, strong] {
        // The button's place has to be read before the sheet closes, while the button is still on
        // screen; it goes along with the push as the origin.
        const std::optional<QRectF> origin = pushOriginRect(open);
        if (sheetRef)
            sheetRef->close();
        if (routerRef)
            routerRef->push(QStringLiteral("/lexicon/") + strong, origin ? QVariant(*origin) : QVariant());
    });
    _open = open;
    column->addWidget(open);
}

QStringList CouncilTermSheet::texts() const
{
    // The search is recursive, so the text inside the coined note is included. The button's
    // caption is not, since it is no KitText.
    QStringList texts;
    for (const KitText *text : findChildren<KitText *>())
        texts.append(text->text());
    return texts;
}

QCoro::Task<std::optional<QVariant>> showCouncilTermSheet(QPointer<QWidget> context, CouncilTerm term, QPointer<Router> router)
{
    // Not a coroutine: the builder is made here, outside any suspended frame.
    std::function<QWidget *(ModalSheet &)> builder = [term = std::move(term), router](ModalSheet &sheet) -> QWidget * {
        // The builder owns its copy of the term, so the sheet does not depend on the chip that was
        // tapped. The weak router pointer becomes a plain one only here, and is null if the router
        // is gone by then.
        return new CouncilTermSheet(term, &sheet, router);
    };
    return showModalBottomSheet(std::move(context), std::move(builder), {});
}

} // namespace lectorio
