#pragma once

#include <QString>

namespace lectorio {

// A byte count as short text: "512 B", "1.5 KB", "1024.0 MB", "2.0 GB".
[[nodiscard]] QString formatByteSize(qint64 bytes);

} // namespace lectorio
