#pragma once

// A value each thread keeps while the application lives. Fonts and shaped
// lines own font engines the application's font database made: destroyed
// after the application ended they would free engines already gone. So the
// GUI thread's values are set aside undestroyed as the application ends (a
// later application makes new ones); another thread's go when that thread
// ends while the application lives, or are set aside after it ended.

#include <memory>

namespace lectorio {
namespace detail {

// Sets the calling thread's values aside undestroyed and marks them of an
// ended application.
void setAsideGuiThreadValues();

struct ApplicationThreadHeld {
    virtual ~ApplicationThreadHeld() = default;
};

// One thread's place for one value, known to the application's end.
class ApplicationThreadSlot {
public:
    ApplicationThreadSlot();
    ~ApplicationThreadSlot();
    ApplicationThreadSlot(const ApplicationThreadSlot &) = delete;
    ApplicationThreadSlot &operator=(const ApplicationThreadSlot &) = delete;

    // The value made under the application that lives now, or null.
    [[nodiscard]] ApplicationThreadHeld *get();
    void set(std::unique_ptr<ApplicationThreadHeld> held);

private:
    friend void setAsideGuiThreadValues();
    void keepUndestroyed();

    std::unique_ptr<ApplicationThreadHeld> _held;
    unsigned long long _epoch = 0;
};

} // namespace detail

// The calling thread's T, made on first use under each application.
template <typename T> T &applicationThreadValue()
{
    struct Held final : detail::ApplicationThreadHeld {
        T value;
    };
    thread_local detail::ApplicationThreadSlot slot;
    if (auto *held = static_cast<Held *>(slot.get()))
        return held->value;
    auto held = std::make_unique<Held>();
    T &value = held->value;
    slot.set(std::move(held));
    return value;
}

} // namespace lectorio
