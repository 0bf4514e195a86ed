#pragma once

// The six card layouts, in the fixed order whose position is the style's index.

#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

enum class ShareCardStyle { studio, parchment, margin, stained, illuminated, minimal };

// The further choice a style offers besides swatch and font.
enum class ShareCardExtra { none, pattern, ornament, align };

struct ShareCardStyleSpec {
    ShareCardStyle style;
    QString label;
    ShareCardExtra extra;
    QString extraLabel;
    QStringList variants;
};

// One row per style, in the order of the enumeration.
[[nodiscard]] const QList<ShareCardStyleSpec> &shareCardStyles();
[[nodiscard]] const ShareCardStyleSpec &shareCardSpec(ShareCardStyle style);
[[nodiscard]] int shareCardStyleIndex(ShareCardStyle style);
// The enumeration value's name, as stored ("stained").
[[nodiscard]] QString shareCardStyleName(ShareCardStyle style);
[[nodiscard]] std::optional<ShareCardStyle> shareCardStyleNamed(const QString &name);

} // namespace lectorio
