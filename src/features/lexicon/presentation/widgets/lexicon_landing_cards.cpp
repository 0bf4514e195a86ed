/*
 * Builds the widgets of a word-study landing screen: a picture hero with a search launcher, cards
 * for single words, cards per corpus, and a reading note. The constructors lay out their labels
 * once from the chips, overviews or shapes passed in, while the paintEvent overrides draw the
 * backgrounds, bars and borders beneath them. A tap on a word card goes through LexiconTapCard to
 * a callback that pushes the path from lexiconWordLocation on the Router; the search launcher runs
 * whatever function its creator gave it. Colours mostly travel as functions instead of values, so
 * they can be asked for again at each paint.
 */
#include "features/lexicon/presentation/widgets/lexicon_landing_cards.h"

#include "config/app_paths.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/hero_circle_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/images/hero_picture.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/shell/drawer_toggle_button.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// The label has no parent yet: the layout it is added to hands it to the widget that owns that
// layout. A caller that never adds the result must delete it.
KitText *landingText(const QString &text, double size, int weight, ColourRole colour, bool wrap = false,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop, double lineHeight = 0)
{
    return new KitText(text, KitTextStyle{kitFont(size, weight), std::move(colour), 0, wrap, lineHeight, alignment});
}

// A Hebrew lemma is set against the right edge of its label and laid out right to left; any other
// lemma keeps the left edge and the inherited direction.
KitText *landingLemma(const LexemeChip &chip, double size)
{
    KitText *lemma = landingText(chip.lemma, size, 400, {}, false,
                                 (chip.isHebrew() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (chip.isHebrew())
        lemma->setLayoutDirection(Qt::RightToLeft);
    return lemma;
}

// The callback keeps its own copy of `strong` and only a QPointer to the router, so a tap that
// comes after the router is destroyed does nothing instead of using a dangling reference.
std::function<void()> openWordPage(Router &router, const QString &strong)
{
    return [router = QPointer<Router>(&router), strong] {
        if (router)
            router->push(lexiconWordLocation(strong));
    };
}

ColourRole landingMuted() { return [] { return AppColors::textMuted(); }; }
ColourRole landingSecondary() { return [] { return AppColors::textSecondary(); }; }

// The row is created without an owner, so the caller has to add it to a layout, as corpusCard
// does. lexiconLanguageColour takes a "Hebrew" flag, hence the negated `greek`.
QHBoxLayout *corpusHeading(const QString &label, bool greek)
{
    auto *row = flushRow(nullptr, 8);
    row->addWidget(new ColourDot(lexiconLanguageColour(!greek), 8), 0, Qt::AlignVCenter);
    row->addWidget(landingText(label.toUpper(), 10.5, 700, landingMuted()), 1);
    return row;
}

// A corpus's card in its row: the heading, 12 pixels, then the column the caller fills.
QVBoxLayout *corpusCard(QHBoxLayout *row, const QString &objectName, const QString &label, bool greek)
{
    auto *card = new DecoratedBox([] { return gradientCardDecoration(12); });
    // Expanding vertically lets the row stretch a short card to the height of its neighbour; the
    // stretch of 1 given to each card below divides the width evenly.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    card->setObjectName(objectName);
    auto *column = paddedColumn(card, QMargins(16, 14, 16, 14), 0);
    column->addLayout(corpusHeading(label, greek));
    column->addSpacing(12);
    row->addWidget(card, 1);
    return column;
}

// Cards of equal width in one row; the row stretches them all to the tallest.
QHBoxLayout *equalCardRow(QWidget *owner)
{
    auto *row = flushRow(owner, 12);
    return row;
}

// LexiconMethodNote shows these in this order, one wrapped paragraph per entry, and decodes them
// as UTF-8. Its loop runs over the whole array, so adding an entry is enough to show it.
const char *const kMethodPoints[] = {
    "Frequency is not meaning. A word means what it means in the sentence in front of you, not the sum of its uses "
    "elsewhere. These charts say where to look; they do not say what a passage means.",
    "Strong's numbers are a 19th-century index, not a lexicon. One number can cover senses a modern lexicon keeps "
    "apart, so a single chart can imply a unity the word does not have.",
    "Rates beat counts. Every default view is occurrences per 1,000 words of the original text, because raw counts "
    "simply reward long books.",
};

} // namespace

// The number is appended as it stands: "G26" gives "/lexicon/G26".
QString lexiconWordLocation(const QString &strong) { return QStringLiteral("/lexicon/") + strong; }

QString lexiconOccurrencePhrase(int count) { return QString::number(count) + QStringLiteral(" times"); }

// The fraction is clamped here so paintEvent can use it unchecked: 1.2 is kept as 1.0 and fills
// the bar without running past it. The fill colour is fixed from now on, while `track` is called
// at each paint and therefore must not be empty.
LexiconBar::LexiconBar(double fraction, QColor colour, int height, std::function<QColor()> track, QWidget *parent)
    : QWidget(parent), _fraction(std::clamp(fraction, 0.0, 1.0)), _colour(std::move(colour)), _track(std::move(track))
{
    setObjectName(QStringLiteral("LexiconBar"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LexiconBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    // Half the height makes the ends full semicircles: a bar 7 pixels high gets a radius of 3.5.
    const double radius = height() / 2.0;
    painter.setBrush(_track());
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    // An empty share shows the bare track. Otherwise the fill goes over it from the left: 0.25 of
    // a 200 pixel bar paints 50 pixels.
    if (_fraction <= 0)
        return;
    painter.setBrush(_colour);
    painter.drawRoundedRect(QRectF(0, 0, width() * _fraction, height()), radius, radius);
}

LexiconTapCard::LexiconTapCard(DecoratedBox::DecorationSource decoration, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _decoration(std::move(decoration))
{
}

// The decoration is fetched anew for each paint and only this local copy gets the pressed border,
// so the first paint after the release shows the normal border again.
void LexiconTapCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    BoxDecoration decoration = _decoration();
    if (isPressed())
        decoration.borderColor = AppColors::primary();
    paintBoxDecoration(painter, QRectF(rect()), decoration, false);
}

LexiconSectionLabel::LexiconSectionLabel(const QString &caption, QWidget *parent) : QWidget(parent), _caption(caption)
{
    setObjectName(QStringLiteral("LexiconSectionLabel"));
    // 20 pixels of space above, a 14 pixel text line and 8 below, 42 in all. paintEvent places its
    // line by the same 20 and 14, so these numbers have to change together.
    setFixedHeight(20 + 14 + 8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LexiconSectionLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont font = kitFont(10, 700, 1.2);
    painter.setFont(font);
    painter.setPen(AppColors::textMuted());
    const QString text = _caption.toUpper();
    const QRectF line(0, 20, width(), 14);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
    // The rule starts 9 pixels after the caption, which is measured in its upper-case form and in
    // the font it is drawn with. A caption 91 pixels wide in a label of 300 leaves a rule from 100
    // to the right edge, at y 27, the middle of the text line. A caption that fills the width gets
    // no rule.
    const double after = QFontMetricsF(font).horizontalAdvance(text) + 9;
    if (after < width())
        painter.fillRect(QRectF(after, line.center().y(), width() - after, 1), AppColors::border());
}

LexiconHero::LexiconHero(double inset, bool desktop, QWidget *parent)
    : QWidget(parent),
      _picture(assetPath(desktop ? QStringLiteral("lexicon/hero.jpg") : QStringLiteral("lexicon/hero_mobile.jpg")))
{
    setObjectName(QStringLiteral("LexiconHero"));
    setFixedHeight(kHeight);
    auto *column = paddedColumn(this, QMargins(int(inset + 16), 12, int(inset + 16), 44), 0);
    auto *top = new QHBoxLayout;
    // The two buttons are different classes, so one branch is cast to QWidget to give the
    // conditional expression a common pointer type.
    QWidget *button = desktop ? static_cast<QWidget *>(new DrawerToggleButton) : new HeroMenuButton;
    if (shellDrawerToggleTrailing(ShellMetrics::of(parent ? parent : this)))
        top->addStretch(1);
    top->addWidget(button);
    top->addStretch(1);
    column->addLayout(top);
    // Takes up the free height, so the button row stays at the top and the title and tagline sit
    // against the bottom margin.
    column->addStretch(1);
    // The title is white in any theme because it lies on the darkened picture, not on a themed
    // surface.
    KitTextStyle title{applyReadingFont(QStringLiteral("Lora"), kitFont(30), 600), [] { return QColor(Qt::white); }, 0,
                       true, 1.1};
    column->addWidget(new KitText(QStringLiteral("The words") + QChar::LineSeparator + QStringLiteral("behind the words."),
                                  title));
    column->addSpacing(8);
    column->addWidget(landingText(QStringLiteral("The Hebrew and Greek behind every English verse."), 14, 400,
                                  [] { return QColor(255, 255, 255, 230); }, true));
}

// The scrim has to follow the picture, as it darkens what is already painted. The labels are child
// widgets and paint after this, so the scrim does not dim them.
void LexiconHero::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box(rect());
    paintHeroPicture(painter, box, _picture, HeroAnchor::centre);
    paintHeroScrim(painter, box, QColor(0, 0, 0, 50), QColor(0, 0, 0, 160));
}

// This only looks like a search field: the prompt is a plain label, and a tap anywhere on the
// surface runs `onTap`. The prompt is also the accessible name, so the two strings should stay the
// same.
LexiconSearchLauncher::LexiconSearchLauncher(std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("LexiconSearchLauncher"));
    setAccessibleName(QStringLiteral("Search a word, verse, or lemma"));
    setFixedHeight(kHeight);
    auto *row = paddedRow(this, QMargins(16, 0, 16, 0), 12);
    row->addWidget(new KitIcon(QStringLiteral("search"), 22, landingMuted()), 0, Qt::AlignVCenter);
    row->addWidget(landingText(QStringLiteral("Search a word, verse, or lemma"), 15, 400, landingMuted(), false,
                               Qt::AlignLeft | Qt::AlignVCenter),
                   1, Qt::AlignVCenter);
}

void LexiconSearchLauncher::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    BoxDecoration box;
    box.color = AppColors::surface();
    box.borderColor = isPressed() ? AppColors::primary() : AppColors::borderLight();
    box.radii = CornerRadii::all(12);
    box.shadows = {cardShadow()};
    paintBoxDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), box, false);
}

