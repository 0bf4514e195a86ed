#pragma once

// One verse of the verse-by-verse list: the number in its column (or the
// chapter's numeral as a drop cap for verse 1), the verse's text flow, and
// the pressed and sounding looks, which it cross-fades. Its height at a
// width is known without building it.

#include "features/reader_core/application/verse_flow_item.h"
#include "features/reader_core/application/verse_line_starts.h"
#include "features/bible/presentation/screens/bible_screen_hooks.h"
#include "features/reader_core/presentation/verse_text/verse_text_style.h"

#include <QWidget>

#include <QColor>

#include <chrono>
#include <functional>
#include <memory>

namespace lectorio {

class AnimationController;
class ParallelVerseRow;
class VerseFlowView;
struct ParallelVerseRowData;
struct VerseWordGestures;

struct VerseTileData {
    BibleVerseTarget verse;
    QList<VerseFlowItem> items;
    VerseLineStarts lines;
    VerseTextStyle style;
    bool showNumber = true;
    // The chapter's number column, the same for every tile of the chapter.
    double numberColumn = 28.0;
    bool dropCap = false;
    bool active = false;
    bool pressed = false;
    bool rightToLeft = false;
    // The selected mark's clock, only for a tile that shows that mark in motion.
    AnimationController *markAnimation = nullptr;
    // The second translation's verse beneath, in parallel reading.
    std::shared_ptr<const ParallelVerseRowData> parallel;
};

struct VerseTileActions {
    // A tap that went through the tap rules (no pinch, no audio seek, not on the selected words).
    std::function<void(const BibleVerseTarget &verse)> onTap;
    // A finger down on the tile away from its words, and that press lifted or cancelled.
    std::function<void(const BibleVerseTarget &verse)> onPress;
    std::function<void(const BibleVerseTarget &verse)> onPressEnd;
    // A two-finger pinch is under way; a tap then only drops the press state.
    std::function<bool()> pinching;
    std::function<void()> dropPressForPinch;
    // Taps and presses on the words.
    std::shared_ptr<const VerseWordGestures> wordGestures;
    // The tap (a global point) fell on the word selection or beside it, so it keeps the selection.
    std::function<bool(QPointF point)> onSelection;
    std::function<bool(const BibleVerseTarget &verse)> seekAudio;
};

class VerseTile final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kPadH = 10.0;
    static constexpr double kPadV = 4.0;
    static constexpr double kBottomMargin = 3.0;
    static constexpr double kNumberGap = 10.0;
    static constexpr double kChipHeight = 20.0;
    static constexpr std::chrono::milliseconds kLookDuration{120};

    explicit VerseTile(VerseTileActions actions, QWidget *parent = nullptr);

    void bind(const VerseTileData &data);
    [[nodiscard]] const VerseTileData &data() const { return _data; }
    [[nodiscard]] VerseFlowView *flow() const { return _flow; }
    // None outside parallel reading.
    [[nodiscard]] ParallelVerseRow *parallelRow() const;
    // The run between the pressed, sounding and plain looks.
    [[nodiscard]] const AnimationController &lookAnimation() const { return *_look; }

    // The tile's height at a width: padding, the taller of the number chip and the text, margin.
    [[nodiscard]] static double measure(const VerseTileData &data, double width);
    // The number column of a chapter whose last verse is `lastVerse`.
    [[nodiscard]] static double numberColumnFor(int lastVerse);
    // The indicator's font: 11, weight 700.
    [[nodiscard]] static QFont numberFont();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] static QRectF textRect(const VerseTileData &data, double width);
    // The taller of the number chip and the text.
    [[nodiscard]] static double verseHeight(const VerseTileData &data, double width);
    void _placeParallel();
    // Runs from the look on screen to the one the data asks for.
    void _moveToLook(const VerseTileData &previous);
    void _endPress();
    void tapped();

    VerseTileActions _actions;
    VerseTileData _data;
    VerseFlowView *_flow;
    ParallelVerseRow *_parallel = nullptr;
    QPointF _pressAt;
    bool _pressed = false;
    // The look's colours: the run goes from the first pair to the second.
    AnimationController *_look;
    QColor _fromFill, _fromBorder, _toFill, _toBorder;
};

} // namespace lectorio
