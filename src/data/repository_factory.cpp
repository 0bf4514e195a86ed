/*
 * Builds the study repository with a null first argument and the default topics moved in.
 */
#include "data/repository_factory.h"

namespace lectorio {

std::unique_ptr<LocalBibleStudyRepository> createRepository(LocalBibleStudyRepository::DefaultTopics defaults)
{
    return std::make_unique<LocalBibleStudyRepository>(nullptr, std::move(defaults));
}

} // namespace lectorio