// The height ends exactly at the launcher's lower edge, as resizeEvent puts the launcher's top at
// 234. Both use that number and must agree. No layout is installed; the two children get their
// geometry from resizeEvent alone.
LexiconHeroWithSearch::LexiconHeroWithSearch(std::function<void()> onSearch, double inset, bool desktop, QWidget *parent)
    : QWidget(parent), _hero(new LexiconHero(inset, desktop, this)),
      _launcher(new LexiconSearchLauncher(std::move(onSearch), this)), _inset(inset)
{
    setObjectName(QStringLiteral("LexiconHeroWithSearch"));
    setFixedHeight(234 + LexiconSearchLauncher::kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LexiconHeroWithSearch::resizeEvent(QResizeEvent *)
{
    _hero->setGeometry(0, 0, width(), LexiconHero::kHeight);
    // With an inset of 4 the launcher keeps 16 pixels free on each side, so a width of 360 gives
    // it 328. That is 4 pixels further out than the hero's text, whose margin is inset + 16. Below
    // 32 pixels of width the max keeps the launcher's width at 0 instead of negative.
    const int side = int(_inset + 12);
    _launcher->setGeometry(side, 234, std::max(0, width() - 2 * side), LexiconSearchLauncher::kHeight);
    // Keeps the launcher in front wherever it and the hero cover the same pixels.
    _launcher->raise();
}

// Joins only the parts that exist, so no stray dot appears: a transliteration "logos" and a count
// of 330 give "logos", the displayed number and "330 times", while an empty transliteration and a
// zero count leave the number alone.
QString LexiconResumeCard::metaLine(const LexemeChip &chip)
{
    QStringList parts;
    if (!chip.translit.isEmpty())
        parts << chip.translit;
    parts << LexiconExplorerService::displayStrong(chip.strong);
    if (chip.count > 0)
        parts << lexiconOccurrencePhrase(chip.count);
    return parts.join(QStringLiteral(" · "));
}

LexiconResumeCard::LexiconResumeCard(const LexemeChip &chip, Router &router, QWidget *parent)
    : LexiconTapCard([] { return gradientCardDecoration(12); }, openWordPage(router, chip.strong), parent), _chip(chip)
{
    setObjectName(QStringLiteral("LexiconResumeCard"));
    auto *row = paddedRow(this, QMargins(16, 14, 12, 14), 14);
    KitText *lemma = landingLemma(chip, 22);
    // Caps a long lemma so that the title and meta line keep room beside it.
    lemma->setMaximumWidth(96);
    row->addWidget(lemma, 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    // A chip whose title equals its lemma would show the same word twice, so the title line is
    // left out and the meta line stands alone.
    if (chip.title() != chip.lemma)
        column->addWidget(landingText(chip.title(), 14.5, 700, {}));
    column->addWidget(landingText(metaLine(chip), 12, 400, landingSecondary()));
    row->addLayout(column, 1);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 20, landingMuted()), 0, Qt::AlignVCenter);
}

// The card already shows the lemma above this line, so a title that merely repeats it gives way to
// the displayed Strong's number.
QString LexiconRecentCard::secondLine(const LexemeChip &chip)
{
    return chip.title() != chip.lemma ? chip.title() : LexiconExplorerService::displayStrong(chip.strong);
}

LexiconRecentCard::LexiconRecentCard(const LexemeChip &chip, Router &router, QWidget *parent)
    : LexiconTapCard([] { return gradientCardDecoration(12); }, openWordPage(router, chip.strong), parent), _chip(chip)
{
    setObjectName(QStringLiteral("LexiconRecentCard"));
    setFixedWidth(kWidth);
    auto *column = paddedColumn(this, QMargins(12, 10, 12, 10), 3);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new ColourDot(lexiconLanguageColour(chip.isHebrew()), 7), 0, Qt::AlignVCenter);
    head->addWidget(landingLemma(chip, 17), 1);
    column->addLayout(head);
    column->addWidget(landingText(secondLine(chip), 12.5, 600, landingSecondary()));
    // A count of zero adds no line, which leaves that card one line shorter than its neighbours.
    if (chip.count > 0)
        column->addWidget(landingText(lexiconOccurrencePhrase(chip.count), 11, 400, landingMuted()));
}

