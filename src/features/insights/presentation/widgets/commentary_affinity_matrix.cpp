/*
 * Stacks an axis, a band per commentator, an optional button and the sentences in one column. The
 * data is fixed at construction, and _showAll alone decides how many bands _build() draws. A tap
 * on the button flips it, rebuilds the whole column and then emits showAllChanged(), so that an
 * owner can carry the choice over to a later matrix. The axis and the bands share the column
 * widths below, which keeps the axis texts over the strips. Bands are found again by the
 * commentator id stored on them as a property.
 */
#include "features/insights/presentation/widgets/commentary_affinity_matrix.h"

#include "features/insights/presentation/widgets/affinity_row_strip.h"
#include "features/insights/presentation/widgets/book_commentator_roster.h"
#include "shared/navigation/router.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/text/runs_paragraph.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Written in _band() and read in bandOf(); the two must agree on the name.
const char *const kBandCommentatorProperty = "affinityCommentator";
// _axis() computes its margins from these four values and bandContent() and _band() lay out the
// bands with them, so the axis stays in line with the strips when one is changed.
constexpr int kNameColumn = 104;
constexpr int kCountColumn = 30;
constexpr int kBandInsetX = 4;
constexpr int kBandInsetY = 3;
constexpr double kSentenceLineHeight = 1.35;

// A sentence opened by its bold title in the title's colour, the rest muted.
RunsParagraph *affinitySentenceParagraph(const AffinitySentence &sentence)
{
    // The space that joins title and text is counted with the title, so the two ranges cover the
    // paragraph without a gap. A title of 5 characters and a text of 20 give 0 to 5 in bold and 6
    // to 25 muted, 26 characters in all.
    const int title = int(sentence.title.size()) + 1;
    const int rest = int(sentence.text.size());
    const bool primary = sentence.tone == AffinitySentence::Tone::primary;
    return new RunsParagraph(sentence.title + QLatin1Char(' ') + sentence.text, kitFont(10.5), kSentenceLineHeight,
                             [title, rest, primary] {
                                 // The colours are looked up inside the function and not captured,
                                 // so each call uses the colours in force at that moment.
                                 QTextCharFormat bold;
                                 bold.setFontWeight(QFont::Bold);
                                 bold.setForeground(primary ? AppColors::primary() : AppColors::textSecondary());
                                 QTextCharFormat muted;
                                 muted.setForeground(AppColors::textMuted());
                                 return QList<QTextLayout::FormatRange>{{0, title, bold}, {title, rest, muted}};
                             });
}

// Name and count have fixed widths and the strip alone stretches. That gives the strips of all
// bands the same left and right edges, so a unit stands at the same place in each of them.
QWidget *bandContent(const QString &name, AffinityRowStrip *strip, int count)
{
    auto *content = new QWidget;
    auto *line = flushRow(content, 0);
    auto *label = new KitText(name, {.font = kitFont(11, 600), .wrap = false, .alignment = Qt::AlignLeft | Qt::AlignVCenter});
    label->setFixedWidth(kNameColumn);
    line->addWidget(label);
    line->addWidget(strip, 1, Qt::AlignVCenter);
    auto *number = new KitText(QString::number(count), {.font = kitFont(10),
                                                        .colour = &AppColors::textMuted,
                                                        .wrap = false,
                                                        .alignment = Qt::AlignRight | Qt::AlignVCenter});
    number->setFixedWidth(kCountColumn);
    line->addWidget(number);
    return content;
}

} // namespace

// The sentences are made from the members and not from the parameters, which have been moved from
// by then. This depends on _affinity and _directory being declared before _sentences in the class,
// since members are initialised in that order.
CommentaryAffinityMatrix::CommentaryAffinityMatrix(CommentaryAffinity affinity, CommentatorDirectory directory,
                                                   QString bookId, Router *router, bool showAll, QWidget *parent)
    : QWidget(parent), _affinity(std::move(affinity)), _directory(std::move(directory)), _bookId(std::move(bookId)),
      _router(router), _sentences(affinitySentences(_affinity, _directory)), _showAll(showAll),
      _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("CommentaryAffinityMatrix"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _build();
}

QList<PressableRow *> CommentaryAffinityMatrix::bands() const
{
    return findChildren<PressableRow *>(QString(), Qt::FindDirectChildrenOnly);
}

// Null for an id that has no band, which includes commentators left out while the matrix is
// collapsed.
PressableRow *CommentaryAffinityMatrix::bandOf(const QString &commentatorId) const
{
    for (PressableRow *band : bands())
        if (band->property(kBandCommentatorProperty).toString() == commentatorId)
            return band;
    return nullptr;
}

QStringList CommentaryAffinityMatrix::axisTexts() const
{
    QStringList texts;
    for (const KitText *text : _axisTexts)
        texts.push_back(text->text());
    return texts;
}

