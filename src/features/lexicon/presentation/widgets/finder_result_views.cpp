/*
 * Builds the result area of a word finder as ordinary Qt widgets, with one view each for English,
 * original-language and verse searches and one for completing a half-typed reference. A view
 * decides everything in its constructor: it either fills itself with a centred notice and stops,
 * or opens a scrolling column and appends headings, rows and chips to it. Taps leave through
 * callbacks that were copied into the widgets, carrying a lexicon number or reference text. The
 * verse grid is the asynchronous part, as it shows a ring until the chapter's verse numbers
 * arrive.
 */
#include "features/lexicon/presentation/widgets/finder_result_views.h"

#include "features/lexicon_text/application/corpus_gloss.h"
#include "features/lexicon_text/presentation/widgets/corpus_gloss_text.h"
#include "features/lexeme_analysis/application/lexeme_usage_line.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "services/bible/bible_canon.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kFinderSide = 16;

// The text widget is created without a parent, so the caller has to add it to a layout, which then
// takes ownership. Text wraps unless the caller passes false, as the single-line row titles and
// verse words do.
KitText *finderText(const QString &text, QFont font, ColourRole colour = {}, bool wrap = true,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    return new KitText(text, KitTextStyle{std::move(font), std::move(colour), 0, wrap, 0, alignment});
}

// These roles are callables, so the palette is read when a role is invoked and not when the helper
// runs.
ColourRole finderMuted() { return [] { return AppColors::textMuted(); }; }
ColourRole finderSecondary() { return [] { return AppColors::textSecondary(); }; }
ColourRole finderPrimary() { return [] { return AppColors::primary(); }; }

// A scrolling column filling the owner; returns the column to fill.
QVBoxLayout *finderScrollColumn(QWidget *owner, QMargins margins = QMargins(kFinderSide, 12, kFinderSide, 32))
{
    // This installs a layout on the owner, and a Qt widget can hold one layout at a time, so call
    // it once per view and not together with finderNotice.
    auto *outer = flushColumn(owner);
    auto *scroll = new QScrollArea(owner);
    scroll->setObjectName(QStringLiteral("FinderScroll"));
    makePlainVerticalScroll(*scroll);
    auto *content = new QWidget;
    // The column is set on the content before setWidget, because a scroll area does not show a
    // widget that gets its layout afterwards. Adding children to the column later is fine.
    auto *column = paddedColumn(content, margins, 0);
    scroll->setWidget(content);
    keepPageFittedToViewport(*scroll);
    outer->addWidget(scroll);
    return column;
}

// An icon over a headline and a smaller line, centred.
void finderNotice(QWidget *owner, const QString &icon, const QString &headline, const QString &detail)
{
    // Installs the owner's layout itself, so the owner must not have one yet. The stretches of 1
    // above and 2 below put the block above the middle: with 300 spare pixels, 100 go above it and
    // 200 below. An empty detail leaves out both the second line and its gap.
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(32, 24, 32, 24);
    outer->addStretch(1);
    outer->addWidget(new KitIcon(icon, 40, finderMuted()), 0, Qt::AlignHCenter);
    outer->addSpacing(12);
    outer->addWidget(finderText(headline, kitFont(16, 600), {}, true, Qt::AlignHCenter | Qt::AlignTop));
    if (!detail.isEmpty()) {
        outer->addSpacing(6);
        outer->addWidget(finderText(detail, kitFont(13), finderMuted(), true, Qt::AlignHCenter | Qt::AlignTop));
    }
    outer->addStretch(2);
}

QWidget *finderDivider()
{
    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    fillBackground(*rule, AppColors::border());
    return rule;
}

// Rules go between rows, not around them: three rows get two rules, one row gets none, and an
// empty list adds nothing. The column becomes the owner of the rows, which arrive without a
// parent.
void addFinderRows(QVBoxLayout *column, const QList<QWidget *> &rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0)
            column->addWidget(finderDivider());
        column->addWidget(rows.at(i));
    }
}