// The cards keep the order of `chips`, with no limit or removal of duplicates here; an empty list
// gives an empty grid.
LexiconRecentGrid::LexiconRecentGrid(const QList<LexemeChip> &chips, Router &router, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LexiconRecentGrid"));
    auto *wrap = new WrapLayout(10, 10, Qt::AlignLeft, this);
    // Without this the layout could take the style's default margins and the cards would no longer
    // line up with the grid's edges.
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const LexemeChip &chip : chips)
        wrap->addWidget(new LexiconRecentCard(chip, router, this));
}

LexiconCorpusOverviewCards::LexiconCorpusOverviewCards(const QList<LexiconCorpusOverview> &overviews, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexiconCorpusOverviewCards"));
    QHBoxLayout *row = equalCardRow(this);
    for (const LexiconCorpusOverview &overview : overviews) {
        QVBoxLayout *column = corpusCard(row, QStringLiteral("LexiconCorpusCard:") + overview.label, overview.label,
                                         overview.isGreek);
        auto *stats = new QHBoxLayout;
        stats->setSpacing(8);
        // Typing the values as qint64 lets the word total and the smaller counts share one array
        // and one formatting call in the loop below.
        const std::pair<qint64, QString> figures[] = {{overview.totalWords, QStringLiteral("words tagged")},
                                                      {overview.lexemeCount, QStringLiteral("distinct words")},
                                                      {overview.bookCount, QStringLiteral("books")}};
        for (const auto &[value, caption] : figures) {
            auto *stat = new QVBoxLayout;
            stat->setSpacing(2);
            stat->addWidget(landingText(groupedLexiconFigure(value), 20, 700, {}));
            stat->addWidget(landingText(caption, 11.5, 400, landingMuted()));
            stats->addLayout(stat, 1);
        }
        column->addLayout(stats);
        // When the row makes this card taller than its content, the extra height collects here,
        // under the figures.
        column->addStretch(1);
    }
}