// For 28 chapters starting at 1 the texts are "ch. 1", "28 chapters" and "28"; the last number
// goes without a prefix. value() returns 0 for an index out of range, so an empty unit list reads
// "ch. 0", "0 chapters" and "0" instead of failing.
QWidget *CommentaryAffinityMatrix::_axis()
{
    const qsizetype units = _affinity.units.size();
    const QString first = (_affinity.byChapter ? QStringLiteral("ch. ") : QStringLiteral("v. "))
                          + QString::number(_affinity.units.value(0));
    const QString middle = QString::number(units)
                           + (_affinity.byChapter ? QStringLiteral(" chapters") : QStringLiteral(" verses"));
    const QString last = QString::number(_affinity.units.value(units - 1));
    auto *axis = new QWidget;
    // The left margin skips the band's inset and name, 4 + 104 = 108. The right one skips the
    // count, the inset and the chevron with its gap, which PressableRow sets at the end of a band.
    auto *line = paddedRow(axis, QMargins(kBandInsetX + kNameColumn, 0, kCountColumn + kBandInsetX + PressableRow::kChevronGap
                                                              + PressableRow::kChevron,
                             0), 0);
    const std::pair<const QString *, Qt::Alignment> texts[] = {
        {&first, Qt::AlignLeft}, {&middle, Qt::AlignHCenter}, {&last, Qt::AlignRight}};
    for (const auto &[text, alignment] : texts) {
        auto *label = new KitText(*text, {.font = kitFont(9.5),
                                          .colour = &AppColors::textMuted,
                                          .wrap = false,
                                          .alignment = alignment | Qt::AlignVCenter});
        _axisTexts.push_back(label);
        // Equal stretch gives the three labels a third of the width each, so the middle text is
        // centred over the strips whatever the length of the outer ones.
        line->addWidget(label, 1);
    }
    return axis;
}

// The count is spoken against the number of units in the scope, as in "Name, 12 of 28. Open their
// page." The location is captured by value because the tap comes long after this method has
// returned. Without a router the tap does nothing.
PressableRow *CommentaryAffinityMatrix::_band(const AffinityRow &row)
{
    const QString name = _directory.nameOf(row.commentatorId);
    const QString location = BookCommentatorRoster::theologianLocation(row.commentatorId, _bookId);
    auto *band = new PressableRow(
        bandContent(name, new AffinityRowStrip(row, _affinity.byChapter), row.count),
        [this, location] {
            if (_router)
                _router->push(location);
        },
        QMargins(kBandInsetX, kBandInsetY, kBandInsetX, kBandInsetY), CornerRadii::all(8),
        name + QStringLiteral(", ") + QString::number(row.count) + QStringLiteral(" of ")
            + QString::number(_affinity.units.size()) + QStringLiteral(". Open their page."));
    band->setProperty(kBandCommentatorProperty, row.commentatorId);
    band->setParent(this);
    return band;
}

void CommentaryAffinityMatrix::_build()
{
    // Spacings are layout items without a widget, hence the check before deleteLater(). The
    // sentences don't depend on _showAll but go as well, because they stand below the bands and
    // have to be added after them again.
    while (QLayoutItem *item = _column->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // The labels these pointers refer to are about to be deleted. The list must be emptied before
    // _axis() appends the new ones, or axisTexts() would read the old labels too.
    _axisTexts.clear();
    _toggle = nullptr;
    _toggleText.clear();
    _column->addWidget(_axis());
    _column->addSpacing(6);
    const QList<AffinityRow> &rows = _affinity.rows;
    // Of 20 rows the collapsed matrix draws the first 8 in the order given and offers "Show 12
    // more".
    const qsizetype drawn = _showAll ? rows.size() : std::min<qsizetype>(rows.size(), kCollapsedRows);
    for (qsizetype i = 0; i < drawn; ++i) {
        _column->addWidget(_band(rows[i]));
        _column->addSpacing(4);
    }
    const qsizetype leftOut = rows.size() - drawn;
    if (leftOut > 0 || _showAll) {
        _toggleText = _showAll ? QStringLiteral("Show fewer")
                               : QStringLiteral("Show ") + QString::number(leftOut) + QStringLiteral(" more");
        // After the tap's own handler: the button is replaced.
        _toggle = new TapSurface([this] {
            deferCall(this, [this] {
                _showAll = !_showAll;
                _build();
                Q_EMIT showAllChanged(_showAll);
            });
        });
        _toggle->setParent(this);
        _toggle->setCursor(Qt::PointingHandCursor);
        auto *line = new QHBoxLayout(_toggle);
        line->setContentsMargins(kBandInsetX, 4, kBandInsetX, 4);
        line->addWidget(new KitText(_toggleText, {.font = kitFont(12, 600),
                                                  .colour = _showAll ? ColourRole(&AppColors::textMuted)
                                                                     : ColourRole(&AppColors::primary),
                                                  .wrap = false}));
        _column->addWidget(_toggle, 0, Qt::AlignLeft);
    }
    // Each band has already left 4 below itself, so the first sentence stands a little further off
    // than the 3 between sentences.
    for (qsizetype i = 0; i < _sentences.size(); ++i) {
        _column->addSpacing(i == 0 ? 4 : 3);
        _column->addWidget(affinitySentenceParagraph(_sentences[i]));
    }
}

} // namespace lectorio
