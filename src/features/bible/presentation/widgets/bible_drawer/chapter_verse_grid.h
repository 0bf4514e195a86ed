#pragma once

// The chapter grid under an open book of the drawer, five cells a row, with
// the verse panel of the chosen chapter right after that chapter's row.
// Painted as one widget: a book of 150 chapters opens within a frame.

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class LoadingRing;

class ChapterVerseGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 5;
    static constexpr int kChapterHeight = 42;
    static constexpr int kRowGap = 4;
    static constexpr int kVerseHeight = 32;
    static constexpr int kVerseGap = 6;

    explicit ChapterVerseGrid(QWidget *parent = nullptr);

    // Loading shows a centred ring in place of the cells.
    void setState(const QList<int> &verseCounts, std::optional<int> chosenChapter, bool loading);
    void setOnChapter(std::function<void(int)> onChapter) { _onChapter = std::move(onChapter); }
    void setOnVerse(std::function<void(int)> onVerse) { _onVerse = std::move(onVerse); }

    [[nodiscard]] int chapterCount() const { return int(_counts.size()); }
    [[nodiscard]] int chapterRowCount() const;
    [[nodiscard]] std::optional<int> chosenChapter() const { return _chosen; }
    [[nodiscard]] bool loading() const { return _loading; }
    // The chapter row the verse panel follows (0-based); none without a panel.
    [[nodiscard]] std::optional<int> versePanelAfterRow() const;
    [[nodiscard]] int verseCount() const;
    // Cell boxes in the grid's own coordinates, for taps and checks.
    [[nodiscard]] QRect chapterCell(int chapter) const;
    [[nodiscard]] QRect verseCell(int verse) const;
    [[nodiscard]] QRect versePanel() const;
    // Empty cells after the last chapter in its row.
    [[nodiscard]] int emptyCellCount() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Metrics;
    [[nodiscard]] Metrics metricsAt(int width) const;
    [[nodiscard]] int verseRowCount() const;
    void placeRing();

    QList<int> _counts;
    std::optional<int> _chosen;
    bool _loading = false;
    std::function<void(int)> _onChapter;
    std::function<void(int)> _onVerse;
    LoadingRing *_ring;
};

} // namespace lectorio
