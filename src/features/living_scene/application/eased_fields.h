#pragma once

// The numbers of a scene's values that each move to the same field of its
// targets over their own seconds: one table stands for the line a field
// would take in a timeline's constructor, its apply and its values.

#include "features/living_scene/application/timed_value.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace lectorio {

template <class Fields> class EasedFields final {
public:
    struct Track final {
        double Fields::*field;
        double seconds;
        EasingCurve curve = kEaseCurve;
    };

    // Every track at rest at its field of `initial`.
    explicit EasedFields(std::initializer_list<Track> tracks, const Fields &initial = Fields{}) : _tracks(tracks)
    {
        _values.reserve(_tracks.size());
        for (const Track &track : _tracks)
            _values.push_back(TimedValue::rest(initial.*track.field));
    }

    // Each track toward its field of the targets, from now.
    void retarget(const Fields &targets, double now)
    {
        for (std::size_t i = 0; i < _tracks.size(); ++i)
            _values[i] = _values[i].retarget(_tracks[i].curve, targets.*_tracks[i].field, _tracks[i].seconds, now);
    }

    // Each track's field set to its value at now; other fields are left as they are.
    void write(Fields &fields, double now) const
    {
        for (std::size_t i = 0; i < _tracks.size(); ++i)
            fields.*_tracks[i].field = _values[i].at(now);
    }

    // When the last move of those fields is over; long ago when none moves.
    [[nodiscard]] double settledAt(std::initializer_list<double Fields::*> fields) const
    {
        double last = kSceneLongAgo;
        for (double Fields::*field : fields) {
            for (std::size_t i = 0; i < _tracks.size(); ++i)
                if (_tracks[i].field == field)
                    last = std::max(last, _values[i].endTime());
        }
        return last;
    }

private:
    std::vector<Track> _tracks;
    std::vector<TimedValue> _values;
};

} // namespace lectorio
