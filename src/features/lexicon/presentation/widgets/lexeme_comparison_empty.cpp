/*
 * Shows the prompt for a second word, with tappable chips when there are suggestions and a plain
 * instruction when there are none. The widget is filled once in its constructor. A tap on a chip
 * passes that word's `strong` to the `onPick` handler; nothing here pins the word or alters the
 * chips. The chips are also kept in a list in the order of the suggestions, while their Qt parent
 * owns them.
 */
#include "features/lexicon/presentation/widgets/lexeme_comparison_empty.h"

#include "features/lexeme_analysis/presentation/widgets/lexicon_scale.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// A two-line tile, the name above its gloss and count, that paints its own frame and pressed state
// behind the child widgets.
class ComparisonSuggestionChip final : public TapSurface {
public:
    ComparisonSuggestionChip(const LexemeChip &chip, std::function<void()> onTap, QWidget *parent)
        : TapSurface(std::move(onTap), parent)
    {
        // The transliteration is preferred and the lemma stands in when it is empty. The object
        // name uses `strong` instead, so two words with the same name can still be told apart.
        const QString name = chip.translit.isEmpty() ? chip.lemma : chip.translit;
        setObjectName(QStringLiteral("LexemeSuggestionChip:") + chip.strong);
        setAccessibleName(name);
        // Caps the tile so that a long gloss cannot stretch it across the row; both texts are set
        // to one line.
        setMaximumWidth(210);
        auto *row = paddedRow(this, QMargins(10, 7, 12, 7), 8);
        row->addWidget(new KitIcon(QStringLiteral("add"), 16, [] { return AppColors::primary(); }, this), 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(new KitText(name, KitTextStyle{kitFont(13, 600), {}, 1, false}, this));
        const QString count = QString::number(chip.count) + QStringLiteral("x");
        // A gloss "love" with a count of 12 reads "love · 12x"; without a gloss just "12x" is
        // left, with no stray separator.
        _detail = chip.gloss.isEmpty() ? count : chip.gloss + QStringLiteral(" · ") + count;
        texts->addWidget(new KitText(_detail, KitTextStyle{kitFont(11), [] { return AppColors::textMuted(); }, 1, false}, this));
        row->addLayout(texts, 1);
    }
    QString _detail;

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(isPressed() ? lexiconAlpha(AppColors::primary(), 0.10) : AppColors::surface());
        // The half-pixel inset centres the one-pixel border inside the widget, where it is neither
        // clipped nor smeared over two pixels.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

} // namespace

LexemeComparisonEmpty::LexemeComparisonEmpty(const QString &headword, QList<LexemeChip> suggestions,
                                             std::function<void(const QString &strong)> onPick, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeComparisonEmpty"));
    auto *column = flushColumn(this, 10);
    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(new KitIcon(QStringLiteral("push_pin"), 18, [] { return AppColors::textSecondary(); }, this));
    title->addWidget(new KitText(QStringLiteral("Add a second word"), KitTextStyle{kitFont(14, 700), {}, 1, false}, this), 1);
    column->addLayout(title);
    const auto secondary = [] { return AppColors::textSecondary(); };
    // Without suggestions the column ends after this text: no chip is made, `chips()` stays empty
    // and `headword` is not used.
    if (suggestions.isEmpty()) {
        column->addWidget(new KitText(QStringLiteral("Open another word and tap Compare on it, and both will be laid out "
                                                     "here across the same books on one scale."),
                                      KitTextStyle{kitFont(12.5), secondary}, this));
        return;
    }
    column->addWidget(new KitText(QStringLiteral("Words that share a gloss are told apart by where they sit in the canon. "
                                                 "Pick one to lay beside ")
                                      + headword + QStringLiteral(":"),
                                  KitTextStyle{kitFont(12.5), secondary}, this));
    // The chips sit in a widget of their own so that they can wrap onto further lines while the
    // column treats them as one item.
    auto *chips = new QWidget(this);
    auto *wrap = new WrapLayout(8, 8, Qt::AlignLeft, chips);
    for (const LexemeChip &chip : suggestions) {
        // Copied, as is `onPick`, because the suggestion list is a parameter and is destroyed when
        // the constructor ends, before a chip can be tapped.
        const QString strong = chip.strong;
        auto *tile = new ComparisonSuggestionChip(chip, [onPick, strong] { if (onPick) onPick(strong); }, chips);
        // The list holds plain pointers for access; deletion is left to the `chips` widget, which
        // is their parent.
        _chips << tile;
        wrap->addWidget(tile);
    }
    column->addWidget(chips);
    column->addWidget(new KitText(QStringLiteral("Or open any word and tap Compare on its own page."),
                                  KitTextStyle{kitFont(11.5), [] { return AppColors::textMuted(); }}, this));
}

} // namespace lectorio
