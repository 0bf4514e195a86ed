/*
 * Builds the views of themed word sets: a featured card, compact rows, the landing section that
 * arranges them, and a modal sheet listing a set's words. Word lists are split into a Greek band
 * followed by a Hebrew one, and a band without words is left out. Taps travel outwards through
 * callbacks, apart from the word rows of the featured card, which push to the router themselves.
 * The sheet does not navigate while it is open: a tap records a location and closes it, and the
 * coroutine that showed it pushes that location afterwards.
 */
#include "features/lexicon/presentation/widgets/lexicon_theme_views.h"

#include "services/lexicon/index/lexicon_explorer_service.h"
#include "shared/navigation/router.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/pills/colour_block.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

const QString kThemeGreekLabel = QStringLiteral("Greek · New Testament");
const QString kThemeHebrewLabel = QStringLiteral("Hebrew · Old Testament");

// Shorthand for the text labels here. The label is made without a parent; the layout it is added
// to gives it one.
KitText *themeText(const QString &text, QFont font, ColourRole colour = {}, bool wrap = false,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop, double lineHeight = 0)
{
    return new KitText(text, KitTextStyle{std::move(font), std::move(colour), 0, wrap, lineHeight, alignment});
}

// The role is a function, so the colour is looked up when the role is called and not fixed when
// the label is made.
ColourRole themeMuted() { return [] { return AppColors::textMuted(); }; }
ColourRole themeSecondary() { return [] { return AppColors::textSecondary(); }; }

// The width cap keeps a long lemma from squeezing the title, which takes the stretch in the same
// line. Hebrew lemmas are set right to left, while the widgets around them keep their own
// direction.
KitText *themeLemma(const LexemeChip &chip, int maxWidth)
{
    KitText *lemma = themeText(chip.lemma, kitFont(16), {}, false, Qt::AlignRight | Qt::AlignBottom);
    if (chip.isHebrew())
        lemma->setLayoutDirection(Qt::RightToLeft);
    lemma->setMaximumWidth(maxWidth);
    return lemma;
}

class ThemeExploreAll final : public TapSurface {
public:
    ThemeExploreAll(const QString &label, std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setObjectName(QStringLiteral("LexiconThemeExploreAll"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 11, 14, 11);
        row->addWidget(themeText(label, kitFont(13.5, 700), [] { return AppColors::primary(); }), 1);
        row->addWidget(new KitIcon(QStringLiteral("arrow_forward"), 18, [] { return AppColors::primary(); }));
        _label = label;
    }
    QString _label;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor tint = AppColors::primary();
        // The strip is tinted at rest as well, so a press deepens the fill from 0.14 to 0.22 and
        // does not make it appear.
        tint.setAlphaF(isPressed() ? 0.22 : 0.14);
        painter.fillRect(rect(), tint);
    }
};

// A band: the language head, then one widget per chip.
void addThemeBand(QVBoxLayout *column, bool hebrew, const QList<LexemeChip> &chips, bool withCount,
                  const std::function<QWidget *(const LexemeChip &)> &row, int limit)
{
    // An empty band adds nothing, not even its head.
    if (chips.isEmpty())
        return;
    // The count covers the whole band and not just the rows shown: with 8 chips and a limit of 3
    // the head says "8 words" above three rows.
    column->addWidget(new LexiconLanguageHead(lexiconLanguageColour(hebrew), hebrew ? kThemeHebrewLabel : kThemeGreekLabel,
                                              withCount ? std::optional<QString>(lexiconWordCount(int(chips.size())))
                                                        : std::nullopt));
    // A negative limit means no limit. The row builder is called here, before the function
    // returns, so a caller may pass a lambda that captures its locals by reference.
    for (qsizetype i = 0; i < chips.size() && (limit < 0 || i < limit); ++i)
        column->addWidget(row(chips.at(i)));
}

class ThemeTextButton final : public TapSurface {
public:
    ThemeTextButton(const QString &icon, const QString &label, std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setObjectName(QStringLiteral("LexiconThemeButton:") + label);
        auto *row = paddedRow(this, QMargins(10, 6, 10, 6), 6);
        if (!icon.isEmpty())
            row->addWidget(new KitIcon(icon, 18, [] { return AppColors::primary(); }));
        row->addWidget(themeText(label, kitFont(14, 600), [] { return AppColors::primary(); }));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Nothing is drawn at rest, so the button looks like plain text until it is pressed.
        if (!isPressed())
            return;
        SmoothPainter painter(this);
        paintTintedBox(painter, QRectF(rect()), 8, AppColors::primary(), 0.12);
    }
};

} // namespace

