/*
 * Lays out the libraries tour slide as a centred icon, a heading, a line of text and one row per
 * entry of libraryShowcases(), all inside a scroll area. A row is half widget, half painting: the
 * item tiles run in a LibraryMarquee child at the left, while the card, title, arrow and chip are
 * drawn by the row itself at the right. Both halves measure the same texts with the same two
 * fonts, so a change to a gap or font must be made in the measuring and in the painting alike.
 */
#include "features/onboarding/presentation/widgets/welcome_libraries_slide.h"

#include "features/onboarding/application/demo_topic_colors.h"
#include "features/onboarding/presentation/widgets/library_marquee.h"
#include "shared/widgets/navigation/tour_slide_scroll.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kLibrariesSlideMaxWidth = 680;
constexpr int kLibraryRowPadding = 10;
constexpr int kLibraryRowGap = 14;
constexpr double kLibraryRowRadius = 14;

QFont libraryRowTitleFont() { return kitFont(15, 700); }
QFont libraryChipFont() { return kitFont(12, 700); }

// Colours go round the palette by index: with six colours, item 5 takes the last and item 6 starts
// again at the first.
QList<LibraryMarqueeTile> marqueeTilesOf(const LibraryShowcase &showcase)
{
    const QList<QColor> palette = libraryTilePalette();
    QList<LibraryMarqueeTile> tiles;
    for (int i = 0; i < showcase.items.size(); ++i) {
        const LibraryItem &item = showcase.items[i];
        tiles.append({item.name, palette[i % palette.size()], showcase.icon, item.imageUrl, showcase.tilePicture});
    }
    return tiles;
}

} // namespace

QList<QColor> libraryTilePalette()
{
    QList<QColor> palette{AppColors::accent(), AppColors::primary()};
    // A topic without a demo colour gets the muted text colour, so the palette keeps its six
    // entries and the modulo in marqueeTilesOf never divides by zero.
    for (const char *topic : {"covenant", "grace", "faith", "trinity"})
        palette.append(QColor::fromRgba(demoTopicColor(QString::fromLatin1(topic)).value_or(AppColors::textMuted().rgba())));
    return palette;
}

// The tiles are built from _showcase because the parameter has been moved from by then; this
// relies on _showcase being declared before _marquee.
_LibraryRow::_LibraryRow(LibraryShowcase showcase, int direction, QWidget *parent)
    : QWidget(parent), _showcase(std::move(showcase)), _marquee(new LibraryMarquee(marqueeTilesOf(_showcase), direction))
{
    setObjectName(QStringLiteral("LibraryRow:") + _showcase.title);
    // Covers the marquee too, so clicks pass through the row to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _marquee->setParent(this);
    // The marquee is a child and paints itself, so the opacity set on the painter in paintEvent
    // doesn't reach it; it has to be given the same value here.
    _marquee->setOpacity(opacity());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(LibraryMarquee::kHeight + 2 * kLibraryRowPadding);
}

QString _LibraryRow::chipText() const { return _showcase.soon ? QStringLiteral("Soon") : _showcase.verse; }

// Width of the text column at the right, the wider of two lines: the title with a 6 px gap and a
// 16 px arrow, or the chip text with 10 px on each side. A title of 150 and a chip text of 60 give
// max(172, 80) = 172.
double _LibraryRow::columnWidth() const
{
    const double title = kitTextAdvance(_showcase.title, libraryRowTitleFont()) + 6 + 16;
    const double chip = kitTextAdvance(chipText(), libraryChipFont()) + 20;
    return std::ceil(std::max(title, chip));
}

// Title line (22), gap (7) and chip are centred as one block, and the chip is its lower part. In a
// row 80 high with a chip of 25 the block is 54, starts at 13, and the chip's top is 13 + 22 + 7 =
// 42.
QRectF _LibraryRow::chipRect() const
{
    const double w = kitTextAdvance(chipText(), libraryChipFont()) + 20;
    const double h = QFontMetricsF(libraryChipFont()).height() + 10;
    const double titleHeight = 22;
    const double total = titleHeight + 7 + h;
    const double top = (height() - total) / 2 + titleHeight + 7;
    return {width() - kLibraryRowPadding - w, top, w, h};
}

