#pragma once

// The constant palette of text and controls drawn over a living scene that
// carries its own background colour (the dark scenes).

#include <QColor>

#include <array>

namespace lectorio {

struct SceneForeground final {
    static constexpr QRgb text = 0xFFF1EADB;
    static constexpr QRgb textSecondary = 0xFFCFC6B5;
    static constexpr QRgb textMuted = 0xFFA9A08E;
    static constexpr QRgb surface = 0xBD162030;
    static constexpr QRgb border = 0x33D6CDB8;
    static constexpr QRgb accent = 0xFFA7B6C2;
    static constexpr QRgb checkFill = 0xD1283242;
    static constexpr QRgb checkInk = 0xFFA9A08E;
    static constexpr QRgb checkBorder = 0x38D6CDB8;
    static constexpr QRgb resultBarSurface = 0xFF1B2638;
    static constexpr QRgb primary = 0xFF2F7D4A;
    static constexpr QRgb onPrimary = 0xFFFFFFFF;
    static constexpr QRgb progressRight = 0xFF6FB283;
    static constexpr QRgb progressWrong = 0xFFD08A6A;
    static constexpr QRgb progressCurrent = 0xFFA7B6C2;
    static constexpr QRgb progressPending = 0x38D6CDB8;
    // Easy, medium, hard.
    static constexpr std::array<QRgb, 3> difficultyTints{0xFF74D38E, 0xFFF0BA62, 0xFFF08A8E};
};

} // namespace lectorio
