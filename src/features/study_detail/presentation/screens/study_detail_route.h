#pragma once

// "/diagram/:id": the study detail screen from the program's services.

#include "features/study_detail/presentation/widgets/study_detail_services.h"

class QWidget;

namespace lectorio {

class AppServices;
class Router;
struct RouteState;

[[nodiscard]] StudyDetailServices studyDetailServices(AppServices &services, Router &router);
[[nodiscard]] QWidget *buildDiagramScreen(const RouteState &state, Router &router, AppServices &services);

} // namespace lectorio
