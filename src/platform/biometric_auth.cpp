/*
 * Both tasks finish at once, without showing a prompt.
 */
#include "platform/biometric_auth.h"

namespace lectorio {

QCoro::Task<bool> BiometricAuth::isAvailable() { co_return false; }

QCoro::Task<bool> BiometricAuth::authenticate(QString) { co_return false; }

} // namespace lectorio
