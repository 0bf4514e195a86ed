#pragma once

// A hymn's engraved score fitted to its box (times the stored zoom), with the
// sounding system lifted on a card, the moving cursor over it, and a scroll
// that keeps the sounding system in sight. Driven by one score fraction.

#include "features/hymns/presentation/widgets/hymn_score_layers.h"
#include "services/hymns/playback/hymn_score_map.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <memory>

class QScrollArea;

namespace lectorio {

class AnimationController;
class HymnPreferencesStore;
class HymnScoreFraction;
struct CursorBar;
class HymnScoreStage;

struct HymnScoreViewLook {
    int verse = 0; // 0 or less: no verse tinted
    QColor ink;
    QColor accent;
    bool lyricsShown = true;
    QColor background;
};

class HymnScoreView final : public QWidget {
    Q_OBJECT
public:
    // Without a preference store the zoom is 1.
    HymnScoreView(QString svg, HymnScoreMap map, HymnScoreFraction *fraction, HymnScoreViewLook look,
                  HymnPreferencesStore *preferences, QWidget *parent = nullptr);

    void setFraction(HymnScoreFraction *fraction);
    void setVerse(int verse);
    void setLyricsShown(bool shown);

    [[nodiscard]] double scale() const { return _scale; }
    [[nodiscard]] double _fitScale(QSizeF box) const;
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] HymnScoreStage *stage() const { return _stage; }
    [[nodiscard]] HymnScoreSheetLayer *sheetLayer() const { return _sheet; }
    [[nodiscard]] HymnScoreCursorLayer *cursorLayer() const { return _cursor; }
    [[nodiscard]] bool isFollowing() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();
    void _onFraction();
    void _keepNeedleInSideView(const CursorBar &bar);
    [[nodiscard]] double zoom() const;

    std::shared_ptr<const HymnScoreMap> _map;
    QPointer<HymnScoreFraction> _fraction;
    HymnScoreViewLook _look;
    QPointer<HymnPreferencesStore> _preferences;
    QScrollArea *_scroll;
    QWidget *_content;
    HymnScoreStage *_stage;
    HymnScoreSheetLayer *_sheet;
    HymnScoreCursorLayer *_cursor;
    AnimationController *_follow;
    double _scale = 1.0;
    double _viewportHeight = 0;
};

} // namespace lectorio