// A rounded, tappable label. It measures and paints its text with the same font, so a change to
// one of the two font calls has to be made in the other or the label will no longer fit its hint.
class FinderChip final : public TapSurface {
public:
    FinderChip(QString label, std::function<void()> onTap) : TapSurface(std::move(onTap)), _label(std::move(label))
    {
        // Reads the member, since the label argument has already been moved from by the time the
        // body runs.
        setObjectName(QStringLiteral("FinderChip:") + _label);
    }
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override
    {
        // The text width is rounded up before 28 is added, which leaves about 14 pixels on each
        // side. A label 51.2 pixels wide asks for 52 + 28 = 80. The wrapping arrangement relies on
        // this hint, while the grid sets the geometry itself.
        return {int(std::ceil(QFontMetricsF(kitFont(14, 600)).horizontalAdvance(_label))) + 28, 40};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(isPressed() ? AppColors::primary() : AppColors::border(), 1));
        painter.setBrush(AppColors::surface());
        // A one-pixel pen is centred on the path, so the half-pixel inset puts the whole stroke
        // inside the widget and keeps its outer edge from being cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.setFont(kitFont(14, 600));
        painter.setPen(AppColors::text());
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    QString _label;
};

// The verse numbers of a chapter, read from the tagged text.
class FinderVerseGrid final : public QWidget {
public:
    // Shows a loading ring at once and starts reading the verses. The reading is started last
    // because a QCoro task runs straight away until it first suspends; if the list were ready
    // immediately, show() would run inside this constructor and would need the column and the ring
    // to exist.
    FinderVerseGrid(CanonBook book, int chapter, FinderPick pick)
        : _book(std::move(book)), _chapter(chapter), _pick(std::move(pick)), _column(new QVBoxLayout(this))
    {
        setObjectName(QStringLiteral("FinderVerseGrid"));
        _column->setContentsMargins(0, 0, 0, 0);
        _spinner = new LoadingRing(this, 28, 2);
        _column->addWidget(_spinner, 0, Qt::AlignHCenter);
        startDetached(load(QPointer<FinderVerseGrid>(this), _book.id, _chapter));
    }

private:
    // Static, and given copies of the book id and chapter, so the coroutine touches no member
    // across the wait. The widget may be destroyed while the read is pending, for example when the
    // finder moves to another step. The QPointer then turns null and the result is dropped.
    static QCoro::Task<> load(QPointer<FinderVerseGrid> self, QString bookId, int chapter)
    {
        QList<int> verses;
        try {
            QCoro::Task<QList<int>> reading = LexiconFinderService::instance().taggedVerses(bookId, chapter);
            verses = co_await std::move(reading);
        } catch (...) {
            // A failed read is treated like a chapter without tagged verses, so the user gets the
            // message and not a ring that spins for ever. The exception goes no further than this.
            verses.clear();
        }
        if (self)
            self->show(verses);
    }

    // Replaces the ring with the chips, or with a sentence when there are no verses. It is meant
    // to run once per grid, since it appends to the column without clearing earlier content. The
    // name hides QWidget::show() inside this class.
    void show(const QList<int> &verses)
    {
        // Deleting the ring also takes it out of the column, so the chips do not end up below an
        // empty slot.
        delete _spinner;
        _spinner = nullptr;
        const QString where = _book.name + QLatin1Char(' ') + QString::number(_chapter);
        if (verses.isEmpty()) {
            _column->addWidget(finderText(QStringLiteral("The tagged Greek and Hebrew text has no ") + where +
                                              QStringLiteral(" on this device."),
                                          kitFont(13), finderMuted()));
            return;
        }
        QStringList labels;
        for (int verse : verses)
            labels << QString::number(verse);
        // The index is a position in the labels, not a verse number, so a text with gaps still
        // works: with labels 1, 2, 4 in John 5, index 2 picks "John 5:4". The true flag marks the
        // reference as complete and ready to open.
        _column->addWidget(new FinderStepChips(labels, [pick = _pick, where, labels](int index) {
            pick(where + QLatin1Char(':') + labels.at(index), true);
        }, true, this));
    }

