/*
 * Measures and paints one letter row by hand. The constructor prepares the texts, heightForWidth()
 * and sizeHint() measure them for the layout, and paintFace() walks down the same column, so
 * styles and gaps must agree between measuring and painting. The measured sizes and shaped texts
 * are mutable caches, and followKitFonts() has to run before they are used, or they would belong
 * to an earlier font.
 */
#include "features/letters/presentation/widgets/letter_article_row.h"

#include "constants/letter_traditions.h"
#include "features/letters/application/letter_portrait_source.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/painted_list_card.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QEvent>
#include <QHash>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kArticleInset = 12;
constexpr int kArticleMark = 54;
constexpr int kArticleMarkGap = 12;
constexpr int kArticleLineGap = 2;
constexpr int kArticleChipsGap = 6;
constexpr double kArticleRadius = 14;
// The mark, the gap beside it and the insets: the room the texts do not get.
constexpr int kArticleTextLeft = kArticleInset + kArticleMark + kArticleMarkGap;
// 12 + 54 + 12 puts the texts at 78, and the right inset makes 90: a row 390 wide leaves them 300.
constexpr int kArticleChrome = kArticleTextLeft + kArticleInset;

// The tradition and author lines don't wrap, so each is measured as one line whatever the width;
// the title and the topic pills make the height depend on it.
KitTextStyle articleTraditionStyle() { return {.font = kitFont(11, 800), .wrap = false}; }
KitTextStyle articleTitleStyle() { return {.font = kitFont(15, 700), .maxLines = 2, .wrap = true}; }
KitTextStyle articleAuthorStyle() { return {.font = kitFont(13, 500), .wrap = false}; }

// A list shows a few traditions on many rows: each tradition's line is shaped once for them all.
std::shared_ptr<const ShapedKitText> sharedTraditionLine(const QString &tradition)
{
    // The font is part of the key, so a line shaped in an earlier font is not returned after a
    // change.
    static QHash<std::pair<QFont, QString>, std::shared_ptr<const ShapedKitText>> lines;
    const KitTextStyle style = articleTraditionStyle();
    const std::pair<QFont, QString> key{style.font, tradition};
    if (auto it = lines.constFind(key); it != lines.constEnd())
        return *it;
    // Keeps the table bounded as fonts and traditions add up. Rows share ownership of their line,
    // so clearing the table takes nothing from a row that still paints it.
    if (lines.size() > 256)
        lines.clear();
    return *lines.insert(key, std::make_shared<const ShapedKitText>(tradition, style));
}

// A mark only for a portrait that may be read: without one, a row of a long list is one widget, not two.
LetterMark *portraitMark(const Letter &letter, const LetterLibrary &library, QWidget *row)
{
    // A null result is a normal outcome: paintFace() then draws the initial, and the open callback
    // receives a null mark.
    const std::optional<QString> portrait = library.portraits.value(letter.id);
    if (letterPortraitSource(portrait).kind == LetterPortraitSource::Kind::letterMark)
        return nullptr;
    return new LetterMark(letter, kArticleMark, false, portrait, row);
}

int articleLineHeight(const KitTextStyle &style) { return int(std::ceil(KitText::lineStep(style))); }

// The widest the text asks for, as a kit text does.
int articleNaturalWidth(const QString &text, const KitTextStyle &style)
{
    // Rounding up and adding one leaves at least a pixel to spare: an advance of 80.2 asks for 82,
    // and 80.0 for 81.
    return int(std::ceil(kitTextAdvance(text, style.font))) + 1;
}

// Paints the text's lines from `top` in the texts' column; returns the height it takes.
int paintArticleText(QPainter &painter, const ShapedKitText &text, const QColor &colour, double top, int width)
{
    // Also how measuredHeightForWidth() sizes the title, so the author line starts where the
    // measuring placed it.
    const int height = KitText::heightFor(text.text(), text.style(), width);
    text.paint(painter, QRectF(kArticleTextLeft, top, width, height), colour);
    return height;
}

} // namespace

// The initialisers rely on the header's order: the shaped texts read _tradition, _title and
// _authorLine, which must already be set. The tap callback reads its members when it runs, so it
// can be handed to the base before they exist; its test guards against calling an empty function.
// The accent is looked up by the tradition as given, not by its upper-case form.
LetterArticleRow::LetterArticleRow(const Letter &letter, const LetterLibrary &library, OpenLetter open, int maxChips,
                                   bool overflow, QWidget *parent)
    : PaintedCard(
          [this] {
              if (_open)
                  _open(_letterId, _mark);
          },
          CornerRadii::all(kArticleRadius), {}, parent, Shadows::withTheCard),
      _open(std::move(open)), _letterId(letter.id), _tradition(letter.tradition.toUpper()), _title(letter.title),
      _authorLine(letterAuthorLine(letter)), _accent(QColor::fromRgba(traditionColorArgb(letter.tradition))),
      _initial(letterInitialOf(letter)), _topics(library.topics.value(letter.id), maxChips, overflow),
      _mark(portraitMark(letter, library, this)),
      _shapedTradition(sharedTraditionLine(_tradition)), _shapedTitle(_title, articleTitleStyle()),
      _shapedAuthorLine(_authorLine, articleAuthorStyle())
{
    setObjectName(QStringLiteral("LetterArticleRow"));
    // The texts are painted, not child widgets, so assistive tools learn them from here.
    setAccessibleName(_title);
    setAccessibleDescription(_tradition + QStringLiteral(" · ") + _authorLine);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The mark stays where it is drawn, unseen: it holds the portrait and is where the flight starts.
    if (_mark) {
        _mark->move(markBox().topLeft());
        _mark->hide();
        // The hidden mark draws nothing on screen itself, so the row has to repaint once the
        // portrait is there.
        connect(_mark, &LetterMark::portraitShown, this, [this] { repaintCard(); });
    }
}

