#pragma once

class QWidget;

namespace lectorio {

// The ring a confessions list shows near its top while its documents load.
[[nodiscard]] QWidget *confessionsLoadingPage();

} // namespace lectorio
