#pragma once

// A row of labelled tabs, one selected, in a rounded frame; the tabs share
// the width, or scroll sideways at a fixed cell width (wider for a label that
// would shrink below a readable size) when they do not fit,
// by a mouse wheel too, with the selected tab brought into sight.

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QWheelEvent;

namespace lectorio {

struct SegmentedTabOption {
    QVariant value;
    QString label;
    std::optional<QString> icon;
    std::optional<QString> semanticLabel;
};

class SegmentedTabButton;

class SegmentedTabs final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellWithIcon = 112;
    static constexpr int kCellWithoutIcon = 92;
    static constexpr int kFrameInset = 4;

    SegmentedTabs(QList<SegmentedTabOption> options, QVariant selected,
                  std::function<void(const QVariant &)> onChanged, QWidget *parent = nullptr);

    // The least width of a cell that scrolls.
    [[nodiscard]] int cellWidth() const;
    // Whether the cells scroll at a width offered to the tabs.
    [[nodiscard]] bool scrollsAt(int width) const;
    [[nodiscard]] bool isScrolling() const { return _scrolling; }
    [[nodiscard]] QList<SegmentedTabButton *> buttons() const;
    // Another tab chosen by the owner: the tabs stay, the chosen one fills in.
    void setSelected(const QVariant &selected);
    // How far the cells are scrolled sideways.
    [[nodiscard]] int scrolledBy() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    [[nodiscard]] int scrollingCellWidth(const SegmentedTabButton &button) const;
    void arrange();
    void revealSelected();
    // True when the turn moved the cells.
    bool scrollSideways(const QWheelEvent &wheel);

    QList<SegmentedTabOption> _options;
    QList<SegmentedTabButton *> _buttons;
    QScrollArea *_scroll;
    QWidget *_strip;
    bool _scrolling = false;
};

class SegmentedTabButton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 42;

    SegmentedTabButton(SegmentedTabOption option, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] bool isSelected() const { return _selected; }
    // The selected fill comes in; a tab no longer selected empties at once.
    void setSelected(bool selected);
    // How far the selected fill has come in, 0 to 1.
    [[nodiscard]] double selectionFill() const;
    [[nodiscard]] const SegmentedTabOption &option() const { return _option; }
    // The label's scale when it has to shrink to fit (1: it fits); never below
    // the scale of a readable size.
    [[nodiscard]] double labelScale() const;
    // The width that holds the label at that smallest scale.
    [[nodiscard]] int narrowestWidth() const;
    [[nodiscard]] double naturalContentWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SegmentedTabOption _option;
    bool _selected;
    class AnimationController *_fill;
};

} // namespace lectorio
