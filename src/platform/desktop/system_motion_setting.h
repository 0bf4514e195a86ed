#pragma once

namespace lectorio {

// Feeds MotionPreference from the system: on Windows the client-area
// animation setting (read again whenever the application becomes active),
// on Linux GNOME's "enable-animations" and KDE's animation speed through the
// desktop settings portal (kdeglobals read directly when there is none),
// followed as they change. Once per process; later calls do nothing.
void watchSystemMotionSetting();

} // namespace lectorio