QString lexiconWordCount(int count)
{
    // Zero takes the plural: 0 gives "0 words", 1 gives "1 word".
    return QString::number(count) + (count == 1 ? QStringLiteral(" word") : QStringLiteral(" words"));
}

double lexiconThemeBarFraction(int count, int bandMaximum)
{
    // Guards the division, and leaves the bar empty when the band has no counted word to measure
    // against.
    if (bandMaximum <= 0)
        return 0;
    // The floor keeps rare words visible: 3 of 200 would be 0.015 and is raised to 0.04, while 50
    // of 200 stays 0.25. The ceiling holds a count above the maximum at a full bar. A count of 0
    // would also get the floor, so the word row makes no bar for it.
    return std::clamp(double(count) / double(bandMaximum), 0.04, 1.0);
}

QString lexiconCountTag(int count)
{
    // Counts below one share a wording of their own, so a tag never reads "0 TIMES"; 1 has its own
    // phrase too, and 117 gives "117 TIMES".
    if (count < 1)
        return QStringLiteral("NOT ATTESTED ON ITS OWN");
    if (count == 1)
        return QStringLiteral("ONCE IN THE WHOLE CANON");
    return QString::number(count) + QStringLiteral(" TIMES");
}

LexiconLanguageHead::LexiconLanguageHead(QColor colour, const QString &label, const std::optional<QString> &countText,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexiconLanguageHead:") + label);
    auto *row = paddedRow(this, QMargins(0, 10, 0, 4), 8);
    row->addWidget(new ColourBlock(std::move(colour), QSize(8, 8), 2.5), 0, Qt::AlignVCenter);
    // The label takes the stretch, which pushes the optional count to the right edge. The object
    // name above keeps the label's original case, while the text shown is upper case.
    row->addWidget(themeText(label.toUpper(), kitFont(9.5, 700, 0.9), themeMuted()), 1, Qt::AlignVCenter);
    if (countText)
        row->addWidget(themeText(*countText, kitFont(10.5), themeMuted()), 0, Qt::AlignVCenter);
}

LexiconThemeWordRow::LexiconThemeWordRow(const LexemeChip &chip, int bandMaximum, QColor colour, Router &router,
                                         QWidget *parent)
    : QWidget(parent), _chip(chip)
{
    setObjectName(QStringLiteral("LexiconThemeWordRow:") + chip.strong);
    auto *content = new QWidget;
    auto *column = flushColumn(content, 5);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    // Title and lemma are both aligned to the bottom, so their different font sizes end on a
    // common lower edge.
    head->addWidget(themeText(chip.title(), kitFont(14.5, 600), [] { return accentOn(AppColors::surface(), 4.5); }), 1,
                    Qt::AlignBottom);
    head->addWidget(themeLemma(chip, 120), 0, Qt::AlignBottom);
    column->addLayout(head);
    auto *foot = new QHBoxLayout;
    foot->setSpacing(9);
    // A word with no occurrences gets a phrase in place of bar and number, because the bar's
    // minimum fill would suggest that it occurs.
    if (chip.count > 0) {
        auto *bar = new LexiconBar(lexiconThemeBarFraction(chip.count, bandMaximum), colour, 5, [] {
            QColor track = AppColors::borderLight();
            // Halves whatever alpha the border colour already has, so a translucent border stays
            // in proportion: 0.8 becomes 0.4.
            track.setAlphaF(track.alphaF() * 0.5);
            return track;
        });
        foot->addWidget(bar, 1, Qt::AlignVCenter);
        foot->addWidget(themeText(QString::number(chip.count) + QLatin1Char('x'), kitFont(11.5), themeMuted()));
    } else {
        QFont italic = kitFont(11.5);
        italic.setItalic(true);
        foot->addWidget(themeText(QStringLiteral("never on its own"), italic, themeMuted()), 1);
    }
    column->addLayout(foot);
    auto *outer = flushColumn(this);
    outer->addWidget(new PressableRow(
        content,
        [router = QPointer<Router>(&router), strong = chip.strong] {
            if (router)
                router->push(lexiconWordLocation(strong));
        },
        QMargins(9, 8, 6, 8), CornerRadii::all(10), chip.title() + QStringLiteral(", ") + chip.lemma +
                                                         QStringLiteral(". Open this word.")));
}

