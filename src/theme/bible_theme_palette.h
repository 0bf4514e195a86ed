#pragma once

#include <QBrush>
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace lectorio {

enum class Brightness { light, dark };

// One reader palette: the colour theme the user picks in the settings.
struct BibleThemePalette {
    QString id;
    QString label;
    Brightness brightness = Brightness::dark;
    QColor background;
    QColor surface;
    QColor surfaceLight;
    QColor primary;
    QColor primaryDark;
    QColor secondary;
    QColor accent;
    QColor text;
    QColor textSecondary;
    QColor textMuted;
    QColor border;
    QColor borderLight;
    std::optional<QList<QColor>> gradient;

    // The 35 built-in palettes, in list order.
    [[nodiscard]] static const QList<BibleThemePalette> &all();
    // The palette with exactly this id, else "dark".
    [[nodiscard]] static const BibleThemePalette &byId(const QString &id);

    // The palette's page painted over the box: its gradient corner to corner, else its background.
    [[nodiscard]] QBrush fill(const QRectF &box) const;
    [[nodiscard]] bool isStainedGlass() const;
    // "cool", "warm", "royal", "ocean", "eden", "fire", "frost", "wine", or none.
    [[nodiscard]] std::optional<QString> stainedGlassMixKind() const;
    [[nodiscard]] bool isStainedGlassMixed() const { return stainedGlassMixKind().has_value(); }
};

} // namespace lectorio
