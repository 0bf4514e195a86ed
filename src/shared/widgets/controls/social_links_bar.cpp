/*
 * Shows a website link and one round button per social link, either stacked, with the buttons
 * wrapping below the link, or in a single row that shrinks as a whole. The constructor settles the
 * mode by the way it parents the parts, and arrange() places them by hand at each resize. The size
 * methods repeat the gaps and sizes arrange() uses, so a change to one must be carried into the
 * others. The parts scale their own drawing from the geometry they are given, with no scale passed
 * to them.
 */
#include "shared/widgets/controls/social_links_bar.h"

#include "config/website_config.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/sheets/link_opening.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kSocialGap = 10;
constexpr double kLogoSize = 17;
constexpr double kGlobeSize = 16;

QColor socialForeground(bool lightOnDark) { return lightOnDark ? withAlpha(Qt::white, 0.85) : AppColors::textSecondary(); }
QColor socialFill(bool lightOnDark) { return lightOnDark ? withAlpha(Qt::white, 0.10) : AppColors::surface(); }
QColor socialBorder(bool lightOnDark) { return lightOnDark ? withAlpha(Qt::white, 0.28) : AppColors::borderLight(); }

QFont websiteFont()
{
    QFont font = kitFont(13, 600);
    font.setUnderline(true);
    return font;
}

// The globe and the underlined host name as one tap target. Its size hint is also the design width
// its painting scales from.
class WebsiteLink final : public TapSurface {
public:
    explicit WebsiteLink(bool lightOnDark)
        : TapSurface([this] { openLinkOrSay(this, websiteHomeUrl()); }), _lightOnDark(lightOnDark)
    {
        setObjectName(QStringLiteral("WebsiteLink"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setSemantics(this, websiteHost(), true);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // Padding, globe, gap, text and padding, rounded up so the text is not short of a
        // fraction: text 90.3 wide gives 10 + 16 + 8 + 90.3 + 10 = 134.3, so 135.
        return {int(std::ceil(10 + kGlobeSize + 8 + QFontMetricsF(websiteFont()).horizontalAdvance(websiteHost()) + 10)), 32};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor colour = socialForeground(_lightOnDark);
        if (isPressed())
            paintPill(painter, rect(), withAlpha(colour, 0.12));
        // Shrunk to fit the width when needed.
        const double natural = sizeHint().width();
        // Never enlarged: a natural width of 135 squeezed into 108 gives 0.8.
        const double scale = std::min(1.0, width() / natural);
        // Scales about the widget's centre. After the shift back, the code below draws in unscaled
        // coordinates, as if the widget still had its natural width.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.scale(scale, scale);
        painter.translate(-natural / 2, -height() / 2.0);
        paintIcon(painter, QRectF(10, (height() - kGlobeSize) / 2, kGlobeSize, kGlobeSize), QStringLiteral("language"),
                  std::nullopt, colour, kGlobeSize);
        painter.setFont(websiteFont());
        painter.setPen(colour);
        // The box is wider than the text needs, so the name is not clipped by it; the scale alone
        // makes it fit.
        painter.drawText(QRectF(10 + kGlobeSize + 8, 0, natural, height()), Qt::AlignLeft | Qt::AlignVCenter, websiteHost());
    }

private:
    bool _lightOnDark;
};

// A vertical line 1 × 18 with 10 of space after it.
class SocialDivider final : public QWidget {
public:
    explicit SocialDivider(bool lightOnDark) : _lightOnDark(lightOnDark) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // One eleventh of the width is line and the rest stays empty, so the line thins with the
        // row: 11 wide gives 1, 9 wide about 0.8.
        QPainter(this).fillRect(QRectF(0, 0, width() / 11.0, height()), socialBorder(_lightOnDark));
    }

private:
    bool _lightOnDark;
};

} // namespace

// The handler captures the URL itself and not the link, so the link is not needed once the
// constructor returns.
SocialIconButton::SocialIconButton(const SocialLink &link, bool lightOnDark, QWidget *parent)
    : TapSurface([this, url = link.url] { openLinkOrSay(this, url); }, parent), _service(link.service),
      _logoPath(link.logoPath), _lightOnDark(lightOnDark)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(link.service);
    setSemantics(this, QStringLiteral("Lectorio on ") + link.service, true);
}

void SocialIconButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // A pen 1 wide reaches 0.5 to both sides of the path; the inset keeps the border's outer edge
    // inside the widget.
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(socialFill(_lightOnDark));
    painter.setPen(QPen(socialBorder(_lightOnDark), 1));
    painter.drawEllipse(circle);
    if (isPressed()) {
        // Without this the press tint would stroke the border a second time.
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(socialForeground(_lightOnDark), 0.12));
        painter.drawEllipse(circle);
    }
    // The logo drawn from its path data, tinted all in the foreground colour.
    const QColor tint = socialForeground(_lightOnDark);
    // The hex name carries no alpha, so the alpha goes in separately as the fill opacity: white at
    // 0.85 becomes #ffffff with about 0.85.
    const QByteArray svg = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'><path fill='%1' "
                                          "fill-opacity='%2' fill-rule='evenodd' d='%3'/></svg>")
                               .arg(tint.name(QColor::HexRgb))
                               .arg(tint.alphaF())
                               .arg(_logoPath)
                               .toUtf8();
    QSvgRenderer logo(svg);
    // Keeps the logo's share of the button when the row shrinks: 17 at the full 38, 8.5 at 19.
    const double size = kLogoSize * width() / kSize;
    logo.render(&painter, QRectF((width() - size) / 2, (height() - size) / 2, size, size));
}

