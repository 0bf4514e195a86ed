/*
 * Computes its own geometry from one set of padding constants. _verseTop fixes where the verse
 * starts, the size methods add to it, and resizeEvent places the verse child by the same sums.
 * Padding or reference style must change through these shared values, or the promised height and
 * the placed verse would disagree.
 */
#include "features/word_study/presentation/widgets/word_study_example_card.h"

#include "features/word_study/presentation/widgets/word_study_verse_text.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPainter>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kExampleCardRadius = 14;
constexpr QMargins kExampleCardPadding{14, 12, 14, 12};
constexpr int kReferenceGap = 4;

KitTextStyle exampleReferenceStyle()
{
    return {.font = kitFont(13, 600), .colour = &AppColors::primary, .wrap = false};
}

// Rounded up to whole units so a fractional line is not cut: a step of 16.2 gives 17.
int exampleReferenceHeight() { return int(std::ceil(KitText::lineStep(exampleReferenceStyle()))); }

} // namespace

WordStudyExampleCard::WordStudyExampleCard(const WordStudyOccurrence &occurrence,
                                           const QList<std::pair<QString, bool>> &runs, std::function<void()> onTap,
                                           QWidget *parent)
    : TapSurface(std::move(onTap), parent),
      _reference(occurrence.bookName + QLatin1Char(' ') + QString::number(occurrence.chapter) + QLatin1Char(':')
                 + QString::number(occurrence.verse)),
      _verse(new WordStudyVerseText(runs, kitFont(13), this))
{
    setObjectName(QStringLiteral("WordStudyExampleCard"));
    setAccessibleName(_reference);
    _verse->setObjectName(QStringLiteral("WordStudyExampleText"));
    // Lets presses on the verse text pass through to the card, so onTap works there as well.
    _verse->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
}

// With a reference 17 high this is 12 + 17 + 4 = 33.
int WordStudyExampleCard::_verseTop() const { return kExampleCardPadding.top() + exampleReferenceHeight() + kReferenceGap; }

// A card 300 wide leaves 272 for the verse. Below 28 the padding alone exceeds the width, so the
// inner width is held at 0.
int WordStudyExampleCard::heightForWidth(int width) const
{
    const int inner = std::max(0, width - kExampleCardPadding.left() - kExampleCardPadding.right());
    return _verseTop() + _verse->heightForWidth(inner) + kExampleCardPadding.bottom();
}

QSize WordStudyExampleCard::sizeHint() const
{
    const QSize verse = _verse->sizeHint();
    return {kExampleCardPadding.left() + verse.width() + kExampleCardPadding.right(),
            _verseTop() + verse.height() + kExampleCardPadding.bottom()};
}

// Leaves out the verse's own size, so a long verse does not keep the card from being narrowed.
QSize WordStudyExampleCard::minimumSizeHint() const
{
    return {kExampleCardPadding.left() + kExampleCardPadding.right(), _verseTop() + kExampleCardPadding.bottom()};
}

void WordStudyExampleCard::resizeEvent(QResizeEvent *event)
{
    TapSurface::resizeEvent(event);
    const int inner = std::max(0, width() - kExampleCardPadding.left() - kExampleCardPadding.right());
    // Asks for the height at the same inner width as heightForWidth, so a card given that height
    // keeps its bottom padding.
    _verse->setGeometry(kExampleCardPadding.left(), _verseTop(), inner, _verse->heightForWidth(inner));
}

void WordStudyExampleCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The background goes first, under the reference; the verse child paints itself on top after
    // this event.
    paintBoxDecoration(painter, rect().toRectF(), gradientCardDecoration(kExampleCardRadius, {.shadow = false}), false);
    KitText::paint(painter, _reference, exampleReferenceStyle(),
                   QRectF(kExampleCardPadding.left(), kExampleCardPadding.top(),
                          width() - kExampleCardPadding.left() - kExampleCardPadding.right(), exampleReferenceHeight()));
}

} // namespace lectorio
