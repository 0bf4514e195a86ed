#pragma once

// The appearance slide's swatch (a round palette sample with "Aa" over its
// label) and its preview card (a verse in the chosen palette).

#include "shared/widgets/gestures/tap_surface.h"
#include "theme/bible_theme_palette.h"

namespace lectorio {

class StainedGlassSwatchOverlay;

class WelcomeThemeSwatch final : public TapSurface {
    Q_OBJECT
public:
    WelcomeThemeSwatch(BibleThemePalette palette, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const BibleThemePalette &palette() const { return _palette; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    [[nodiscard]] bool showsGlass() const;
    [[nodiscard]] QRectF circle() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    BibleThemePalette _palette;
    bool _selected;
    StainedGlassSwatchOverlay *_glass;
    QWidget *_face;
};

class WelcomeThemePreviewCard final : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeThemePreviewCard(const BibleThemePalette &palette, QWidget *parent = nullptr);

    void setPalette(const BibleThemePalette &palette);
    [[nodiscard]] const BibleThemePalette &palette() const { return _palette; }
    // "JOHN 3:16  ·  " and the palette's label.
    [[nodiscard]] QString caption() const;

    [[nodiscard]] QSize sizeHint() const override { return {560, 84}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BibleThemePalette _palette;
};

} // namespace lectorio
