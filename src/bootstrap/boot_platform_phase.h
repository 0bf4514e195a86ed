#pragma once

#include <qcoro/qcorotask.h>

namespace lectorio {

class BootDeadline;
class BootDiagnostics;

// Orientation, the desktop window and the backend client.
QCoro::Task<> bootPlatform(BootDeadline &deadline, BootDiagnostics &diagnostics);

} // namespace lectorio