    CanonBook _book;
    int _chapter;
    FinderPick _pick;
    QVBoxLayout *_column;
    LoadingRing *_spinner;
};

// Picking a book gives its name and a trailing space, such as "John ", with the open flag false,
// because the reference still lacks a chapter. The names are copied into the callback, so the book
// list need not outlive this call.
FinderStepChips *bookChips(const QList<CanonBook> &books, const FinderPick &pick)
{
    QStringList names;
    for (const CanonBook &book : books)
        names << book.name;
    return new FinderStepChips(names, [pick, names](int index) { pick(names.at(index) + QLatin1Char(' '), false); }, false);
}

} // namespace

QString finderQuoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The singular is used for exactly 1, so a count of 0 reads "0 times".
QString finderRenderedLine(const QString &query, int count)
{
    return QStringLiteral("rendered ") + finderQuoted(query) + QLatin1Char(' ') + QString::number(count) +
           (count == 1 ? QStringLiteral(" time") : QStringLiteral(" times"));
}

// A curated entry wins as a whole. If it has a label but no usage, the usage stays empty and is
// not filled from the index; the computed line is used just for numbers without an entry, and then
// there is no label.
FinderRowCopy finderRowCopy(const QString &strong, const LexemeIndex &index, const LexemeCopy &copy)
{
    if (const LexemeCopyEntry *entry = copy.forStrong(strong))
        return {entry->label, entry->usage};
    return {std::nullopt, LexemeUsageLine::forStrong(strong, index)};
}