LexiconThemeHeroCard::LexiconThemeHeroCard(const ResolvedThemeSet &set, std::function<void()> onTap,
                                           const std::optional<QString> &exploreLabel, Router &router, QWidget *parent)
    : QWidget(parent), _set(set)
{
    setObjectName(QStringLiteral("LexiconThemeHeroCard"));
    auto *outer = flushColumn(this);
    auto *card = new DecoratedBox([] { return gradientCardDecoration(14); }, this);
    outer->addWidget(card);
    auto *column = flushColumn(card, 0);
    // This layout has no widget of its own. Its labels get their parent when it is added to the
    // card's column below.
    auto *top = paddedColumn(nullptr, QMargins(16, 14, 16, 12), 6);
    top->addWidget(themeText(set.set.title, kitFont(17, 700), {}, true));
    top->addWidget(themeText(set.blurbText(), kitFont(12.5), themeSecondary(), true, Qt::AlignLeft | Qt::AlignTop, 1.45));
    column->addLayout(top);
    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    fillBackground(*rule, AppColors::border());
    column->addWidget(rule);
    auto *bands = paddedColumn(nullptr, QMargins(8, 2, 8, 0), 0);
    // false comes first, which puts Greek above Hebrew.
    for (const bool hebrew : {false, true}) {
        const QList<LexemeChip> chips = hebrew ? set.hebrew() : set.greek();
        // Despite its name this is the count of the band's first chip, the full-bar measure for
        // that band. Greek and Hebrew bars are therefore scaled separately and their lengths do
        // not compare across bands. If a later chip counts higher, its bar stops at full width.
        const int top3 = chips.isEmpty() ? 0 : chips.constFirst().count;
        const QColor colour = lexiconLanguageColour(hebrew);
        addThemeBand(bands, hebrew, chips, true,
                     [&](const LexemeChip &chip) -> QWidget * {
                         return new LexiconThemeWordRow(chip, top3, colour, router);
                     },
                     3);
    }
    column->addLayout(bands);
    column->addSpacing(6);
    // The default label counts the chips of both languages, including those past the three shown
    // in a band: 5 Greek and 4 Hebrew words give "Explore all 9 words". A label passed in replaces
    // the whole phrase.
    const QString label = exploreLabel.value_or(QStringLiteral("Explore all ") + QString::number(set.chips.size()) +
                                                QStringLiteral(" words"));
    _explore = new ThemeExploreAll(label, std::move(onTap));
    column->addWidget(_explore);
}

LexiconThemeRow::LexiconThemeRow(const QString &title, const QString &subtitle, const QString &summary, bool hasGreek,
                                 bool hasHebrew, std::function<void()> onTap, QWidget *parent)
    : LexiconTapCard([] { return gradientCardDecoration(12); }, std::move(onTap), parent), _title(title),
      _summary(summary), _hasGreek(hasGreek), _hasHebrew(hasHebrew)
{
    setObjectName(QStringLiteral("LexiconThemeRow"));
    auto *row = paddedRow(this, QMargins(14, 12, 10, 12), 0);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(themeText(title, kitFont(14.5, 700), {}, true));
    column->addSpacing(3);
    column->addWidget(themeText(subtitle, kitFont(12), themeSecondary(), true, Qt::AlignLeft | Qt::AlignTop, 1.35));
    column->addSpacing(4);
    column->addWidget(themeText(summary, kitFont(11), themeMuted()));
    // The text column takes the spare width, so the language squares and the chevron stay together
    // at the right edge whatever the title's length.
    row->addLayout(column, 1);
    row->addSpacing(12);
    // One square for each language present, Greek first. A set with both shows two, and a set with
    // neither goes straight to the chevron.
    if (hasGreek) {
        row->addWidget(new ColourBlock(kLexiconGreekColour, QSize(7, 7), 2), 0, Qt::AlignVCenter);
        row->addSpacing(4);
    }
    if (hasHebrew) {
        row->addWidget(new ColourBlock(kLexiconHebrewColour, QSize(7, 7), 2), 0, Qt::AlignVCenter);
        row->addSpacing(4);
    }
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 20, themeMuted()), 0, Qt::AlignVCenter);
}

