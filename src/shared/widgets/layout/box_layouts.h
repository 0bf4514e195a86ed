#pragma once

// The box layouts the kit's columns and rows of parts start from: flush with
// their host's edges (no margins) or inset by margins. Each is set on its host
// when one is given; its items stand `spacing` apart, or as far as the style
// spaces them.

class QHBoxLayout;
class QMargins;
class QVBoxLayout;
class QWidget;

namespace lectorio {

[[nodiscard]] QVBoxLayout *flushColumn(QWidget *host);
[[nodiscard]] QVBoxLayout *flushColumn(QWidget *host, int spacing);
[[nodiscard]] QHBoxLayout *flushRow(QWidget *host);
[[nodiscard]] QHBoxLayout *flushRow(QWidget *host, int spacing);

[[nodiscard]] QVBoxLayout *paddedColumn(QWidget *host, const QMargins &margins, int spacing);
[[nodiscard]] QHBoxLayout *paddedRow(QWidget *host, const QMargins &margins, int spacing);

} // namespace lectorio
