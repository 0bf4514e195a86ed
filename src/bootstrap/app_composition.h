#pragma once

#include <memory>

namespace lectorio {

class AppServices;
struct BootStores;

// Fills the container with what only the composition root knows: the boot's
// stores (`stores` may be empty: every store is then made on its first read),
// the factory of every store a feature owns, and the shell's feature panels;
// hands its text service to the process-wide services that read text.
// Call it once, before the container's first read.
void composeAppServices(AppServices &services, std::shared_ptr<BootStores> stores = {});
// A new container, composed so.
[[nodiscard]] std::unique_ptr<AppServices> composedAppServices(std::shared_ptr<BootStores> stores = {});

} // namespace lectorio
