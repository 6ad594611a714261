// The game's analytics hooks: menu visits and level results are reported
// through these three calls, which pass them on only while the global
// switch KIV_ANALYTICS_ENABLED is 1. The game ships with the switch at 0.
//
// The tracking identifiers are settings of the maker's analytics account,
// read from the optional file "analytics.ini" in the save area:
//   [Analytics]
//   tracking_id=...       (every platform but iOS)
//   tracking_id_ios=...   (iOS)
// Reports go to "analytics.jsonl" in the save area, one JSON object a line.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace game {

class AnalyticsService;

// Starts (or restarts) the service with the platform's tracking identifier,
// disabled unless the switch is 1, and logs the identifier.
void kiv_analytics_init(engine::World& world);
void kiv_analytics_send_event_ext(const std::string& category, const std::string& action,
                                  const std::string& label, double value);
void kiv_analytics_send_screen_view(const std::string& name);
// Writes what is queued and stops the writer thread; also happens by
// itself when the program ends.
void kiv_analytics_shutdown();

// The running service, or null before the first init (tests flush it).
AnalyticsService* analytics_service();

}  // namespace game
