/*
 * Builds the verse step out of a scrolling grid of number chips, a preview card with the chosen
 * text and an optional topics row. The step's constructor picks one of three faces from the load
 * state: a ring, a message or the full content. Later changes of the selection go through
 * setSelection, which updates the existing widgets in place. The grid's height is set by hand, so
 * that it ends on a whole row with a fade below it; that fit runs again whenever the step or the
 * cells change size.
 */
#include "features/study/presentation/screens/new_note_passage_picker_verse_step.h"

#include "features/study/presentation/screens/new_note_passage_picker_grids.h"
#include "features/study/presentation/widgets/aspect_cell_grid.h"
#include "features/study/presentation/widgets/passage_picker_topics_row.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTextDocument>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Parts of the shared height, 11 to 9: of 400 pixels the grid may take 220 and the preview 180.
constexpr int kGridShare = 11;
constexpr int kPreviewShare = 9;
constexpr int kStepGap = 12;
// The grid takes from the preview's share for its third row while the preview keeps this much.
constexpr int kRowsWanted = 3;
constexpr int kPreviewMinHeight = 96;

// The background colour fading in over the grid's last rows; taps pass through.
class GridFade final : public QWidget {
public:
    explicit GridFade(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient fade(0, 0, 0, height());
        // The clear end is the same background colour at zero opacity, so only the opacity changes
        // down the gradient and no other tint shows halfway.
        fade.setColorAt(0, withAlpha(AppColors::background(), 0));
        fade.setColorAt(1, AppColors::background());
        painter.fillRect(rect(), fade);
    }
};

// A scroll area whose fade stays over the bottom of its viewport.
class FadedScrollArea final : public QScrollArea {
public:
    FadedScrollArea() : _fade(new GridFade(this)) {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The base class lays out the viewport first; the geometry read next would otherwise
        // belong to the old size.
        QScrollArea::resizeEvent(event);
        const QRect port = viewport()->geometry();
        // QRect's bottom is top + height - 1, hence the + 1. A viewport at 0 with a height of 200
        // has bottom 199, so the fade starts at 199 + 1 - 24 = 176 and ends at its lower edge.
        _fade->setGeometry(port.left(), port.bottom() + 1 - NewNotePickerVerseGrid::kFadeHeight, port.width(),
                           NewNotePickerVerseGrid::kFadeHeight);
        // The fade is a sibling of the viewport, not its child, so it stays put while the content
        // scrolls, and it must be on top to be seen.
        _fade->raise();
    }

private:
    GridFade *_fade;
};

BoxDecoration previewDecoration()
{
    BoxDecoration decoration;
    decoration.color = AppColors::surface();
    decoration.gradient = stainedGlassCardGradient();
    decoration.image = stainedGlassCardOverlay();
    decoration.borderColor = AppColors::border();
    decoration.radii = CornerRadii::all(12);
    return decoration;
}

// Joins the selected verses in the order of the list, each behind its small muted number. Verses
// are matched by their own number, not by their position.
QString previewHtml(const QList<BibleVerseData> &verses, const VerseSelection &selection)
{
    const QString muted = AppColors::textMuted().name();
    QString html = QStringLiteral("<p style=\"line-height:150%; margin:0\">");
    for (const BibleVerseData &verse : verses) {
        if (!selection.contains(verse.number))
            continue;
        html += QStringLiteral("<span style=\"font-size:11px; font-weight:700; color:%1\">%2&nbsp;</span>")
                    .arg(muted, QString::number(verse.number));
        // The label reads this as rich text, so a character such as < in a verse must be escaped
        // or it would be taken for markup.
        html += verse.text.toHtmlEscaped() + QStringLiteral("&nbsp; ");
    }
    return html + QStringLiteral("</p>");
}

} // namespace

