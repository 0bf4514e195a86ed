#include "services/study/bible_study_store.h"

#include "data/local_bible_study_repository.h"
#include "platform/preference_store.h"

#include <QPointer>

namespace lectorio {

QCoro::Task<> BibleStudyStore::_persist()
{
    if (!_loaded)
        co_return;
    if (_readOnly)
        throw PreferenceError("study data of " + _namespace.toStdString()
                              + " was not saved: it could not be loaded, so it stays read-only until a load succeeds");
    QPointer<BibleStudyStore> self(this);
    // The namespace goes with the data, whoever is signed in by the time it lands.
    const BibleStudySnapshot snapshot = _data;
    const QString ns = _namespace;
    co_await _repository->save(snapshot, ns);
    if (!self)
        co_return;
    if (_push)
        _push(snapshot, ns);
    Q_EMIT changed();
}

} // namespace lectorio
