#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// One tab that a customisable bottom-bar slot may hold.
struct NavSlotOption {
    int tabIndex = 7;
    QString icon; // Material icon name, used when there is no SVG glyph
    QString label;
    std::optional<QString> svgAsset;
    double svgScale = 1.0;

    bool operator==(const NavSlotOption &) const = default;
};

[[nodiscard]] NavSlotOption navSlotOption(int tabIndex, const char *label, const char *icon,
                                          const char *svgAsset = nullptr, double svgScale = 1.0);

// The ten options in catalogue order: the fall-back order of the slot repair
// and the order in which the customiser lists them.
[[nodiscard]] const QList<NavSlotOption> &navSlotOptions();

} // namespace lectorio