NewNotePickerVerseGrid::NewNotePickerVerseGrid(int verseCount, VerseSelection selection, std::function<void(int)> onTap,
                                               QWidget *parent)
    : QWidget(parent)
{
    auto *column = flushColumn(this, 8);
    auto *line = new QHBoxLayout;
    _hint = new KitText(verseSelectionHint(selection), {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false});
    line->addWidget(_hint, 1);
    line->addWidget(new KitText(QString::number(verseCount) + QStringLiteral(" verses"),
                                {.font = kitFont(13, 600), .colour = &AppColors::textMuted, .wrap = false,
                                 .alignment = Qt::AlignRight | Qt::AlignTop}));
    column->addLayout(line);
    // The predicate holds a copy of the starting selection and serves only to build the chips.
    // Later selections reach them through setSelection.
    _grid = newNotePickerNumberGrid(verseCount, [selection](int verse) { return selection.contains(verse); },
                                    std::move(onTap));
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *contentLayout = new QVBoxLayout(content);
    // The bottom margin equals the fade's height, so the last row can be scrolled clear of the
    // fade. The right margin keeps the chips off the scroll bar, which is always on.
    contentLayout->setContentsMargins(0, 0, 10, kFadeHeight);
    contentLayout->addWidget(_grid);
    contentLayout->addStretch(1);
    _scroll = new FadedScrollArea;
    makeFramelessVerticalScroll(*_scroll);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->setWidget(content);
    column->addWidget(_scroll, 1);
    // The cells can change size apart from the step itself, and the filter is how the grid hears
    // of it.
    _grid->installEventFilter(this);
}

int NewNotePickerVerseGrid::rowCount() const { return _grid->rowCount(); }

int NewNotePickerVerseGrid::heightShowingRows(int rows) const
{
    const QLayout *column = layout();
    const int top = column->itemAt(0)->sizeHint().height() + column->spacing();
    return top + _grid->heightOfRows(rows) + kFadeHeight;
}

// Tries one row more at a time and stops at the first that does not fit or at the last row. The
// count starts at one, so even a height too small for a single row gives 1.
int NewNotePickerVerseGrid::rowsShownIn(int height) const
{
    int rows = 1;
    while (rows < rowCount() && heightShowingRows(rows + 1) <= height)
        ++rows;
    return rows;
}

bool NewNotePickerVerseGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _grid && event->type() == QEvent::Resize && onCellsResized)
        onCellsResized();
    // False lets the event go on to the grid, which still has to handle its own resize.
    return false;
}

// Restyles the existing chips instead of building new ones, so the scroll position is kept. The
// cell at index 0 stands for verse 1, hence the i + 1, and the cast needs every cell of the grid
// to be a PickerChip.
void NewNotePickerVerseGrid::setSelection(const VerseSelection &selection)
{
    _hint->setText(verseSelectionHint(selection));
    const QList<QWidget *> &all = _grid->cells();
    for (qsizetype i = 0; i < all.size(); ++i)
        static_cast<PickerChip *>(all[i])->setSelected(selection.contains(int(i + 1)));
}

QString NewNotePickerVerseGrid::hintText() const { return _hint->text(); }

QList<PickerChip *> NewNotePickerVerseGrid::cells() const
{
    QList<PickerChip *> chips;
    for (QWidget *cell : _grid->cells())
        chips.append(static_cast<PickerChip *>(cell));
    return chips;
}

// Stacks two pages in the card: the hint at index 0 and the scrolling text at index 1.
// setSelection and shownText address them by these indexes, so the order in which they are added
// matters.
VersePreview::VersePreview(QList<BibleVerseData> verses, QWidget *parent)
    : QWidget(parent), _verses(std::move(verses))
{
    auto *layout = flushColumn(this);
    auto *card = new DecoratedBox(&previewDecoration);
    layout->addWidget(card);
    auto *cardLayout = new QVBoxLayout(card);
    // One pixel on each side keeps the pages from covering the card's outer edge.
    cardLayout->setContentsMargins(1, 1, 1, 1);
    auto *pagesHost = new QWidget;
    _pages = new QStackedLayout(pagesHost);
    cardLayout->addWidget(pagesHost);
    _empty = new KitText(QStringLiteral("Tap a verse above to see its text here."),
                         {.font = kitFont(14), .colour = &AppColors::textMuted, .alignment = Qt::AlignCenter});
    _pages->addWidget(_empty);
    _text = new QLabel;
    _text->setTextFormat(Qt::RichText);
    _text->setWordWrap(true);
    _text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _text->setFont(kitFont(15));
    _text->setContentsMargins(14, 12, 14, 12);
    auto *scroll = new QScrollArea;
    makeFramelessVerticalScroll(*scroll);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->setWidget(_text);
    // Set after the area took the text, which fills its page: the card's face and rounded border show through.
    _text->setAutoFillBackground(false);
    _pages->addWidget(scroll);
}

