#pragma once

// A prose chapter as one view: the chapter's title above, then its runs —
// each one painted flow — with the breaks between them (titles, era cards,
// passage headings, open artwork). Its height and every verse anchor's top
// at a width are known without building it.

#include "features/reader_core/application/prose_chapter_builder.h"
#include "features/reader_core/application/verse_flow_geometry.h"
#include "features/reader_core/presentation/verse_text/verse_text_style.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace lectorio {

class VerseFlowView;
struct VerseWordGestures;

// A view standing between two runs: its height at a width, and its making.
struct ProseBreakView {
    std::function<double(double width)> measure;
    std::function<QWidget *(QWidget *parent)> create;
};

// The artwork opened at a verse.
struct InlinePlatesRequest {
    QList<PlateEntry> plates;
    bool open = false;
    int durationMs = 260;
    // "Hide artwork".
    std::function<void()> hide;
    // The closing animation ended.
    std::function<void()> closed;
    // A card's passage chip: verse 1 of a chapter-level plate, without the landing flash.
    std::function<void(const QString &bookId, int chapter, int verse, bool flash)> openPassage;
};

// Makers of the views other parts of the program own; a missing one shows nothing.
struct ProseBreakViews {
    std::function<ProseBreakView(const BibleEra &era, std::function<void()> open)> eraCard;
    std::function<ProseBreakView(const Pericope &pericope)> pericopeHeading;
    std::function<ProseBreakView(const InlinePlatesRequest &request)> plateBlock;
};

struct ProseChapterActions {
    std::function<void()> onNumeralTap;
    // Taps and presses on the words.
    std::shared_ptr<const VerseWordGestures> wordGestures;
    std::function<void(int verse)> onVerseNumberTap;
    std::function<void(int verse)> onPlateMarkerTap;
};

// The outer inset: 4 at the sides, 8 above and below.
inline constexpr double kProseInsetH = 4.0;
inline constexpr double kProseInsetV = 8.0;

struct ProseChapterGeometry {
    double width = -1.0;
    double height = 0.0;
    double titleHeight = 0.0;
    // Runs and breaks in order: run i at 2i, break i at 2i + 1; tops from the view's top.
    QList<double> blockTops;
    QList<double> blockHeights;
    // (verse, top) of every anchor, in text order.
    QList<std::pair<int, double>> anchorTops;
    // Each run laid out at the inner width, handed to its view.
    QList<VerseFlowGeometry> runs;
};

class ProseChapterContent final {
public:
    ProseChapterContent(ProseChapterModel model, VerseLinePlanner planner, VerseTextStyle style, QString bookId,
                        int chapter, QString translationId, bool rightToLeft, const ProseBreakViews &views,
                        const InlinePlatesRequest &plateActions, std::function<void(const BibleEra &)> openEra,
                        ProseChapterActions actions);

    [[nodiscard]] const ProseChapterModel &model() const { return _model; }
    [[nodiscard]] const VerseTextStyle &style() const { return _style; }
    [[nodiscard]] const ProseChapterActions &actions() const { return _actions; }
    [[nodiscard]] const VerseLineStarts &runLines(int run) const { return _runLines.at(run); }
    [[nodiscard]] const ProseBreakView &breakView(int index) const { return _breakViews.at(index); }
    [[nodiscard]] const VerseLinePlanner &planner() const { return _planner; }
    [[nodiscard]] const QString &bookId() const { return _bookId; }
    [[nodiscard]] int chapter() const { return _chapter; }
    [[nodiscard]] const QString &translationId() const { return _translationId; }
    [[nodiscard]] bool rightToLeft() const { return _rightToLeft; }
    // The index of the break holding open artwork.
    [[nodiscard]] std::optional<int> openPlateBreak() const;

    // Kept for the last width asked.
    [[nodiscard]] const ProseChapterGeometry &geometry(double width) const;

private:
    ProseChapterModel _model;
    VerseLinePlanner _planner;
    VerseTextStyle _style;
    QString _bookId;
    int _chapter;
    QString _translationId;
    bool _rightToLeft;
    QList<VerseLineStarts> _runLines;
    QList<ProseBreakView> _breakViews;
    ProseChapterActions _actions;
    mutable ProseChapterGeometry _geometry;
};

class ProseChapterView final : public QWidget {
    Q_OBJECT
public:
    explicit ProseChapterView(std::shared_ptr<const ProseChapterContent> content, QWidget *parent = nullptr);
    // The chapter built again (the selection, marks or sounding verse changed).
    void setContent(std::shared_ptr<const ProseChapterContent> content);

    [[nodiscard]] const ProseChapterContent &content() const { return *_content; }
    [[nodiscard]] int runCount() const { return int(_runs.size()); }
    [[nodiscard]] VerseFlowView *run(int index) const { return _runs.at(index); }
    // None where its maker was missing.
    [[nodiscard]] QWidget *breakWidget(int index) const { return _breaks.at(index); }
    [[nodiscard]] QWidget *titleWidget() const { return _title; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _buildChildren();
    void _place();

    std::shared_ptr<const ProseChapterContent> _content;
    QWidget *_title = nullptr;
    QList<VerseFlowView *> _runs;
    QList<QWidget *> _breaks;
};

} // namespace lectorio
