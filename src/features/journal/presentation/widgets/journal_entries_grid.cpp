/*
 * Lays out journal cards in columns by hand, without a QLayout. One routine both measures and
 * places, so the height reported to a parent layout and the real positions come from the same
 * arithmetic. Measuring runs through heightForWidth and sizeHint, placing through a resize or an
 * event of the view below.
 */
#include "features/journal/presentation/widgets/journal_entries_grid.h"

#include "features/journal/application/journal_card_text.h"
#include "shared/widgets/shell/shell_layout.h"

#include <QEvent>
#include <QResizeEvent>

#include <algorithm>

namespace lectorio {

JournalEntriesGrid::JournalEntriesGrid(const QList<JournalEntry> &entries, JournalEntryCard::EntryAction onTap,
                                       JournalEntryCard::EntryAction onLongPress, QWidget *below, QWidget *parent)
    : QWidget(parent), _below(below)
{
    setObjectName(QStringLiteral("JournalEntriesGrid"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const JournalEntry &entry : entries)
        _cards.append(new JournalEntryCard(entry, onTap, onLongPress, this));
    if (below) {
        below->setParent(this);
        // The view under the columns may change its height after it loaded.
        below->installEventFilter(this);
    }
}

bool JournalEntriesGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Without a QLayout nothing else reacts to the view below. The parent is told that the height
    // may differ, and the children are placed at once because the grid's own size may stay the
    // same and bring no resize.
    if (watched == _below && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show
                              || event->type() == QEvent::Hide)) {
        updateGeometry();
        place(width(), true);
    }
    return QWidget::eventFilter(watched, event);
}

int JournalEntriesGrid::place(int width, bool move) const
{
    const int available = std::max(0, width - 2 * kSideInset);
    _columns = journalMasonryColumns(available);
    // The column count must be at least 1, as it divides here and sizes the list of tops. At width
    // 800 with two columns, 768 are available and each column is (768 - 12) / 2 = 378 wide.
    const int columnWidth = std::max(1, (available - (_columns - 1) * kGap) / _columns);
    QList<int> tops(_columns, kTopInset);
    for (int i = 0; i < _cards.size(); ++i) {
        JournalEntryCard *card = _cards.at(i);
        const int column = i % _columns;
        const int height = card->heightForWidth(columnWidth);
        if (move)
            card->setGeometry(kSideInset + column * (columnWidth + kGap), tops[column], columnWidth, height);
        tops[column] += height + kGap;
    }
    int bottom = *std::max_element(tops.cbegin(), tops.cend());
    // isHidden, unlike isVisible, is not true merely because the grid itself has not been shown
    // yet, so the first measurement already counts this view. The tallest column's top includes a
    // trailing gap, which separates the two.
    if (_below && !_below->isHidden()) {
        const int height = _below->hasHeightForWidth() ? _below->heightForWidth(available) : _below->sizeHint().height();
        if (move)
            _below->setGeometry(kSideInset, bottom, available, height);
        bottom += height;
    }
    return bottom + int(shellContentPadding(ShellMetrics::of(this), 96).bottom());
}

int JournalEntriesGrid::heightForWidth(int width) const { return place(width, false); }

QSize JournalEntriesGrid::sizeHint() const { return {800, heightForWidth(800)}; }

void JournalEntriesGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place(event->size().width(), true);
}

} // namespace lectorio
