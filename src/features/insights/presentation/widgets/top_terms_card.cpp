/*
 * Paints ranked vocabulary rows and keeps a card of them in step with a memo cell. A new scope or
 * rank selects another cell in _watch, which drops the old subscription, connects, primes the cell
 * and then draws. _show reads whatever state that cell is in and builds a fresh body, so the rows
 * and the toggle are replaced, not updated in place. Each row holds its own copy of a term and
 * only reports clicks, which the card turns into a route. A choice in the toggle comes back
 * deferred through setRank and takes the same path.
 */
#include "features/insights/presentation/widgets/top_terms_card.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/tagged_text_missing.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/equal_width_figures.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QPainter>
#include <QSet>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// Shared by paintEvent and shownSubline: the text must be cut to the same 128 px column it is
// drawn in, or it would run towards the bar.
constexpr double kTermColumn = 128;
constexpr double kTermGap = 8;
constexpr double kTermCountWidth = 40;
constexpr double kTermBarHeight = 9;
constexpr int kTermRowHeight = 44;

// The numbering only changes the first half of the story: either way the distinctive rank names
// what it is scored against, and the frequent rank names which words are left in or out.
QString topTermsCaption(InsightsRank rank, TermNumbers numbers = TermNumbers::taggedText)
{
    if (numbers == TermNumbers::kjv)
        return rank == InsightsRank::distinctive
                   ? QStringLiteral("Counted by the KJV's Strong's numbers · scored against its New Testament")
                   : QStringLiteral("Counted by the KJV's Strong's numbers · function words left out");
    return rank == InsightsRank::distinctive ? QStringLiteral("Scored against the whole canon · content words only")
                                             : QStringLiteral("Content words only · nouns, verbs, adjectives");
}

} // namespace

