/*
 * Lays out and paints a fixed stack of centred lines over a soft backdrop, and runs its entrance
 * once. The first show event starts the animation controller, whose changes ask for repaints;
 * paintEvent turns the curved progress into opacity and offset. The height is summed from the same
 * line constants that painting steps through, so the two must change together. The content is set
 * at construction and not altered afterwards.
 */
#include "features/living_scene/presentation/widgets/keyword_reveal.h"

#include "features/living_scene/presentation/widgets/scene_foreground.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "theme/reading_font_style.h"
#include "utils/animation_controller.h"

#include <QPainter>
#include <QRadialGradient>
#include <QTextOption>

#include <algorithm>
#include <chrono>
#include <utility>

namespace lectorio {

namespace {

using namespace std::chrono_literals;

constexpr auto kRevealDuration = 700ms;
// Less than kPaddingBelow, so the last line stays inside the widget even at the start of the rise.
constexpr double kRise = 8;
constexpr int kMarginAbove = 12;
constexpr int kPaddingAbove = 6;
constexpr int kPaddingBelow = 10;
constexpr int kHeadlineLine = 16;
constexpr int kWordLine = 46;
constexpr int kGlossLine = 21;
constexpr int kEchoLine = 15;
constexpr int kLineGap = 1;
constexpr int kEchoGap = 4;
constexpr int kPreferredWidth = 360;
// A share of the backdrop box's shorter side.
constexpr double kBackdropRadius = 0.72;

const QString kHebrewFamily = QStringLiteral("Noto Serif Hebrew");
// The shipped polytonic Greek serif stands first, before the usual serif faces.
const QString kGreekFamily = QStringLiteral("Noto Serif");

// Replaces the colour's own alpha rather than scaling it.
QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

QFont serifFont(double pixelSize)
{
    QFont font = kitFont(pixelSize);
    font = applyReadingFont(kGreekFamily, font);
    // setFamilies replaces the whole list, so the family chosen above is put back at its head and
    // the others serve as fallbacks.
    font.setFamilies({font.family(), QStringLiteral("Times New Roman"), QStringLiteral("serif")});
    return font;
}

QFont wordFont(bool hebrew)
{
    constexpr double kWordSize = 36;
    QFont font = hebrew ? applyReadingFont(kHebrewFamily, kitFont(kWordSize)) : serifFont(kWordSize);
    // Set last, so that both scripts get the same weight whatever the font helpers chose.
    font.setWeight(QFont::Medium);
    return font;
}

QFont glossFont()
{
    QFont font = serifFont(16);
    font.setItalic(true);
    return font;
}

void drawCentredLine(QPainter &painter, const QRectF &line, const QString &text, const QFont &font,
                     const QColor &colour, Qt::LayoutDirection direction = Qt::LeftToRight)
{
    QTextOption option(Qt::AlignHCenter | Qt::AlignVCenter);
    option.setTextDirection(direction);
    // Text stays on one row, which is what lets the panel's height ignore its width.
    option.setWrapMode(QTextOption::NoWrap);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(line, text, option);
}

} // namespace

KeywordRevealColors keywordRevealColors(bool onScene)
{
    // A scene outranks the theme: with onScene true the dark colours are used even while the app
    // is light.
    const bool light = !onScene && AppColors::brightness() == Brightness::light;
    if (light)
        return {AppColors::background(),      QColor::fromRgba(0xFF2F7D4A), QColor::fromRgba(0xFFA9562B),
                QColor::fromRgba(0xFF2A2419), QColor::fromRgba(0xFF4F4636), QColor::fromRgba(0xFF7A5A22)};
    // Values fill the struct by position. The headline and echo colours are shared by both dark
    // cases; only the backdrop, word and transliteration depend on whether a scene lies beneath.
    return {onScene ? QColor::fromRgba(0xFF0A121E) : AppColors::background(),
            QColor::fromRgba(0xFF34C759),
            QColor::fromRgba(0xFFE5484D),
            onScene ? QColor::fromRgba(SceneForeground::text) : AppColors::text(),
            onScene ? QColor::fromRgba(SceneForeground::textSecondary) : AppColors::textSecondary(),
            QColor::fromRgba(0xFFD9B46A)};
}

// The argument is moved from at once, so the body must read _content and not content.
KeywordReveal::KeywordReveal(Content content, QWidget *parent) : QWidget(parent), _content(std::move(content))
{
    // Clicks pass through to whatever lies beneath the panel.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // One node: assistive technology reads the word, not the painted lines.
    setSemantics(this, _content.word.semanticsLabel(), false);
}

QString KeywordReveal::headline() const
{
    // The answer's letter is used only for a wrong pick.
    if (_content.correct)
        return QStringLiteral("CORRECT · ") + _content.reference;
    return QStringLiteral("ANSWER: ") + _content.answerLetter + QStringLiteral(" · ") + _content.reference;
}

QString KeywordReveal::glossLine() const
{
    return _content.word.transliteration + QStringLiteral(" — “") + _content.word.gloss + QStringLiteral("”");
}

std::optional<QString> KeywordReveal::echoLine() const
{
    // Tests for presence, as contentHeight() does, so a row is painted exactly when room was
    // reserved for it.
    if (!_content.word.echo)
        return std::nullopt;
    return QStringLiteral("ECHO · ") + _content.word.echo->toUpper();
}

double KeywordReveal::progress() const
{
    // Built once and shared by all panels. Before start() there is no controller, and the progress
    // is 0.
    static const QEasingCurve curve = cubicBezier(0.2, 0.8, 0.2, 1.0);
    return _in ? curve.valueForProgress(_in->value()) : 0.0;
}

// 16 + 1 + 46 + 1 + 21 = 85 px, or 104 px with the echo's gap and line.
int KeywordReveal::contentHeight() const
{
    int height = kHeadlineLine + kLineGap + kWordLine + kLineGap + kGlossLine;
    if (_content.word.echo)
        height += kEchoGap + kEchoLine;
    return height;
}

QSize KeywordReveal::sizeHint() const
{
    return {kPreferredWidth, heightForWidth(kPreferredWidth)};
}

QSize KeywordReveal::minimumSizeHint() const
{
    // The width may shrink to nothing, but the full height is always asked for.
    return {0, heightForWidth(kPreferredWidth)};
}

int KeywordReveal::heightForWidth(int) const
{
    // 113 px without an echo and 132 px with one, at any width.
    return kMarginAbove + kPaddingAbove + contentHeight() + kPaddingBelow;
}

void KeywordReveal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Hiding and showing the panel again does not replay the entrance.
    if (!_started)
        start();
}

