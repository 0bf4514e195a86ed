/*
 * Assembles the hero card as one tappable surface: a painted face, a column of text on it and a
 * painted button. The step's kind picks the accent, from which the band, the dark gradient, the
 * border and the ink of an undone button are derived. Step and done flag are fixed at
 * construction, so a change in either needs a new widget. The constructor fills the face first and
 * then hands it to the interactive card, which takes the tap for the whole surface.
 */
#include "features/devotional/presentation/widgets/devotional_scripture_hero.h"

#include "features/devotional/application/devotional_walk_content.h"
#include "features/devotional/presentation/widgets/devotional_step_tint.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/stained_glass_band.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kHeroRadius = 16;

QColor heroWhiteAt(double alpha) { return withAlpha(Qt::white, alpha); }

// The band, the gradient over it and the accent border.
class HeroFace final : public QWidget {
public:
    HeroFace(QColor accent, QWidget *parent = nullptr)
        : QWidget(parent), _accent(accent), _band(7, withAlpha(accent, 1.0), std::nullopt)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QRectF box = rect().toRectF();
        const QPainterPath shape = roundedPath(box, CornerRadii::all(kHeroRadius));
        painter.save();
        // The band is a rectangular pixmap, so without this clip it would show past the rounded
        // corners.
        painter.setClipPath(shape);
        painter.setOpacity(0.55);
        // The rendered band is reused between paints and made again only when there is none or the
        // size differs. The comparison is in device-independent units, since at a ratio of 2 a
        // widget 300 px wide can have a pixmap of 600.
        if (_bandPicture.isNull() || _bandPicture.deviceIndependentSize().toSize() != size())
            _bandPicture = _band.picture(size(), devicePixelRatioF());
        painter.drawPixmap(box.toRect(), _bandPicture);
        // Opacity applies to all later drawing, so it is reset before the gradient; left at 0.55
        // it would turn the 0.94 stop into about 0.52.
        painter.setOpacity(1);
        const QColor base = DevotionalScriptureHero::baseOf(_accent);
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        // The cover thins from 0.94 to 0.70 along the diagonal, so more of the glass shows towards
        // the bottom right.
        gradient.setColorAt(0, withAlpha(base, 0.94));
        gradient.setColorAt(1, withAlpha(base, 0.70));
        painter.fillPath(shape, gradient);
        painter.restore();
        // The inset of 0.7 is half the 1.4 pen width, which puts the stroke's outer edge on the
        // widget's edge instead of beyond it.
        painter.strokePath(roundedPath(box.adjusted(0.7, 0.7, -0.7, -0.7), CornerRadii::all(kHeroRadius)),
                           QPen(withAlpha(_accent, 0.85), 1.4));
    }

private:
    QColor _accent;
    StainedGlassPainter _band;
    QPixmap _bandPicture;
};

// The button look; the tap belongs to the card.
class HeroButton final : public QWidget {
public:
    // The ink colours the icons only. The label arrives with its own colour, which the caller has
    // to derive by the same rule.
    HeroButton(bool done, QColor accent, KitText *label, QWidget *parent = nullptr)
        : QWidget(parent), _done(done), _ink(done ? QColor(Qt::white) : lerpColor(accent, Qt::black, 0.4))
    {
        auto *row = paddedRow(this, QMargins(12, 12, 12, 12), 8);
        // This stretch and its twin at the end centre the icons and the label as one group.
        row->addStretch(1);
        if (done)
            row->addWidget(iconBox(QStringLiteral("check_circle")));
        row->addWidget(label);
        row->addWidget(iconBox(QStringLiteral("arrow_forward")));
        row->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QPainterPath shape = roundedPath(rect().toRectF().adjusted(0.5, 0.5, -0.5, -0.5), CornerRadii::all(12));
        painter.fillPath(shape, _done ? heroWhiteAt(0.14) : QColor(Qt::white));
        painter.strokePath(shape, QPen(heroWhiteAt(0.25), 1));
    }

private:
    QWidget *iconBox(const QString &name)
    {
        // The colour function captures the ink by value, so it does not depend on this button.
        // _ink is set in the initialiser list, before the constructor body calls this method.
        return new KitIcon(name, 16, [ink = _ink] { return ink; });
    }

