#pragma once
// Ends a test program that stopped answering, with a message, at once: a hang would otherwise hold
// the suite until ctest's timeout, which for the long runs is most of CI's time.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

class Watchdog {
  public:
    // what: told with the step reached when the test has not called alive() for limit.
    Watchdog(std::string what, std::chrono::seconds limit)
        : m_what(std::move(what)), m_thread([this, limit] {
              while (!m_done) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  if (std::chrono::steady_clock::now() - m_last.load() > limit) {
                      std::fprintf(stderr, "%s: no answer for %lld s at step %ld\n", m_what.c_str(),
                                   static_cast<long long>(limit.count()), m_step.load());
                      std::abort();
                  }
              }
          })
    {
    }
    ~Watchdog()
    {
        m_done = true;
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    void alive(long step)
    {
        m_step = step;
        m_last = std::chrono::steady_clock::now();
    }

  private:
    std::string m_what;
    std::atomic<bool> m_done{false};
    std::atomic<long> m_step{0};
    std::atomic<std::chrono::steady_clock::time_point> m_last{std::chrono::steady_clock::now()};
    std::thread m_thread; // last: started once the rest is there
};