QSize _LibraryRow::sizeHint() const
{
    return {int(2 * kLibraryRowPadding + 6 * 68 + kLibraryRowGap + columnWidth()), LibraryMarquee::kHeight + 2 * kLibraryRowPadding};
}

// The marquee gets what the text column leaves: a row of 600 with a column of 172 gives 600 - 20 -
// 14 - 172 = 394. In a row too narrow for both it shrinks to 0 rather than to a negative width.
void _LibraryRow::resizeEvent(QResizeEvent *)
{
    const int marqueeWidth = std::max(0, int(width() - 2 * kLibraryRowPadding - kLibraryRowGap - columnWidth()));
    _marquee->setGeometry(kLibraryRowPadding, kLibraryRowPadding, marqueeWidth, LibraryMarquee::kHeight);
}

void _LibraryRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setOpacity(opacity());
    paintBoxDecoration(painter, QRectF(rect()), stainedGlassCardDecoration(kLibraryRowRadius, AppColors::borderLight()));

    const QRectF chip = chipRect();
    const double right = width() - kLibraryRowPadding;
    const QFont titleFont = libraryRowTitleFont();
    const double titleWidth = kitTextAdvance(_showcase.title, titleFont);
    // Measured back from the chip, 7 px gap and 22 px height, so the vertical centring is worked
    // out only in chipRect.
    const QRectF titleLine(right - titleWidth - 6 - 16, chip.top() - 7 - 22, titleWidth + 6 + 16, 22);
    painter.setFont(titleFont);
    painter.setPen(AppColors::text());
    // The extra pixel keeps a fractional text width from clipping the last letter.
    painter.drawText(QRectF(titleLine.left(), titleLine.top(), titleWidth + 1, titleLine.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, _showcase.title);
    paintIcon(painter, QRectF(right - 16, titleLine.center().y() - 8, 16, 16), QStringLiteral("arrow_forward"),
              std::nullopt, AppColors::primary(), 16);

    const QColor tone = _showcase.soon ? AppColors::textMuted() : AppColors::primary();
    QPainterPath pill;
    // Half a pixel inward on each side, so the 1 px outline, which is centred on the path, stays
    // within the chip's rectangle.
    pill.addRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(pill, withAlpha(tone, 0.10));
    painter.setPen(QPen(withAlpha(tone, 0.40), 1));
    painter.drawPath(pill);
    painter.setFont(libraryChipFont());
    painter.setPen(tone);
    painter.drawText(chip, Qt::AlignCenter, chipText());
}

WelcomeLibrariesSlide::WelcomeLibrariesSlide(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WelcomeLibrariesSlide"));
    auto *content = new QWidget;
    auto *column = flushColumn(content, 0);
    column->addWidget(new KitIcon(QStringLiteral("collections_bookmark_outlined"), 48, &AppColors::primary), 0,
                      Qt::AlignHCenter);
    column->addSpacing(10);
    column->addWidget(new KitText(QStringLiteral("Libraries linked to Scripture"),
                                  {.font = kitFont(24, 700), .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    column->addSpacing(4);
    column->addWidget(new KitText(QStringLiteral("Explore resources that connect directly to Bible verses."),
                                  {.font = kitFont(13), .colour = &AppColors::textSecondary, .lineHeight = 1.4,
                                   .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    column->addSpacing(18);
    const QList<LibraryShowcase> showcases = libraryShowcases();
    for (int i = 0; i < showcases.size(); ++i) {
        if (i > 0)
            column->addSpacing(12);
        // Neighbouring rows get opposite directions: -1 for rows 0, 2 and so on, 1 for those
        // between.
        auto *row = new _LibraryRow(showcases[i], i % 2 == 0 ? -1 : 1);
        _rows.append(row);
        column->addWidget(row);
    }
    _scroll = TourSlideScroll::filling(this, content, kLibrariesSlideMaxWidth, QMargins(24, 24, 24, 24));
}

} // namespace lectorio
