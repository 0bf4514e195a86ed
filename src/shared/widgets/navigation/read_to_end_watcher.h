#pragma once

#include "services/app_review/read_to_end_watch.h"

class QAbstractScrollArea;

namespace lectorio {

class AppReviewService;

// Reports the trigger to the review service, once, when the reader reaches the
// end of the long text in the area after reading a while. The watcher lives as
// a child of the area and goes when it fires or the area does.
void watchReadToEnd(QAbstractScrollArea *area, AppReviewTrigger trigger, AppReviewService &service,
                    ReadToEndWatch::Clock clock = {});
void watchReadToEnd(QAbstractScrollArea *area, AppReviewTrigger trigger);

} // namespace lectorio
