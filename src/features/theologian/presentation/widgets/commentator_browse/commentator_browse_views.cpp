/*
 * Draws the parts of the commentary browser: the books toggle, the foldable book picker, the entry
 * rows and the results with their pager. The results read the controller once, in their
 * constructor, and never update themselves; pager taps call the controller, and its owner builds
 * new results to show the outcome. The book picker differs in that it keeps its own fold state and
 * refills its layout when a section is tapped. Picks and opened entries leave through callbacks
 * given by the owner.
 */
#include "features/theologian/presentation/widgets/commentator_browse/commentator_browse_views.h"

#include "features/theologian/application/commentator_browse_controller.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// The testaments are split by position: indexes 0 to 38 go under the Old Testament and 39 onwards
// under the New. The list must therefore come in canon order with the Old Testament complete, or
// books land under the wrong heading.
constexpr int kOldTestamentBooks = 39;
constexpr int kPagerButton = 32;

QList<PickerBook> pickerBooks(const QList<CanonBook> &books)
{
    QList<PickerBook> picker;
    for (const CanonBook &book : books)
        picker.push_back({.id = book.id, .name = book.name});
    return picker;
}

KitText *noteText(const QString &text)
{
    return new KitText(text, {.font = kitFont(12.5), .colour = &AppColors::textMuted});
}

} // namespace

CommentatorBrowseBooksToggle::CommentatorBrowseBooksToggle(bool open, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("CommentatorBrowseBooksToggle"));
    auto *row = paddedRow(this, QMargins(10, 4, 6, 4), 2);
    row->addWidget(new KitText(QStringLiteral("Books"), {.font = kitFont(12, 600), .wrap = false}));
    row->addWidget(new KitIcon(open ? QStringLiteral("unfold_less") : QStringLiteral("unfold_more"), 16,
                               &AppColors::textMuted));
    setSemantics(this, QStringLiteral("Books"), true);
}

void CommentatorBrowseBooksToggle::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset centres the 1 px outline on whole pixels and keeps it inside the
    // widget. Half the height as radius makes round ends: a 24 px high toggle gives a 23 px box
    // with radius 11.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(isPressed() ? AppColors::border() : AppColors::surfaceLight());
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

CommentatorBrowseBooks::CommentatorBrowseBooks(QList<CanonBook> books, Commentator commentator,
                                               std::optional<QString> selected,
                                               std::function<void(const QString &)> onPick, QWidget *parent)
    : QWidget(parent), _books(std::move(books)), _commentator(std::move(commentator)), _selected(std::move(selected)),
      _onPick(std::move(onPick))
{
    setObjectName(QStringLiteral("CommentatorBrowseBooks"));
    // Installed before _build(), which fetches it back through layout() and relies on its being a
    // QVBoxLayout.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    _build();
}

// Empties the column and fills it again from the two fold flags; runs once from the constructor
// and again after each tap on a section header.
void CommentatorBrowseBooks::_build()
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    // takeAt() hands the layout item to the caller, so it is deleted here. That does not delete
    // the widget it holds, which is scheduled separately and goes once control is back in the
    // event loop.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // open refers to one of the two member flags, so the header's handler can still use the
    // reference after _build() has returned.
    const auto testament = [this, column](const QString &title, const QList<CanonBook> &books, bool &open) {
        // After the tap's own handler: the header is replaced.
        column->addWidget(new PickerSectionHeader(title, open, [this, &open] {
            deferCall(this, [this, &open] {
                open = !open;
                _build();
            });
        }));
        // A folded testament keeps its header, so it can be opened again, and only loses its grid.
        if (open)
            column->addWidget(new BookAbbreviationGrid(
                pickerBooks(books), _selected, _onPick,
                [commentator = _commentator](const QString &id) { return commentator.covers(id); }));
    };
    // With 66 books this gives 39 and 27. At 39 or fewer the first section takes them all and the
    // New Testament header is left out.
    testament(QStringLiteral("Old Testament"), _books.mid(0, kOldTestamentBooks), _oldTestamentOpen);
    if (_books.size() > kOldTestamentBooks)
        testament(QStringLiteral("New Testament"), _books.mid(kOldTestamentBooks), _newTestamentOpen);
}

CommentatorBrowseRow::CommentatorBrowseRow(const CommentatorEntry &entry, std::function<void()> onTap,
                                           QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("CommentatorBrowseRow"));
    auto *column = paddedColumn(this, QMargins(4, 10, 4, 10), 4);
    auto *line = new QHBoxLayout;
    line->setSpacing(10);
    line->addWidget(new KitText(entry.reference(), {.font = kitFont(13, 700), .colour = &AppColors::primary,
                                                    .wrap = false}));
    // Without a named work the stretch takes the free width instead, which keeps the reference at
    // the left edge.
    if (entry.work && !entry.work->isEmpty())
        line->addWidget(new KitText(*entry.work, {.font = kitFont(11), .colour = &AppColors::textMuted, .wrap = false,
                                                  .alignment = Qt::AlignRight | Qt::AlignVCenter}),
                        1);
    else
        line->addStretch(1);
    column->addLayout(line);
    column->addWidget(new KitText(entry.snippet(), {.font = kitFont(13), .colour = &AppColors::textSecondary,
                                                    .maxLines = 3, .lineHeight = 1.4}));
    setSemantics(this, entry.reference() + QStringLiteral(". ") + entry.snippet(), true);
}

void CommentatorBrowseRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (isPressed())
        painter.fillRect(rect(), withAlpha(AppColors::primary(), 0.06));
    painter.setPen(QPen(withAlpha(AppColors::border(), 0.6), 1));
    // Half a pixel above the bottom edge is the middle of the last pixel row, so the 1 px divider
    // is not cut off by the widget's border.
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

// Takes a zero-based page and expects at least one entry on it. With pages of three and seven
// entries, page 0 has first 1 and last 3 and reads "1–3 of 7"; page 2 holds one entry, so first is
// 2 * 3 + 1 and the text is "7 of 7".
QString CommentatorBrowseResults::rangeText(int page, int onPage, int total)
{
    const int first = page * CommentatorBrowseController::kPageSize + 1;
    const int last = first + onPage - 1;
    if (onPage == 1)
        return QString::number(first) + QStringLiteral(" of ") + QString::number(total);
    return QString::number(first) + QChar(0x2013) + QString::number(last) + QStringLiteral(" of ")
           + QString::number(total);
}

CommentatorBrowseResults::CommentatorBrowseResults(CommentatorBrowseController &controller, const QString &bookName,
                                                   std::function<void(const CommentatorEntry &)> onOpen,
                                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommentatorBrowseResults"));
    auto *column = flushColumn(this, 0);
    const QList<CommentatorEntry> filtered = controller.filtered();
    // The order of these tests matters, as the first match wins. Loading and errors come before
    // the emptiness tests, otherwise lists not yet filled would be reported as having no entries.
    // The later tests go from book to chapters to entries, so the note names the outermost thing
    // that is absent.
    if (controller.loading())
        _note = QStringLiteral("Loading…");
    else if (controller.error())
        _note = *controller.error();
    else if (!controller.book())
        _note = QStringLiteral("No books indexed for this commentator.");
    else if (controller.chapters().isEmpty())
        _note = QStringLiteral("No entries in ") + bookName + QLatin1Char('.');
    else if (filtered.isEmpty())
        _note = controller.verse()
                    ? QStringLiteral("No entries at verse ") + QString::number(*controller.verse()) + QLatin1Char('.')
                    : QStringLiteral("No entries in this chapter.");
    // A note takes the place of rows and pager alike, so rows() and the range are then empty and
    // both button pointers null.
    if (!_note.isEmpty()) {
        column->setContentsMargins(0, 12, 0, 4);
        column->addWidget(noteText(_note));
        return;
    }
    for (const CommentatorEntry &entry : controller.pageEntries()) {
        // The handler keeps its own copies of onOpen and entry, because the list being looped over
        // is gone by the time a row is tapped.
        auto *row = new CommentatorBrowseRow(entry, [onOpen, entry] {
            if (onOpen)
                onOpen(entry);
        });
        // rows() looks among direct children only, so a row must belong to this widget itself and
        // not to a wrapper.
        row->setParent(this);
        column->addWidget(row);
    }
    // A single page needs no pager, which leaves the range empty and the buttons null; callers of
    // previousButton() and nextButton() must expect that.
    if (controller.pageCount() <= 1)
        return;
    const int onPage = int(controller.pageEntries().size());
    _range = rangeText(controller.page(), onPage, int(filtered.size()));
    auto *pager = new QHBoxLayout;
    pager->setContentsMargins(0, 8, 0, 0);
    pager->addWidget(new KitText(_range, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}), 1);
    // The step is a pointer to a member function, so one lambda builds both buttons. The tap
    // handler holds the controller by reference, so the controller must outlive these results. A
    // disabled button gets an empty handler and a half-transparent icon.
    const auto button = [&controller](const QString &icon, const QString &label, bool enabled, void (CommentatorBrowseController::*step)()) {
        auto *pagerButton = new RoundIconButton(icon, 20, kPagerButton, label, true,
                                                enabled ? std::function<void()>([&controller, step] { (controller.*step)(); })
                                                        : std::function<void()>());
        pagerButton->setEnabled(enabled);
        if (!enabled)
            if (auto *glyph = pagerButton->findChild<KitIcon *>())
                glyph->setColour([] { return withAlpha(AppColors::textMuted(), 0.5); });
        return pagerButton;
    };
    // Pages count from 0. With three pages, Previous is off on page 0, and Next is off on page 2
    // because 2 + 1 is not below 3.
    _previous = button(QStringLiteral("chevron_left"), QStringLiteral("Previous"), controller.page() >= 1,
                       &CommentatorBrowseController::previousPage);
    _next = button(QStringLiteral("chevron_right"), QStringLiteral("Next"), controller.page() + 1 < controller.pageCount(),
                   &CommentatorBrowseController::nextPage);
    pager->addWidget(_previous);
    pager->addWidget(_next);
    column->addLayout(pager);
}

QList<CommentatorBrowseRow *> CommentatorBrowseResults::rows() const
{
    return findChildren<CommentatorBrowseRow *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace lectorio