QRect LetterArticleRow::markBox() { return {kArticleInset, kArticleInset, kArticleMark, kArticleMark}; }

QStringList LetterArticleRow::titleLines() const
{
    // Clamped because a row narrower than 90 would give the texts a negative width.
    return KitText::linesFor(_title, articleTitleStyle(), std::max(0, width() - kArticleChrome));
}

// The kit's fonts follow the application font: what was measured or shaped in another goes.
void LetterArticleRow::followKitFonts() const
{
    // The title's font stands for all three styles, as they all come from kitFont().
    const QFont font = articleTitleStyle().font;
    if (font == _shapedTitle.style().font)
        return;
    // No laid-out width is -1, so both sizes are measured again at the next request; _height needs
    // no reset, being read only when _heightWidth matches.
    _naturalWidth = -1;
    _heightWidth = -1;
    _shapedTradition = sharedTraditionLine(_tradition);
    _shapedTitle = ShapedKitText(_title, articleTitleStyle());
    _shapedAuthorLine = ShapedKitText(_authorLine, articleAuthorStyle());
}

int LetterArticleRow::heightForWidth(int width) const
{
    // Must come before the comparison below, or a height measured in the previous font could be
    // returned for the same width.
    followKitFonts();
    // Layouts ask again and again at the same width; the texts never change.
    if (width == _heightWidth)
        return _height;
    // One width is remembered: a sizeHint() at the natural width replaces the height kept for the
    // layout's width, which is then measured again.
    _heightWidth = width;
    _height = measuredHeightForWidth(width);
    return _height;
}

// The taller of mark and text column decides. With lines of 14, 36 and 17 the column is 14 + 2 +
// 36 + 2 + 17 = 71, and the row 95; pills 22 high add 2 + 6 + 22 and make it 125. A column of 50
// gives way to the mark's 54, and the row is 78.
int LetterArticleRow::measuredHeightForWidth(int width) const
{
    const int textWidth = std::max(0, width - kArticleChrome);
    int column = articleLineHeight(articleTraditionStyle()) + kArticleLineGap
        + KitText::heightFor(_title, articleTitleStyle(), textWidth) + kArticleLineGap
        + articleLineHeight(articleAuthorStyle());
    if (!_topics.isEmpty())
        column += kArticleLineGap + kArticleChipsGap + _topics.heightForWidth(textWidth);
    return 2 * kArticleInset + std::max(kArticleMark, column);
}

QSize LetterArticleRow::sizeHint() const
{
    followKitFonts();
    // The title counts at its full length on one line, so the hint prefers a row where it need not
    // wrap. A widest text of 210 gives 300.
    if (_naturalWidth < 0) {
        const int texts = std::max({articleNaturalWidth(_tradition, articleTraditionStyle()),
                                    articleNaturalWidth(_title, articleTitleStyle()),
                                    articleNaturalWidth(_authorLine, articleAuthorStyle()), _topics.naturalSize().width()});
        _naturalWidth = kArticleChrome + texts;
    }
    return {_naturalWidth, heightForWidth(_naturalWidth)};
}

// Room for the mark and insets with no width left for texts: 90 by 78.
QSize LetterArticleRow::minimumSizeHint() const { return {kArticleChrome, 2 * kArticleInset + kArticleMark}; }

// Must describe the same decoration that paintFace() draws, or the answer would be about another
// face.
bool LetterArticleRow::faceIsOpaque() const
{
    return decorationCoversItsBox(gradientCardDecoration(kArticleRadius, {.shadow = false}));
}

// The decoration fills the given rectangle, while the mark and texts are placed in the row's own
// coordinates and by width(), as titleLines() and markBox() do.
void LetterArticleRow::paintFace(QPainter &painter, const QRectF &card) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    paintBoxDecorationPicture(painter, card, gradientCardDecoration(kArticleRadius, {.shadow = false}));
    if (_mark)
        _mark->paintMark(painter, QRectF(markBox()));
    else
        paintLetterInitial(painter, QRectF(markBox()), _initial, _accent, false);

    painter.setRenderHint(QPainter::TextAntialiasing);
    // A paint may come before the layout has asked for sizes again after a font change.
    followKitFonts();
    const int textWidth = std::max(0, width() - kArticleChrome);
    double y = kArticleInset;
    y += paintArticleText(painter, *_shapedTradition, _accent, y, textWidth) + kArticleLineGap;
    y += paintArticleText(painter, _shapedTitle, AppColors::text(), y, textWidth) + kArticleLineGap;
    y += paintArticleText(painter, _shapedAuthorLine, AppColors::textSecondary(), y, textWidth);
    // The same 2 + 6 that measuredHeightForWidth() adds above the pills; changing one alone would
    // shift them against the height reserved.
    if (!_topics.isEmpty())
        _topics.paint(painter, QPointF(kArticleTextLeft, y + kArticleLineGap + kArticleChipsGap), textWidth);
}

void LetterArticleRow::changeEvent(QEvent *event)
{
    // The text colours are fetched at each face painting and aren't part of the shaped texts, so a
    // theme change needs a repaint but no new measuring.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        repaintCard();
    PaintedCard::changeEvent(event);
}

} // namespace lectorio
