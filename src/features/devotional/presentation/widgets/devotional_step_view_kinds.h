#pragma once

// Registers the views of the quiz, catechism, letter and hymn steps and the
// devotional telemetry with the session, over the container's stores.

namespace lectorio {

class AppServices;

void installDevotionalStepViews(AppServices &services);

} // namespace lectorio
