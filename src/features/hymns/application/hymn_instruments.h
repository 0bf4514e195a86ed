#pragma once

// The five recordings a hymn may have: the instrument's name, the
// hymn_catalog column of its address and the file a saved hymn keeps it in.

#include <QString>
#include <QStringList>

#include <array>

namespace lectorio {

struct HymnInstrument {
    const char *name;
    const char *column;
};

// In the order they are offered; the first one present is the default.
inline constexpr std::array<HymnInstrument, 5> kHymnInstruments{{{"Acappella", "audio_url_choir"},
                                                                 {"Piano", "audio_url_piano"},
                                                                 {"Piano + Choir", "audio_url_piano_choir"},
                                                                 {"Organ", "audio_url_organ"},
                                                                 {"Organ + Choir", "audio_url_organ_choir"}}};

// "acappella.mp3", "piano-choir.mp3": lower case, every run of other characters one "-".
[[nodiscard]] QString hymnInstrumentFileName(const QString &instrument);
// One of the five names: only these are remembered as the listener's preference.
[[nodiscard]] bool isRememberedHymnInstrument(const QString &name);

// The five columns joined with ", ".
[[nodiscard]] QString hymnInstrumentColumns();

} // namespace lectorio
