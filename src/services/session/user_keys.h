#pragma once

#include <QString>

#include <functional>

namespace lectorio {

class PreferenceStore;

// Where a per-user store finds the signed-in user's namespace and keys.
struct UserKeys {
    std::function<PreferenceStore &()> preferences;
    std::function<QString()> currentNamespace;
    std::function<QString(const QString &base)> key;

    // The boot's preference store and UserSession's namespace.
    [[nodiscard]] static UserKeys session();
};

} // namespace lectorio