SocialLinksBar::SocialLinksBar(SocialLinksBarOptions options, QWidget *parent)
    : QWidget(parent), _options(options), _website(new WebsiteLink(options.lightOnDark)), _buttons(new QWidget(this))
{
    _website->setParent(this);
    // Made without a parent, because the mode below decides which widget holds them.
    for (const SocialLink &link : socialLinks())
        _icons.append(new SocialIconButton(link, options.lightOnDark));
    if (_options.singleRow) {
        auto *divider = new SocialDivider(options.lightOnDark);
        divider->setParent(this);
        // No field keeps the divider; arrange() finds it by this name among the direct children.
        divider->setObjectName(QStringLiteral("SocialDivider"));
        for (SocialIconButton *icon : _icons)
            icon->setParent(this);
        // A single row places the icons straight on the bar, so the holder goes. From here on
        // _buttons is null in this mode, and code that uses it must first rule out singleRow.
        delete _buttons;
        _buttons = nullptr;
    } else {
        auto *wrap = new WrapLayout(kSocialGap, kSocialGap, Qt::AlignHCenter, _buttons);
        for (SocialIconButton *icon : _icons)
            wrap->addWidget(icon);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QList<SocialIconButton *> SocialLinksBar::buttons() const { return _icons; }

int SocialLinksBar::naturalRowWidth() const
{
    // The divider's 11 already includes the space before the first icon. With a link 135 wide and
    // three icons: 135 + 11 + 3 × 38 + 2 × 10 = 280.
    return _website->sizeHint().width() + 11 + int(_icons.size()) * SocialIconButton::kSize +
           (int(_icons.size()) - 1) * kSocialGap;
}

double SocialLinksBar::rowScale() const
{
    // A natural width of 280 in a bar 224 wide gives 0.8; a wider bar leaves the row at 1.
    return _options.singleRow ? std::min(1.0, double(width()) / naturalRowWidth()) : 1.0;
}

QSize SocialLinksBar::sizeHint() const
{
    if (_options.singleRow)
        return {naturalRowWidth(), SocialIconButton::kSize};
    // The height is worked out for an assumed width of 300; heightForWidth() answers for the real
    // one.
    return {std::max(_website->sizeHint().width(), int(_icons.size()) * (SocialIconButton::kSize + kSocialGap)),
            heightForWidth(300)};
}

int SocialLinksBar::heightForWidth(int width) const
{
    // Rounded up so the scaled icons are not cut: 38 × 0.8 = 30.4 gives 31.
    if (_options.singleRow)
        return int(std::ceil(SocialIconButton::kSize * std::min(1.0, double(width) / naturalRowWidth())));
    return _website->sizeHint().height() + 12 + _buttons->layout()->heightForWidth(width);
}

void SocialLinksBar::resizeEvent(QResizeEvent *) { arrange(); }

void SocialLinksBar::arrange()
{
    if (!_options.singleRow) {
        const QSize website = _website->sizeHint();
        // Centred, and no wider than the bar; when that is too narrow, the link's own painting
        // shrinks to fit.
        _website->setGeometry((width() - std::min(website.width(), width())) / 2, 0, std::min(website.width(), width()),
                              website.height());
        _buttons->setGeometry(0, website.height() + 12, width(), _buttons->layout()->heightForWidth(width()));
        return;
    }
    // One row scaled down as a whole: the parts keep their places, smaller.
    const double scale = rowScale();
    const double rowWidth = naturalRowWidth() * scale;
    double x = (width() - rowWidth) / 2;
    const double mid = height() / 2.0;
    // Puts a part at x, centred on the row's middle, and moves x on by the unrounded width, so
    // rounding to whole pixels does not add up along the row. The calls below must therefore run
    // from left to right.
    const auto place = [&](QWidget *widget, QSize natural) {
        const QSizeF size = QSizeF(natural) * scale;
        widget->setGeometry(QRectF(x, mid - size.height() / 2, size.width(), size.height()).toRect());
        x += size.width();
    };
    place(_website, _website->sizeHint());
    if (auto *divider = findChild<QWidget *>(QStringLiteral("SocialDivider"), Qt::FindDirectChildrenOnly))
        place(divider, QSize(11, 18));
    for (int i = 0; i < _icons.size(); ++i) {
        // The first icon needs no gap, as the divider brings its own.
        if (i > 0)
            x += kSocialGap * scale;
        place(_icons[i], QSize(SocialIconButton::kSize, SocialIconButton::kSize));
    }
}

void SocialLinksBar::paintEvent(QPaintEvent *) {}

} // namespace lectorio
