#pragma once

// Where in the Bible the matches lie: one bar per book, its height growing
// with the book's matches. Hovering or sliding names the book in a callout;
// releasing a slide or tapping picks it as the search's book filter.

#include "features/bible_search/application/bible_search_controller.h"
#include "features/bible_search/presentation/widgets/bible_search_canon_touch.h"

#include <QMarginsF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class CanonBarNode;

class BibleSearchCanonStrip final : public QWidget {
    Q_OBJECT
public:
    using Entry = BibleSearchController::BookCount;
    static constexpr double kBarsHeight = 34.0;
    static constexpr double kCaptionGap = 4.0;
    static constexpr double kCaptionHeight = 16.0;

    BibleSearchCanonStrip(QList<Entry> entries, std::optional<QString> selectedBook,
                          std::function<void(const QString &bookId)> onToggle, QMarginsF insets,
                          QWidget *parent = nullptr);
    ~BibleSearchCanonStrip() override;

    void setEntries(QList<Entry> entries, std::optional<QString> selectedBook);
    [[nodiscard]] static double heightFor(const QMarginsF &insets);

    // A bar's height: 2 without matches, else 34 × √(count ÷ largest), at least 5.
    [[nodiscard]] static double barHeight(int count, int largest);
    [[nodiscard]] QRectF barRect(int index) const;
    [[nodiscard]] QRectF barsArea() const;
    [[nodiscard]] QRectF showAllRect() const;
    [[nodiscard]] std::optional<int> highlightedIndex() const;
    [[nodiscard]] const std::optional<CanonStripHit> &tracked() const { return _tracked; }
    [[nodiscard]] BibleSearchCanonCallout *callout() const { return _callout; }
    [[nodiscard]] bool calloutShown() const { return _callout && _callout->isVisible(); }
    // Selection clicks given while sliding (they make no sound on the desktop).
    [[nodiscard]] int selectionClicks() const { return _clicks; }
    [[nodiscard]] QString captionStart() const;
    [[nodiscard]] QString captionMiddle() const;
    [[nodiscard]] QString captionEnd() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    [[nodiscard]] CanonStripHit _hit(double x) const;
    void _track(double x);
    void _release(bool pick = false);
    void _tap();
    void _placeCallout();
    void _placeNodes();
    [[nodiscard]] std::optional<int> _selectedIndex() const;
    [[nodiscard]] int _largest() const;

    QList<Entry> _entries;
    std::optional<QString> _selectedBook;
    std::function<void(const QString &)> _onToggle;
    QMarginsF _insets;
    QPointer<BibleSearchCanonCallout> _callout;
    std::optional<CanonStripHit> _tracked;
    std::optional<int> _tapIndex;
    bool _pressed = false;
    bool _dragging = false;
    bool _pressOnShowAll = false;
    double _pressX = 0;
    int _clicks = 0;
    QList<CanonBarNode *> _nodes;
};

} // namespace lectorio
