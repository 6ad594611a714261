/*
 * Turns each report into a line of JSON on the calling thread and passes it through a bounded
 * queue to one writer thread, which appends it to the file in batches. One mutex guards the queue
 * and the two flags; wake_ rouses the writer for work or a stop, and drained_ tells flush that a
 * batch is done.
 */
#include "game/services/analytics_service.hpp"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace game {

namespace {

long long now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

AnalyticsService::AnalyticsService(std::string path, std::string tracking_id, bool disabled)
    : path_(std::move(path)), tracking_id_(std::move(tracking_id)), disabled_(disabled) {
    if (!disabled_) thread_ = std::thread([this] { run(); });
}

AnalyticsService::~AnalyticsService() {
    {
        // Setting the flag under the mutex keeps the writer from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AnalyticsService::send_event(const std::string& category, const std::string& action,
                                  const std::string& label, double value) {
    if (disabled_) return;
    nlohmann::json j = {{"type", "event"},   {"tid", tracking_id_}, {"category", category},
                        {"action", action}, {"label", label},      {"value", value},
                        {"time", now_ms()}};
    // Invalid UTF-8 is replaced here, where the default handler would throw into the caller.
    push(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsService::send_screen_view(const std::string& name) {
    if (disabled_) return;
    nlohmann::json j = {{"type", "screen_view"}, {"tid", tracking_id_}, {"name", name}, {"time", now_ms()}};
    push(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsService::push(std::string line) {
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= kMaxPending) return;
        queue_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void AnalyticsService::flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, because the writer empties it before it writes; writing_
    // covers the batch in hand. A disabled service has no thread, so this returns at once.
    drained_.wait(lock, [this] { return !thread_.joinable() || (queue_.empty() && !writing_); });
}

void AnalyticsService::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // A stop does not discard work: with three lines queued, the loop writes them, comes back,
        // passes this wait at once and then leaves.
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping with nothing left to write
        std::vector<std::string> batch(std::make_move_iterator(queue_.begin()),
                                       std::make_move_iterator(queue_.end()));
        queue_.clear();
        writing_ = true;
        lock.unlock();
        // Appending keeps the lines of earlier runs; a failed write loses
        // only this batch, and no failure reaches the game.
        std::ofstream out(path_, std::ios::app | std::ios::binary);
        for (const std::string& line : batch) out << line << '\n';
        out.flush();
        lock.lock();
        writing_ = false;
        drained_.notify_all();
    }
    writing_ = false;
    drained_.notify_all();
}

}  // namespace game