// Makes a row from a set whose words have not been resolved into chips: the summary and the
// language squares come from the set's own counts. The row is returned without a parent, so the
// caller has to place it in a layout or delete it.
LexiconThemeRow *LexiconThemeRow::set(std::function<void()> onTap, const LexiconThemeSet &set)
{
    const int greek = set.greekCount();
    const int hebrew = set.hebrewCount();
    return new LexiconThemeRow(set.title, set.subtitle, themeSetSummary(greek, hebrew), greek > 0, hebrew > 0,
                               std::move(onTap));
}

LexiconThemeBrowseAllButton::LexiconThemeBrowseAllButton(int count, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent),
      _label(QStringLiteral("Browse all ") + QString::number(count) + QStringLiteral(" sets"))
{
    setObjectName(QStringLiteral("LexiconThemeBrowseAllButton"));
    auto *row = paddedRow(this, QMargins(8, 8, 12, 8), 8);
    row->addWidget(new KitIcon(QStringLiteral("grid_view"), 18, [] { return AppColors::primary(); }));
    row->addWidget(themeText(_label, kitFont(14, 600), [] { return AppColors::primary(); }));
    row->addStretch(1);
}

void LexiconThemeBrowseAllButton::paintEvent(QPaintEvent *)
{
    if (!isPressed())
        return;
    QPainter painter(this);
    QColor tint = AppColors::primary();
    tint.setAlphaF(0.12);
    painter.fillRect(rect(), tint);
}

LexiconThemeSetsSection::LexiconThemeSetsSection(const QList<ResolvedThemeSet> &sets, std::optional<int> total,
                                                 bool wide, Actions actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexiconThemeSetsSection"));
    auto *outer = flushColumn(this, 0);
    // With no sets the section stays blank: no hero and no browse button, even when total says
    // that sets exist.
    if (sets.isEmpty())
        return;
    // An unknown total counts as nothing more to browse. With 5 sets given and a total of 12 the
    // button appears and names 12, the full number and not the 7 left over.
    const bool more = total && sets.size() < *total;
    // Makes a tap handler for one set. The handler copies both the action and the set, since it
    // runs after the list passed to the constructor may be gone. An empty open action leaves the
    // tap without effect.
    const auto opener = [open = actions.open](const ResolvedThemeSet &set) {
        return [open, set] {
            if (open)
                open(set);
        };
    };
    auto *featured = new QVBoxLayout;
    featured->setSpacing(0);
    featured->addWidget(new LexiconSectionLabel(QStringLiteral("Worth knowing")));
    // actions.router is dereferenced here, so it must be set whenever sets is not empty.
    _hero = new LexiconThemeHeroCard(sets.constFirst(), opener(sets.constFirst()), std::nullopt, *actions.router);
    featured->addWidget(_hero);
    auto *others = new QVBoxLayout;
    others->setSpacing(0);
    if (sets.size() > 1) {
        others->addWidget(new LexiconSectionLabel(QStringLiteral("More like this")));
        const QList<ResolvedThemeSet> rest = sets.mid(1);
        // Wide, more than six rows go in two lanes, the first taking the larger half.
        const qsizetype firstLane = wide && rest.size() > 6 ? (rest.size() + 1) / 2 : rest.size();
        auto *lanes = new QHBoxLayout;
        lanes->setSpacing(12);
        // Each pass fills one lane. When wide, 7 rows give a first lane of 4 and a second of 3,
        // while 6 rows stay in a single lane. The step cannot be zero, because this branch needs
        // at least one row after the hero.
        for (qsizetype start = 0; start < rest.size(); start += firstLane) {
            auto *lane = new QVBoxLayout;
            lane->setSpacing(8);
            for (qsizetype i = start; i < std::min(rest.size(), start + firstLane); ++i) {
                const ResolvedThemeSet &set = rest.at(i);
                auto *row = new LexiconThemeRow(set.set.title, set.set.subtitle, set.summary(), !set.greek().isEmpty(),
                                                !set.hebrew().isEmpty(), opener(set));
                _rows.append(row);
                lane->addWidget(row);
            }
            // Takes up the height a shorter lane has left, so its rows stay at the top and do not
            // spread out to match the other lane.
            lane->addStretch(1);
            lanes->addLayout(lane, 1);
        }
        others->addLayout(lanes);
    }
    if (more) {
        _browse = new LexiconThemeBrowseAllButton(*total, actions.browseAll);
        others->addSpacing(4);
        others->addWidget(_browse);
    }
    if (wide) {
        auto *row = new QHBoxLayout;
        row->setSpacing(20);
        // The stretch factors share the width 3 to 2 between the featured set and the others,
        // after the spacing is taken off.
        row->addLayout(featured, 3);
        featured->addStretch(1);
        // A lone set may still have the rest to browse; with nothing beside it the column stays empty.
        if (others->count() > 0) {
            others->addStretch(1);
            row->addLayout(others, 2);
        } else {
            // No parent has taken this layout yet, so nothing else would free it. The stretch put
            // in its place keeps the hero at its three fifths instead of letting it fill the row.
            delete others;
            row->addStretch(2);
        }
        outer->addLayout(row);
    } else {
        outer->addLayout(featured);
        outer->addLayout(others);
    }
}

