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
    // These keys held to the namespace current now, whoever signs in later:
    // what was loaded for one user is written back under that user's keys.
    [[nodiscard]] UserKeys heldToCurrentNamespace() const;
};

} // namespace lectorio
