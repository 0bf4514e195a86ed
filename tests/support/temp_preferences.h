#pragma once

#include "platform/preference_store.h"

#include <QTemporaryDir>

#include <memory>

namespace lectorio::test {

// A preference store in a fresh temporary folder, installed as the instance
// for as long as it lives.
class TempPreferences {
public:
    TempPreferences();
    ~TempPreferences();

    [[nodiscard]] PreferenceStore &store() { return *_store; }
    [[nodiscard]] QString path() const;
    // Closes and opens the database again, as a restart would.
    void reopen();

private:
    QTemporaryDir _dir;
    std::unique_ptr<PreferenceStore> _store;
};

} // namespace lectorio::test