QString LexiconThemeSheetRow::metaLine(const LexemeChip &chip)
{
    // Only the number is certain to be there. Empty parts are skipped before joining, so no
    // separator is left dangling: without a pronunciation the line is the transliteration, a dot
    // and the number.
    QStringList parts;
    if (!chip.translit.isEmpty())
        parts << chip.translit;
    parts << LexiconExplorerService::displayStrong(chip.strong);
    if (!chip.pronunciation.isEmpty())
        parts << QStringLiteral("say \"") + chip.pronunciation + QLatin1Char('"');
    return parts.join(QStringLiteral(" · "));
}

LexiconThemeSheetRow::LexiconThemeSheetRow(const LexemeChip &chip, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _chip(chip)
{
    setObjectName(QStringLiteral("LexiconThemeSheetRow:") + chip.strong);
    auto *column = paddedColumn(this, QMargins(16, 12, 16, 12), 0);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(themeText(chip.title(), kitFont(14.5, 700)), 1, Qt::AlignBottom);
    head->addWidget(themeLemma(chip, 140), 0, Qt::AlignBottom);
    column->addLayout(head);
    column->addSpacing(3);
    column->addWidget(themeText(metaLine(chip), kitFont(11.5), themeMuted(), true));
    // The usage may be absent or present but empty. Both cases skip the gap as well as the text,
    // so the tag moves up.
    if (chip.usage && !chip.usage->isEmpty()) {
        column->addSpacing(6);
        column->addWidget(themeText(*chip.usage, kitFont(12.5), themeSecondary(), true, Qt::AlignLeft | Qt::AlignTop, 1.45));
    }
    column->addSpacing(8);
    auto *tagRow = new QHBoxLayout;
    // The pill is described by a function, so the border colour is read when the decoration is
    // asked for.
    auto *tag = new DecoratedBox([] {
        BoxDecoration pill;
        pill.borderColor = AppColors::border();
        pill.radii = CornerRadii::all(20);
        return pill;
    });
    tag->setObjectName(QStringLiteral("LexiconThemeCountTag"));
    auto *tagLayout = new QHBoxLayout(tag);
    tagLayout->setContentsMargins(8, 2, 8, 2);
    tagLayout->addWidget(themeText(lexiconCountTag(chip.count), kitFont(9.5, 600, 0.6), themeMuted()));
    tagRow->addWidget(tag);
    // Keeps the pill as narrow as its text; without the stretch it would spread across the row.
    tagRow->addStretch(1);
    column->addLayout(tagRow);
}

void LexiconThemeSheetRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (isPressed()) {
        QColor tint = AppColors::primary();
        tint.setAlphaF(0.08);
        painter.fillRect(rect(), tint);
    }
    // The dividing line is painted after the tint, so it stays visible during a press. It takes
    // the last pixel row of the widget, inside the bottom padding.
    painter.fillRect(QRectF(0, height() - 1, width(), 1), AppColors::border());
}

