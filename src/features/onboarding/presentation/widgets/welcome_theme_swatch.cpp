/*
 * Paints the round palette sample and the verse card from palettes that both widgets hold by
 * value. The swatch's own paintEvent draws glow, disc, ring and label, and the glass overlay and
 * the "Aa" face are children stacked over that in turn. circle() is the one source of the disc's
 * geometry, so painting and child placement agree at any size.
 */
#include "features/onboarding/presentation/widgets/welcome_theme_swatch.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/effects/stained_glass_band.h"
#include "shared/widgets/effects/stained_glass_swatch.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lectorio {

namespace {

QColor welcomeColourTowards(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

// "Aa" over the glass, in the palette's text colour.
class WelcomeSwatchFace final : public QWidget {
public:
    WelcomeSwatchFace(const BibleThemePalette &palette, QWidget *parent) : QWidget(parent), _palette(palette)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setFont(kitFont(14, 700));
        if (_palette.isStainedGlass()) {
            // Drawn first and one pixel lower, so the letters cover most of it and the rest reads
            // as a shadow.
            painter.setPen(QColor(0, 0, 0, 120));
            painter.drawText(rect().translated(0, 1), Qt::AlignCenter, QStringLiteral("Aa"));
        }
        painter.setPen(_palette.text);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Aa"));
    }

private:
    BibleThemePalette _palette;
};

} // namespace

// _palette is declared before the two children, so it is already filled when they are built from
// it. The face is created after the glass and so lies above it.
WelcomeThemeSwatch::WelcomeThemeSwatch(BibleThemePalette palette, bool selected, std::function<void()> onTap,
                                       QWidget *parent)
    : TapSurface(std::move(onTap), parent), _palette(std::move(palette)), _selected(selected),
      _glass(new StainedGlassSwatchOverlay(_palette, this)), _face(new WelcomeSwatchFace(_palette, this))
{
    setObjectName(QStringLiteral("WelcomeThemeSwatch:") + _palette.id);
    _glass->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSemantics(this, _palette.label, true);
    setSemanticsSelected(this, selected);
}

void WelcomeThemeSwatch::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    setSemanticsSelected(this, selected);
    update();
}

bool WelcomeThemeSwatch::showsGlass() const { return _glass->showsGlass(); }

QRectF WelcomeThemeSwatch::circle() const
{
    // Keeps 18 pixels for the label (a gap of 4 and 14 of text) and a margin of 4 around the disc.
    // At 80 by 98 the side is min(80, 80) - 8 = 72, so the disc spans 4 to 76 and the label starts
    // at 80. A tiny widget gives 0, not a negative side.
    const double side = std::max(0.0, std::min<double>(width(), height() - 18) - 8);
    return {(width() - side) / 2, 4, side, side};
}

void WelcomeThemeSwatch::resizeEvent(QResizeEvent *)
{
    // Rounds outward, so the children still cover a disc that starts on a half pixel.
    const QRect box = circle().toAlignedRect();
    _glass->setGeometry(box);
    _face->setGeometry(box);
}

void WelcomeThemeSwatch::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF disc = circle();
    const QColor accent = AppColors::primary();
    if (_selected) {
        // Six filled discs, largest first: i = 6 reaches 7 pixels out at alpha 0.015, i = 1
        // reaches 2 at 0.088, and their overlap thickens the glow towards the disc. The palette
        // fill must follow, as it covers their middle.
        for (int i = 6; i >= 1; --i) {
            QColor glow = accent;
            glow.setAlphaF(float(0.55 * 0.16 * (7 - i) / 6.0));
            painter.setPen(Qt::NoPen);
            painter.setBrush(glow);
            painter.drawEllipse(disc.adjusted(-i - 1, -i - 1, i + 1, i + 1));
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(_palette.fill(disc));
    painter.drawEllipse(disc);
    if (_selected) {
        // A pen is centred on its path, so an inset of half its width (2 here, 0.5 for the thin
        // border) keeps the stroke inside the disc.
        painter.setPen(QPen(accent, 4));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(disc.adjusted(2, 2, -2, -2));
    } else {
        painter.setPen(QPen(_palette.border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    // Set before fontMetrics() is read, as eliding has to measure the weight that is drawn.
    painter.setFont(kitFont(10, _selected ? 700 : 500));
    painter.setPen(_selected ? accent : AppColors::textSecondary());
    const QRectF label(0, disc.bottom() + 4, width(), 14);
    painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop,
                     painter.fontMetrics().elidedText(_palette.label, Qt::ElideRight, width()));
}

WelcomeThemePreviewCard::WelcomeThemePreviewCard(const BibleThemePalette &palette, QWidget *parent)
    : QWidget(parent), _palette(palette)
{
    setObjectName(QStringLiteral("WelcomeThemePreviewCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(84);
}

void WelcomeThemePreviewCard::setPalette(const BibleThemePalette &palette)
{
    _palette = palette;
    update();
}

QString WelcomeThemePreviewCard::caption() const { return QStringLiteral("JOHN 3:16  ·  ") + _palette.label; }

void WelcomeThemePreviewCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath card;
    card.addRoundedRect(box, 12, 12);
    painter.fillPath(card, _palette.fill(box));
    // The glass goes between fill and border, so it tints the card without covering the outline.
    if (_palette.isStainedGlass()) {
        const StainedGlassTexture texture{welcomeColourTowards(_palette.primary, QColor(0x0A, 0x0A, 0x14), 0.66), 7, 360};
        const QImage overlay = texture.overlay(size(), CornerRadii::all(12), 0.3, devicePixelRatioF());
        painter.drawImage(QRectF(rect()), overlay);
    }
    painter.setPen(QPen(_palette.border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(card);
    const QRectF icon(16, (height() - 26) / 2.0, 26, 26);
    paintIcon(painter, icon, QStringLiteral("menu_book"), std::nullopt, _palette.primary, 26);
    const double left = icon.right() + 12;
    painter.setFont(kitFont(10, 700, 0.6));
    painter.setPen(_palette.primary);
    painter.drawText(QRectF(left, 18, width() - left - 16, 14), Qt::AlignLeft | Qt::AlignTop, caption());
    KitTextStyle verse;
    verse.font = kitFont(13);
    verse.maxLines = 2;
    verse.lineHeight = 1.3;
    const QStringList lines = KitText::linesFor(QStringLiteral("For God so loved the world that he gave his only Son."),
                                                verse, width() - left - 16);
    painter.setFont(verse.font);
    painter.setPen(_palette.text);
    double y = 36;
    for (const QString &line : lines) {
        painter.drawText(QRectF(left, y, width() - left - 16, 17), Qt::AlignLeft | Qt::AlignTop, line);
        // Has to match the verse's font size and line height: the tops are 36 and 52.9, so the
        // second line's box ends at 69.9 inside the 84 high card.
        y += 13 * 1.3;
    }
}

} // namespace lectorio