// WA_Hover makes Qt repaint the row when the pointer enters or leaves, which the hover tint in
// paintEvent relies on.
TopTermRow::TopTermRow(TopTerm term, InsightsRank rank, QWidget *parent)
    : QAbstractButton(parent), _term(std::move(term)), _rank(rank)
{
    setObjectName(QStringLiteral("TopTermRow"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

// The count is a plain number when ranked by frequency and carries a "×" when ranked by
// distinctiveness, so 12 reads "12" or "12×".
QString TopTermRow::countText() const
{
    return QString::number(_term.count) + (_rank == InsightsRank::distinctive ? QStringLiteral("×") : QString());
}

// The share is a percentage: 50 fills half the bar. The floor keeps a sliver visible for tiny
// shares, so 0.5 gives 0.005 and is raised to 0.02, and anything above 100 stops at the full
// width.
double TopTermRow::fill() const { return std::clamp(_term.share / 100.0, 0.02, 1.0); }

QSize TopTermRow::sizeHint() const { return {320, kTermRowHeight}; }

QString TopTermRow::subline() const
{
    // Empty parts are skipped before joining, so a term with only a gloss gets no stray separator,
    // and one with neither gives an empty string that paintEvent treats as no second line.
    QStringList under;
    for (const QString &part : {_term.transliteration, _term.gloss})
        if (!part.isEmpty())
            under.push_back(part);
    return under.join(QStringLiteral(" · "));
}

namespace {

// Matches whole words without regard to case. The set is built on the first call and kept for
// later ones, since every repaint of a shortened row may ask.
bool isWeakWord(const QString &word)
{
    static const QSet<QString> weak{"a",  "an", "and", "or",   "the",  "to", "of", "in",  "into", "for", "by",
                                    "with", "from", "as", "at", "on", "upon", "unto", "that", "than", "but", "nor"};
    return weak.contains(word.toLower());
}

} // namespace

// Works on the text as already elided to the column, then shortens it further until it ends on a
// word that can stand before the ellipsis. The result is never longer than the elided text.
QString TopTermRow::shownSubline() const
{
    const QString whole = subline();
    // Nothing is trimmed unless the text was really cut at its end; a subline that fits is
    // returned as it is, even if its last word is a weak one.
    const QString cut = kitElidedText(whole, kitFont(10.5), kTermColumn);
    if (cut == whole || !cut.endsWith(QChar(0x2026)))
        return cut;
    // Back to the last whole word ("fond of…", not "fond of hor…"), and no dangling " ·".
    QString kept = cut.chopped(1);
    // The character after the kept part tells whether the cut fell inside a word. With "fond of
    // horses" cut to "fond of hor", the next character is "s", so the text goes back to "fond of";
    // had the next one been a space, the last word would be whole and stay.
    if (kept.size() < whole.size() && whole.at(kept.size()) != QLatin1Char(' ')) {
        const qsizetype space = kept.lastIndexOf(QLatin1Char(' '));
        // A single long word has no space to go back to, so it keeps its mid-word cut instead of
        // vanishing.
        if (space > 0)
            kept.truncate(space);
    }
    // Nor a dangling " ·" or a weak word ("fond…", not "fond of…").
    kept = kept.trimmed();
    // Repeats because removing one ending can expose another: "logos · of the" loses "the", then
    // "of", then the separator, and ends as "logos". Each pass shortens the text or leaves the
    // loop.
    while (true) {
        if (kept.endsWith(QChar(0x00B7))) {
            kept = kept.chopped(1).trimmed();
            continue;
        }
        const qsizetype space = kept.lastIndexOf(QLatin1Char(' '));
        // The first word is kept even when it is weak, so this step cannot empty the line.
        if (space <= 0 || !isWeakWord(kept.mid(space + 1)))
            break;
        kept = kept.left(space).trimmed();
    }
    return kept + QChar(0x2026);
}

// Draws three columns from left to right: the text block, the bar, and the count. Only the bar
// stretches with the row's width.
void TopTermRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (isDown() || underMouse()) {
        paintTintedBox(painter, QRectF(rect()), 6, AppColors::text(), isDown() ? 0.08f : 0.04f);
    }
    const QFont lemmaFont = kitFont(13.5, 600);
    const QFont subFont = kitFont(10.5);
    const QString under = shownSubline();
    const double lemmaHeight = QFontMetricsF(lemmaFont).height();
    const double subHeight = under.isEmpty() ? 0 : QFontMetricsF(subFont).height();
    // The lemma and subline are centred as one block; with no subline its height is 0 and the
    // lemma alone sits in the middle.
    double y = (height() - lemmaHeight - subHeight) / 2;
    painter.setFont(lemmaFont);
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(0, y, kTermColumn, lemmaHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     kitElidedText(_term.lemma, lemmaFont, kTermColumn));
    if (!under.isEmpty()) {
        painter.setFont(subFont);
        painter.setPen(AppColors::textMuted());
        painter.drawText(QRectF(0, y + lemmaHeight, kTermColumn, subHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         under);
    }
    const double barLeft = kTermColumn + kTermGap;
    // The bar takes what the fixed columns leave: at 320 px it starts at 136 and is 320 - 136 - 8
    // - 40 = 136 px wide. A row too narrow for the columns gets a width of 0, not a negative one.
    const double barWidth = std::max(0.0, width() - barLeft - kTermGap - kTermCountWidth);
    const QRectF track(barLeft, (height() - kTermBarHeight) / 2, barWidth, kTermBarHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::surfaceLight());
    painter.drawRoundedRect(track, 4, 4);
    painter.setBrush(AppColors::primary());
    painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(barWidth * fill(), kTermBarHeight)), 4, 4);
    const QFont countFont = kitFont(11.5);
    const QString count = countText();
    // The count is placed by its measured advance so that it ends at the right edge. The 40 px
    // column only limits the bar, and a wider count would grow left into the gap.
    const double advance = equalWidthFiguresAdvance(count, countFont);
    drawEqualWidthFigures(painter, QRectF(width() - advance, 0, advance, height()), count, countFont,
                          AppColors::textSecondary());
}

// The card's initialiser reads _scopeNote and _rank, which works because both are declared before
// _card and so are initialised first. Keep that order in the class. _watch comes last since it
// draws into _card.
TopTermsCard::TopTermsCard(InsightsProviders &providers, Router *router, InsightsScope scope, QString scopeNote,
                           QWidget *parent)
    : QWidget(parent), _providers(providers), _router(router), _scope(std::move(scope)), _scopeNote(std::move(scopeNote)),
      _card(new InsightsCard(QStringLiteral("Top Terms"), _scopeNote, new InsightsCardLoading,
                             topTermsCaption(_rank), QStringLiteral("Tap a term for its concordance")))
{
    setObjectName(QStringLiteral("TopTermsCard"));
    auto *layout = flushColumn(this);
    layout->addWidget(_card);
    _watch();
}

// The key is encoded so that reserved characters in it cannot split or end the path segment.
QString TopTermsCard::termLocation(const QString &strong) { return QStringLiteral("/lexicon/") + encodeUriComponent(strong); }

void TopTermsCard::setScope(const InsightsScope &scope, const QString &scopeNote)
{
    // Compared before _scope is overwritten. A new note on the same scope only relabels the card
    // and keeps the rows, while a moved scope needs another cell.
    const bool moved = !(scope == _scope);
    _scope = scope;
    _scopeNote = scopeNote;
    if (moved)
        _watch();
    else
        _card->setScopeLabel(_scopeNote);
}

void TopTermsCard::setRank(InsightsRank rank)
{
    // Choosing the current rank again does nothing, which avoids a needless rebuild of the body.
    if (rank == _rank)
        return;
    _rank = rank;
    _watch();
}

// Searches the current body at each call, so the pointers are good only until the next _show
// replaces it; the list is empty while the card shows loading or a note.
QList<TopTermRow *> TopTermsCard::rows() const { return _card->body()->findChildren<TopTermRow *>(); }

void TopTermsCard::_watch()
{
    // Each call connects a new lambda, so without this the previous cell would go on redrawing the
    // card, and returning to a cell would redraw it twice per change.
    if (_watched)
        disconnect(_watched, nullptr, this, nullptr);
    MemoCell<QList<TopTerm>> &cell = _providers.topTerms(_rank, _scope);
    _watched = &cell;
    // Connected before prime so that a change raised while priming is not missed; the direct _show
    // below then covers a cell that already has its value.
    connect(&cell, &MemoCellSignals::changed, this, [this] { _show(); });
    cell.prime();
    _show();
}

void TopTermsCard::_show()
{
    auto *cell = _watched.data();
    // The pointer is a QPointer, so it turns null if the cell is destroyed, and the card then
    // keeps what it last showed.
    if (!cell)
        return;
    _card->setScopeLabel(_scopeNote);
    // The caption depends on the book's scan, which may arrive after the terms do, so _show itself
    // is passed along as the callback.
    _card->setCaption(
        topTermsCaption(_rank, scannedNumbers(_providers.bookTermScan(_scope.bookId()), this, [this] { _show(); })));
    QWidget *terms = _terms(*cell);
    // Until the card first has terms or a note, it stays the loading card the page waits for.
    if (_card->isLoading() && qobject_cast<InsightsCardLoading *>(terms)) {
        _card->setHint(std::nullopt);
        _card->setBody(terms);
        return;
    }
    auto *body = new QWidget;
    auto *column = flushColumn(body, 0);
    // The toggle is built anew with each body and takes its selection from _rank, so the two
    // cannot drift apart. Any value other than "frequent" counts as distinctive.
    _toggle = new InsightsToggle({{QStringLiteral("distinctive"), QStringLiteral("Most distinctive")},
                                  {QStringLiteral("frequent"), QStringLiteral("Most frequent")}},
                                 _rank == InsightsRank::distinctive ? QStringLiteral("distinctive")
                                                                    : QStringLiteral("frequent"),
                                 [this](const QString &value) {
                                     const InsightsRank next = value == QStringLiteral("frequent")
                                                                   ? InsightsRank::frequent
                                                                   : InsightsRank::distinctive;
                                     // After the toggle's own handler: the body it sits in is replaced.
                                     deferCall(this, [this, next] { setRank(next); });
                                 });
    column->addWidget(_toggle, 0, Qt::AlignLeft);
    column->addSpacing(10);
    column->addWidget(terms);
    // Only a listed term answers a tap.
    _card->setHint(body->findChildren<TopTermRow *>().isEmpty()
                       ? std::nullopt
                       : std::optional(QStringLiteral("Tap a term for its concordance")));
    _card->setBody(body);
}

QWidget *TopTermsCard::_terms(MemoCell<QList<TopTerm>> &cell)
{
    // The order of these cases matters. An error counts only when there is no value, so a failed
    // refresh still shows the earlier terms; a refresh in progress shows loading even if a value
    // exists.
    if (cell.error() && !cell.value())
        return new InsightsCardNote(QStringLiteral("The tagged text for this book is not installed."));
    if (!cell.value() || cell.isLoading())
        return new InsightsCardLoading;
    if (cell.value()->isEmpty()) {
        // Whether the book's words lack numbers is known once its scan is in.
        MemoCell<BookTermScan> &scanCell = _providers.bookTermScan(_scope.bookId());
        if (!scanCell.value()) {
            // _show can come here many times for one scan cell. UniqueConnection keeps it to a
            // single connection, and it needs the member function pointer, as Qt cannot compare
            // lambdas.
            connect(&scanCell, &MemoCellSignals::changed, this, &TopTermsCard::_show, Qt::UniqueConnection);
            scanCell.prime();
        }
        const std::optional<BookTermScan> &scan = scanCell.value();
        // While the scan has no value the last argument is false; when it arrives, the connection
        // above runs _show again with the real word count.
        return taggedTextMissing(_providers.packs(), _scope.bookId(), QStringLiteral("Top Terms"),
                                 [this] { _show(); }, scan && scan->totalWords() > 0);
    }
    auto *rows = new QWidget;
    auto *column = flushColumn(rows, 0);
    for (const TopTerm &term : *cell.value()) {
        auto *row = new TopTermRow(term, _rank);
        // Copied because term refers into the cell's list, which may be replaced before the row is
        // clicked.
        const QString key = term.strong;
        connect(row, &QAbstractButton::clicked, this, [this, key] {
            if (_router)
                _router->push(termLocation(key));
        });
        column->addSpacing(4);
        column->addWidget(row);
        column->addSpacing(4);
    }
    return rows;
}

} // namespace lectorio