void VersePreview::setSelection(const VerseSelection &selection)
{
    // The old text is cleared as well as hidden, so nothing of the former selection is left in the
    // label.
    if (selection.isEmpty()) {
        _pages->setCurrentIndex(0);
        _text->clear();
        return;
    }
    _text->setText(previewHtml(_verses, selection));
    _pages->setCurrentIndex(1);
}

// The label holds markup, so a QTextDocument parses it and gives back the text without tags. On
// the hint page the hint itself is returned.
QString VersePreview::shownText() const
{
    if (_pages->currentIndex() == 0)
        return _empty->text();
    QTextDocument document;
    document.setHtml(_text->text());
    return document.toPlainText();
}

// The pending and failed faces return early and leave the grid and the preview null, which is why
// the other methods test both before use. The bottom margin of 88 leaves room for the 52 high
// primary action that the sheet pins there.
NewNotePickerVerseStep::NewNotePickerVerseStep(ChapterVersesLoad load, VerseSelection selection,
                                               std::function<void(int)> onTap,
                                               std::shared_ptr<PassagePickerTopics> topics, QWidget *parent)
    : QWidget(parent)
{
    auto *column = paddedColumn(this, QMargins(16, 0, 16, 88), 0);
    if (load.state == ChapterVersesLoad::State::pending) {
        column->addWidget(new LoadingRing, 1, Qt::AlignCenter);
        return;
    }
    // A load that succeeds but brings no verses shows the same message, so the grid below is never
    // built with zero cells.
    if (load.state == ChapterVersesLoad::State::failed || load.verses.isEmpty()) {
        _message = new KitText(QStringLiteral("Could not load chapter data."),
                               {.font = kitFont(14), .colour = &AppColors::textMuted, .alignment = Qt::AlignCenter});
        column->addWidget(_message, 1, Qt::AlignVCenter);
        return;
    }
    _grid = new NewNotePickerVerseGrid(int(load.verses.size()), selection, std::move(onTap));
    // Row heights follow the cells, so a fit made before the cells settled can be off; this
    // repeats it once they change.
    _grid->onCellsResized = [this] { fitGridToWholeRows(); };
    column->addWidget(_grid, kGridShare);
    column->addSpacing(kStepGap);
    _preview = new VersePreview(load.verses);
    _preview->setSelection(selection);
    column->addWidget(_preview, kPreviewShare);
    if (topics) {
        column->addSpacing(kStepGap);
        _topicsRow = new PassagePickerTopicsRow(std::move(topics));
        column->addWidget(_topicsRow);
    }
}

void NewNotePickerVerseStep::setSelection(const VerseSelection &selection)
{
    if (_grid)
        _grid->setSelection(selection);
    if (_preview)
        _preview->setSelection(selection);
}

void NewNotePickerVerseStep::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitGridToWholeRows();
}

// Gives the grid its 11/20 share cut down to whole rows. Below three rows it may take more, as
// long as the preview keeps 96. Say 400 pixels are shared, two rows need 210 and three need 260:
// the share of 220 holds two, the second try allows min(400 - 96, 260) = 260, so three rows show
// and the preview keeps 140.
void NewNotePickerVerseStep::fitGridToWholeRows()
{
    if (!_grid || !_preview)
        return;
    // The room the grid and the preview share, as laid out now.
    const int shared = _preview->geometry().bottom() + 1 - _grid->y() - kStepGap;
    // Before the first layout the preview may not lie below the grid yet, and the difference is
    // then no usable height.
    if (shared <= 0)
        return;
    int rows = _grid->rowsShownIn(shared * kGridShare / (kGridShare + kPreviewShare));
    // The outer max keeps the first count when the second try allows less, as when little room is
    // left after the preview's minimum.
    if (rows < kRowsWanted)
        rows = std::max(rows, _grid->rowsShownIn(std::min(shared - kPreviewMinHeight, _grid->heightShowingRows(kRowsWanted))));
    const int height = _grid->heightShowingRows(rows);
    // Setting the height causes a new layout, which can call this method again; skipping an
    // unchanged height ends that circle. The minimum is tested too, because the layout may have
    // given the same height by chance without it being fixed.
    if (_grid->height() != height || _grid->minimumHeight() != height)
        _grid->setFixedHeight(height);
}

QString NewNotePickerVerseStep::messageText() const { return _message ? _message->text() : QString(); }

} // namespace lectorio
