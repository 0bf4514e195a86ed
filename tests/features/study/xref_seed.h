#pragma once

// The local backend's cross_references seeded with hand-made voted rows
// whose targets are real KJV verses, and the program's client on it.

#include "support/local_backend_env.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace lectorio::test {

[[nodiscard]] Json xrefRow(const char *book, int chapter, int verse, const char *target, int targetChapter, int start,
                           int end, std::optional<int> votes);

// Genesis 1:3 with 15 targets (votes 15 down to 1) and 1:4–5 with a few
// more, one shared with 1:3; John 3:16 with 9 (one a range, Romans 5:8 the
// most voted) and 3:17 with 6.
[[nodiscard]] Json seededCrossReferences();

class XrefBackend final {
public:
    explicit XrefBackend(const Json &rows = seededCrossReferences());
    ~XrefBackend();
    XrefBackend(const XrefBackend &) = delete;
    XrefBackend &operator=(const XrefBackend &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return _backend.server(); }
    // Signs a new user up (and so in), for the AI functions.
    void signIn();

private:
    LocalBackendEnv _backend;
    QByteArray _previousUrl;
};

} // namespace lectorio::test
