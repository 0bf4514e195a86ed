/*
 * Builds the heading between two chapters, or an empty gap when drop caps are on, and sets its own
 * fixed height to match. The constructor and each change of the preferences run the same rebuild,
 * which throws the old label away and starts again. The preferences are held by reference and must
 * outlive the widget.
 */
#include "features/bible/presentation/widgets/bible_chapter_divider.h"

#include "features/reader_core/presentation/verse_text/verse_text_style.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/reading_font_style.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kDividerDropCapGap = 28;
// Relative to the verse text: a reading size of 20 gives a heading of 25.
constexpr double kDividerSizeShare = 1.25;
constexpr int kDividerWeight = 700;
constexpr double kDividerLetterSpacing = 1.2;
constexpr double kDividerTowardsText = 0.55;
const QMargins kDividerPadding(10, 36, 10, 10);

} // namespace

BibleChapterDivider::BibleChapterDivider(QString bookName, int chapter, ReadingPreferencesStore &preferences,
                                         QWidget *parent)
    : QWidget(parent), _bookName(std::move(bookName)), _chapter(chapter), _preferences(preferences)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&_preferences, &ReadingPreferencesStore::changed, this, &BibleChapterDivider::rebuild);
    rebuild();
}

void BibleChapterDivider::rebuild()
{
    // Deleting the label also takes it out of the layout. The pointer is cleared at once because
    // the drop cap branch returns without a new label, and shownText and shownFont test it.
    delete _text;
    _text = nullptr;
    if (_preferences.chapterDropCap()) {
        // The heading's top and bottom margins alone come to 46, more than the whole 28 gap, so
        // they are dropped.
        layout()->setContentsMargins(0, 0, 0, 0);
        setFixedHeight(kDividerDropCapGap);
        return;
    }
    // Only the family is taken from the reading font; size and weight come from the heading's own
    // constants.
    const QString family = applyReadingFont(_preferences.fontFamily(), QFont()).family();
    QFont font = verseFont(family, _preferences.fontSize() * kDividerSizeShare, kDividerWeight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, kDividerLetterSpacing);
    // The colour is a function, so it is worked out from the palette when it is asked for.
    _text = new KitText(QStringLiteral("%1 %2").arg(_bookName.toUpper()).arg(_chapter),
                        {.font = font,
                         .colour = [] { return lerpColor(AppColors::textSecondary(), AppColors::text(), kDividerTowardsText); },
                         .wrap = false},
                        this);
    layout()->setContentsMargins(kDividerPadding);
    layout()->addWidget(_text);
    // A label 30 high gives 36 + 30 + 10 = 76.
    setFixedHeight(kDividerPadding.top() + _text->sizeHint().height() + kDividerPadding.bottom());
}

QString BibleChapterDivider::shownText() const { return _text ? _text->text() : QString(); }
QFont BibleChapterDivider::shownFont() const { return _text ? _text->style().font : QFont(); }

// The height set in rebuild is reported as the hint, so both forms take exactly their fixed
// height.
QSize BibleChapterDivider::sizeHint() const { return {QWidget::sizeHint().width(), height()}; }

} // namespace lectorio
