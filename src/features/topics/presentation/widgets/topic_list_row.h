#pragma once

// One topic of the topics page's list, and the fade its rows enter with.

#include "models/study/topic.h"
#include "shared/widgets/cards/painted_card.h"
#include "shared/widgets/text/kit_text.h"

#include <QColor>
#include <QObject>

#include <functional>

namespace lectorio {

class AnimationController;
class FadeInItem;

// The stored "#RRGGBB" as an opaque colour; anything else (colours arrive by sync) the primary colour.
[[nodiscard]] QColor topicDisplayColour(const QString &stored);

// The tinted mark, the name, up to two lines of description and a chevron on
// the kit's card, painted whole; the room below the card takes its shadow.
class TopicListRow final : public PaintedCard {
    Q_OBJECT
public:
    static constexpr double kRadius = 14;
    static constexpr int kShadowRoom = 10;

    TopicListRow(const Topic &topic, std::function<void()> onTap, QWidget *parent = nullptr);

    // Shows another topic in this row, fading it in as a new row would: a new
    // search reuses the rows it already has.
    void bind(const Topic &topic, std::function<void()> onTap);

    // "bookmark" for the user's own topics, "sell" (a tag) for the built-in ones.
    [[nodiscard]] QString iconName() const { return _icon; }
    [[nodiscard]] const QString &topicId() const { return _topicId; }
    [[nodiscard]] QColor colour() const { return _colour; }
    // The name, then the description when there is one.
    [[nodiscard]] QStringList texts() const;
    // The description's lines as drawn at the current width (ellipsis included).
    [[nodiscard]] QStringList shownDescription() const;
    // 0 when just added, 1 once faded in.
    [[nodiscard]] double fadeProgress() const;

    [[nodiscard]] QSize sizeHint() const override { return _sizeHint; }
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintFace(QPainter &painter, const QRectF &face) const override;

private:
    [[nodiscard]] int textWidthFor(int width) const;
    [[nodiscard]] int textsHeightFor(int width) const;
    [[nodiscard]] QSize naturalSize() const;

    std::function<void()> _onTap;
    QString _icon;
    QString _topicId;
    QString _name;
    QString _description;
    QColor _colour;
    KitTextStyle _nameStyle;
    KitTextStyle _descriptionStyle;
    // Shaped at their first paint and kept for the fade's steps and later repaints.
    ShapedKitText _shapedName;
    ShapedKitText _shapedDescription;
    QSize _sizeHint;
    // The layout asks the same width many times per pass.
    mutable int _heightWidth = -1;
    mutable int _height = 0;
    FadeInItem *_fade;
};

// Fades its row in and up from 10 px below over 320 ms, once, as the row paints.
class FadeInItem final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 320;
    static constexpr double kRise = 10;

    explicit FadeInItem(PaintedCard *card);

    [[nodiscard]] double progress() const;
    // From faded out again.
    void restart();

private:
    AnimationController *_fade;
};

} // namespace lectorio
