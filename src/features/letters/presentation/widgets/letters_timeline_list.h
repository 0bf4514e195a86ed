#pragma once

// The timeline view's list: the first items of the timeline (century
// headers, letter rows and gaps) and a loading tile while more remain.

#include "features/letters/application/letters_timeline.h"
#include "features/letters/presentation/widgets/letter_list_paging.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"

#include <QWidget>

#include <functional>

namespace lectorio {

// "16th century" and "2 letters" beside the arrow; a tap toggles the century.
class LettersCenturyHeader final : public QWidget {
    Q_OBJECT
public:
    LettersCenturyHeader(const LettersTimelineItem &item, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] QString title() const { return _title; }
    [[nodiscard]] QString countText() const { return _count; }
    [[nodiscard]] bool expanded() const { return _expanded; }
    [[nodiscard]] QSize sizeHint() const override { return {200, 36}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString _title;
    QString _count;
    bool _expanded;
    std::function<void()> _onTap;
};

// The first `visible` items, placed by `rows`, which adds the next ones under them.
[[nodiscard]] QWidget *lettersTimelineList(const QList<LettersTimelineItem> &items, int visible, PagedRows &rows,
                                           const LetterLibrary &library, const OpenLetter &open,
                                           const std::function<void(int)> &toggleCentury);

} // namespace lectorio
