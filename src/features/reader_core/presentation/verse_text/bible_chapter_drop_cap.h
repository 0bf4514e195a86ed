#pragma once

// A chapter's drop cap over plain opening text (where no tokens exist, as in
// the reading settings' preview): the numeral two lines tall, the text
// beside it for two lines, the rest below at full width. Over tokens the
// drop cap is a VerseFlowView with a drop cap (buildChapterDropCapFlow).

#include "features/reader_core/presentation/verse_text/verse_text_style.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace lectorio {

class BibleChapterDropCap final : public QWidget {
    Q_OBJECT
public:
    // Builds a chunk of the text in place of the plain one, or returns none.
    using ChunkBuilder = std::function<QWidget *(const QString &text, const VerseTextStyle &style, Qt::Alignment)>;

    struct Options {
        std::optional<QColor> highlightColor;
        std::function<void()> onTap;
        bool justify = false;
        ChunkBuilder chunkBuilder;
    };

    BibleChapterDropCap(int chapter, QString text, VerseTextStyle style, Options options, QWidget *parent = nullptr);

    // As arranged at the current width.
    [[nodiscard]] QString besideText() const { return arrange(width()).beside; }
    [[nodiscard]] QString belowText() const { return arrange(width()).below; }
    [[nodiscard]] QRectF numeralBox() const { return arrange(width()).numeral; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Arrangement {
        QString beside;
        QString below;
        QRectF numeral;
        QRectF besideBox;
        QRectF belowBox;
        double height = 0.0;
    };
    [[nodiscard]] Arrangement arrange(double width) const;
    [[nodiscard]] Qt::Alignment chunkAlignment() const;
    [[nodiscard]] double chunkHeight(const QString &text, double width) const;
    [[nodiscard]] QWidget *chunk(const QString &text);
    void place();

    int _chapter;
    QString _text;
    VerseTextStyle _style;
    Options _options;
    QString _beside;
    QString _below;
    QWidget *_besideChunk = nullptr;
    QWidget *_belowChunk = nullptr;
    bool _pressedNumeral = false;
    mutable std::optional<std::pair<double, Arrangement>> _arranged;
};

} // namespace lectorio
