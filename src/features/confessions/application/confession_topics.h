#pragma once

// The doctrinal topics a confession section touches, by a keyword table.

#include <QStringList>

namespace lectorio {

struct ConfessionSection;

class ConfessionTopics final {
public:
    static constexpr int kMaxTopics = 6;

    ConfessionTopics() = delete;

    // The topic names in table order whose keywords occur (as plain
    // substrings) in the lower-cased title and original text; at most six.
    [[nodiscard]] static QStringList forSection(const ConfessionSection &section);
    [[nodiscard]] static QStringList names();
};

} // namespace lectorio
