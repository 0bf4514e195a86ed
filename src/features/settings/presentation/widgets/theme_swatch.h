#pragma once

// A round preview of one reader palette, ringed in the primary colour when
// it is the chosen one.

#include "shared/widgets/gestures/tap_surface.h"
#include "theme/bible_theme_palette.h"

namespace lectorio {

class ThemeSwatch final : public TapSurface {
    Q_OBJECT
public:
    ThemeSwatch(BibleThemePalette palette, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const BibleThemePalette &palette() const { return _palette; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    [[nodiscard]] bool showsGlass() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    BibleThemePalette _palette;
    bool _selected;
    class StainedGlassSwatchOverlay *_glass;
    QWidget *_face;
};

} // namespace lectorio