LexiconThemeSheet::LexiconThemeSheet(const ResolvedThemeSet &set,
                                     std::function<void(const QString &location)> closeThenPush,
                                     std::function<void()> close, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexiconThemeSheet"));
    auto *column = flushColumn(this, 0);
    _head = new QWidget(this);
    auto *head = paddedRow(_head, QMargins(16, 4, 8, 10), 4);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(themeText(set.set.title, kitFont(16, 700), {}, true));
    titles->addWidget(themeText(set.summary(), kitFont(11.5), themeMuted()));
    head->addLayout(titles, 1);
    const QString quizLocation = QStringLiteral("/lexicon/quiz?set=") + set.set.id;
    // The quiz button goes through closeThenPush like the word rows, while the Done button just
    // closes. Both callbacks are called without a check, so they must not be empty.
    _quiz = new ThemeTextButton(QStringLiteral("quiz"), QStringLiteral("Quiz"),
                                [closeThenPush, quizLocation] { closeThenPush(quizLocation); });
    _done = new ThemeTextButton(QString(), QStringLiteral("Done"), close);
    head->addWidget(_quiz, 0, Qt::AlignVCenter);
    head->addWidget(_done, 0, Qt::AlignVCenter);
    column->addWidget(_head);
    auto *rule = new QWidget(this);
    rule->setFixedHeight(1);
    fillBackground(*rule, AppColors::border());
    column->addWidget(rule);

    auto *scroll = new QScrollArea(this);
    makePlainVerticalScroll(*scroll);
    _body = new QWidget;
    auto *list = paddedColumn(_body, QMargins(0, 0, 0, 26), 0);
    for (const bool hebrew : {false, true}) {
        auto *band = new QVBoxLayout;
        band->setContentsMargins(16, 0, 16, 0);
        const QList<LexemeChip> chips = hebrew ? set.hebrew() : set.greek();
        if (chips.isEmpty())
            continue;
        band->addWidget(new LexiconLanguageHead(lexiconLanguageColour(hebrew),
                                                hebrew ? kThemeHebrewLabel : kThemeGreekLabel, std::nullopt));
        // Only the head goes into the inset band. The rows are added to the outer list and bring
        // their own padding of 16, so their text lines up with the head while the press tint and
        // the dividing line reach the sheet's edges.
        list->addLayout(band);
        for (const LexemeChip &chip : chips) {
            // The handler copies the word's number because chips is local to this loop pass and
            // the tap comes later.
            auto *row = new LexiconThemeSheetRow(chip, [closeThenPush, strong = chip.strong] {
                closeThenPush(lexiconWordLocation(strong));
            });
            _rows.append(row);
            list->addWidget(row);
        }
    }
    scroll->setWidget(_body);
    keepPageFittedToViewport(*scroll);
    column->addWidget(scroll, 1);
}

int LexiconThemeSheet::heightForWidth(int width) const
{
    const auto heightOf = [width](const QWidget *widget) {
        return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    };
    // Measures the content inside the scroll area and not the scroll area, whose own size hint Qt
    // caps. A short set thus asks for just the height it needs. The 1 is the rule under the head:
    // a head of 50 and a body of 600 give 651.
    return heightOf(_head) + 1 + heightOf(_body);
}

// 400 is a nominal width, needed because the height depends on how the text wraps.
QSize LexiconThemeSheet::sizeHint() const { return {400, heightForWidth(400)}; }

// The parameters are taken by value because the coroutine is suspended while the sheet is open,
// and references to the caller's objects could dangle by then.
QCoro::Task<> showLexiconThemeSheet(QPointer<QWidget> context, ResolvedThemeSet set, QPointer<Router> router)
{
    // Shared between the sheet's callbacks and this coroutine, so the chosen location outlives the
    // sheet. It stays empty when the sheet is closed without a choice, and then nothing is pushed.
    auto pending = std::make_shared<QString>();
    QCoro::Task<std::optional<QVariant>> showing = showModalBottomSheet(
        context,
        [set, pending](ModalSheet &sheet) -> QWidget * {
            QPointer<ModalSheet> owner(&sheet);
            return new LexiconThemeSheet(
                set,
                [owner, pending](const QString &location) {
                    *pending = location;
                    if (owner)
                        owner->close();
                },
                [owner] {
                    if (owner)
                        owner->close();
                });
        },
        ModalSheetOptions{.maxHeightFraction = 0.85});
    (void)co_await std::move(showing);
    // The router was taken before the sheet closed; it navigates once it has gone.
    if (router && !pending->isEmpty())
        router->push(*pending);
}

} // namespace lectorio