void KeywordReveal::start()
{
    _started = true;
    _in = new AnimationController(kRevealDuration, this);
    // Connected before either branch below, so that a change made there already reaches update().
    connect(_in, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    if (MotionPreference::instance().animationsDisabled())
        _in->setValue(1.0);
    else
        _in->forward();
}

void KeywordReveal::paintEvent(QPaintEvent *)
{
    const double t = progress();
    if (t <= 0.0)
        return;
    const KeywordRevealColors colours = keywordRevealColors(_content.onScene.value_or(false));
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(t);
    // At t = 0.5 the panel is half opaque and sits 4 px below its final place.
    painter.translate(0, (1.0 - t) * kRise);

    const QRectF box(0, kMarginAbove, width(), height() - kMarginAbove);
    // Without an echo the box is 101 px high, so in a wider panel the radius is about 73 px;
    // beyond it the fill is fully clear.
    QRadialGradient backdrop(box.center(), kBackdropRadius * std::min(box.width(), box.height()));
    backdrop.setColorAt(0.0, withAlpha(colours.backdrop, 0.94));
    backdrop.setColorAt(0.625, withAlpha(colours.backdrop, 0.7));
    backdrop.setColorAt(1.0, withAlpha(colours.backdrop, 0.0));
    painter.fillRect(box, backdrop);

    double top = box.top() + kPaddingAbove;
    // Each call returns the next row and moves top past it, so the order of calls is the layout:
    // headline 18 to 34, word 35 to 81, gloss 82 to 103, echo 107 to 122.
    const auto nextLine = [&](int lineHeight) {
        const QRectF line(0, top, width(), lineHeight);
        top += lineHeight;
        return line;
    };
    drawCentredLine(painter, nextLine(kHeadlineLine), headline(), kitFont(12, 700, 1.4),
                    _content.correct ? colours.headlineCorrect : colours.headlineWrong);
    top += kLineGap;
    // Chooses the font and the text direction together.
    const bool hebrew = _content.word.isHebrew;
    drawCentredLine(painter, nextLine(kWordLine), _content.word.text, wordFont(hebrew), colours.word,
                    hebrew ? Qt::RightToLeft : Qt::LeftToRight);
    top += kLineGap;
    drawCentredLine(painter, nextLine(kGlossLine), glossLine(), glossFont(), colours.transliteration);
    if (const std::optional<QString> echo = echoLine()) {
        top += kEchoGap;
        drawCentredLine(painter, nextLine(kEchoLine), *echo, kitFont(11, 700, 1.3), colours.echo);
    }
}

} // namespace lectorio
