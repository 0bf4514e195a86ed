/*
 * Draws the lexicon heading as a title, a line that fills the spare width and, when both a key and
 * a router are given, a pill button. Tapping the button resolves the key to a route and pushes
 * that page, passing the button's own rectangle as the place the transition starts from. The pill
 * is painted by hand, so its size hint and its painting must add up the same widths.
 */
#include "features/verse_sheet/presentation/widgets/lexicon/lexicon_divider_row.h"

#include "shared/navigation/app_router_transitions.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kPageIcon = 13;

// Shared by measuring and painting; a different font in either would make the text miss its space.
QFont fullPageFont() { return kitFont(12, 700, 0.2); }

class DividerLine final : public QWidget {
public:
    explicit DividerLine(QWidget *parent) : QWidget(parent)
    {
        setFixedHeight(1);
        // Expands sideways only, so the line absorbs the row's free width and stays one pixel
        // high.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::border()); }
};

} // namespace

// The handler reaches the base before _strong and _router are set; it reads them only when it
// runs, so it must not run during construction. The router is held by reference and has to outlive
// the button.
OpenLexiconPageButton::OpenLexiconPageButton(QString strong, Router &router, QWidget *parent)
    : TapSurface([this] { open(); }, parent), _strong(std::move(strong)), _router(router)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(QStringLiteral("Open the full Lexicon page for this word"));
    setSemantics(this, QStringLiteral("Full page"), true);
}

std::optional<QString> OpenLexiconPageButton::location() const
{
    return _router.namedLocation(QStringLiteral("lexeme"), {{QStringLiteral("strong"), _strong}});
}

void OpenLexiconPageButton::open()
{
    const auto target = location();
    // Without the route a tap does nothing.
    if (!target)
        return;
    // The page grows from the button.
    const auto origin = pushOriginRect(this);
    // If no origin rectangle is available, an empty QVariant is passed and the page is still
    // pushed.
    _router.push(*target, origin ? QVariant(*origin) : QVariant());
}

QSize OpenLexiconPageButton::sizeHint() const
{
    // The width is padding, icon, gap, text, gap, arrow, padding: 12 + 13 + 5 + text + 4 + 13 +
    // 12. A text of 52.3 gives 111.3, rounded up to 112 so that nothing is cut off.
    const QFontMetricsF metrics(fullPageFont());
    return {int(std::ceil(12 + kPageIcon + 5 + metrics.horizontalAdvance(QStringLiteral("Full page")) + 4 + kPageIcon + 12)),
            int(std::ceil(std::max(kPageIcon, metrics.height()) + 12))};
}

void OpenLexiconPageButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor primary = AppColors::primary();
    paintPill(painter, rect(), withAlpha(primary, 0.18), primary);
    const double mid = height() / 2.0;
    // x walks through the same widths as sizeHint(): the icon starts at 12, the text at 30 and the
    // arrow at 34 plus the text width. Change a gap in both places.
    double x = 12;
    paintIcon(painter, QRectF(x, mid - kPageIcon / 2, kPageIcon, kPageIcon), QStringLiteral("menu_book_outlined"),
              std::nullopt, primary, kPageIcon);
    x += kPageIcon + 5;
    const QFont font = fullPageFont();
    const double textWidth = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Full page"));
    painter.setFont(font);
    painter.setPen(primary);
    // The extra pixel of width leaves slack so that the end of the text is not clipped.
    painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QStringLiteral("Full page"));
    x += textWidth + 4;
    paintIcon(painter, QRectF(x, mid - kPageIcon / 2, kPageIcon, kPageIcon), QStringLiteral("arrow_forward"), std::nullopt,
              primary, kPageIcon);
}

LexiconDividerRow::LexiconDividerRow(std::optional<QString> strong, Router *router, QWidget *parent) : QWidget(parent)
{
    auto *row = paddedRow(this, QMargins(0, 14, 0, 14), 0);
    row->addWidget(new KitText(QStringLiteral("LEXICON"),
                               {.font = kitFont(10, 700, 0.6), .colour = &AppColors::textMuted, .wrap = false}, this),
                   0, Qt::AlignVCenter);
    row->addSpacing(10);
    row->addWidget(new DividerLine(this), 1, Qt::AlignVCenter);
    // If either is missing the line runs to the right edge and pageButton() stays null.
    if (strong && router) {
        row->addSpacing(8);
        _button = new OpenLexiconPageButton(*strong, *router, this);
        row->addWidget(_button, 0, Qt::AlignVCenter);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace lectorio
