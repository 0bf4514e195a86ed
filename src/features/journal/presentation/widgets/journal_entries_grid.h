#pragma once

// The journal home's masonry grid: the ordered entries dealt round-robin
// into equal columns (entry i to column i modulo the count), every card
// built at once, an optional view under the columns.

#include "features/journal/presentation/widgets/journal_entry_card.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace lectorio {

class JournalEntriesGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideInset = 16;
    static constexpr int kTopInset = 12;
    static constexpr int kGap = 12;

    JournalEntriesGrid(const QList<JournalEntry> &entries, JournalEntryCard::EntryAction onTap,
                       JournalEntryCard::EntryAction onLongPress, QWidget *below = nullptr, QWidget *parent = nullptr);

    [[nodiscard]] const QList<JournalEntryCard *> &cards() const { return _cards; }
    [[nodiscard]] int columns() const { return _columns; }
    // The column each card stands in, by the cards' order.
    [[nodiscard]] int columnOf(int index) const { return _columns > 0 ? index % _columns : 0; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Places the cards at a width and answers the height they take.
    int place(int width, bool move) const;

    QList<JournalEntryCard *> _cards;
    QPointer<QWidget> _below;
    mutable int _columns = 2;
};

} // namespace lectorio