// One card per corpus, with a line for each milestone: the number of words, a bar for the share
// they cover, and that share as a percentage.
LexiconVocabularyShapeCards::LexiconVocabularyShapeCards(const QList<LexiconVocabularyShape> &shapes, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexiconVocabularyShapeCards"));
    QHBoxLayout *row = equalCardRow(this);
    for (const LexiconVocabularyShape &shape : shapes) {
        QVBoxLayout *column = corpusCard(row, QStringLiteral("LexiconShapeCard:") + shape.label, shape.label, shape.isGreek);
        const QColor colour = lexiconLanguageColour(!shape.isGreek);
        for (const VocabularyMilestone &milestone : shape.milestones) {
            auto *line = new QHBoxLayout;
            line->setSpacing(10);
            KitText *n = landingText(groupedLexiconFigure(milestone.lexemes), 14, 700, {}, false,
                                     Qt::AlignRight | Qt::AlignVCenter);
            // The fixed widths of this figure and of the percentage make the bars of all lines
            // start and end at the same x, whatever the number of digits; only the bar stretches.
            n->setFixedWidth(74);
            line->addWidget(n);
            line->addWidget(new LexiconBar(milestone.share, colour, 7, [] { return AppColors::surfaceLight(); }), 1,
                          Qt::AlignVCenter);
            KitText *percent = landingText(QString::number(milestone.percent()) + QLatin1Char('%'), 12.5, 600,
                                           landingSecondary(), false, Qt::AlignRight | Qt::AlignVCenter);
            percent->setFixedWidth(40);
            line->addWidget(percent);
            column->addLayout(line);
            column->addSpacing(8);
        }
        // Words that occur once: 3 of 9 reads "3 of the 9 appear exactly once". The line is
        // dropped when there are none.
        if (shape.hapaxCount > 0)
            column->addWidget(landingText(groupedLexiconFigure(shape.hapaxCount) + QStringLiteral(" of the ") +
                                              groupedLexiconFigure(shape.lexemeCount) +
                                              QStringLiteral(" appear exactly once"),
                                          11.5, 400, landingMuted(), true));
        column->addStretch(1);
    }
}

