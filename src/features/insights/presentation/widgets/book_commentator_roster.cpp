/*
 * Fills a column with a pressable row per commentator and, below them, a button that switches
 * between the short and the full list. The constructor keeps the data and builds the column once;
 * after that a tap on the button flips _expanded and has _build() empty the column and fill it
 * anew. Rows carry their author id as a dynamic property, by which rowOf() finds them among the
 * widget's direct children. A tap on a row pushes the location made by theologianLocation() on the
 * router.
 */
#include "features/insights/presentation/widgets/book_commentator_roster.h"

#include "features/insights/application/insights_text.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_book_table.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// _build() writes this property and rowOf() reads it, so both have to go through this one name.
const char *const kRosterAuthorProperty = "rosterAuthor";

// The texts take all the spare width (stretch 1), which keeps the count at the right edge whatever
// the name's length. An empty detail adds no second label, so no blank line is left under the
// name.
QWidget *rosterRowContent(const QString &name, const QString &detail, int count)
{
    auto *content = new QWidget;
    auto *line = flushRow(content, 12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(name, {.font = kitFont(13.5, 600), .wrap = false}));
    if (!detail.isEmpty())
        texts->addWidget(new KitText(detail, {.font = kitFont(11), .colour = &AppColors::textMuted, .wrap = false}));
    line->addLayout(texts, 1);
    line->addWidget(new KitText(grouped(count), {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}),
                    0, Qt::AlignVCenter);
    return content;
}

} // namespace

BookCommentatorRoster::BookCommentatorRoster(BookCommentary commentary, CommentatorDirectory directory, QString bookId,
                                             Router *router, QWidget *parent)
    : QWidget(parent), _commentary(std::move(commentary)), _directory(std::move(directory)), _bookId(std::move(bookId)),
      _router(router), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("BookCommentatorRoster"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(2);
    _build();
}

// Both ids are encoded, so a slash or an ampersand inside one can't be taken for a part of the
// location. With an empty book id the query is left off altogether. The affinity matrix builds its
// locations here too, so a change of format reaches both lists.
QString BookCommentatorRoster::theologianLocation(const QString &authorId, const QString &bookId)
{
    QString location = QStringLiteral("/theologian/") + encodeUriComponent(authorId);
    if (!bookId.isEmpty())
        location += QStringLiteral("?book=") + encodeUriComponent(bookId);
    return location;
}

// An unknown commentator, or one with no books, gets no second line, even if the century is known.
// Without a century the books stand alone: a count of 12 gives "12 of 66 books" when
// kBibleBookCount is 66, with no leading dot.
QString BookCommentatorRoster::detailOf(const std::optional<Commentator> &commentator)
{
    if (!commentator || commentator->bookCount() == 0)
        return {};
    QStringList parts;
    if (!commentator->centuryShort().isEmpty())
        parts.push_back(commentator->centuryShort());
    parts.push_back(QString::number(commentator->bookCount()) + QStringLiteral(" of ") + QString::number(kBibleBookCount)
                    + QStringLiteral(" books"));
    return parts.join(QStringLiteral(" · "));
}

QList<PressableRow *> BookCommentatorRoster::rows() const
{
    return findChildren<PressableRow *>(QString(), Qt::FindDirectChildrenOnly);
}

PressableRow *BookCommentatorRoster::rowOf(const QString &authorId) const
{
    for (PressableRow *row : rows())
        if (row->property(kRosterAuthorProperty).toString() == authorId)
            return row;
    return nullptr;
}

QString BookCommentatorRoster::toggleText() const { return _toggleText; }

void BookCommentatorRoster::_build()
{
    // takeAt() hands over the layout item but not its widget, so the two are disposed of
    // separately. Deleting the item alone would leave the old row or button on screen as a child
    // of this widget.
    while (QLayoutItem *item = _column->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // The old button is on its way to deletion, so toggle() must not go on returning it when no
    // new one is made.
    _toggle = nullptr;
    _toggleText.clear();
    const QList<CommentatorNotes> &authors = _commentary.byAuthor;
    // With 12 authors the collapsed list shows 5 and hides 7, which gives "Show 7 more"; with 5 or
    // fewer nothing is hidden and no button is made.
    const qsizetype shown = _expanded ? authors.size() : std::min<qsizetype>(authors.size(), kCollapsedRows);
    for (qsizetype index = 0; index < shown; ++index) {
        const CommentatorNotes &author = authors[index];
        const std::optional<Commentator> commentator = _directory[author.id];
        // An author the directory doesn't hold still gets a row, under the name nameOf() makes for
        // the id.
        const QString name = commentator ? commentator->name : _directory.nameOf(author.id);
        const QString location = theologianLocation(author.id, _bookId);
        auto *row = new PressableRow(
            rosterRowContent(name, detailOf(commentator), author.notes),
            [this, location] {
                if (_router)
                    _router->push(location);
            },
            QMargins(8, 8, 8, 8), CornerRadii::all(8), name + QStringLiteral(". Open their page."));
        row->setProperty(kRosterAuthorProperty, author.id);
        row->setParent(this);
        _column->addWidget(row);
    }
    const qsizetype hidden = authors.size() - shown;
    // Once expanded nothing is hidden, so _expanded has to count as well, or there would be no way
    // back to the short list.
    if (hidden > 0 || _expanded) {
        _toggleText = _expanded ? QStringLiteral("Show fewer")
                                : QStringLiteral("Show ") + QString::number(hidden) + QStringLiteral(" more");
        // After the tap's own handler: the button is replaced.
        _toggle = new TapSurface([this] {
            deferCall(this, [this] {
                _expanded = !_expanded;
                _build();
            });
        });
        _toggle->setParent(this);
        _toggle->setCursor(Qt::PointingHandCursor);
        auto *line = new QHBoxLayout(_toggle);
        line->setContentsMargins(8, 6, 8, 6);
        const bool collapsed = !_expanded;
        line->addWidget(new KitText(_toggleText, {.font = kitFont(12.5, 600),
                                                  .colour = collapsed ? ColourRole(&AppColors::primary)
                                                                      : ColourRole(&AppColors::textMuted),
                                                  .wrap = false}));
        _column->addWidget(_toggle, 0, Qt::AlignLeft);
    }
}

} // namespace lectorio
