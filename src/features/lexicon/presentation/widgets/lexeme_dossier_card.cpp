/*
 * Builds the top of the word-study page: the identity card, the row of figure tiles and two
 * notices. The widgets take their data in the constructor and have no way to update it, so new
 * data needs new widgets. Small helpers turn the dossier or the statistics into texts and child
 * widgets, and the card then places the hero figure beside or below the text. lexemeKpiTiles()
 * works out the tile texts apart from any widget; LexemeKpiRow makes one box per tile, in the same
 * order, and sets their geometry itself instead of using a layout.
 */
#include "features/lexicon/presentation/widgets/lexeme_dossier_card.h"

#include "features/lexicon_text/presentation/widgets/lexicon_speak_button.h"
#include "features/lexicon/application/lexeme_page_texts.h"
#include "features/lexeme_analysis/presentation/widgets/lexicon_scale.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Wrapping is turned off for the headword, the transliteration and the large figures, which stay
// on one line; running text keeps the default.
KitText *dossierText(const QString &text, QFont font, ColourRole colour, QWidget *parent, bool wrap = true)
{
    return new KitText(text, KitTextStyle{std::move(font), std::move(colour), 0, wrap}, parent);
}

QFont dossierItalic(double size, int weight = 400)
{
    QFont font = kitFont(size, weight);
    font.setItalic(true);
    return font;
}

// A role is a function, so the colour is looked up when the role is called and not when the text
// is built.
ColourRole dossierMuted() { return [] { return AppColors::textMuted(); }; }
ColourRole dossierSecondary() { return [] { return AppColors::textSecondary(); }; }

// A small outlined label of fixed size. The primary one is bolder and tinted, the others have only
// a border.
class DossierTag final : public QWidget {
public:
    DossierTag(QString text, bool primary, QWidget *parent) : QWidget(parent), _text(std::move(text)), _primary(primary)
    {
        const QFontMetricsF metrics(tagFont());
        // Measured with the same tagFont() that paintEvent() uses, as the weight changes the
        // width. The advance is rounded up and 16 added, 8 on each side of the centred text: an
        // advance of 40.3 gives 41 + 16 = 57.
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(_text))) + 16, 24);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QColor edge = _primary ? AppColors::primary() : AppColors::border();
        painter.setPen(QPen(edge, 1));
        painter.setBrush(_primary ? lexiconAlpha(AppColors::primary(), 0.12) : QColor(Qt::transparent));
        // A pen of width 1 is centred on the path, so the half-pixel inset keeps the whole border
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        painter.setFont(tagFont());
        painter.setPen(_primary ? AppColors::primary() : AppColors::textSecondary());
        painter.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    [[nodiscard]] QFont tagFont() const { return kitFont(11.5, _primary ? 700 : 500); }
    QString _text;
    bool _primary;
};

// The two depths swap the leading word. At scholar depth the original comes first at size 38 with
// the transliteration in italics after it; otherwise the transliteration leads at size 32 and the
// original follows at 26. The headword goes back through headwordOut so that the card can expose
// it.
QWidget *dossierHeadwordRow(const LexemeDossierCardInputs &inputs, KitText **headwordOut, QWidget *parent)
{
    const LexemeDossier &d = inputs.dossier;
    auto *row = new QWidget(parent);
    auto *wrap = new WrapLayout(12, 4, Qt::AlignLeft | Qt::AlignBottom, row);
    wrap->setContentsMargins(0, 0, 0, 0);
    const bool scholar = inputs.depth == LexiconDepth::scholar;
    const QString transliteration = d.transliteration();
    auto *headword = dossierText(d.headword(), kitFont(scholar ? 38 : 26, scholar ? 500 : 400),
                                 scholar ? ColourRole([] { return AppColors::text(); }) : dossierSecondary(), row, false);
    headword->setObjectName(QStringLiteral("LexemeHeadword"));
    if (d.isHebrew())
        headword->setLayoutDirection(Qt::RightToLeft);
    *headwordOut = headword;
    auto *headGroup = new QWidget(row);
    auto *headLine = flushRow(headGroup, 6);
    headLine->addWidget(headword, 0, Qt::AlignBottom);
    // The transliteration stands in for a missing pronunciation; if both are empty the button gets
    // nullopt, not an empty string.
    const QString spoken = d.pronunciation().isEmpty() ? transliteration : d.pronunciation();
    headLine->addWidget(new LexiconSpeakButton(d.headword(), spoken.isEmpty() ? std::nullopt : std::optional(spoken),
                                               headGroup),
                        0, Qt::AlignBottom);
    KitText *latin = nullptr;
    if (!transliteration.isEmpty())
        latin = scholar ? dossierText(transliteration, dossierItalic(18), dossierSecondary(), row, false)
                        : dossierText(transliteration, kitFont(32, 700), [] { return AppColors::text(); }, row, false);
    if (latin)
        latin->setObjectName(QStringLiteral("LexemeTransliteration"));
    // Without a transliteration the headword group stands first at either depth, as there is
    // nothing else to lead with.
    if (scholar || !latin) {
        wrap->addWidget(headGroup);
        if (latin)
            wrap->addWidget(latin);
    } else {
        wrap->addWidget(latin);
        wrap->addWidget(headGroup);
    }
    return row;
}