LexiconMethodNote::LexiconMethodNote(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LexiconMethodNote"));
    // The 3 is the width of the stripe that paintEvent draws at the left edge, so the text starts
    // 14 pixels after it, the same distance as on the right.
    auto *column = paddedColumn(this, QMargins(3 + 14, 12, 14, 12), 7);
    column->addWidget(new KitText(QStringLiteral("HOW TO READ THIS"),
                                  KitTextStyle{kitFont(9.5, 700, 1.0), landingMuted(), 0, false}));
    for (const char *point : kMethodPoints)
        column->addWidget(landingText(QString::fromUtf8(point), 11.5, 400, landingSecondary(), true,
                                      Qt::AlignLeft | Qt::AlignTop, 1.45));
}

void LexiconMethodNote::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Moving the outline in by half a pixel centres the 1 pixel border on whole pixels and keeps
    // its outer half inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 10, 10);
    painter.fillPath(shape, AppColors::surface());
    // The stripe is a plain rectangle, so it is clipped to the rounded shape to follow the left
    // corners. The restore lifts the clip before the border is drawn; with it still set, the outer
    // half of the border line would be cut away.
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(QRectF(box.left(), box.top(), 3, box.height()), AppColors::primary());
    painter.restore();
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawPath(shape);
}

} // namespace lectorio
