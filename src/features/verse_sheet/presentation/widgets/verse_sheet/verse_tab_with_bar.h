#pragma once

// A verse tab's list with a selection bar laid over its bottom while items
// are chosen for a joint analysis. The bar lives in the sheet around the tab
// so it can reach past the tab's edges over the sheet's side insets; it goes
// with the tab.

#include <QPointer>
#include <QWidget>

namespace lectorio {

class VerseTabWithBar final : public QWidget {
    Q_OBJECT
public:
    // The free space a list keeps at its bottom while the bar shows.
    static constexpr int kBarRoom = 100;
    // The bar reaches this far past the tab's sides.
    static constexpr int kBarBleed = 20;

    explicit VerseTabWithBar(QWidget *list, QWidget *parent = nullptr);
    ~VerseTabWithBar() override;

    [[nodiscard]] QWidget *list() const { return _list; }
    [[nodiscard]] QWidget *bar() const { return _bar; }
    // Replaces the list; the old one goes.
    void setList(QWidget *list);
    // Replaces the bar (null: none).
    void setBar(QWidget *bar);

    // A tab put away takes its bar back, so only the shown tab's bar stands in the sheet.
    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void place();

    QWidget *_list;
    QPointer<QWidget> _bar;
};

} // namespace lectorio
