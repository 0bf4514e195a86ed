/*
 * Each segment keeps a label, an icon name and a selected flag, and the toggle pairs two of them
 * so that one variant is highlighted at a time.
 */
#pragma once

// The switch between a commentator's modern AI translation and the original
// wording: two pills, "Modern" with a sparkle and the original's label.

#include "services/commentators/commentary_voice.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class CommentaryVariantSegment final : public TapSurface {
    Q_OBJECT
public:
    // An empty icon name gives a pill with the label alone, with no gap kept for the icon.
    CommentaryVariantSegment(QString label, QString icon, std::function<void()> onTap, QWidget *parent = nullptr);
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    QString _icon;
    bool _selected = false;
};

class CommentaryVariantToggle final : public QWidget {
    Q_OBJECT
public:
    CommentaryVariantToggle(CommentaryTranslationVariant variant, std::function<void(CommentaryTranslationVariant)> onChanged,
                            const QString &originalLabel, QWidget *parent = nullptr);

    // Moves the highlight only and does not call onChanged, so an owner can call it from inside
    // its own change handler without a loop.
    void setVariant(CommentaryTranslationVariant variant);
    // The pills are exposed so that an owner can attach its tap claim to each; they still belong
    // to the toggle.
    [[nodiscard]] CommentaryVariantSegment *modern() const { return _modern; }
    [[nodiscard]] CommentaryVariantSegment *original() const { return _original; }

private:
    CommentaryVariantSegment *_modern;
    CommentaryVariantSegment *_original;
};

} // namespace lectorio
