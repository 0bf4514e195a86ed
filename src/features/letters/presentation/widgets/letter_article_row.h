#pragma once

// A letter of the All list, a topic's list and the timeline: its author's
// mark, the tradition in its colour, the title on up to two lines, the author
// with the year and the first topic pills, on the gradient card that lifts
// under the mouse and opens the letter, its portrait flying from the mark.
// Painted as one card: a long list builds and paints no widget per text.

#include "features/letters/presentation/widgets/letter_topic_chips.h"
#include "features/letters/presentation/widgets/letters_library_cards.h"
#include "shared/widgets/cards/painted_card.h"
#include "shared/widgets/text/kit_text.h"

#include <memory>

namespace lectorio {

class LetterArticleRow final : public PaintedCard {
    Q_OBJECT
public:
    LetterArticleRow(const Letter &letter, const LetterLibrary &library, OpenLetter open, int maxChips, bool overflow,
                     QWidget *parent = nullptr);

    [[nodiscard]] const QString &letterId() const { return _letterId; }
    // The tradition line, the title and the author line as given.
    [[nodiscard]] QStringList texts() const { return {_tradition, _title, _authorLine}; }
    // The title as painted at the current width (ellipsis included).
    [[nodiscard]] QStringList titleLines() const;
    [[nodiscard]] QStringList topicLabels() const { return _topics.labels(); }
    // The author's mark: the portrait it holds is painted here, and flies from its place.
    // None for a letter with no portrait to read: the row paints the initial itself.
    [[nodiscard]] LetterMark *mark() const { return _mark; }
    // Where the mark is painted, in the row.
    [[nodiscard]] static QRect markBox();

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintFace(QPainter &painter, const QRectF &face) const override;
    [[nodiscard]] bool faceIsOpaque() const override;
    void changeEvent(QEvent *event) override;

private:
    [[nodiscard]] int measuredHeightForWidth(int width) const;
    void followKitFonts() const;

    OpenLetter _open;
    QString _letterId;
    QString _tradition;
    QString _title;
    QString _authorLine;
    QColor _accent;
    QString _initial;
    LetterTopicPills _topics;
    LetterMark *_mark;
    mutable std::shared_ptr<const ShapedKitText> _shapedTradition;
    mutable ShapedKitText _shapedTitle;
    mutable ShapedKitText _shapedAuthorLine;
    mutable int _naturalWidth = -1;
    mutable int _heightWidth = -1;
    mutable int _height = 0;
};

} // namespace lectorio
