/*
 * Draws a verse heading in small faded capitals and can also tell its height before any widget
 * exists. The constructor and the static height function share one font helper and the same
 * spacing constants. A change to the text, font, line height or margins in one must be made in the
 * other, or the measured height no longer matches the widget.
 */
#include "features/bible/presentation/widgets/bible_verse_superscription.h"

#include "shared/widgets/text/kit_text.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kSuperscriptionSizeShare = 0.82;
constexpr int kSuperscriptionWeight = 600;
constexpr double kSuperscriptionLetterSpacing = 0.8;
constexpr double kSuperscriptionLineHeight = 1.3;
constexpr double kSuperscriptionOpacity = 0.68;
constexpr int kSuperscriptionSpaceAbove = 12;
constexpr int kSuperscriptionSpaceBelow = 6;

QFont superscriptionFont(const VerseTextStyle &style)
{
    // A verse size of 20 gives a heading size of 16.4.
    QFont font = verseFont(style.family, style.size * kSuperscriptionSizeShare, kSuperscriptionWeight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, kSuperscriptionLetterSpacing);
    return font;
}

} // namespace

double BibleVerseSuperscription::heightFor(const QString &text, const VerseTextStyle &style, bool mid, double width)
{
    // Measured in capitals because they are wider and can add letters: "ß" becomes "SS".
    const KitTextStyle shown{.font = superscriptionFont(style), .lineHeight = kSuperscriptionLineHeight};
    return (mid ? kSuperscriptionSpaceAbove : 0) + KitText::heightFor(text.toUpper(), shown, width)
           + kSuperscriptionSpaceBelow;
}

BibleVerseSuperscription::BibleVerseSuperscription(const QString &text, const VerseTextStyle &style, bool mid,
                                                   QWidget *parent)
    : QWidget(parent)
{
    _colour = style.color.isValid() ? style.color : QColor(Qt::black);
    // Scales the colour's own alpha instead of replacing it: opaque becomes 0.68, and 0.5 becomes
    // 0.34.
    _colour.setAlphaF(_colour.alphaF() * kSuperscriptionOpacity);
    const QFont font = superscriptionFont(style);
    // The callback keeps its own copy of the colour, so it does not depend on this widget.
    const QColor colour = _colour;
    _text = new KitText(text.toUpper(), {.font = font, .colour = [colour] { return colour; }, .lineHeight = kSuperscriptionLineHeight},
                        this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, mid ? kSuperscriptionSpaceAbove : 0, 0, kSuperscriptionSpaceBelow);
    layout->addWidget(_text);
    // Its height follows its width: a fixed height held a layout's title to its one-line size hint.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString BibleVerseSuperscription::shownText() const { return _text->text(); }
QFont BibleVerseSuperscription::shownFont() const { return _text->style().font; }
QColor BibleVerseSuperscription::shownColour() const { return _colour; }

} // namespace lectorio
