// The analytics service behind the game's hooks: events and screen views
// become JSON lines appended to a file in the save area. Writing happens on
// a background thread, so a send costs the frame only a queue push; the
// thread drains the queue and is joined when the service goes.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace game {

class AnalyticsService {
public:
    // Reports pile up at most this deep while the disk is slow; more are
    // dropped, since a report must never hold up the game.
    static constexpr std::size_t kMaxPending = 4096;

    // `disabled` services accept every call and record nothing.
    AnalyticsService(std::string path, std::string tracking_id, bool disabled);
    ~AnalyticsService();  // writes what is queued, then joins the thread
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    void send_event(const std::string& category, const std::string& action, const std::string& label,
                    double value);
    void send_screen_view(const std::string& name);
    // Waits until everything sent so far is on disk (tests, shutdown).
    void flush();

    bool disabled() const { return disabled_; }
    const std::string& tracking_id() const { return tracking_id_; }
    const std::string& path() const { return path_; }

private:
    void push(std::string line);
    void run();

    const std::string path_;
    const std::string tracking_id_;
    const bool disabled_;
    std::mutex mutex_;
    std::condition_variable wake_, drained_;
    std::deque<std::string> queue_;
    bool writing_ = false;
    bool stop_ = false;
    std::thread thread_;  // last: starts after everything above exists
};

}  // namespace game
