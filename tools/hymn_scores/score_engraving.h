#pragma once

// Engraves a tune as an SVG drawing (staves, clefs, key, heads, stems, bar
// lines, one lyric line per stanza, every text as outlines) and writes its
// "hymn-scoremap-v1" map from the same coordinates.

#include "hymn_tune.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

namespace hymn_scores {

// How the recordings play the tune: every stanza once, a rest between them.
struct PassTiming {
    double beatMs = 0;
    double passMs = 0;
    double gapMs = 0;
    int passes = 1;
    qint64 audioMs = 0;

    [[nodiscard]] static PassTiming of(const HymnTune &tune);
    [[nodiscard]] double passStartMs(int pass) const { return pass * (passMs + gapMs); }
};

struct EngravedScore {
    QByteArray svg;
    nlohmann::ordered_json map;
};

[[nodiscard]] EngravedScore engrave(const HymnTune &tune, const PassTiming &timing, const QString &musicFontFamily,
                                    const QString &textFontFamily);

} // namespace hymn_scores