// Lays out one lemma: title, details, pronunciation and usage on the left, original script, number
// and count on the right. Empty fields are skipped, so the row's height depends on its data. The
// lemma is copied into the row and the other arguments are used during construction.
FinderResultRow::FinderResultRow(const FinderLemma &lemma, const FinderRowCopy &copy, std::optional<int> renderCount,
                                 std::optional<QString> query, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _lemma(lemma)
{
    setObjectName(QStringLiteral("FinderResultRow:") + lemma.strong);
    const bool hebrew = isHebrewStrong(lemma.strong);
    auto *row = paddedRow(this, QMargins(4, 12, 4, 12), 12);
    auto *identity = new QVBoxLayout;
    identity->setSpacing(3);
    const bool labelled = copy.label && !copy.label->isEmpty();
    // The title falls back from the curated label to the transliteration and then to the lemma
    // itself. The transliteration joins the details just when a label took the title, which avoids
    // printing it twice: label "Love" gives "agapē · love" as details, and no label gives title
    // "agapē" with details "love".
    const QString title = labelled ? *copy.label : (!lemma.translit.isEmpty() ? lemma.translit : lemma.lemma);
    QStringList details;
    if (labelled && !lemma.translit.isEmpty())
        details << lemma.translit;
    if (!lemma.altTranslit.isEmpty())
        details << lemma.altTranslit;
    if (!lemma.gloss.isEmpty())
        details << lemma.gloss;
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    // Beside the title on its baseline; the details give way second, with twice the title's share.
    KitText *titleText = finderText(title, kitFont(16, 700), {}, false);
    line->addWidget(titleText, 0, Qt::AlignBottom);
    if (!details.isEmpty()) {
        KitText *detailText = finderText(details.join(QStringLiteral(" · ")), kitFont(12.5), finderSecondary(), false);
        // A long title may be squeezed down to 120 pixels to leave room for the details, but no
        // further. A title that needs 80 keeps its 80, since the smaller of the two values is
        // used.
        titleText->setMinimumWidth(std::min(titleText->sizeHint().width(), 120));
        line->addWidget(detailText, 1, Qt::AlignBottom);
    } else {
        line->addStretch(1);
    }
    identity->addLayout(line);
    if (!lemma.pronunciation.isEmpty())
        identity->addWidget(finderText(QStringLiteral("say ") + lemma.pronunciation, kitFont(12), finderMuted()));
    if (copy.usage && !copy.usage->isEmpty())
        identity->addWidget(finderText(*copy.usage, kitFont(12.5), finderSecondary()));
    row->addLayout(identity, 1);

    auto *original = new QVBoxLayout;
    original->setSpacing(2);
    KitText *script = finderText(lemma.lemma, kitFont(18), {}, false, Qt::AlignRight | Qt::AlignTop);
    if (hebrew)
        script->setLayoutDirection(Qt::RightToLeft);
    original->addWidget(script);
    original->addWidget(finderText(LexiconExplorerService::displayStrong(lemma.strong) + QStringLiteral(" · ") +
                                       QString::number(lemma.count) + QLatin1Char('x'),
                                   kitFont(11.5), finderMuted(), false, Qt::AlignRight | Qt::AlignTop));
    // Both values are needed for this line. The English view passes them, while the
    // original-language view passes neither and so gets a row without it.
    if (renderCount && query) {
        // Built directly because finderText fixes the third style value at 0, and this line needs
        // 2 there to stay compact in the narrow column.
        auto *rendered = new KitText(finderRenderedLine(*query, *renderCount),
                                     KitTextStyle{kitFont(11.5, 600), finderPrimary(), 2, true, 0,
                                                  Qt::AlignRight | Qt::AlignTop});
        rendered->setObjectName(QStringLiteral("FinderRenderedLine"));
        original->addWidget(rendered);
    }
    original->addStretch(1);
    // A layout has no maximum width of its own, so the right-hand column is wrapped in a widget
    // that can be held to 132 pixels. The left side has the stretch and takes what remains.
    auto *originalBox = new QWidget;
    originalBox->setMaximumWidth(132);
    originalBox->setLayout(original);
    // As the layout of a widget it would otherwise get the style's default margins, which would
    // eat into the 132 pixels and push the script out of line with the title.
    original->setContentsMargins(0, 0, 0, 0);
    row->addWidget(originalBox, 0, Qt::AlignTop);
}

// Paints just the pressed state, a tint at 8% opacity under the child texts. At rest it draws
// nothing and the background behind the row shows through.
void FinderResultRow::paintEvent(QPaintEvent *)
{
    if (!isPressed())
        return;
    QPainter painter(this);
    QColor tint = AppColors::primary();
    tint.setAlphaF(0.08);
    painter.fillRect(rect(), tint);
}

// Makes one chip per label and reports a tap by its position in the list. Each chip keeps its own
// copy of the callback and index. The two modes differ in who places the chips: a wrap layout, or
// this widget through place().
FinderStepChips::FinderStepChips(QStringList labels, std::function<void(int index)> onPick, bool grid, QWidget *parent)
    : QWidget(parent), _labels(std::move(labels)), _grid(grid)
{
    setObjectName(grid ? QStringLiteral("FinderStepGrid") : QStringLiteral("FinderStepWrap"));
    for (qsizetype i = 0; i < _labels.size(); ++i)
        _chips.append(new FinderChip(_labels.at(i), [onPick, i] { onPick(int(i)); }));
    if (grid) {
        // In grid mode there is no layout to adopt the chips, so they are parented here by hand.
        // The size policy then tells the enclosing layout that the height follows from the width.
        for (QWidget *chip : _chips)
            chip->setParent(this);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    } else {
        auto *wrap = new WrapLayout(8, 8, Qt::AlignLeft, this);
        wrap->setContentsMargins(0, 0, 0, 0);
        for (QWidget *chip : _chips)
            wrap->addWidget(chip);
    }
}

// A cell needs at least 44 pixels plus a gap of 8, hence 52, and the extra 8 in the sum makes up
// for the last column having no gap after it. At 400 wide, 408 / 52 = 7.8 gives 7 columns. The
// lower bound of 1 also keeps later divisions by the column count from dividing by zero.
int FinderStepChips::columnsFor(double width) { return std::clamp(int(std::floor((width + 8) / 52)), 1, 12); }

// Shares out what the gaps leave: at 400 wide, (400 - 6 * 8) / 7 is about 50.3. Below 44 pixels in
// total, the single cell is as narrow as the widget.
double FinderStepChips::cellWidthFor(double width)
{
    const int columns = columnsFor(width);
    return (width - (columns - 1) * 8) / columns;
}

// Must use the same columns, cell height and gap as place(), or the last row would be cut off or
// leave a blank strip. For 31 chips at 400 wide: 7 columns, 5 rows, 5 * 50.3 + 4 * 8, rounded up
// to 284.
int FinderStepChips::heightForWidth(int width) const
{
    if (!_grid)
        return layout()->heightForWidth(width);
    const int columns = columnsFor(width);
    // Cells are square while their width lies between 44 and 56. Outside that range only the
    // height is held: at 800 wide the 12 columns are about 59 wide but 56 high.
    const double cell = std::clamp(cellWidthFor(width), 44.0, 56.0);
    const int rows = int((_chips.size() + columns - 1) / columns);
    // Without this case, no rows would give a height of -8 from the gap term.
    return rows == 0 ? 0 : int(std::ceil(rows * cell + (rows - 1) * 8));
}

// The width of 400 is just a starting proposal; the real height comes from heightForWidth once the
// actual width is known.
QSize FinderStepChips::sizeHint() const { return {400, heightForWidth(400)}; }

void FinderStepChips::resizeEvent(QResizeEvent *) { place(); }

// Qt delivers a resize event before a widget is first shown, so the chips are in place without a
// call from the constructor. In wrap mode the layout does this work and the function returns at
// once.
void FinderStepChips::place()
{
    if (!_grid)
        return;
    const double width = this->width();
    const int columns = columnsFor(width);
    const double cellWidth = cellWidthFor(width);
    const double cellHeight = std::clamp(cellWidth, 44.0, 56.0);
    for (qsizetype i = 0; i < _chips.size(); ++i) {
        const int r = int(i / columns);
        const int c = int(i % columns);
        // Positions are computed from the row and column as fractions and rounded at the end, so
        // rounding errors do not add up. At 400 wide the seventh cell starts near 349.7 and still
        // ends at 400.
        const QRectF cell(c * (cellWidth + 8), r * (cellHeight + 8), cellWidth, cellHeight);
        _chips.at(i)->setGeometry(cell.toRect());
    }
}

// The result, index and copy are read during construction and not kept by reference afterwards;
// the rows take copies of what their taps need.
FinderEnglishView::FinderEnglishView(const FinderEnglishResult &result, const LexemeIndex &index,
                                     const LexemeCopy &copy, FinderOpen open, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FinderEnglishView"));
    if (result.isEmpty()) {
        if (result.query.isEmpty())
            finderNotice(this, QStringLiteral("search_off"), QStringLiteral("Type an English word."), QString());
        else
            finderNotice(this, QStringLiteral("search_off"),
                         QStringLiteral("No original-language word is translated ") +
                             finderQuoted(result.query.trimmed().toLower()) + QStringLiteral(" in this Bible."),
                         QStringLiteral("Different translations choose different English words, so switching your "
                                        "Bible translation can change this."));
        // The notice has already installed this widget's layout, so continuing to
        // finderScrollColumn would try to set a second one.
        return;
    }
    QVBoxLayout *column = finderScrollColumn(this);
    column->addWidget(finderText(result.headline(), kitFont(22, 700)));
    column->addSpacing(6);
    column->addWidget(finderText(QStringLiteral("Ranked by how often your Bible uses this English word for each one."),
                                 kitFont(13), finderSecondary()));
    // Captures by reference, which is fine because it is called just below, inside this
    // constructor. An empty list adds neither heading nor gap, so a word found only in Greek shows
    // no Hebrew title.
    const auto section = [&](const QString &title, const QList<FinderEnglishHit> &hits, const QString &note) {
        if (hits.isEmpty())
            return;
        column->addSpacing(22);
        KitText *heading = finderText(title.toUpper(), kitFont(11, 700, 1.1), finderMuted());
        // The object name keeps the title as passed in, while the visible heading is upper case.
        // Code that looks a section up by name has to use the mixed-case form.
        heading->setObjectName(QStringLiteral("FinderSection:") + title);
        column->addWidget(heading);
        if (!note.isEmpty()) {
            column->addSpacing(4);
            column->addWidget(finderText(note, kitFont(12.5), finderSecondary()));
        }
        column->addSpacing(4);
        QList<QWidget *> rows;
        // The row's callback copies the number, because the hit belongs to the caller's result and
        // may be gone by the time of a tap.
        for (const FinderEnglishHit &hit : hits)
            rows << new FinderResultRow(hit.lemma, finderRowCopy(hit.lemma.strong, index, copy), hit.count, result.query,
                                        [open, strong = hit.lemma.strong] { open(strong); });
        addFinderRows(column, rows);
    };
    section(QStringLiteral("Greek"), result.greek, QString());
    section(QStringLiteral("Hebrew"), result.hebrew, QString());
    section(QStringLiteral("Worth knowing they exist, not worth memorising"), result.other,
            QStringLiteral("Your Bible uses ") + finderQuoted(result.query) +
                QStringLiteral(" for these once or twice. Often that is a translator smoothing a phrase, not a "
                               "distinct sense of the word."));
    column->addStretch(1);
}

// The text above the rows depends on the query and the results: a hint for an empty query, an
// offer to search in English when nothing matched and a callback was given, or a plain "nothing
// matches" without one. Rows are appended after these cases, so a non-empty list is shown for an
// empty query too.
FinderOriginalView::FinderOriginalView(const QString &query, const QList<FinderLemma> &results, const LexemeIndex &index,
                                       const LexemeCopy &copy, std::function<void()> switchToEnglish, FinderOpen open,
                                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FinderOriginalView"));
    QVBoxLayout *column = finderScrollColumn(this);
    const auto tintedBox = [column](QColor tint) {
        auto *box = new QWidget;
        fillBackground(*box, tint);
        auto *inner = paddedColumn(box, QMargins(16, 14, 16, 14), 6);
        column->addWidget(box);
        return inner;
    };
    QColor tint = AppColors::primary();
    tint.setAlphaF(0.08);
    if (query.isEmpty()) {
        QVBoxLayout *box = tintedBox(tint);
        box->addWidget(finderText(QStringLiteral("No Greek or Hebrew keyboard needed"), kitFont(15, 700)));
        box->addWidget(finderText(QString::fromUtf8("Type it however you have seen it written — agape, agapē, ἀγάπη, "
                                                    "chesed, hesed, חסד — or paste it from anywhere. Accents, vowel "
                                                    "points and final letter forms all match. A Strong’s number works "
                                                    "too: G26, H430, or just 26."),
                                  kitFont(13), finderSecondary()));
    } else if (results.isEmpty() && switchToEnglish) {
        QVBoxLayout *box = tintedBox(tint);
        // tintedBox returns the inner layout, so the box itself is reached as that layout's parent
        // widget.
        box->parentWidget()->setObjectName(QStringLiteral("FinderWrongTab"));
        box->addWidget(finderText(QStringLiteral("That looks like English"), kitFont(15, 700)));
        box->addWidget(finderText(QStringLiteral("Nothing here is spelled ") + finderQuoted(query) +
                                      QStringLiteral(". Search it as an English word instead and see which originals "
                                                     "it stands for."),
                                  kitFont(13), finderSecondary()));
        auto *button = new FinderChip(QStringLiteral("Search ") + finderQuoted(query) + QStringLiteral(" in English"),
                                      switchToEnglish);
        // Replaces the name the chip derived from its label, which would otherwise change with
        // each query.
        button->setObjectName(QStringLiteral("FinderSwitchToEnglish"));
        // Set in this branch alone, so switchButton() returns null in the other cases and callers
        // have to check it.
        _switch = button;
        box->addWidget(button, 0, Qt::AlignLeft);
    } else if (results.isEmpty()) {
        column->addSpacing(32);
        column->addWidget(finderText(QStringLiteral("Nothing matches ") + finderQuoted(query) + QLatin1Char('.'),
                                     kitFont(14), finderMuted(), true, Qt::AlignHCenter | Qt::AlignTop));
    }
    QList<QWidget *> rows;
    for (const FinderLemma &lemma : results)
        rows << new FinderResultRow(lemma, finderRowCopy(lemma.strong, index, copy), std::nullopt, std::nullopt,
                                    [open, strong = lemma.strong] { open(strong); });
    addFinderRows(column, rows);
    column->addStretch(1);
}

// Without a result, the searched flag separates a reference that could not be found from one that
// was not looked up yet. An empty query gets the general prompt in both cases.
FinderVerseView::FinderVerseView(const QString &query, const std::optional<FinderVerseResult> &result, bool searched,
                                 FinderOpen open, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FinderVerseView"));
    if (!result) {
        if (searched && !query.isEmpty())
            finderNotice(this, QStringLiteral("menu_book"),
                         QStringLiteral("Couldn't find ") + finderQuoted(query) + QLatin1Char('.'),
                         QStringLiteral("Check the book name and chapter:verse. Only books with a tagged original text "
                                        "can be opened here."));
        else
            finderNotice(this, QStringLiteral("menu_book"),
                         QStringLiteral("Type a verse — John 3:16, Genesis 1:1, Psalm 23:1."),
                         QStringLiteral("You don't need to know a Greek or Hebrew word to start. Open a verse you know "
                                        "and every significant word in it becomes tappable."));
        return;
    }
    QVBoxLayout *column = finderScrollColumn(this);
    column->addWidget(finderText(BibleCanon::instance().nameOf(result->bookId) + QLatin1Char(' ') +
                                     QString::number(result->chapter) + QLatin1Char(':') + QString::number(result->verse),
                                 kitFont(20, 700), finderPrimary()));
    column->addSpacing(4);
    column->addWidget(finderText(QStringLiteral("Tap any highlighted word to open it."), kitFont(13), finderSecondary()));
    column->addSpacing(14);
    // One word with an H number is enough to turn the whole verse right to left. The direction is
    // set on the container, so the wrapping of the words follows it.
    const bool hebrew = std::any_of(result->words.cbegin(), result->words.cend(),
                                    [](const FinderVerseWord &w) { return w.token.strong.startsWith(QLatin1Char('H')); });
    auto *words = new QWidget;
    words->setObjectName(QStringLiteral("FinderVerseWords"));
    words->setLayoutDirection(hebrew ? Qt::RightToLeft : Qt::LeftToRight);
    auto *wrap = new WrapLayout(14, 10, Qt::AlignLeft, words);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const FinderVerseWord &word : result->words) {
        const QString form = word.token.displayForm();
        // Words that are not significant remain visible to keep the verse complete, but as plain
        // muted text without a tap target.
        if (!word.isSignificant()) {
            wrap->addWidget(finderText(form, kitFont(18), finderMuted(), false));
            continue;
        }
        const QString strong = word.token.strong;
        auto *cell = new TapSurface([open, strong] { open(strong); });
        cell->setObjectName(QStringLiteral("FinderVerseWord:") + strong);
        // Child widgets inherit the container's direction, so a cell in a Hebrew verse would be
        // mirrored as well. Setting it here keeps the word and the gloss below it aligned from the
        // left.
        cell->setLayoutDirection(Qt::LeftToRight);
        auto *stack = flushColumn(cell, 2);
        // A word without an English rendering can still be tapped. It loses the underline and
        // gloss line, and its tooltip says why there is no gloss.
        if (CorpusGloss::isUntranslated(word.token.gloss)) {
            stack->addWidget(finderText(form, kitFont(18), finderMuted(), false));
            cell->setToolTip(QStringLiteral("Not rendered in English"));
        } else {
            QFont underlined = kitFont(18);
            underlined.setUnderline(true);
            stack->addWidget(finderText(form, underlined, [] {
                QColor colour = AppColors::primary();
                colour.setAlphaF(0.6);
                return colour;
            }, false));
            const QString plain = CorpusGloss::plain(word.token.gloss);
            if (!plain.isEmpty())
                stack->addWidget(new CorpusGlossText(word.token.gloss, KitTextStyle{kitFont(11), finderMuted(), 0, false}));
            // The tooltip prefers the plain gloss and falls back to the word's form, so it is not
            // left blank when the gloss reduces to nothing.
            cell->setToolTip(plain.isEmpty() ? word.token.form : plain);
        }
        wrap->addWidget(cell);
    }
    column->addWidget(words);
    if (!result->english.isEmpty()) {
        column->addSpacing(16);
        column->addWidget(finderDivider());
        column->addSpacing(12);
        column->addWidget(finderText(result->english, kitFont(15), finderSecondary()));
    }
    column->addStretch(1);
}

