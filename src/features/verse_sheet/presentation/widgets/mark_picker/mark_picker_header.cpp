/*
 * Stacks a back button and the reference on one line, the title below them and the quote in a
 * frame. The texts are set at construction, and tapping the button runs the caller's callback. The
 * button sizes itself from the same font and offsets that it paints with, so the two places must
 * change together.
 */
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_header.h"

#include "shared/widgets/effects/outlined_surface.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kHeaderBackIcon = 18.0;
constexpr int kHeaderBackHeight = 32;
constexpr int kQuotePadX = 12;
constexpr int kQuotePadY = 9;

QFont headerBackFont() { return kitFont(13, 600); }

// A compact text button: a chevron and "Back".
class MarkHeaderBackButton final : public TapSurface {
public:
    MarkHeaderBackButton(std::function<void()> onTap, QWidget *parent) : TapSurface(std::move(onTap), parent)
    {
        const double text = QFontMetricsF(headerBackFont()).horizontalAdvance(QStringLiteral("Back"));
        // Adds up the lead of 4, the icon's 18, a gap of 2, the text and 8 at the end, rounded up:
        // a text 30.2 wide gives 62.2, hence 63.
        setFixedSize(int(std::ceil(4 + kHeaderBackIcon + 2 + text + 8)), kHeaderBackHeight);
        setSemantics(this, QStringLiteral("Back"), true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor colour = AppColors::text();
        // Centred by height: (32 - 18) / 2 puts the icon's top at 7.
        paintIcon(painter, QRectF(2, (height() - kHeaderBackIcon) / 2.0, kHeaderBackIcon, kHeaderBackIcon),
                  QStringLiteral("chevron_left"), std::nullopt, colour, kHeaderBackIcon);
        painter.setFont(headerBackFont());
        painter.setPen(colour);
        // The text starts at 24, just where the constructor's sum reserves room for it. Only the
        // left edge of this box matters, as the text is aligned left.
        painter.drawText(QRectF(4 + kHeaderBackIcon + 2, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Back"));
    }
};

} // namespace

MarkPickerHeader::MarkPickerHeader(const QString &title, const QString &reference, const QString &quote,
                                   std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
{
    auto *column = flushColumn(this, 6);

    // Made without a parent because the column is already this widget's layout; addLayout below
    // takes ownership. The button and the reference are given this widget as parent directly.
    auto *top = flushRow(nullptr, 8);
    _back = new MarkHeaderBackButton(std::move(onBack), this);
    top->addWidget(_back);
    _reference = new KitText(reference,
                             {.font = kitFont(12), .colour = [] { return AppColors::textMuted(); }, .wrap = false,
                              .alignment = Qt::AlignRight | Qt::AlignVCenter},
                             this);
    // The stretch hands the reference all the width the button leaves, and its right alignment
    // then carries the text to the far end.
    top->addWidget(_reference, 1);
    column->addLayout(top);

    QFont titleFont = kitFont(15, 700);
    _title = new KitText(title, {.font = titleFont, .alignment = Qt::AlignHCenter | Qt::AlignTop}, this);
    column->addWidget(_title);

    // The frame has a layout of its own, so the quote is its child and the padding falls between
    // the border and the text.
    auto *frame = new OutlinedSurface(10, this);
    auto *inside = new QVBoxLayout(frame);
    inside->setContentsMargins(kQuotePadX, kQuotePadY, kQuotePadX, kQuotePadY);
    QFont quoteFont = kitFont(13.5);
    quoteFont.setItalic(true);
    _quote = new KitText(quote, {.font = quoteFont, .colour = [] { return AppColors::textSecondary(); }, .maxLines = 2},
                         frame);
    inside->addWidget(_quote);
    // Comes on top of the column's own spacing, setting the quote further from the title than the
    // title is from the line above.
    column->addSpacing(4);
    column->addWidget(frame);
}

} // namespace lectorio
