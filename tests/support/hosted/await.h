#pragma once

#include <QTest>

#include <functional>
#include <memory>
#include <optional>

namespace support {

// Runs an asynchronous call and waits on the event loop for its one answer.
template <typename T>
std::optional<T> await(const std::function<void(std::function<void(T)>)>& call, int timeoutMs = 10000)
{
    // Shared with the callback: an answer that comes after the wait gave up
    // lands here, not on a finished caller's stack.
    auto out = std::make_shared<std::optional<T>>();
    call([out](T value) { out->emplace(std::move(value)); });
    (void)QTest::qWaitFor([&out] { return out->has_value(); }, timeoutMs);
    return *out;
}

} // namespace support