    bool _done;
    QColor _ink;
};

} // namespace

QColor DevotionalScriptureHero::accentOf(DevotionalStepKind kind)
{
    return devotionalStepTableTint(kind).value_or(QColor::fromRgba(0xFF1A4FB0));
}

QColor DevotionalScriptureHero::baseOf(const QColor &accent)
{
    // The accent has little weight, so white text keeps a dark ground: even a pure white accent
    // lifts the blue channel from 26 to only about 72 of 255.
    return lerpColor(QColor::fromRgba(0xFF0E0B1A), accent, 0.2);
}

QString DevotionalScriptureHero::buttonText(bool done)
{
    return done ? QStringLiteral("Read today · open again") : QStringLiteral("Start reading");
}

// The accent is read from _step and not from the parameter, which has been moved from by then.
// This relies on _step being declared before _accent.
DevotionalScriptureHero::DevotionalScriptureHero(DevotionalStep step, bool done, std::function<void()> onTap,
                                                 QWidget *parent)
    : QWidget(parent), _step(std::move(step)), _done(done), _accent(accentOf(_step.kind))
{
    setObjectName(QStringLiteral("DevotionalScriptureHero"));
    auto *face = new HeroFace(_accent);
    auto *column = paddedColumn(face, QMargins(18, 16, 18, 16), 0);

    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(new KitIcon(_step.icon, 18, [] { return QColor(Qt::white); }));
    top->addWidget(new KitText(_step.toolLabel, {.font = kitFont(12.5, 800, 0.6),
                                                 .colour = [] { return heroWhiteAt(0.85); },
                                                 .wrap = false}),
                   1);
    top->addWidget(new KitText(QStringLiteral("%1 min").arg(_step.minutes),
                               {.font = kitFont(12), .colour = [] { return heroWhiteAt(0.72); }, .wrap = false}));
    column->addLayout(top);
    column->addSpacing(10);
    column->addWidget(new KitText(_step.title, {.font = kitFont(22, 800),
                                                .colour = [] { return QColor(Qt::white); },
                                                .lineHeight = 1.15}));
    // A body of white space alone counts as none, so no empty pair of quote marks appears; _quote
    // then stays null.
    if (_step.body && !_step.body->trimmed().isEmpty()) {
        column->addSpacing(8);
        _quote = new KitText(QChar(0x201C) + devotionalExcerpt(*_step.body, 180) + QChar(0x201D),
                             {.font = [] {
                                  // setItalic() changes the font in place and returns nothing, so
                                  // a lambda called on the spot supplies the finished font.
                                  QFont font = kitFont(14.5);
                                  font.setItalic(true);
                                  return font;
                              }(),
                              .colour = [] { return heroWhiteAt(0.86); },
                              .maxLines = 4,
                              .lineHeight = 1.45});
        column->addWidget(_quote);
    }
    column->addSpacing(14);
    // The ink repeats the 0.4 blend towards black that HeroButton uses for its icons; change both
    // together, or label and arrow will differ in colour.
    _buttonText = new KitText(buttonText(_done),
                              {.font = kitFont(15, 700),
                               .colour = [done = _done, ink = lerpColor(_accent, Qt::black, 0.4)] {
                                   return done ? QColor(Qt::white) : ink;
                               },
                               .wrap = false});
    column->addWidget(new HeroButton(_done, _accent, _buttonText));

    // The radius matches the clip and border of the face, so the corners of the two line up.
    _card = new InteractiveCard(face, std::move(onTap), CornerRadii::all(kHeroRadius));
    auto *outer = flushColumn(this);
    outer->addWidget(_card);
}

// Unlike _quote, _buttonText is set on every path through the constructor, so it needs no null
// test.
QString DevotionalScriptureHero::buttonLabel() const { return _buttonText->text(); }

} // namespace lectorio
