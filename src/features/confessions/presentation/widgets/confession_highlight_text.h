#pragma once

// Confession text with every occurrence of a term marked in bold on a
// primary tint, case ignored. Selectable, or cut after a number of lines.

#include "features/confessions/application/confession_text_marks.h"
#include "shared/widgets/text/kit_text.h"

#include <QHash>
#include <QLabel>
#include <QSet>

#include <optional>

namespace lectorio {

struct ConfessionHighlightTextOptions {
    int maxLines = 0; // 0: no limit
    // When a line limit cuts it: the ellipsis; set false to cut at the line end.
    std::optional<bool> ellipsis;
    bool selectable = false;
};

class ConfessionHighlightText final : public QLabel {
    Q_OBJECT
public:
    ConfessionHighlightText(QString text, QString markTerm, KitTextStyle style,
                            ConfessionHighlightTextOptions options = {}, QWidget *parent = nullptr);

    [[nodiscard]] const QString &plainText() const { return _text; }
    // The runs shown; empty when the text shows unmarked.
    [[nodiscard]] const QList<ConfessionTextRun> &runs() const { return _runs; }
    [[nodiscard]] int markedRunCount() const;
    // The text as shown at the current width (cut and with its ellipsis).
    [[nodiscard]] QString shownText() const { return _shown; }

    // Each measured once per width: a rich-text label lays its document out
    // again for every size question, which long pages ask hundreds of times.
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void forgetMeasures();
    // How much of the text fits the line limit at the width.
    [[nodiscard]] qsizetype keptLength(int width) const;
    [[nodiscard]] QString cutTail() const;
    [[nodiscard]] QString htmlFor(qsizetype kept) const;
    [[nodiscard]] bool canMeasureAsPlainText() const;
    struct PlainMeasure {
        int height = 0;
        int naturalWidth = 0;
        int lines = 0;
    };
    [[nodiscard]] PlainMeasure measurePlainText(int width) const;
    [[nodiscard]] int exactHeight(int width) const;

    QString _text;
    QString _term;
    KitTextStyle _style;
    ConfessionHighlightTextOptions _options;
    QList<ConfessionTextRun> _runs;
    QString _shown;
    mutable QHash<int, int> _heightAt;
    mutable QSet<int> _exactAt;
    mutable std::optional<QSize> _hint;
    mutable std::optional<int> _advance;
};

} // namespace lectorio