// A pronunciation "logos" with the label "Greek" gives "say logos · Greek"; without a
// pronunciation only the label is left, with no stray separator.
QString dossierMetaLine(const LexemeDossier &d)
{
    QStringList parts;
    if (!d.pronunciation().isEmpty())
        parts << QStringLiteral("say ") + d.pronunciation();
    parts << d.languageLabel();
    return parts.join(QStringLiteral(" · "));
}

// The displayed number must stay first: the card draws the tag at index 0 as the primary one.
// Morphology is trimmed, and one made only of spaces adds no tag.
QStringList dossierTagTexts(const LexemeDossier &d)
{
    QStringList tags{d.displayStrong()};
    if (d.entry && d.entry->morphology && !d.entry->morphology->trimmed().isEmpty())
        tags << d.entry->morphology->trimmed();
    // A record without forms says nothing about the forms, so no "0 attested forms".
    if (d.stats && !d.stats->record.forms.isEmpty())
        tags << QString::number(d.stats->record.forms.size()) + QStringLiteral(" attested forms");
    return tags;
}

// Needs statistics, so the caller makes it only when the dossier has them. The closing stretch
// keeps the three lines together at the top if the widget is given more height.
QWidget *dossierHero(const LexemeStats &stats, QWidget *parent)
{
    auto *hero = new QWidget(parent);
    hero->setObjectName(QStringLiteral("LexemeHeroFigure"));
    auto *column = flushColumn(hero, 2);
    column->addWidget(dossierText(QString::number(stats.record.count), kitFont(44, 800),
                                  [] { return AppColors::primary(); }, hero, false));
    column->addWidget(dossierText(QStringLiteral("occurrences · ") + lexemeCorpusName(stats.corpus.name),
                                  kitFont(12.5, 600), dossierSecondary(), hero));
    // Fixed to two decimals: a rate of 1.234 reads "1.23 per 1,000 words".
    column->addWidget(dossierText(QString::number(stats.overallRate(), 'f', 2) + QStringLiteral(" per 1,000 words"),
                                  kitFont(11.5), dossierMuted(), hero));
    column->addStretch(1);
    return hero;
}

} // namespace