// Offers the next missing part of a reference: book, chapter or verse. Each pick hands back longer
// text, such as "Genesis ", then "Genesis 3:", then "Genesis 3:16", and just the last one asks to
// be opened. In the verse step chips() stays null, because the grid creates its chips later and
// keeps them to itself.
FinderReferenceStepsView::FinderReferenceStepsView(const FinderReferenceStep &step, FinderPick pick, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FinderReferenceStepsView"));
    QVBoxLayout *column = finderScrollColumn(this);
    const auto heading = [column](const QString &text) {
        KitText *title = finderText(text, kitFont(17, 700), finderPrimary());
        title->setObjectName(QStringLiteral("FinderStepHeading"));
        column->addWidget(title);
        column->addSpacing(12);
    };
    QList<CanonBook> others;
    if (const auto *books = std::get_if<FinderPickBook>(&step)) {
        heading(QStringLiteral("Which book?"));
        _chips = bookChips(books->candidates, pick);
        column->addWidget(_chips);
        others = books->others;
    } else if (const auto *chapter = std::get_if<FinderPickChapter>(&step)) {
        heading(chapter->book.name + QStringLiteral(" — pick a chapter"));
        QStringList labels;
        for (int c = 1; c <= chapter->book.chapterCount; ++c)
            labels << QString::number(c);
        // Chips count from 0 and chapters from 1, so index 2 of Genesis gives "Genesis 3:". The
        // trailing colon leaves the text ready for a verse.
        _chips = new FinderStepChips(labels, [pick, name = chapter->book.name](int index) {
            pick(name + QLatin1Char(' ') + QString::number(index + 1) + QLatin1Char(':'), false);
        }, true);
        column->addWidget(_chips);
        others = chapter->others;
    } else if (const auto *verse = std::get_if<FinderPickVerse>(&step)) {
        // A book with one chapter is headed by its name alone, though the text picked from the
        // grid still contains the chapter, as in "Jude 1:5".
        heading(verse->book.chapterCount == 1
                    ? verse->book.name + QStringLiteral(" — pick a verse")
                    : verse->book.name + QLatin1Char(' ') + QString::number(verse->chapter) +
                          QStringLiteral(" — pick a verse"));
        column->addWidget(new FinderVerseGrid(verse->book, verse->chapter, pick));
        others = verse->others;
    }
    // Other books the text could mean, offered below whichever step is shown. Picking one starts
    // again from that book's name, and others() stays null if there are none.
    if (!others.isEmpty()) {
        column->addSpacing(18);
        column->addWidget(finderText(QStringLiteral("Or"), kitFont(13, 600), finderMuted()));
        column->addSpacing(8);
        _others = bookChips(others, pick);
        column->addWidget(_others);
    }
    column->addStretch(1);
}

} // namespace lectorio
