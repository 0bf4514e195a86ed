/*
 * Lays out a sample verse as separately tappable words, with topic chips below, inside a frame
 * that depends on the palette. Taps leave through the two callbacks and change nothing here; the
 * owner answers by calling setScope, which passes the selection on to the words and the
 * whole-verse highlight to the wrap behind them.
 */
#include "features/onboarding/presentation/widgets/demo_verse_card.h"

#include "features/onboarding/presentation/widgets/demo_topic_chip.h"
#include "platform/motion_preference.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/animated_gradient.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kVerseCardRadius = 14;
constexpr auto kTintTime = std::chrono::milliseconds(120);
// Room for the selection tint on either side of a word.
constexpr double kWordInset = 2;

// Shared by sizeHint and paintEvent, so that a word is measured in the font it is drawn in.
QFont verseFont()
{
    QFont font = kitFont(14);
    font.setItalic(true);
    return font;
}

// The wrap of words, on a rounded primary tint while the whole verse is chosen.
class VerseWrap final : public QWidget {
public:
    // A plain field: whoever changes it must also call update().
    bool highlighted = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!highlighted)
            return;
        SmoothPainter painter(this);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(box, withAlpha(AppColors::primary(), 0.16));
    }
};

} // namespace

_VerseWord::_VerseWord(DemoVerseToken token, bool selected, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _token(std::move(token)), _selected(selected),
      _tint(new AnimationController(kTintTime, this))
{
    setObjectName(QStringLiteral("VerseWord:") + _token.text);
    setFixedSize(sizeHint());
    // Set straight to its end value, so a word created as selected does not fade in.
    _tint->setValue(selected ? 1 : 0);
    connect(_tint, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

// The height is 14 * 0.9 + 10 = 22.6, rounded up to 23; a word with an advance of 30.2 becomes
// 30.2 + 4 = 34.2, so 35 wide.
QSize _VerseWord::sizeHint() const
{
    // Line height 0.9 of the 14 px type, with room below for the underline.
    return {int(std::ceil(kitTextAdvance(_token.text, verseFont()) + 2 * kWordInset)), int(std::ceil(14 * 0.9 + 10))};
}

void _VerseWord::setSelected(bool selected)
{
    // setScope calls this on all words, so an unchanged one must not start its fade again.
    if (selected == _selected)
        return;
    _selected = selected;
    if (MotionPreference::instance().animationsDisabled())
        _tint->setValue(selected ? 1 : 0);
    else if (selected)
        _tint->forward();
    else
        _tint->reverse();
    // The underline changes at once and does not wait for the tint's animation.
    update();
}

// Gives opacity and thickness of the line; words without a key have none, which sets the ones that
// can be chosen singly apart from the rest.
std::optional<std::pair<double, double>> _VerseWord::underline() const
{
    if (!_token.key)
        return std::nullopt;
    return _selected ? std::pair{1.0, 2.0} : std::pair{0.5, 1.5};
}

void _VerseWord::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The tint's value scales the opacity: halfway through the fade it is 0.16 * 0.5 = 0.08.
    if (_tint->value() > 0) {
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 5, 5);
        painter.fillPath(box, withAlpha(AppColors::primary(), 0.16 * _tint->value()));
    }
    const QFont font = verseFont();
    painter.setFont(font);
    painter.setPen(AppColors::text());
    const QFontMetricsF metrics(font);
    // Centres the line of text, then lifts it by 1 px. With a height of 23, a font height of 17
    // and an ascent of 13, the baseline is 3 + 13 - 1 = 15.
    const double baseline = (height() - metrics.height()) / 2 + metrics.ascent() - 1;
    painter.drawText(QPointF(kWordInset, baseline), _token.text);
    if (const auto line = underline()) {
        // Half the thickness is added so that the line's upper edge stays put when it grows. With
        // baseline 15 and descent 4 that edge is at 17.4, and the centre at 18.15 for 1.5 px or
        // 18.4 for 2 px.
        const double y = baseline + metrics.descent() * 0.6 + line->second / 2;
        painter.setPen(QPen(withAlpha(AppColors::text(), line->first), line->second, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(kWordInset, y), QPointF(width() - kWordInset, y));
    }
}

DemoVerseCard::DemoVerseCard(std::function<void(const QString &)> onSelectWord, std::function<void()> onVerse,
                             QWidget *parent)
    : QWidget(parent), _verse(new VerseWrap)
{
    setObjectName(QStringLiteral("DemoVerseCard"));
    // Built without a parent and adopted below by whichever frame is chosen.
    auto *content = new QWidget;
    auto *row = paddedRow(content, QMargins(16, 16, 16, 16), 14);
    row->addWidget(KitIcon::svg(QStringLiteral("assets/icons/notes_3.svg"), 38, &AppColors::primary), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    column->addWidget(new KitText(QStringLiteral("JOHN 3:16"),
                                  {.font = kitFont(11, 700, 1.2), .colour = &AppColors::primary, .wrap = false}));
    auto *wrap = new WrapLayout(2, 2, Qt::AlignLeft, _verse);
    wrap->setContentsMargins(2, 2, 2, 2);
    for (const DemoVerseToken &token : demoVerseTokens()) {
        // A word with a key reports a copy of that key, which stays valid after the loop; a word
        // without one stands for the whole verse.
        std::function<void()> tap = token.key ? std::function<void()>([onSelectWord, key = *token.key] { onSelectWord(key); })
                                              : onVerse;
        auto *word = new _VerseWord(token, false, std::move(tap));
        _words.append(word);
        wrap->addWidget(word);
    }
    column->addWidget(_verse);
    auto *chips = new QWidget;
    auto *chipWrap = flushWrap(chips, 6, 6);
    for (const QString &topic : demoVerseTopics())
        chipWrap->addWidget(new DemoTopicChip(topic, {.fontSize = 11}));
    column->addWidget(chips);
    row->addLayout(column, 1);

    auto *outer = flushColumn(this);
    // The frame is chosen once, while the card is built: a palette with a card gradient gets the
    // glass overlay on an animated gradient, others the plain gradient card.
    if (const std::optional<QList<QColor>> colours = deepenedCardGradient()) {
        _onGradient = true;
        auto *glass = new DecoratedBox([] {
            BoxDecoration decoration;
            decoration.image = stainedGlassCardOverlay();
            decoration.borderColor = AppColors::border();
            decoration.radii = CornerRadii::all(kVerseCardRadius);
            return decoration;
        });
        auto *glassLayout = flushColumn(glass);
        glassLayout->addWidget(content);
        auto *gradient = new AnimatedGradient(*colours, glass);
        // The same radius as the glass on top, so the corners of both layers meet.
        gradient->setCornerRadius(kVerseCardRadius);
        outer->addWidget(gradient);
    } else {
        auto *card = new DecoratedBox([] { return gradientCardDecoration(kVerseCardRadius); });
        auto *cardLayout = flushColumn(card);
        cardLayout->addWidget(content);
        outer->addWidget(card);
    }
}

void DemoVerseCard::setScope(std::optional<QString> selectedKey, bool verseHighlighted)
{
    // The first test matters: two empty optionals compare equal, so without it clearing the
    // selection would mark all words that have no key. Words that share the chosen key are
    // selected together.
    for (_VerseWord *word : std::as_const(_words))
        word->setSelected(selectedKey && word->token().key == selectedKey);
    _verseHighlighted = verseHighlighted;
    // The cast holds because the constructor creates _verse as a VerseWrap.
    static_cast<VerseWrap *>(_verse)->highlighted = verseHighlighted;
    _verse->update();
}

} // namespace lectorio