LexemePinButton::LexemePinButton(bool pinned, bool canPin, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _pinned(pinned), _canPin(canPin)
{
    // A pinned word stays tappable even when canPin is false, so it can still be removed from a
    // full comparison. Only an unpinned word with no room left is disabled, and the tooltip then
    // says why.
    setTappable(isEnabledForPin());
    setEnabled(isEnabledForPin());
    setToolTip(_pinned   ? QStringLiteral("Remove from the comparison")
               : _canPin ? QStringLiteral("Add this word to the comparison chart")
                         : QStringLiteral("Four words is the most the shared scale stays readable with"));
    setAccessibleName(label());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString LexemePinButton::label() const { return _pinned ? QStringLiteral("Comparing") : QStringLiteral("Compare"); }

QSize LexemePinButton::sizeHint() const
{
    // The sum mirrors paintEvent(): the text starts at 34 (10 margin, 18 icon, 6 gap) and its
    // rectangle ends 4 before the right edge. A label 60 wide gives a width of 104 and a text
    // rectangle of 66, which leaves 6 to spare. Change the two together.
    return {int(std::ceil(QFontMetricsF(kitFont(12.5, 600)).horizontalAdvance(label()))) + 16 + 18 + 6 + 4, 34};
}

void LexemePinButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setOpacity(isEnabledForPin() ? 1.0 : 0.45);
    const QColor ink = _pinned ? AppColors::primary() : AppColors::text();
    painter.setPen(QPen(_pinned ? AppColors::primary() : AppColors::border(), 1));
    painter.setBrush(_pinned ? lexiconAlpha(AppColors::primary(), 0.1) : QColor(Qt::transparent));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    paintIcon(painter, QRectF(10, (height() - 18) / 2.0, 18, 18),
              _pinned ? QStringLiteral("push_pin") : QStringLiteral("push_pin_outlined"), std::nullopt, ink, 18);
    painter.setFont(kitFont(12.5, 600));
    painter.setPen(ink);
    painter.drawText(QRectF(34, 0, width() - 38, height()), Qt::AlignLeft | Qt::AlignVCenter, label());
}

LexemeDossierCard::LexemeDossierCard(LexemeDossierCardInputs inputs, QWidget *parent)
    : DecoratedBox([] { return gradientCardDecoration(16); }, parent)
{
    setObjectName(QStringLiteral("LexemeDossierCard"));
    // This refers into inputs, which lives only until the constructor returns, so widgets must not
    // keep the reference.
    const LexemeDossier &d = inputs.dossier;
    auto *text = new QWidget(this);
    auto *column = flushColumn(text, 8);
    column->addWidget(dossierHeadwordRow(inputs, &_headword, text));
    auto *meta = dossierText(dossierMetaLine(d), kitFont(12), dossierMuted(), text);
    meta->setObjectName(QStringLiteral("LexemeMetaLine"));
    column->addWidget(meta);
    auto *tagRow = new QWidget(text);
    auto *tagWrap = new WrapLayout(6, 6, Qt::AlignLeft | Qt::AlignVCenter, tagRow);
    tagWrap->setContentsMargins(0, 0, 0, 0);
    _tags = dossierTagTexts(d);
    for (qsizetype i = 0; i < _tags.size(); ++i)
        tagWrap->addWidget(new DossierTag(_tags.at(i), i == 0, tagRow));
    _pin = new LexemePinButton(inputs.pinned, inputs.canPin, inputs.onTogglePin, tagRow);
    tagWrap->addWidget(_pin);
    column->addWidget(tagRow);
    // Curated copy replaces the gloss altogether: with copy present but no usage text, the label
    // stands alone and the gloss is still left out.
    if (inputs.copy) {
        column->addWidget(dossierText(inputs.copy->label, kitFont(15, 700), [] { return AppColors::text(); }, text));
        if (!inputs.copy->usage.isEmpty())
            column->addWidget(dossierText(inputs.copy->usage, kitFont(13), dossierSecondary(), text));
    } else if (!d.gloss().isEmpty()) {
        column->addWidget(dossierText(d.gloss(), dossierItalic(14), dossierSecondary(), text));
    }

    // Without statistics there is no hero, and heroBeside() is then false even in a wide window.
    QWidget *hero = d.stats ? dossierHero(*d.stats, this) : nullptr;
    _heroBeside = hero && inputs.wide;
    // A widget can hold only one top-level layout, so the wide case returns before the stacked
    // column is made.
    if (_heroBeside) {
        auto *row = paddedRow(this, QMargins(20, 18, 20, 18), 24);
        row->addWidget(text, 1);
        row->addWidget(hero, 0, Qt::AlignTop);
        return;
    }
    auto *stack = paddedColumn(this, QMargins(18, 16, 18, 16), 14);
    stack->addWidget(text);
    if (hero) {
        // The divider exists only when a hero is stacked below the text; in the other cases
        // divider() stays null.
        _divider = new QWidget(this);
        _divider->setFixedHeight(1);
        fillBackground(*_divider, AppColors::border());
        stack->addWidget(_divider);
        stack->addWidget(hero);
    }
}

// Returns the tiles in display order. A missing peak or an empty form list gives a dash as the
// value, so the row always has the same number of tiles.
QList<LexemeKpiTile> lexemeKpiTiles(const LexemeStats &stats, LexiconDepth depth, const LexiconBookNames &names)
{
    QList<LexemeKpiTile> tiles;
    QStringList absent;
    for (const LexemeBookStat &book : stats.absentBooks())
        absent << names.nameOf(book.bookId);
    // With 24 of 27 books attested the value is "24" and the suffix "of 27", and the note sums up
    // the three absent books by name.
    tiles << LexemeKpiTile{QStringLiteral("Books containing it"), QString::number(stats.attestedBookCount()),
                           QStringLiteral("of ") + QString::number(stats.books.size()),
                           absent.isEmpty() ? QStringLiteral("Present in every book")
                                            : QStringLiteral("Absent from ") + lexemeAbsentSummary(absent)};
    const std::optional<LexemeBookStat> peak = stats.mostConcentrated();
    tiles << LexemeKpiTile{QStringLiteral("Most concentrated in"), peak ? names.nameOf(peak->bookId) : QStringLiteral("—"),
                           {}, peak ? lexemePeakNote(stats, *peak) : QStringLiteral("No occurrences")};
    const QList<LexemeForm> &forms = stats.record.forms;
    // The index may list no forms: a dash, never a count of 0.
    tiles << LexemeKpiTile{QStringLiteral("Inflected forms"),
                           forms.isEmpty() ? QStringLiteral("—") : QString::number(forms.size()), {},
                           lexemeFormsNote(forms)};
    // Scholar depth shows the figure itself, so 0.8 reads "0.80"; the other branch puts the same
    // spread into words. Juilland's D nears 1 for an even spread and falls towards 0 as the word
    // gathers in few parts.
    if (depth == LexiconDepth::scholar)
        tiles << LexemeKpiTile{QStringLiteral("Dispersion"), QString::number(stats.dispersion(), 'f', 2), {},
                               QStringLiteral("Juilland's D — ") + stats.dispersionNote().toLower()};
    else
        tiles << LexemeKpiTile{QStringLiteral("Spread across the canon"), stats.dispersionInWords(), {},
                               stats.dispersionNote()};
    return tiles;
}

LexemeKpiRow::LexemeKpiRow(const LexemeStats &stats, LexiconDepth depth, const LexiconBookNames &names,
                           QWidget *parent)
    : QWidget(parent), _tiles(lexemeKpiTiles(stats, depth, names))
{
    setObjectName(QStringLiteral("LexemeKpiRow"));
    for (const LexemeKpiTile &tile : _tiles) {
        auto *box = new DecoratedBox([] { return gradientCardDecoration(14); }, this);
        auto *column = paddedColumn(box, QMargins(14, 12, 14, 12), 4);
        // Upper case is for display only; tiles() still gives the label as written.
        column->addWidget(dossierText(tile.label.toUpper(), kitFont(10.5, 700, 0.5), dossierMuted(), box));
        auto *valueRow = new QHBoxLayout;
        valueRow->setSpacing(6);
        valueRow->addWidget(dossierText(tile.value, kitFont(24, 800), [] { return AppColors::text(); }, box, false), 0,
                            Qt::AlignBottom);
        if (!tile.suffix.isEmpty())
            valueRow->addWidget(dossierText(tile.suffix, kitFont(12), dossierMuted(), box, false), 0, Qt::AlignBottom);
        valueRow->addStretch(1);
        column->addLayout(valueRow);
        column->addWidget(dossierText(tile.note, kitFont(11.5), dossierSecondary(), box));
        // Tiles in a row are stretched to the tallest one, and this stretch takes up the extra
        // height below the note.
        column->addStretch(1);
        _boxes << box;
    }
}

// Does both the measuring and the placing, so that heightForWidth() and resizeEvent() cannot
// disagree. With apply false no box is moved; height may be null when only the placing is wanted.
void LexemeKpiRow::_arrange(int width, bool apply, int *height) const
{
    const int perRow = width >= 720 ? 4 : 2;
    const int gap = 12;
    // At 720 four tiles share a row, (720 - 36) / 4 = 171 each; at 500 two do, (500 - 12) / 2 =
    // 244. Integer division can leave a few pixels free at the right.
    const int tileWidth = (width - gap * (perRow - 1)) / perRow;
    int top = 0;
    for (qsizetype start = 0; start < _boxes.size(); start += perRow) {
        int tallest = 0;
        for (qsizetype i = start; i < std::min<qsizetype>(start + perRow, _boxes.size()); ++i)
            tallest = std::max(tallest, _boxes.at(i)->heightForWidth(tileWidth));
        if (apply)
            for (qsizetype i = start; i < std::min<qsizetype>(start + perRow, _boxes.size()); ++i)
                _boxes.at(i)->setGeometry(int((i - start) * (tileWidth + gap)), top, tileWidth, tallest);
        top += tallest + gap;
    }
    // Each row adds a gap after itself, so the last one comes off: two rows of 90 reach 204 and
    // give 192. The lower bound covers a row without boxes, which would otherwise give -12.
    if (height)
        *height = std::max(0, top - gap);
}

int LexemeKpiRow::heightForWidth(int width) const
{
    int height = 0;
    _arrange(width, false, &height);
    return height;
}

// 720 is the narrowest width at which four tiles share a row.
QSize LexemeKpiRow::sizeHint() const { return {720, heightForWidth(720)}; }

// The row has no layout of its own, so the boxes get their place only here.
void LexemeKpiRow::resizeEvent(QResizeEvent *) { _arrange(width(), true, nullptr); }

namespace {

// Up to four references are listed in full; seven give the first four "and 3 more".
QString senseReferenceSummary(const QStringList &refs)
{
    if (refs.size() <= 4)
        return refs.join(QStringLiteral(", "));
    return refs.mid(0, 4).join(QStringLiteral(", ")) + QStringLiteral(" and ") + QString::number(refs.size() - 4)
           + QStringLiteral(" more");
}

// The title and body are already in the returned box's column, so a caller that adds to its layout
// continues below them.
QWidget *noticeBox(const QString &icon, const QString &title, const QString &body, QWidget *owner)
{
    auto *box = new DecoratedBox(
        [] {
            BoxDecoration decoration;
            decoration.color = AppColors::surface();
            decoration.borderColor = AppColors::border();
            decoration.radii = CornerRadii::all(12);
            return decoration;
        },
        owner);
    auto *column = paddedColumn(box, QMargins(16, 14, 16, 14), 8);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new KitIcon(icon, 20, [] { return AppColors::accent(); }, box));
    head->addWidget(dossierText(title, kitFont(14, 700), [] { return AppColors::text(); }, box), 1);
    column->addLayout(head);
    column->addWidget(dossierText(body, kitFont(12.5), dossierSecondary(), box));
    return box;
}

} // namespace

