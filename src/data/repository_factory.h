#pragma once

#include "data/local_bible_study_repository.h"

#include <memory>

namespace lectorio {

// The study store's repository: the device's own, over the process's store.
[[nodiscard]] std::unique_ptr<LocalBibleStudyRepository> createRepository(LocalBibleStudyRepository::DefaultTopics defaults);

} // namespace lectorio
