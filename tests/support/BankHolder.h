// Another thread's hold on a preset manager's bank, as the editor, a file
// load or a chunk would take it, for tests of what must not wait for it.
#pragma once

#include "KLVPresetManager.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

class BankHolder {
public:
    // Returns once the other thread holds the bank. It keeps it for `hold`
    // and, should `done` still be unset, for up to ten seconds more, so that
    // a slow machine does not fail what only has to finish first.
    BankHolder(KLVPresetManager& manager, std::chrono::milliseconds hold, const std::atomic<bool>& done)
        : thread([this, &manager, hold, &done] {
              std::lock_guard lock(manager.bankLock());
              held.store(true);
              std::this_thread::sleep_for(hold);
              const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
              while (!done.load() && std::chrono::steady_clock::now() < limit)
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              doneBeforeRelease.store(done.load());
          })
    {
        while (!held.load())
            std::this_thread::yield();
    }
    ~BankHolder()
    {
        if (thread.joinable())
            thread.join();
    }
    BankHolder(const BankHolder&) = delete;
    BankHolder& operator=(const BankHolder&) = delete;

    // Waits for the release; answers whether `done` was set before it.
    bool release()
    {
        thread.join();
        return doneBeforeRelease.load();
    }

private:
    std::atomic<bool> held{false};
    std::atomic<bool> doneBeforeRelease{false};
    std::thread thread;
};