LexemeSenseNotice::LexemeSenseNotice(const LexemeCopyEntry &copy, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeSenseNotice"));
    auto *outer = flushColumn(this);
    if (!copy.isConflated()) {
        // An explicit hide also keeps the notice hidden when its parent is shown later, so the
        // page can add it without checking the copy first.
        hide();
        return;
    }
    QWidget *box = noticeBox(QStringLiteral("call_split"), QStringLiteral("One number, more than one word"),
                             QStringLiteral("Strong's numbers are a 19th-century index, not a lexicon. This one covers "
                                            "senses a modern lexicon keeps apart, so every count and chart on this "
                                            "page adds them together."),
                             this);
    // The cast is unchecked and holds only while noticeBox() gives its box a vertical box layout.
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    // The layouts start without a parent and are taken over by addLayout(), while the dot and the
    // texts are parented to box directly.
    const auto senseRow = [box, column](const LexemeSense &sense, const QString &refs, bool primary) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        auto *dot = new QWidget(box);
        dot->setFixedSize(8, 8);
        fillBackground(*dot, primary ? AppColors::primary() : AppColors::accent());
        row->addWidget(dot, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(dossierText(sense.gloss, kitFont(13, primary ? 600 : 400), [] { return AppColors::text(); }, box));
        if (!refs.isEmpty())
            texts->addWidget(dossierText(refs, kitFont(11.5), dossierMuted(), box));
        row->addLayout(texts, 1);
        column->addLayout(row);
    };
    // The primary sense comes first and carries a fixed phrase in place of references; the
    // secondary ones list their own, and one with no references gets no second line.
    if (const std::optional<LexemeSense> primary = copy.primarySense())
        senseRow(*primary, QStringLiteral("the sense in most places"), true);
    for (const LexemeSense &sense : copy.secondarySenses())
        senseRow(sense, senseReferenceSummary(sense.refs), false);
    outer->addWidget(box);
}

// Holds no condition of its own, unlike the sense notice: it shows whenever it is built, so the
// caller decides that the word has no occurrences.
LexemeMissingDataNotice::LexemeMissingDataNotice(const QString &headword, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeMissingDataNotice"));
    auto *outer = flushColumn(this);
    outer->addWidget(noticeBox(QStringLiteral("search_off"), QStringLiteral("Not in the tagged text"),
                               headword + QStringLiteral(" has a lexicon entry, but it does not occur in the tagged "
                                                         "Greek or Hebrew text — so there is nothing to count, chart "
                                                         "or list."),
                               this));
}

} // namespace lectorio
